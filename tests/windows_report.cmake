# Usage: cmake -DEXPECTED=<report> -DOUT=<dir> -P windows_report.cmake -- <command>...
# Runs the command, sum-demo.exe (through Wine when cross-built), with no
# arguments and with some. Each run must exit 0, write nothing on standard
# error, and write the report with each "\n" as "\r\n", as a Windows program's
# standard output in text mode does: byte for byte, 135 bytes. The output is
# compared as a file, since execute_process would turn "\r\n" into "\n" in a
# variable.
set(command)
set(found_separator OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(found_separator)
        list(APPEND command "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
        set(found_separator ON)
    endif()
endforeach()
if(NOT command)
    message(FATAL_ERROR "no command after --")
endif()

file(READ "${EXPECTED}" report)
string(REPLACE "\n" "\r\n" report "${report}")
file(WRITE "${OUT}/report-crlf.txt" "${report}")

function(check name)
    set(output "${OUT}/report-${name}.txt")
    execute_process(COMMAND ${command} ${ARGN}
        OUTPUT_FILE "${output}"
        ERROR_VARIABLE errors
        RESULT_VARIABLE status)
    if(NOT status STREQUAL "0")
        message(FATAL_ERROR "${name}: exit status ${status}, expected 0")
    endif()
    if(NOT errors STREQUAL "")
        message(FATAL_ERROR "${name}: wrote on standard error:\n${errors}")
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E compare_files "${output}" "${OUT}/report-crlf.txt"
        RESULT_VARIABLE differ)
    if(differ)
        file(SIZE "${output}" size)
        message(FATAL_ERROR "${name}: ${output} (${size} bytes) is not the CR LF report "
                            "${OUT}/report-crlf.txt")
    endif()
    message(STATUS "${name}: the CR LF report and exit status 0")
endfunction()

check(plain)
check(with-arguments --help -v "two words")
