#!/usr/bin/env bash
# The source tarball holds exactly the files that git tracks and the folders
# that hold them, under one top folder: nothing untracked, not even a folder.
source "$(dirname "$0")/common.sh"
need git
top=sum-demo-$VERSION
git -C "$SOURCE" ls-files |
    awk -v top="$top/" -F/ '{ print top $0; p = top
                              for (i = 1; i < NF; i++) { p = p $i "/"; print p } }' |
    sort -u >"$WORK/expected.txt"
tar tzf "$BUILD/$top.tar.gz" | sort -u >"$WORK/shipped.txt"
diff "$WORK/expected.txt" "$WORK/shipped.txt" ||
    fail "the source tarball (>) differs from git's tracked files and their folders (<)"
echo "the source tarball holds exactly the tracked files and their folders"
