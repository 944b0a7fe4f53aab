# Usage: cmake -DCXX=<compiler> -DFLAGS=<flags> -DSOURCE=<file> -DINCLUDE=<dir> -P rejected_call.cmake
# Compiles SOURCE with SUITABLE defined, which must succeed, then without it,
# which must fail with the compiler saying that sum()'s constraint, the concept
# summable, is not satisfied. The first compile keeps a broken header from
# passing as a rejection: its errors would fail the suitable call too.
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
# The diagnostics are read in English: the compiler runs in the C locale, with
# no LANGUAGE to pick another language's messages.
set(compiler ${CMAKE_COMMAND} -E env --unset=LANGUAGE LC_ALL=C "${CXX}")
execute_process(
    COMMAND ${compiler} ${flags} -std=c++20 -fsyntax-only -DSUITABLE -I "${INCLUDE}" "${SOURCE}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the call on a type with + does not compile:\n${output}")
endif()

execute_process(
    COMMAND ${compiler} ${flags} -std=c++20 -fsyntax-only -I "${INCLUDE}" "${SOURCE}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(status EQUAL 0)
    message(FATAL_ERROR "the call on a type without + compiles")
endif()
# GCC: "constraints not satisfied ... required for the satisfaction of 'summable<T>'"
# Clang: "constraints not satisfied ... does not satisfy 'summable'"
if(NOT output MATCHES "constraints not satisfied"
   OR NOT output MATCHES "(satisfaction of [^\n]*summable<T>|does not satisfy [^\n]*summable)")
    message(FATAL_ERROR "the call on a type without + failed, but not on sum()'s "
                        "constraint:\n${output}")
endif()
message(STATUS "rejected, as it should be, for not satisfying summable")
