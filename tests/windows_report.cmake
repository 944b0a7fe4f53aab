# Usage: cmake -DCASE=Report|WriteError -DREPORT=<file> -DOUT=<dir> -P windows_report.cmake -- <command>
# Runs the Windows program, through Wine when cross-built: the command after "--".
# - Report: with no arguments and with some, it writes the report with each
#   "\n" as "\r\n", byte for byte, nothing on standard error, and exits 0.
#   The output is compared as a file: a variable would lose the "\r".
# - WriteError: with standard output on a full device, it says so on
#   standard error and exits 1.
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(DEFINED command)
        list(APPEND command "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
        set(command "")
    endif()
endforeach()

if(CASE STREQUAL "Report")
    file(READ "${REPORT}" report)
    string(REPLACE "\n" "\r\n" report "${report}")
    file(WRITE "${OUT}/report-crlf.txt" "${report}")
    foreach(arguments IN ITEMS "" "--help;two words")
        execute_process(COMMAND ${command} ${arguments} OUTPUT_FILE "${OUT}/report.txt"
            ERROR_VARIABLE errors RESULT_VARIABLE status)
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/report.txt"
            "${OUT}/report-crlf.txt" RESULT_VARIABLE differ)
        if(NOT status STREQUAL "0" OR NOT errors STREQUAL "" OR differ)
            message(FATAL_ERROR "with arguments '${arguments}': status ${status}, standard error "
                "'${errors}', and ${OUT}/report.txt is not the CR LF report ${OUT}/report-crlf.txt")
        endif()
    endforeach()
elseif(CASE STREQUAL "WriteError")
    execute_process(COMMAND ${command} OUTPUT_FILE /dev/full
        ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status STREQUAL "1" OR NOT errors STREQUAL "sum-demo: write error: No space left on device\n")
        message(FATAL_ERROR "on a full device: status ${status}, and on standard error '${errors}'")
    endif()
endif()
