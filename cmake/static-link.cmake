# How the program is linked, in each configuration of the tree.
#
# A run of this program is a few microseconds of work; linked dynamically, most
# of its cost is the loader binding the C++ runtime library (doc/performance.md).
# A static link removes that. On ELF systems it is a static PIE, so that the
# image still loads at a random address, with unused sections dropped, and
# with packed relative relocations, where the linker packs them, to keep its
# self-relocation at start-up cheap. Where the C library has no static PIE
# (no rcrt1.o, its start-up file: s390x and armhf on Debian 12), it is a plain
# -static, which keeps the cheap start-up but loads at a fixed address. On
# Windows it is a plain -static, since MinGW-w64's linker already marks
# programs for ASLR. Apple's toolchain cannot link static programs at all, so
# they are not tried there.
#
# The static link is used only where it works and its program runs: a
# sanitizer's runtime, say, links into a static PIE and then fails at start-up.
# That is tried with just what the program's own build uses in that
# configuration, and the answer is cached under a name made from all of it, so
# that any change of compiler or flags asks again. Where it fails, configure
# warns and the configuration is linked dynamically: a static PIE that fails
# where the C library has one never falls back to a plain -static, which would
# hide the fault and give up ASLR unasked.
include(CheckCXXSourceRuns)
include(CheckCXXSourceCompiles)
include(CheckLinkerFlag)

# sum_demo_link_works(<config> <options> <out>): whether a program linked with
# the link options <options> in the configuration <config> links, and runs
# (but see below); in <out>.
function(sum_demo_link_works config options out)
    string(TOUPPER "${config}" upper)
    sum_demo_hardening_flags("${config}" hardening_compile hardening_link)
    separate_arguments(config_link NATIVE_COMMAND "${CMAKE_EXE_LINKER_FLAGS_${upper}}")
    string(SHA1 key "${CMAKE_CXX_COMPILER}|${CMAKE_CXX_FLAGS}|${CMAKE_CXX_FLAGS_${upper}}|\
${CMAKE_EXE_LINKER_FLAGS}|${CMAKE_EXE_LINKER_FLAGS_${upper}}|${options}|${hardening_compile}|\
${hardening_link}")
    # try_compile takes CMAKE_CXX_FLAGS, CMAKE_EXE_LINKER_FLAGS and the compile
    # flags of this configuration; the rest is given here.
    set(CMAKE_TRY_COMPILE_CONFIGURATION "${config}")
    set(CMAKE_REQUIRED_FLAGS ${CMAKE_CXX_COMPILE_OPTIONS_PIE} ${hardening_compile})
    list(JOIN CMAKE_REQUIRED_FLAGS " " CMAKE_REQUIRED_FLAGS)
    set(CMAKE_REQUIRED_LINK_OPTIONS ${options} ${hardening_link} ${config_link})
    set(CMAKE_REQUIRED_QUIET ON)
    set(program "#include <iostream>\nint main() { std::cout << 1; }")
    # Cross-built, the program runs under the emulator (try_run's own use of
    # CMAKE_CROSSCOMPILING_EMULATOR) where that starts in a moment, as
    # qemu-user does: a sanitizer's runtime links into an arm64 static PIE,
    # and then fails at start-up, as on x86-64. Wine's first start, which makes
    # its prefix, would cost seconds of each configure, so for Windows only
    # the link is tried.
    if(CMAKE_CROSSCOMPILING AND (WIN32 OR NOT CMAKE_CROSSCOMPILING_EMULATOR))
        check_cxx_source_compiles("${program}" SUM_DEMO_LINK_WORKS_${key})
    else()
        check_cxx_source_runs("${program}" SUM_DEMO_LINK_WORKS_${key})
    endif()
    # A cross-built program that crashed is left as FAILED_TO_RUN, a true
    # value, and uncached: it is a failure, and cached as one.
    if("${SUM_DEMO_LINK_WORKS_${key}}" STREQUAL "1")
        set(${out} ON PARENT_SCOPE)
    else()
        set(SUM_DEMO_LINK_WORKS_${key} "" CACHE INTERNAL "Test SUM_DEMO_LINK_WORKS_${key}")
        set(${out} OFF PARENT_SCOPE)
    endif()
endfunction()

# sum_demo_has_static_pie(<config> <out>): whether the C library has a static
# PIE, that is its start-up file rcrt1.o, for the compiler and flags of the
# configuration <config> (a --sysroot or -m32 among them changes the answer);
# in <out>. The compiler driver says where it would find the file, or echoes
# its bare name where it finds none.
function(sum_demo_has_static_pie config out)
    string(TOUPPER "${config}" upper)
    separate_arguments(flags NATIVE_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}} \
