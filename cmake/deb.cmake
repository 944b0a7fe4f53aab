# Usage: cmake -DSOURCE=<dir> -DNAME=<name> -DVERSION=<version> -DOUT=<dir> -P deb.cmake
# The deb target: with dpkg-buildpackage, the Debian source package (the dist
# tarball <OUT>/<NAME>.tar.gz as its orig.tar.gz, packaging/debian as its
# debian/), the binary packages and the .changes of them all, left in OUT.
# Both come from the commit checked out, so a work tree with uncommitted
# changes, which they would not hold, is refused.
execute_process(COMMAND git --git-dir=${SOURCE}/.git --work-tree=${SOURCE} diff --quiet HEAD --
    RESULT_VARIABLE changed)
if(changed)
    message(FATAL_ERROR "tracked files have uncommitted changes, which the package would not "
                        "hold: commit them first")
endif()
# Built from the tarball (modes 0644, 0755, however read-only the sources) in a
# folder of a plain name: dpkg maps the build path out of the program
# (-ffile-prefix-map) only if it has no character outside [-+:.0-9a-zA-Z~/_].
execute_process(COMMAND mktemp -d /tmp/sum-demo-deb.XXXXXXXX
    OUTPUT_VARIABLE work OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "building the packages in ${work}, left there if the build fails")
file(COPY_FILE "${OUT}/${NAME}.tar.gz" "${work}/sum-demo_${VERSION}.orig.tar.gz")
file(ARCHIVE_EXTRACT INPUT "${work}/sum-demo_${VERSION}.orig.tar.gz" DESTINATION "${work}")
file(COPY "${work}/${NAME}/packaging/debian" DESTINATION "${work}/${NAME}")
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
    WORKING_DIRECTORY "${work}/${NAME}" COMMAND_ERROR_IS_FATAL ANY)
file(GLOB made LIST_DIRECTORIES false "${work}/*")
file(COPY ${made} DESTINATION "${OUT}")
file(REMOVE_RECURSE "${work}")
