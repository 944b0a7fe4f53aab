# Read by cpack before it makes a package (CPACK_PROJECT_CONFIG_FILE), with
# CPACK_GENERATOR set to the generator at hand. The project makes one package
# with CPack, the binary tarball (TGZ), or the zip on Windows (ZIP), and
# cmake/rewrite-archives.cmake makes that reproducible; every other generator
# is refused rather than left to make a package that is not. The source
# tarball and the Debian package have targets of their own.
set(targets "the source tarball is made by the dist target and the Debian package by the "
            "deb target (cmake --build <tree> --target dist, or deb)")
if(CPACK_INSTALLED_DIRECTORIES) # CPack's source package (package_source)
    message(FATAL_ERROR "CPack's source package is not made here: " ${targets})
endif()
if(NOT CPACK_GENERATOR STREQUAL CPACK_SUM_DEMO_GENERATOR)
    message(FATAL_ERROR "cpack -G ${CPACK_GENERATOR} is refused: this tree's package is "
                        "${CPACK_SUM_DEMO_GENERATOR}; " ${targets})
endif()
