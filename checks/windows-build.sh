#!/usr/bin/env bash
# Builds the windows preset in a tree of the checks' own ($WINDOWS_TREE), for
# the checks that read its executables.
source "$(dirname "$0")/common.sh"
need x86_64-w64-mingw32-g++-posix
PATH=$PATH:/usr/lib/wine need wine64 # Debian keeps wine64 out of PATH
cd "$SOURCE"
rm -rf "$WINDOWS_TREE"
cmake --preset windows -B "$WINDOWS_TREE"
cmake --build "$WINDOWS_TREE"
