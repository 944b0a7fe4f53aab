# Usage: cmake -DCASE=<case> -DEXPECTED=<report> -DOUT=<dir> -P windows_report.cmake -- <command>...
# Runs the command, sum-demo.exe (through Wine when cross-built).
# - WritesTheReportWithCrLfLineEnds: with no arguments and with some, each run
#   must exit 0, write nothing on standard error, and write the report with
#   each "\n" as "\r\n", as a Windows program's standard output in text mode
#   does: byte for byte, 135 bytes. The output is compared as a file, since
#   execute_process would turn "\r\n" into "\n" in a variable.
# - ReportsAWriteErrorWithStatusOne: with standard output on a full device
#   (/dev/full, when Wine runs the program), the program must say so on
#   standard error and exit 1.
include(${CMAKE_CURRENT_LIST_DIR}/command_after_separator.cmake)
command_after_separator(command)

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

if(CASE STREQUAL "WritesTheReportWithCrLfLineEnds")
    check(plain)
    check(with-arguments --help -v "two words")
elseif(CASE STREQUAL "ReportsAWriteErrorWithStatusOne")
    if(NOT EXISTS /dev/full)
        message(STATUS "skipped: no /dev/full")
        return()
    endif()
    execute_process(COMMAND ${command}
        OUTPUT_FILE /dev/full
        ERROR_VARIABLE errors
        RESULT_VARIABLE status)
    if(NOT status STREQUAL "1" OR NOT errors STREQUAL "sum-demo: write error: No space left on device\n")
        message(FATAL_ERROR "on a full device: exit status ${status}, and on standard error:\n"
                            "${errors}\nexpected 1 and \"sum-demo: write error: No space left on device\"")
    endif()
    message(STATUS "on a full device: the write error, and exit status 1")
else()
    message(FATAL_ERROR "unknown case '${CASE}'")
endif()
