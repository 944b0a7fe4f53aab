#!/usr/bin/env bash
# Makes the releases for the checks that read them, in a tree of the checks'
# own ($RELEASE_TREE): from a clone of the sources, as a release is made from
# a commit, the default build's program, its binary tarball (cpack) and the
# source tarball (the dist target).
source "$(dirname "$0")/common.sh"
need git checkout
rm -rf "$RELEASE_TREE"
clone_sources "$RELEASE_TREE/source"
cmake -S "$RELEASE_TREE/source" -B "$RELEASE_TREE/build" -DBUILD_TESTING=OFF
cmake --build "$RELEASE_TREE/build" --target all dist
(cd "$RELEASE_TREE/build" && cpack)
