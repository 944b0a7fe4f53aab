# Usage: cmake -DSOURCE=<dir> -DNAME=<name> -DVERSION=<version> -DOUT=<dir> -P deb.cmake
# The deb target: makes the Debian package of the source tarball
# <OUT>/<NAME>.tar.gz (the dist target's) as Debian builds one: unpacked in
# <OUT>/deb, with SOURCE's packaging/debian as its debian/ folder, by
# dpkg-buildpackage, which runs debhelper with Debian's own flags. Leaves
# sum-demo_<version>_<arch>.deb and its -dbgsym package in OUT.
include(${CMAKE_CURRENT_LIST_DIR}/git-checkout.cmake)
sum_demo_git_checkout("${SOURCE}" time changed)
if(changed)
    message(FATAL_ERROR "tracked files have uncommitted changes, which the source tarball, "
                        "and so the package, would not hold: commit them first")
endif()
set(work "${OUT}/deb")
file(REMOVE_RECURSE "${work}")
file(ARCHIVE_EXTRACT INPUT "${OUT}/${NAME}.tar.gz" DESTINATION "${work}")
file(COPY "${SOURCE}/packaging/debian" DESTINATION "${work}/${NAME}")
# The make that runs this target passes its job server on in MAKEFLAGS, which
# the package's own make must not take for its own.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS --unset=MAKELEVEL
            dpkg-buildpackage --build=binary --unsigned-source --unsigned-changes
    WORKING_DIRECTORY "${work}/${NAME}"
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND dpkg --print-architecture
    OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
foreach(package sum-demo sum-demo-dbgsym)
    set(deb ${package}_${VERSION}_${arch}.deb)
    file(COPY_FILE "${work}/${deb}" "${OUT}/${deb}")
    message(STATUS "made ${OUT}/${deb}")
endforeach()
