# Run by cpack on each package's staged tree, just before it is archived
# (CPACK_PRE_BUILD_SCRIPTS), and again on the archives it made
# (CPACK_POST_BUILD_SCRIPTS).
#
# - The source package gets its files here, not from CPack's own copy of the
#   source folder, which globs that folder's path and silently finds nothing
#   when it holds glob characters ([x]). When the source folder is the top of
#   a git work tree, the files are the ones git tracks, nothing untracked
#   however it got there; otherwise (an unpacked source tarball, say) they are
#   the whole tree less its build trees.
# - The Debian package gets Debian's layout: the program stripped as dh_strip
#   does, the man page and the larger documents gzipped, the licence as
#   usr/share/doc/sum-demo/copyright, and the Debian changelog beside it.
# - Every package is reproducible: the same bytes from the same sources,
#   whoever builds them, wherever, whenever, under whatever umask. Its time is
#   the one that source-date.cmake gives. The modes of the staged files lose
#   the umask's group and other write bits, and the archives are written
#   again, after CPack: the tarballs with their members in name order, owned
#   by root and stamped with that time; the zip the same way, its times in UTC
#   and without owners; the .deb in ar's deterministic mode.
cmake_policy(VERSION 3.21)
set(stage "${CPACK_TEMPORARY_DIRECTORY}")
set(source "${CPACK_SUM_DEMO_SOURCE_DIR}")
set(must_ship CMakeLists.txt LICENSE README.md src/main.cpp src/sum.hpp)

include(${CMAKE_CURRENT_LIST_DIR}/source-date.cmake)

