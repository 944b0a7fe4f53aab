# Run by cpack once it has made the binary tarball, or the zip on Windows
# (CPACK_POST_BUILD_SCRIPTS): writes the archive again from CPack's staged
# tree, so that it is the same bit for bit whoever makes it from the same
# sources, wherever, whenever, under whatever umask. CPack's archive generators
# before CMake 4.3 can fix neither the members' owners nor their order; with
# CMake 4.3 as the project's minimum, its own settings could replace this file.
#
# - Every mode is set outright: 0755 for folders and programs, 0644 for the
#   rest, whatever the umask or the tree's own modes.
# - Every member has one time: SOURCE_DATE_EPOCH when that is set; otherwise
#   the time of the commit checked out in the source folder; otherwise, in an
#   unpacked source tarball, the time that git archive gave its files.
# - The tarball: members in name order, owned by root, with GNU tar, and
#   gzip -n. The zip: members in name order, with no owners and no extra time
#   fields (zip -X), its times in UTC, since a zip's times are local.
cmake_policy(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/git-checkout.cmake)

set(source "${CPACK_SUM_DEMO_SOURCE_DIR}")
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(time "$ENV{SOURCE_DATE_EPOCH}")
else()
    sum_demo_git_checkout("${source}" time changed)
    if(time STREQUAL "")
        file(TIMESTAMP "${source}/CMakeLists.txt" time "%s" UTC)
    endif()
endif()

execute_process(COMMAND tar --version OUTPUT_VARIABLE tar_version ERROR_QUIET)
find_program(zip zip)
# The staged tree is <above>/<top>.
set(stage "${CPACK_TEMPORARY_DIRECTORY}")
get_filename_component(above "${stage}" DIRECTORY)
get_filename_component(top "${stage}" NAME)
execute_process(COMMAND chmod -R u=rwX,go=rX "${stage}" COMMAND_ERROR_IS_FATAL ANY)

foreach(archive IN LISTS CPACK_PACKAGE_FILES)
    if(NOT tar_version MATCHES "GNU tar" OR (archive MATCHES "[.]zip$" AND NOT zip))
        message(WARNING "${archive} is CPack's own, not reproducible: that needs GNU tar, "
                        "and zip for a zip")
        continue()
    endif()
    file(REMOVE "${archive}")
    if(archive MATCHES "[.]zip$")
        execute_process(COMMAND find "${top}" WORKING_DIRECTORY "${above}"
            OUTPUT_VARIABLE entries OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        string(REPLACE "\n" ";" entries "${entries}")
        list(SORT entries)
        execute_process(COMMAND touch -h -d @${time} -- ${entries}
            WORKING_DIRECTORY "${above}" COMMAND_ERROR_IS_FATAL ANY)
        list(JOIN entries "\n" listed)
        file(WRITE "${archive}.list" "${listed}\n")
        execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC "${zip}" -X -q -@ "${archive}"
            INPUT_FILE "${archive}.list" WORKING_DIRECTORY "${above}"
            COMMAND_ERROR_IS_FATAL ANY)
        file(REMOVE "${archive}.list")
    else()
        execute_process(
            COMMAND tar --sort=name --format=gnu --owner=0 --group=0 --numeric-owner
                    --mtime=@${time} -C "${above}" -cf - "${top}"
            COMMAND gzip -9n
            OUTPUT_FILE "${archive}"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
