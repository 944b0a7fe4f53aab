# Usage: cmake -DSOURCE=<dir> -DNAME=<name> -DVERSION=<version> -DOUT=<dir> -P deb.cmake
# The deb target: with dpkg-buildpackage, the Debian source package (the dist
# tarball <OUT>/<NAME>.tar.gz as its orig.tar.gz, HEAD's packaging/debian as its
# debian/), the binary packages and the .changes of them all, left in OUT.

# First what an earlier run left: its packages, which a failure here must not
# leave looking like its result, and its work folder, if it was stopped. Only
# that one: other builds' /tmp/sum-demo-deb.* may be in use.
set(record "${OUT}/sum-demo-deb-work.txt")
if(EXISTS "${record}")
    file(STRINGS "${record}" work LIMIT_COUNT 1)
    if(work MATCHES "^/tmp/sum-demo-deb\\.[A-Za-z0-9]+$")
        file(REMOVE_RECURSE "${work}")
    endif()
endif()
file(GLOB made LIST_DIRECTORIES false "${OUT}/sum-demo_*.deb" "${OUT}/sum-demo-dbgsym_*.deb"
    "${OUT}/sum-demo_*.dsc" "${OUT}/sum-demo_*.changes" "${OUT}/sum-demo_*.buildinfo"
    "${OUT}/sum-demo_*.orig.tar.gz" "${OUT}/sum-demo_*.debian.tar.xz")
file(REMOVE "${record}" ${made})

find_program(dpkg_buildpackage dpkg-buildpackage)
find_program(dh dh)
if(NOT dpkg_buildpackage OR NOT dh)
    message(FATAL_ERROR "deb needs dpkg-buildpackage and debhelper: on Debian, "
                        "apt-get install dpkg-dev debhelper")
endif()
# dpkg-source takes the orig of the changelog's upstream version (less epoch
# and Debian revision): it must be project()'s.
execute_process(COMMAND dpkg-parsechangelog -l "${SOURCE}/packaging/debian/changelog" -S Version
    OUTPUT_VARIABLE debian OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "^[0-9]+:" "" upstream "${debian}")
string(REGEX REPLACE "-[^-]*$" "" upstream "${upstream}")
if(NOT upstream STREQUAL VERSION)
    message(FATAL_ERROR "packaging/debian/changelog is of version ${debian}, project() of "
        "${VERSION}: give the changelog an entry for ${VERSION}-1, or project() the version "
        "${upstream} (doc/packaging.md, \"Making a release\")")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/dist.cmake)
# The packages come from the commit checked out: they would not hold uncommitted changes.
git_run(changed diff --quiet HEAD --)
if(changed)
    message(FATAL_ERROR "tracked files have uncommitted changes, which the package would not "
                        "hold: commit them first")
endif()

# Built from the tarball (modes 0644, 0755, however read-only the sources) in a
# folder of a plain name: dpkg maps the build path out of the program
# (-ffile-prefix-map) only if it has no character outside [-+:.0-9a-zA-Z~/_].
# The folder is recorded, for the next run to remove if this one is stopped.
execute_process(COMMAND mktemp -d /tmp/sum-demo-deb.XXXXXXXX
    OUTPUT_VARIABLE work OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(WRITE "${record}" "${work}")
list(APPEND leftovers "${work}" "${record}")
message(STATUS "building the packages in ${work}")
file(COPY_FILE "${tarball}" "${work}/sum-demo_${VERSION}.orig.tar.gz")
file(ARCHIVE_EXTRACT INPUT "${work}/sum-demo_${VERSION}.orig.tar.gz" DESTINATION "${work}")
git_run(status -c tar.umask=022 archive --output=${work}/debian.tar HEAD:packaging/debian)
file(ARCHIVE_EXTRACT INPUT "${work}/debian.tar" DESTINATION "${work}/${NAME}/debian")
file(REMOVE "${work}/debian.tar")
# An empty environment but for the build's options: Debian's flags alone, whatever
# CFLAGS, CXX and the like say, and not the job server of the make running this
# (MAKEFLAGS, MFLAGS, MAKELEVEL). CMAKE_BUILD_PARALLEL_LEVEL is the number of jobs.
set(options "$ENV{DEB_BUILD_OPTIONS}")
if(NOT "$ENV{CMAKE_BUILD_PARALLEL_LEVEL}" STREQUAL "")
    string(REGEX REPLACE "(^| )parallel=[^ ]*" "" options "${options}")
    string(STRIP "${options} parallel=$ENV{CMAKE_BUILD_PARALLEL_LEVEL}" options)
endif()
execute_process(
    COMMAND env -i "PATH=$ENV{PATH}" "HOME=$ENV{HOME}" "DEB_BUILD_OPTIONS=${options}"
            "DEB_BUILD_PROFILES=$ENV{DEB_BUILD_PROFILES}" "DH_VERBOSE=$ENV{DH_VERBOSE}"
            dpkg-buildpackage --unsigned-source --unsigned-changes
    WORKING_DIRECTORY "${work}/${NAME}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE_RECURSE ${leftovers})
    message(FATAL_ERROR "dpkg-buildpackage failed (its output is above); its work folder "
                        "${work} is removed")
endif()
file(GLOB made LIST_DIRECTORIES false "${work}/*")
file(COPY ${made} DESTINATION "${OUT}")
file(REMOVE_RECURSE ${leftovers})
