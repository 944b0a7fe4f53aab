#!/usr/bin/env bash
# The source tarball holds exactly what it should, wherever it is made:
# - from a git work tree, the files that git tracks and the folders that hold
#   them, under one top folder: nothing untracked, not even a folder; also from
#   a clone at a path with a blank and glob characters, with untracked folders,
#   and in a build folder there;
# - from the unpacked tarball inside some other git work tree, the same files
#   as the tarball it came from;
# - never a tarball that lacks a tracked file: making one fails, naming it.
source "$(dirname "$0")/common.sh"
need git
top=sum-demo-$VERSION

# What a tarball of the git work tree $1 must hold: each tracked file, and
# each folder above one.
tracked()
{
    git -C "$1" ls-files |
        awk -v top="$top/" -F/ '{ print top $0; p = top; print p
                                  for (i = 1; i < NF; i++) { p = p $i "/"; print p } }' |
        sort -u
}
listing() { tar tzf "$1" | sort -u; }
# Configures the source folder $1 in $2 and makes its source tarball there.
make_tarball()
{
    cmake -S "$1" -B "$2" -DBUILD_TESTING=OFF >/dev/null &&
        cmake --build "$2" --target package_source
}

tracked "$SOURCE" >"$WORK/expected.txt"
listing "$BUILD/$top.tar.gz" >"$WORK/shipped.txt"
diff "$WORK/expected.txt" "$WORK/shipped.txt" ||
    fail "the source tarball (>) differs from git's tracked files and their folders (<)"
echo "the source tarball holds exactly the tracked files and their folders"

clone="$WORK/a [x] *path*/$top"
clone_sources "$clone"
mkdir -p "$clone/scratch/deeper"
touch "$clone/scratch/deeper/untracked" "$clone/untracked"
make_tarball "$clone" "$WORK/build-clone" >/dev/null || fail "no source tarball from $clone"
diff <(tracked "$clone") <(listing "$WORK/build-clone/$top.tar.gz") ||
    fail "made in a clone at '$clone', the source tarball (>) differs from the tracked files (<)"
echo "from a clone at a path with a blank and glob characters: exactly the tracked files"
make_tarball "$clone" "$clone/build" >/dev/null || fail "no source tarball from $clone/build"
diff <(tracked "$clone") <(listing "$clone/build/$top.tar.gz") ||
    fail "made in a build folder at '$clone/build', the source tarball (>) differs from the tracked files (<)"
echo "in a build folder at such a path too"

rm "$clone/README.md"
if make_tarball "$clone" "$WORK/build-clone" >"$WORK/missing.txt" 2>&1; then
    fail "a source tarball was made without the tracked README.md"
fi
grep -q 'must ship README.md' "$WORK/missing.txt" ||
    fail "making a tarball without README.md failed, but did not say so: $(cat "$WORK/missing.txt")"
echo "without a tracked file, making the tarball fails and names the file"

outer=$WORK/another-work-tree
git init -q "$outer"
tar xzf "$BUILD/$top.tar.gz" -C "$outer"
make_tarball "$outer/$top" "$WORK/build-unpacked" >/dev/null ||
    fail "no source tarball from the unpacked one"
diff "$WORK/shipped.txt" <(listing "$WORK/build-unpacked/$top.tar.gz") ||
    fail "made from the unpacked tarball inside another git work tree, the tarball (>) differs from the first (<)"
echo "from the unpacked tarball inside another git work tree: the same files"
