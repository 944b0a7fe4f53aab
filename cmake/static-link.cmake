# How the program is linked, in each configuration of the tree.
#
# A run of this program is a few microseconds of work; linked dynamically, most
# of its cost is the loader binding the C++ runtime library (doc/performance.md).
# A static link removes that. On ELF systems it is a static PIE, so that the
# image still loads at a random address, with packed relative relocations to
# keep its self-relocation at start-up cheap, and unused sections dropped; on
# Windows it is a plain -static, since MinGW-w64's linker already marks
# programs for ASLR. Apple's toolchain cannot link static programs at all, so
# they are not tried there.
#
# The static link is used only where it works and its program runs: a
# sanitizer's runtime, say, links into a static PIE and then fails at start-up.
# That is tried with just what the program's own build uses in that
# configuration, and the answer is cached under a name made from all of it, so
# that any change of compiler or flags asks again. Where it fails, configure
# warns and the configuration is linked dynamically.
include(CheckCXXSourceRuns)
include(CheckCXXSourceCompiles)

# sum_demo_link_works(<config> <options> <out>): whether a program linked with
# the link options <options> in the configuration <config> links, and, unless
# cross-compiled, runs; in <out>.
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
    if(CMAKE_CROSSCOMPILING) # only the link is tried, not worth an emulator's start-up
        check_cxx_source_compiles("${program}" SUM_DEMO_LINK_WORKS_${key})
    else()
        check_cxx_source_runs("${program}" SUM_DEMO_LINK_WORKS_${key})
    endif()
    set(${out} ${SUM_DEMO_LINK_WORKS_${key}} PARENT_SCOPE)
endfunction()

# sum_demo_link(<target> <config>...): links <target> in each of the
# configurations as above.
function(sum_demo_link target)
    if(WIN32)
        set(static -static)
    else()
        set(static -static-pie -Wl,-z,pack-relative-relocs -Wl,--gc-sections)
    endif()
    # A dynamic link on ELF needs only the libraries that the program uses.
    set(dynamic)
    if(SUM_DEMO_HARDENING AND NOT WIN32 AND NOT APPLE AND CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
        set(dynamic -Wl,--as-needed -Wl,--no-copy-dt-needed-entries)
    endif()

    set(failed)
    foreach(config IN LISTS ARGN)
        set(options ${dynamic})
        if(SUM_DEMO_STATIC AND NOT APPLE AND NOT MSVC)
            sum_demo_link_works("${config}" "${static}" works)
            if(works)
                set(options ${static})
                set_property(TARGET ${target} PROPERTY POSITION_INDEPENDENT_CODE ON)
            else()
                list(APPEND failed "${config}")
            endif()
        endif()
        if(CMAKE_CONFIGURATION_TYPES)
            target_link_options(${target} PRIVATE "$<$<CONFIG:${config}>:${options}>")
        else()
            target_link_options(${target} PRIVATE ${options})
        endif()
    endforeach()

    if(failed)
        list(JOIN static " " shown)
        set(which "")
        if(CMAKE_CONFIGURATION_TYPES)
            list(JOIN failed ", " which)
            set(which " (${which})")
        endif()
        message(WARNING "sum-demo is linked dynamically${which}: a static link (${shown}) "
                        "fails or does not run with this compiler and these flags. "
                        "Configure with -DSUM_DEMO_STATIC=OFF to say so and silence this.")
    endif()
endfunction()
