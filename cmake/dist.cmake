# Usage: cmake -DSOURCE=<dir> -DNAME=<name> -DOUT=<dir> -P dist.cmake
# The dist target: makes <OUT>/<NAME>.tar.gz, the source tarball, from the
# commit checked out in SOURCE, with everything under the folder <NAME>/.
# git archive takes exactly the files of that commit, less those that
# .gitattributes marks export-ignore, and gives them the commit's time, a
# fixed owner and a fixed order; gzip -n leaves its own name and time out.
# So the tarball is the same bit for bit whoever makes it from that commit.
# git's default tar.umask (002) would give 0775 and 0664 modes: 022 gives
# 0755 and 0644.
include(${CMAKE_CURRENT_LIST_DIR}/git-checkout.cmake)
sum_demo_git_checkout("${SOURCE}" time changed)
if(time STREQUAL "")
    message(FATAL_ERROR "a source release is made from a git checkout, and ${SOURCE} "
                        "is not the top of one")
endif()
if(changed)
    message(WARNING "tracked files have uncommitted changes, which are not in the "
                    "tarball: it holds the last commit")
endif()
set(tarball "${OUT}/${NAME}.tar.gz")
execute_process(
    COMMAND git -C "${SOURCE}" -c tar.umask=022 archive --format=tar "--prefix=${NAME}/" HEAD
    COMMAND gzip -9n
    OUTPUT_FILE "${tarball}.part"
    RESULTS_VARIABLE statuses)
if(NOT statuses MATCHES "^0;0$")
    file(REMOVE "${tarball}.part")
    message(FATAL_ERROR "git archive, or gzip, failed (${statuses}): no ${tarball}")
endif()
file(RENAME "${tarball}.part" "${tarball}")
message(STATUS "made ${tarball}")
