#!/usr/bin/env bash
# Makes the Debian packages for the checks that read them: the release tree's
# deb target, with debhelper's commands shown in $RELEASE_TREE/deb.txt.
source "$(dirname "$0")/common.sh"
need dpkg-buildpackage dh
DH_VERBOSE=1 cmake --build "$RELEASE_TREE/build" --target deb >"$RELEASE_TREE/deb.txt" 2>&1 ||
    fail "the deb target failed (see $RELEASE_TREE/deb.txt)"
