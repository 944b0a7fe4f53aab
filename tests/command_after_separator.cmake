# For the scripts run as `cmake [-D...] -P <script> -- <command>...`:
# command_after_separator(<out>) sets <out> to the command after the "--",
# one list item per argument, and fails when there is none.
function(command_after_separator out)
    set(command)
    set(separated OFF)
    math(EXPR last "${CMAKE_ARGC} - 1")
    foreach(i RANGE ${last})
        if(separated)
            list(APPEND command "${CMAKE_ARGV${i}}")
        elseif(CMAKE_ARGV${i} STREQUAL "--")
            set(separated ON)
        endif()
    endforeach()
    if(NOT command)
        message(FATAL_ERROR "no command after --")
    endif()
    set(${out} "${command}" PARENT_SCOPE)
endfunction()
