# Usage: cmake -DSOURCE=<dir> -DNAME=<name> -DVERSION=<version> -DOUT=<dir> -P deb.cmake
# The deb target: with dpkg-buildpackage, the Debian source package (the dist
# tarball <OUT>/<NAME>.tar.gz as its orig.tar.gz, HEAD's packaging/debian as its
# debian/), the binary packages and the .changes of them all, left in OUT.
include(${CMAKE_CURRENT_LIST_DIR}/dist.cmake)

find_program(dpkg_buildpackage dpkg-buildpackage)
find_program(dh dh)
if(NOT dpkg_buildpackage OR NOT dh)
    fail("deb needs dpkg-buildpackage and debhelper: on Debian, "
         "apt-get install dpkg-dev debhelper")
endif()
# The packages come from the commit checked out: they would not hold uncommitted changes.
git_run(changed diff --quiet HEAD --)
if(changed)
    fail("tracked files have uncommitted changes, which the package would not hold: "
         "commit them first")
endif()
# A released Debian revision is built from its packaging as released, in the
# commit that last changed the changelog: a later change to packaging/debian is
# the next revision's.
if(release)
    git_run(status log -1 --format=%H HEAD -- packaging/debian/changelog)
    git_run(changed diff --quiet ${git_out} HEAD -- packaging/debian)
    if(changed)
        fail("packaging/debian changed since ${debian} was released: begin the next Debian "
             "revision, with its own changelog entry (doc/packaging.md, \"Making a release\")")
    endif()
endif()

# Once dist is done, what earlier runs left goes: this build folder's last
# packages, so that a failure here leaves none that could pass for its result;
# and, from any build folder, the work folder of a run that was stopped, which
# no running deb holds locked.
file(GLOB made LIST_DIRECTORIES false "${OUT}/sum-demo_*" "${OUT}/sum-demo-dbgsym_*")
if(made)
    list(TRANSFORM made REPLACE ".*/" "" OUTPUT_VARIABLE names)
    list(JOIN names " " names)
    message(STATUS "removing the packages of the last run from ${OUT}: ${names}")
    file(REMOVE ${made})
endif()
function(remove_if_stopped folder)
    file(LOCK "${folder}" DIRECTORY GUARD FUNCTION TIMEOUT 0 RESULT_VARIABLE busy)
    if(NOT busy)
        message(STATUS "removing ${folder}, which a stopped deb left")
        file(REMOVE_RECURSE "${folder}")
    endif()
endfunction()
file(GLOB folders LIST_DIRECTORIES true /tmp/sum-demo-deb.*)
foreach(folder IN LISTS folders)
    if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
        remove_if_stopped("${folder}")
    endif()
endforeach()

# Built from the tarball (modes 0644, 0755, however read-only the sources) in a
# folder of a plain name: dpkg maps the build path out of the program
# (-ffile-prefix-map) only if it has no character outside [-+:.0-9a-zA-Z~/_].
# The folder is locked while this runs, so that another deb can tell it from
# one that a stopped run left.
execute_process(COMMAND mktemp -d /tmp/sum-demo-deb.XXXXXXXX RESULT_VARIABLE failed
    OUTPUT_VARIABLE work ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
if(failed)
    fail("deb could not make its work folder in /tmp: ${err}")
endif()
file(LOCK "${work}" DIRECTORY GUARD PROCESS)
list(APPEND leftovers "${work}")
if(NOT EXISTS "${work}/cmake.lock")
    fail("another deb took ${work} for a stopped one's as this one began: run deb again")
endif()
message(STATUS "building the packages in ${work}")

# in_work(<what> COMMAND...): runs the commands, piped, in the work folder; a
# failure (a full /tmp) removes the leftovers and says which step failed, and how.
function(in_work what)
    execute_process(${ARGN} WORKING_DIRECTORY "${work}" RESULTS_VARIABLE statuses
        ERROR_VARIABLE err)
    if(NOT statuses MATCHES "^0(;0)*$")
        fail("deb could not ${what} in ${work}: ${err}")
    endif()
endfunction()
in_work("copy the tarball" COMMAND cp "${tarball}" "sum-demo_${VERSION}.orig.tar.gz")
in_work("unpack the tarball" COMMAND tar -xzf "sum-demo_${VERSION}.orig.tar.gz")
in_work("unpack packaging/debian" COMMAND
        git -C ${SOURCE} ${git_pinned} archive --prefix=${NAME}/debian/ HEAD:packaging/debian
        COMMAND tar -x)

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
    fail("dpkg-buildpackage failed (its output is above); its work folder ${work} is removed")
endif()

# Into OUT, all or none: each file is copied as .part, and only once all are
# whole are they renamed, the .changes last, so that neither a failing copy (a
# full disk) nor a stopped one leaves what could pass for the packages. A
# stopped one's .part files go with the next run's removal of the last packages.
file(GLOB made LIST_DIRECTORIES false "${work}/sum-demo_*" "${work}/sum-demo-dbgsym_*")
list(FILTER made EXCLUDE REGEX "\\.changes$")
file(GLOB changes LIST_DIRECTORIES false "${work}/sum-demo_*.changes")
list(APPEND made ${changes})
foreach(file IN LISTS made)
    get_filename_component(name "${file}" NAME)
    list(APPEND leftovers "${OUT}/${name}.part")
    file(COPY_FILE "${file}" "${OUT}/${name}.part" RESULT failed)
    if(failed)
        fail("deb could not copy the packages into ${OUT}, and left none there: ${failed}")
    endif()
endforeach()
foreach(file IN LISTS made)
    get_filename_component(name "${file}" NAME)
    list(APPEND leftovers "${OUT}/${name}")
    file(RENAME "${OUT}/${name}.part" "${OUT}/${name}" RESULT failed)
    if(failed)
        fail("deb could not move the packages into place in ${OUT}, and left none there: "
             "${failed}")
    endif()
endforeach()
file(REMOVE_RECURSE "${work}")