${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${upper}}")
    if(CMAKE_SYSROOT)
        list(APPEND flags --sysroot=${CMAKE_SYSROOT})
    endif()
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${flags} -print-file-name=rcrt1.o
                    OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0 AND IS_ABSOLUTE "${file}" AND EXISTS "${file}")
        set(${out} ON PARENT_SCOPE)
    else()
        set(${out} OFF PARENT_SCOPE)
    endif()
endfunction()

# sum_demo_packs_relocations(<out>): whether the linker packs relative
# relocations (-z pack-relative-relocs, DT_RELR); in <out>. GNU ld 2.40 packs
# them on x86 only, and elsewhere ignores the option with a warning, which a
# plain check_linker_flag takes for success: so the probe makes every linker
# warning fatal. The answer is cached under a name made from the compiler and
# the flags that reach the link.
function(sum_demo_packs_relocations out)
    string(SHA1 key "${CMAKE_CXX_COMPILER}|${CMAKE_CXX_FLAGS}|${CMAKE_EXE_LINKER_FLAGS}")
    set(CMAKE_REQUIRED_QUIET ON)
    check_linker_flag(CXX "-Wl,--fatal-warnings;-Wl,-z,pack-relative-relocs"
                      SUM_DEMO_PACKS_RELOCATIONS_${key})
    set(${out} ${SUM_DEMO_PACKS_RELOCATIONS_${key}} PARENT_SCOPE)
endfunction()

# sum_demo_which(<out> <config>...): " (<config>, ...)" under a multi-config
# generator, to say which of its configurations a message is about; nothing
# otherwise.
function(sum_demo_which out)
    set(which "")
    if(CMAKE_CONFIGURATION_TYPES)
        list(JOIN ARGN ", " which)
        set(which " (${which})")
    endif()
    set(${out} "${which}" PARENT_SCOPE)
endfunction()

# sum_demo_link(<target> <config>...): links <target> in each of the
# configurations as above.
function(sum_demo_link target)
    # A static PIE on ELF, where the C library has one; a plain -static on
    # Windows, and on ELF where it has none.
    set(plain -static)
    set(pie)
    if(NOT WIN32)
        set(plain -static -Wl,--gc-sections)
        set(pie -static-pie -Wl,--gc-sections)
        if(SUM_DEMO_STATIC AND NOT APPLE AND NOT MSVC)
            sum_demo_packs_relocations(packs)
            if(packs)
                list(APPEND pie -Wl,-z,pack-relative-relocs)
            endif()
        endif()
    endif()
    # A dynamic link on ELF needs only the libraries that the program uses.
    set(dynamic)
    if(SUM_DEMO_HARDENING AND NOT WIN32 AND NOT APPLE AND CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
        set(dynamic -Wl,--as-needed -Wl,--no-copy-dt-needed-entries)
    endif()

    set(failed)       # the configurations linked dynamically, since the static link fails
    set(without_pie)  # those linked with a plain -static, since there is no static PIE
    set(tried)        # the static links tried, for the warning
    foreach(config IN LISTS ARGN)
        set(options ${dynamic})
        if(SUM_DEMO_STATIC AND NOT APPLE AND NOT MSVC)
            set(static ${plain})
            set(pic OFF)
            if(NOT WIN32)
                sum_demo_has_static_pie("${config}" has_pie)
                if(has_pie)
                    set(static ${pie})
                    set(pic ON)
                else()
                    list(APPEND without_pie "${config}")
                endif()
            endif()
            list(JOIN static " " shown)
            list(APPEND tried "${shown}")
            sum_demo_link_works("${config}" "${static}" works)
            if(works)
                set(options ${static})
                if(pic)
                    set_property(TARGET ${target} PROPERTY POSITION_INDEPENDENT_CODE ON)
                endif()
            else()
                list(APPEND failed "${config}")
                list(REMOVE_ITEM without_pie "${config}")
            endif()
        endif()
        if(CMAKE_CONFIGURATION_TYPES)
            target_link_options(${target} PRIVATE "$<$<CONFIG:${config}>:${options}>")
        else()
            target_link_options(${target} PRIVATE ${options})
        endif()
    endforeach()

    if(without_pie)
        sum_demo_which(which ${without_pie})
        message(STATUS "sum-demo is linked with a plain -static${which}: this C library "
                       "has no static PIE (no rcrt1.o)")
    endif()
    if(failed)
        list(REMOVE_DUPLICATES tried)
        list(JOIN tried "; " shown)
        sum_demo_which(which ${failed})
        message(WARNING "sum-demo is linked dynamically${which}: a static link (${shown}) "
                        "fails or does not run with this compiler and these flags. "
                        "Configure with -DSUM_DEMO_STATIC=OFF to say so and silence this.")
    endif()
endfunction()
