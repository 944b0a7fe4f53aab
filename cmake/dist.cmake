# Usage: cmake -DSOURCE=<dir> -DNAME=<name> -DVERSION=<version> -DOUT=<dir> -P dist.cmake
# The dist target, and the first step of deb's: <OUT>/<NAME>.tar.gz, git archive
# under <NAME>/, with fixed modes and gzip -n, so that it is the same whoever
# makes it. Of the tag v<VERSION> where the commit checked out has its sources
# (packaging/debian aside), refused where it has others; without the tag, of
# HEAD, a snapshot. Written as .part and renamed when whole, so that a failure
# leaves no tarball and a good one from before stays.
set(tarball "${OUT}/${NAME}.tar.gz")
set(leftovers "${tarball}.part")
file(REMOVE "${leftovers}")

# git_run(<var> <argument>...): git in SOURCE. <var> is its status, 0 or 1 (for
# "no" or "they differ"), git_out its output; a failure removes the leftovers
# and stops with git's own message.
function(git_run var)
    execute_process(COMMAND git -C ${SOURCE} ${ARGN} RESULT_VARIABLE status
        OUTPUT_VARIABLE out ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status MATCHES "^[01]$" OR (status AND NOT err STREQUAL ""))
        file(REMOVE_RECURSE ${leftovers})
        if(err STREQUAL "")
            set(err "${status}") # git did not start, or said nothing
        endif()
        message(FATAL_ERROR "git failed in ${SOURCE}: ${err}")
    endif()
    set(${var} ${status} PARENT_SCOPE)
    set(git_out "${out}" PARENT_SCOPE)
endfunction()

# The source folder's own repository, never one of a work tree around it.
file(REAL_PATH "${SOURCE}" top)
if(EXISTS "${SOURCE}/.git")
    git_run(status rev-parse --show-toplevel)
endif()
if(NOT git_out STREQUAL top)
    message(FATAL_ERROR "${SOURCE} is not a git checkout (of its own), and the tarball "
                        "is made from a commit of it: an unpacked tarball cannot make another")
endif()
git_run(missing rev-parse -q --verify --short HEAD^{commit})
if(missing)
    message(FATAL_ERROR "${SOURCE} has no commit checked out, to make the tarball of")
endif()
set(commit ${git_out})
git_run(missing rev-parse -q --verify refs/tags/v${VERSION}^{commit})
if(missing)
    message(STATUS "${NAME}.tar.gz is a snapshot of the commit ${commit}: "
                   "there is no tag v${VERSION}")
    set(from HEAD)
else()
    git_run(changed diff --quiet refs/tags/v${VERSION} HEAD -- . ":!packaging/debian")
    if(changed)
        message(FATAL_ERROR "the sources changed since v${VERSION}: bump the version "
                            "(doc/packaging.md, \"Making a release\")")
    endif()
    message(STATUS "${NAME}.tar.gz is the release v${VERSION}")
    set(from refs/tags/v${VERSION})
endif()
git_run(status -c tar.umask=022 -c core.autocrlf=false -c "tar.tar.gz.command=gzip -cn"
        archive --format=tar.gz --prefix=${NAME}/ --output=${tarball}.part ${from})
file(RENAME "${tarball}.part" "${tarball}")
