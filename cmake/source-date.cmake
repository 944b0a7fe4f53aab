# The time that the packages and the Windows program carry, and the files
# that the source package ships: shared by stage-package.cmake and
# link-at-source-date.cmake.

# source_files(<source> <out>): the files of the source folder that a source
# package ships, relative to it, in <out>; and whether git listed them, in
# <out>_from_git. When the source folder is the top of a git work tree they
# are the ones git tracks; otherwise, the whole tree less its build trees.
function(source_files source out)
    file(REAL_PATH "${source}" real_source)
    execute_process(
        COMMAND git -C "${source}" rev-parse --show-toplevel
        RESULT_VARIABLE status
        OUTPUT_VARIABLE top
        ERROR_QUIET
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(status EQUAL 0)
        file(REAL_PATH "${top}" top)
    endif()
    if(status EQUAL 0 AND top STREQUAL real_source)
        execute_process(
            COMMAND git -C "${source}" -c core.quotePath=false ls-files
            OUTPUT_VARIABLE files
            OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        string(REPLACE "\n" ";" files "${files}")
        set(${out}_from_git ON PARENT_SCOPE)
    else()
        # The glob's own characters in the path are bracketed to stand for themselves.
        string(REGEX REPLACE "([][*?])" "[\\1]" pattern "${source}")
        file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${source}" "${pattern}/*")
        # A build tree is any folder with a CMakeCache.txt, and the ones .gitignore names.
        set(skip "^([.]git|build[^/]*|out|[.]cache)/")
        foreach(file IN LISTS files)
            if(file MATCHES "^(.+/)CMakeCache[.]txt$") # a tree inside the source folder
                string(REGEX REPLACE "([][.+*?^$(){}|\\])" "\\\\\\1" tree "${CMAKE_MATCH_1}")
                string(APPEND skip "|^${tree}")
            endif()
        endforeach()
        list(FILTER files EXCLUDE REGEX "${skip}")
        set(${out}_from_git OFF PARENT_SCOPE)
    endif()
    set(${out} "${files}" PARENT_SCOPE)
endfunction()

# source_date(<source> <out>): the time of what is built from the source
# folder, in seconds since 1970: SOURCE_DATE_EPOCH when that is set; otherwise
# the last commit's, when the source folder is the top of a git work tree;
# otherwise the newest of its files' (an unpacked source tarball's files all
# have the tarball's time).
function(source_date source out)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        set(${out} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
        return()
    endif()
    source_files("${source}" files)
    if(files_from_git)
        execute_process(
            COMMAND git -C "${source}" log -1 --format=%ct
            OUTPUT_VARIABLE time
            OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
    if(NOT time MATCHES "^[0-9]+$")
        set(time 0)
        foreach(file IN LISTS files)
            file(TIMESTAMP "${source}/${file}" stamp "%s" UTC)
            if(stamp GREATER time)
                set(time ${stamp})
            endif()
        endforeach()
    endif()
    set(${out} ${time} PARENT_SCOPE)
endfunction()