# After archiving.
if(DEFINED CPACK_PACKAGE_FILES)
    # GNU tar, and with it GNU's touch, for the archives written again.
    execute_process(COMMAND tar --version OUTPUT_VARIABLE tar_version ERROR_QUIET)
    # Archives are written again from the staged tree: <above>/<top>.
    get_filename_component(above "${stage}" DIRECTORY)
    get_filename_component(top "${stage}" NAME)
    foreach(archive IN LISTS CPACK_PACKAGE_FILES)
        if(archive MATCHES "[.]deb$")
            # CPack writes the .deb's members to disk, under the umask, before
            # it archives them: written again, in their order, in ar's
            # deterministic mode (owner root, time 0, mode 644).
            set(members_dir "${archive}.members")
            file(REMOVE_RECURSE "${members_dir}")
            file(MAKE_DIRECTORY "${members_dir}")
            execute_process(COMMAND ar t "${archive}" OUTPUT_VARIABLE members
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
            string(REPLACE "\n" ";" members "${members}")
            execute_process(COMMAND ar x "${archive}" WORKING_DIRECTORY "${members_dir}"
                COMMAND_ERROR_IS_FATAL ANY)
            file(REMOVE "${archive}")
            execute_process(COMMAND ar rcD "${archive}" ${members}
                WORKING_DIRECTORY "${members_dir}" COMMAND_ERROR_IS_FATAL ANY)
            file(REMOVE_RECURSE "${members_dir}")
            continue()
        endif()
        if(archive MATCHES "[.]zip$")
            find_program(zip zip)
            if(NOT zip OR NOT tar_version MATCHES "GNU tar")
                message(WARNING "${archive} is CPack's own, not reproducible: that needs zip and GNU touch")
                continue()
            endif()
            string(REGEX REPLACE "([][*?])" "[\\1]" pattern "${stage}")
            file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${above}" "${pattern}/*")
            list(APPEND entries "${top}")
            list(SORT entries)
            execute_process(COMMAND touch -h -d @$ENV{SOURCE_DATE_EPOCH} -- ${entries}
                WORKING_DIRECTORY "${above}" COMMAND_ERROR_IS_FATAL ANY)
            list(JOIN entries "\n" listed)
            file(WRITE "${archive}.list" "${listed}\n")
            file(REMOVE "${archive}")
            # A zip's times are local: in UTC, whoever builds it. -X leaves out
            # the owners and the extra time fields.
            execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC "${zip}" -X -q -@ "${archive}"
                INPUT_FILE "${archive}.list" WORKING_DIRECTORY "${above}"
                COMMAND_ERROR_IS_FATAL ANY)
            file(REMOVE "${archive}.list")
            continue()
        endif()
        if(NOT archive MATCHES "[.]tar[.]gz$")
            continue()
        endif()
        if(tar_version MATCHES "GNU tar")
            # Written again from the staged tree, the same bytes every time.
            execute_process(
                COMMAND tar --sort=name --format=gnu --owner=0 --group=0 --numeric-owner
                        --mtime=@$ENV{SOURCE_DATE_EPOCH} -C "${above}" -cf "${archive}.tar" "${top}"
                COMMAND_ERROR_IS_FATAL ANY)
            execute_process(COMMAND gzip -9nf "${archive}.tar" COMMAND_ERROR_IS_FATAL ANY)
            file(RENAME "${archive}.tar.gz" "${archive}")
        else()
            message(WARNING "${archive} is CPack's own, not reproducible: that needs GNU tar")
        endif()
        # CPack's own archiver globs the staging folder's path, and leaves an
        # empty archive where the build folder's path has glob characters; the
        # one written again does not. Either way the source tarball must hold
        # what it must.
        if(CPACK_INSTALLED_DIRECTORIES)
            execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf "${archive}"
                OUTPUT_VARIABLE members COMMAND_ERROR_IS_FATAL ANY)
            foreach(file IN LISTS must_ship)
                string(FIND "${members}" "${top}/${file}\n" at)
                if(at EQUAL -1)
                    file(REMOVE "${archive}")
                    message(FATAL_ERROR "${archive} lacks ${file}")
                endif()
            endforeach()
        endif()
    endforeach()
    return()
endif()

# Before archiving: every package's time, for CPack's archivers and the above.
source_date("${source}" time)
set(ENV{SOURCE_DATE_EPOCH} ${time})

# Only the source package copies folders; binary packages install the project.
if(CPACK_INSTALLED_DIRECTORIES)
    source_files("${source}" files)
    if(files_from_git)
        message(STATUS "the source package holds the files that git tracks")
    else()
        message(STATUS "not the top of a git work tree: the source package holds the "
                       "whole tree less its build trees")
    endif()
    foreach(file IN LISTS files)
        if(NOT EXISTS "${source}/${file}")
            message(FATAL_ERROR "the source package must ship ${file}, which is missing "
                                "from ${source}")
        endif()
        get_filename_component(folder "${file}" DIRECTORY)
        file(COPY "${source}/${file}" DESTINATION "${stage}/${folder}")
    endforeach()
    foreach(file IN LISTS files must_ship)
        if(NOT EXISTS "${stage}/${file}")
            message(FATAL_ERROR "the source package lacks ${file}")
        endif()
    endforeach()
endif()

# The Windows program is stripped here, with SOURCE_DATE_EPOCH set: the strip
# writes the PE header again, with that time rather than the time of the build.
if(CPACK_GENERATOR STREQUAL "ZIP")
    execute_process(COMMAND "${CPACK_SUM_DEMO_STRIP}" "${stage}/sum-demo.exe"
        COMMAND_ERROR_IS_FATAL ANY)
endif()

# The umask's group and other write bits go; the rest of each mode stays.
function(drop_umask_bits)
    execute_process(COMMAND chmod -R go-w "${stage}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

if(NOT CPACK_GENERATOR STREQUAL "DEB")
    drop_umask_bits()
    return()
endif()

# Debian's policy wants a program linked against the shared C and C++
# runtimes, so that their security fixes reach it; a static program would
# also leave the package without dependencies.
if(CPACK_SUM_DEMO_STATIC_CONFIGS)
    message(FATAL_ERROR "a Debian package of the statically linked program is refused: "
                        "make it with the package preset (cmake --workflow --preset package), "
                        "or configure with -DSUM_DEMO_STATIC=OFF")
endif()

set(usr "${stage}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${usr}/share/doc/${CPACK_PACKAGE_NAME}")

# As dh_strip does: CPack has stripped the symbols already; the compiler's
# .comment and .note sections go too.
execute_process(
    COMMAND "${CPACK_SUM_DEMO_STRIP}" --remove-section=.comment --remove-section=.note
            "${usr}/bin/sum-demo"
    COMMAND_ERROR_IS_FATAL ANY)

# gzip -n leaves the name and time out of the header, so the package is the
# same whenever it is built. As dh_compress does, the man page is compressed,
# and so is every document larger than 4 KiB.
execute_process(COMMAND gzip -9n "${usr}/share/man/man1/sum-demo.1" COMMAND_ERROR_IS_FATAL ANY)
file(SIZE "${doc}/README.md" size)
if(size GREATER 4096)
    execute_process(COMMAND gzip -9n "${doc}/README.md" COMMAND_ERROR_IS_FATAL ANY)
endif()

# Debian's machine-readable copyright format, with the MIT licence, which
# Debian calls Expat: its text is the licence's, after the copyright line.
file(STRINGS "${doc}/LICENSE" licence)
set(at -1)
foreach(line IN LISTS licence)
    math(EXPR at "${at} + 1")
    if(line MATCHES "^Copyright \\(c\\) (.+)$")
        set(holder "${CMAKE_MATCH_1}")
        break()
    endif()
endforeach()
if(NOT holder)
    message(FATAL_ERROR "LICENSE has no line \"Copyright (c) <year> <holder>\"")
endif()
math(EXPR at "${at} + 1")
list(SUBLIST licence ${at} -1 licence)
list(POP_FRONT licence blank)
if(NOT blank STREQUAL "")
    message(FATAL_ERROR "LICENSE: expected a blank line after the copyright line")
endif()
set(copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${CPACK_PACKAGE_NAME}

Files: *
Copyright: ${holder}
License: Expat")
foreach(line IN LISTS licence)
    if(line STREQUAL "")
        string(APPEND copyright "\n .")
    else()
        string(APPEND copyright "\n ${line}")
    endif()
endforeach()
string(REGEX REPLACE "(\n \\.)+$" "" copyright "${copyright}")
file(WRITE "${doc}/copyright" "${copyright}\n")
file(REMOVE "${doc}/LICENSE")

# The package is native (no Debian revision), so its changelog is changelog.gz.
# Its first entry must be for the version being packaged.
set(changelog "${CMAKE_CURRENT_LIST_DIR}/debian-changelog")
file(STRINGS "${changelog}" first LIMIT_COUNT 1)
if(NOT first MATCHES "^${CPACK_PACKAGE_NAME} \\(${CPACK_PACKAGE_VERSION}\\) ")
    message(FATAL_ERROR "${changelog} has no entry for version ${CPACK_PACKAGE_VERSION} "
                        "at its top")
endif()
file(COPY_FILE "${changelog}" "${doc}/changelog")
execute_process(COMMAND gzip -9n "${doc}/changelog" COMMAND_ERROR_IS_FATAL ANY)

drop_umask_bits()
