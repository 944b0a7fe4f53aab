# Run-time protections, as the OpenSSF's "Compiler Options Hardening Guide for
# C and C++" recommends (its short list, 2024 edition), less what g++ 12 and
# clang++ 14 lack: see doc/packaging.md.
include(CheckCXXCompilerFlag)

# sum_demo_hardening_flags(<config> <compile-options-var> <link-options-var>)
# sets the two variables to the options for the configuration <config>, as
# its own flags leave them to add; both are empty with SUM_DEMO_HARDENING off,
# for a distributor whose own flags cover them.
function(sum_demo_hardening_flags config compile_var link_var)
    set(compile)
    set(link)
    if(SUM_DEMO_HARDENING AND CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$" AND NOT APPLE)
        string(TOUPPER "${config}" upper)
        set(flags " ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}}")
        # FORTIFY works only where the code is optimised (the last -O decides),
        # and the level that the flags already give, as a distributor's do, stays.
        string(REGEX MATCHALL " -O[^ ]*" levels "${flags}")
        list(LENGTH levels count)
        if(count GREATER 0)
            list(GET levels -1 level)
        else()
            set(level " -O0")
        endif()
        if(NOT level STREQUAL " -O0" AND NOT flags MATCHES "_FORTIFY_SOURCE")
            list(APPEND compile -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3)
        endif()
        # libstdc++'s checks of preconditions; other standard libraries ignore
        # the macro.
        list(APPEND compile -D_GLIBCXX_ASSERTIONS)
        list(APPEND compile -fstack-protector-strong)
        # An error for users too, an exception to the project's rule on
        # warnings, as in Debian's default flags: it fires only on a fault.
        list(APPEND compile -Wformat -Wformat=2 -Wimplicit-fallthrough -Werror=format-security)
        if(WIN32)
            # MinGW-w64's stack protector lives in libssp: linked in by the
            # same option, statically, as the rest of the runtime.
            list(APPEND link -fstack-protector-strong)
        else()
            # Where the compiler has it for this machine: a compiler that
            # lacks it may only warn, so the probe fails on any warning.
            set(CMAKE_REQUIRED_FLAGS -Werror)
            set(CMAKE_REQUIRED_QUIET ON)
            check_cxx_compiler_flag(-fstack-clash-protection SUM_DEMO_HAS_STACK_CLASH_PROTECTION)
            if(SUM_DEMO_HAS_STACK_CLASH_PROTECTION)
                list(APPEND compile -fstack-clash-protection)
            endif()
            # Control-flow protection, each machine's own: Intel's CET on x86,
            # return-address signing (PAC) and branch targets (BTI) on arm64.
            # Both are lost at the link here: see doc/packaging.md.
            if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
                list(APPEND compile -fcf-protection=full)
            elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
                list(APPEND compile -mbranch-protection=standard)
            endif()
            list(APPEND link -Wl,-z,noexecstack -Wl,-z,nodlopen -Wl,-z,relro -Wl,-z,now)
        endif()
    endif()
    set(${compile_var} ${compile} PARENT_SCOPE)
    set(${link_var} ${link} PARENT_SCOPE)
endfunction()
