# Run by cpack on each package's staged tree, just before it is archived
# (CPACK_PRE_BUILD_SCRIPTS).
#
# - The source package keeps only the files that git tracks, when the sources
#   are a git work tree: nothing untracked, however it got there.
# - The Debian package gets Debian's layout: the man page gzipped, the licence
#   as usr/share/doc/sum-demo/copyright, and the Debian changelog beside it.
cmake_policy(VERSION 3.20)
set(stage "${CPACK_TEMPORARY_DIRECTORY}")

if(CPACK_SOURCE_INSTALLED_DIRECTORIES)
    execute_process(
        COMMAND git -C "${CPACK_SUM_DEMO_SOURCE_DIR}" ls-files
        RESULT_VARIABLE status
        OUTPUT_VARIABLE tracked
        ERROR_QUIET
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status EQUAL 0)
        message(STATUS "not a git work tree: the source package holds the whole tree")
        return()
    endif()
    string(REPLACE "\n" ";" tracked "${tracked}")
    file(GLOB_RECURSE staged LIST_DIRECTORIES false RELATIVE "${stage}" "${stage}/*")
    foreach(file IN LISTS staged)
        if(NOT file IN_LIST tracked)
            file(REMOVE "${stage}/${file}")
        endif()
    endforeach()
    # Folders that held only untracked files are left empty: remove them, deepest first.
    file(GLOB_RECURSE folders LIST_DIRECTORIES true "${stage}/*")
    list(SORT folders ORDER DESCENDING)
    foreach(folder IN LISTS folders)
        if(IS_DIRECTORY "${folder}")
            file(GLOB entries "${folder}/*" "${folder}/.*")
            if(NOT entries)
                file(REMOVE "${folder}")
            endif()
        endif()
    endforeach()
    return()
endif()

if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()

set(usr "${stage}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${usr}/share/doc/${CPACK_PACKAGE_NAME}")

# gzip -n leaves the name and time out of the header, so the package is the
# same whenever it is built.
execute_process(COMMAND gzip -9n "${usr}/share/man/man1/sum-demo.1" COMMAND_ERROR_IS_FATAL ANY)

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
