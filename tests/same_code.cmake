# Usage: cmake -DCXX=<compiler> -DSOURCE=<file> -DINCLUDE=<dir> -DOUT=<dir> -P same_code.cmake
# Compiles SOURCE at -O2 with and without VIA_SUM and fails unless the two
# assembly listings match. Lines that name the source file are left out, and
# local labels lose their numbers, which count every function the compiler saw.
foreach(variant plus sum)
    set(defines)
    if(variant STREQUAL "sum")
        set(defines -DVIA_SUM)
    endif()
    execute_process(
        COMMAND "${CXX}" -std=c++20 -O2 -S ${defines} -I "${INCLUDE}" "${SOURCE}" -o "${OUT}/${variant}.s"
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "compiling ${SOURCE} (${variant}) failed")
    endif()
    file(STRINGS "${OUT}/${variant}.s" lines)
    list(FILTER lines EXCLUDE REGEX "^[ \t]*\\.file[ \t]")
    list(TRANSFORM lines REPLACE "\\.L([A-Za-z_]*)[0-9]+" ".L\\1")
    set(${variant} "${lines}")
endforeach()

if(NOT plus STREQUAL sum)
    message(FATAL_ERROR "sum() does not compile to the built-in +; compare "
                        "${OUT}/plus.s and ${OUT}/sum.s")
endif()
message(STATUS "sum() and the built-in + compile to the same code")
