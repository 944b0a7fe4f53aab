# Usage: cmake -DSOURCE=<dir> -P link-at-source-date.cmake -- <link command>...
# The Windows program's link launcher (RULE_LAUNCH_LINK): runs the link with
# SOURCE_DATE_EPOCH set to the time that source-date.cmake gives for the
# sources, unless it is set already. MinGW-w64's linker stamps the PE header
# with it instead of the time of the build, so that the program is the same
# whenever it is built.
include(${CMAKE_CURRENT_LIST_DIR}/source-date.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/command-after-separator.cmake)
command_after_separator(command)
source_date("${SOURCE}" time)
set(ENV{SOURCE_DATE_EPOCH} ${time})
execute_process(COMMAND ${command} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the link failed (status ${status})")
endif()
