#!/usr/bin/env bash
# Makes the packages for the package checks: the package preset's configure,
# build, test and package steps, in a tree of the checks' own ($PACKAGE_TREE).
source "$(dirname "$0")/common.sh"
need dpkg-shlibdeps
cd "$SOURCE"
rm -rf "$PACKAGE_TREE"
cmake --preset package -B "$PACKAGE_TREE"
cmake --build "$PACKAGE_TREE"
ctest --test-dir "$PACKAGE_TREE" --output-on-failure --no-tests=error
# The generators are the package preset's.
(cd "$PACKAGE_TREE" && cpack -G "TGZ;DEB")
