#!/usr/bin/env bash
# Builds the windows preset's program and its zip, without the tests (the
# windows workflow runs those under Wine), in a tree of the checks' own
# ($WINDOWS_TREE), for the checks that read them.
source "$(dirname "$0")/common.sh"
need x86_64-w64-mingw32-g++-posix zip
cd "$SOURCE"
# The tree is kept from one run to the next: configure and build bring it up
# to date, and cpack makes the zip anew, never leaving an earlier run's.
rm -f "$WINDOWS_TREE/sum-demo-$VERSION-win64.zip"
cmake --preset windows -B "$WINDOWS_TREE" -DBUILD_TESTING=OFF
cmake --build "$WINDOWS_TREE"
# The generator is the windows package preset's.
(cd "$WINDOWS_TREE" && cpack -G ZIP)
