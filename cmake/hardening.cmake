# Run-time protections for the project's own targets, as the OpenSSF's
# "Compiler Options Hardening Guide for C and C++" recommends (its short list,
# 2024 edition), less what g++ 12 and clang++ 14 lack: see doc/packaging.md.
# A target gets them by linking sum_demo_hardening; GoogleTest and a parent
# project never do. -DSUM_DEMO_HARDENING=OFF leaves them out, for a
# distributor whose own flags cover them.
add_library(sum_demo_hardening INTERFACE)

# Whether the standard library is libstdc++, whose assertions are asked for
# below. Found again whenever the flags change (-stdlib=libc++).
if(NOT "${CMAKE_CXX_COMPILER}|${CMAKE_CXX_FLAGS}" STREQUAL "${SUM_DEMO_LIBSTDCXX_CHECKED_WITH}")
    unset(SUM_DEMO_LIBSTDCXX CACHE)
    set(SUM_DEMO_LIBSTDCXX_CHECKED_WITH "${CMAKE_CXX_COMPILER}|${CMAKE_CXX_FLAGS}" CACHE INTERNAL
        "The compiler and flags that SUM_DEMO_LIBSTDCXX was found with")
endif()
include(CheckCXXSymbolExists)
set(CMAKE_REQUIRED_QUIET ON)
check_cxx_symbol_exists(__GLIBCXX__ version SUM_DEMO_LIBSTDCXX)
unset(CMAKE_REQUIRED_QUIET)

# sum_demo_hardening_flags(<config> <compile-options-var> <link-options-var>)
# The options for one configuration, as its own flags leave them to add.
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
        if(SUM_DEMO_LIBSTDCXX)
            list(APPEND compile -D_GLIBCXX_ASSERTIONS)
        endif()
        list(APPEND compile -fstack-protector-strong)
        # An error for users too, an exception to the project's rule on
        # warnings, as in Debian's default flags: it fires only on a fault.
        list(APPEND compile -Wformat -Wformat=2 -Wimplicit-fallthrough -Werror=format-security)
        if(WIN32)
            # MinGW-w64's stack protector lives in libssp: linked in by the
            # same option, statically, as the rest of the runtime.
            list(APPEND link -fstack-protector-strong)
        else()
            list(APPEND compile -fstack-clash-protection)
            if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
                list(APPEND compile -fcf-protection=full)
            endif()
            list(APPEND link -Wl,-z,noexecstack -Wl,-z,nodlopen -Wl,-z,relro -Wl,-z,now)
        endif()
    endif()
    set(${compile_var} ${compile} PARENT_SCOPE)
    set(${link_var} ${link} PARENT_SCOPE)
endfunction()

# The configurations that this tree builds: each gets the options for its own flags.
if(CMAKE_CONFIGURATION_TYPES)
    set(sum_demo_configs ${CMAKE_CONFIGURATION_TYPES})
else()
    set(sum_demo_configs "${CMAKE_BUILD_TYPE}")
endif()
foreach(config IN LISTS sum_demo_configs)
    sum_demo_hardening_flags("${config}" compile link)
    if(CMAKE_CONFIGURATION_TYPES)
        target_compile_options(sum_demo_hardening INTERFACE "$<$<CONFIG:${config}>:${compile}>")
        target_link_options(sum_demo_hardening INTERFACE "$<$<CONFIG:${config}>:${link}>")
    else()
        target_compile_options(sum_demo_hardening INTERFACE ${compile})
        target_link_options(sum_demo_hardening INTERFACE ${link})
    endif()
endforeach()
