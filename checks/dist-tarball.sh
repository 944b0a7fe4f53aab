#!/usr/bin/env bash
# Makes the source tarball for the dist checks: the checks tree's
# package_source target.
source "$(dirname "$0")/common.sh"
rm -f "$BUILD/sum-demo-$VERSION.tar.gz"
cmake --build "$BUILD" --target package_source
[[ -f "$BUILD/sum-demo-$VERSION.tar.gz" ]] || fail "package_source made no sum-demo-$VERSION.tar.gz"
