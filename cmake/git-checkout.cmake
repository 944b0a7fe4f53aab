# sum_demo_git_checkout(<source> <time-var> <changed-var>)
# When the folder <source> is the top of a git work tree of its own, sets
# <time-var> to the time of the commit checked out there, in seconds since
# 1970, and <changed-var> to whether tracked files differ from it; otherwise
# (an unpacked tarball, even one inside another work tree) sets both empty.
# A checkout that git refuses to read, because another user owns it, is an
# error that names git's remedy, never taken for a folder that is no checkout.
function(sum_demo_git_checkout source time_var changed_var)
    set(${time_var} "" PARENT_SCOPE)
    set(${changed_var} "" PARENT_SCOPE)
    # The caller's own repository, if any, is not the one asked about.
    unset(ENV{GIT_DIR})
    unset(ENV{GIT_WORK_TREE})
    find_program(git git)
    if(NOT git)
        if(EXISTS "${source}/.git")
            message(FATAL_ERROR "${source} is a git checkout, and reading it needs git")
        endif()
        return()
    endif()
    execute_process(COMMAND "${git}" -C "${source}" rev-parse --show-toplevel
        RESULT_VARIABLE status OUTPUT_VARIABLE top ERROR_VARIABLE error
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(error MATCHES "dubious ownership")
        message(FATAL_ERROR "git refuses to read the work tree of ${source}, since another "
                            "user owns it. If you trust it, tell git so: git config --global "
                            "--add safe.directory <the work tree's path>")
    endif()
    if(NOT status EQUAL 0)
        return()
    endif()
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${source}" source_path)
    if(NOT top STREQUAL source_path)
        return()
    endif()
    execute_process(COMMAND "${git}" -C "${source}" log -1 --format=%ct
        OUTPUT_VARIABLE time OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${git}" -C "${source}" diff --quiet HEAD --
        RESULT_VARIABLE differ)
    set(${time_var} "${time}" PARENT_SCOPE)
    set(${changed_var} "${differ}" PARENT_SCOPE)
endfunction()
