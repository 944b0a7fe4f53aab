#!/usr/bin/env bash
# The source tarball holds exactly the files of the commit, less those that
# .gitattributes marks export-ignore, under one top folder, with modes 0755 and
# 0644 only, owned by root, wherever it is made:
# - the release's, and one made in a clone at a path with a blank and glob
#   characters, with untracked files, and from a build folder inside it;
# - with uncommitted changes, the dist target says that they are not in it,
#   and it holds the commit;
# - from anything that is not the top of a git work tree of its own (an
#   unpacked tarball, alone or inside another work tree) the dist target fails
#   and says that a source release is made from a git checkout, and never
#   archives the outer work tree;
# - as root, from a checkout that another user owns, which git refuses, it
#   fails and names git's remedy, safe.directory.
source "$(dirname "$0")/common.sh"
need git checkout
top=sum-demo-$VERSION
tarball=$RELEASE_TREE/build/$top.tar.gz

# What a tarball of the git work tree $1 must hold: each file of its commit
# that is not export-ignore'd, itself or through a folder above it, and each
# folder above one.
expected()
{
    git -C "$1" ls-files >"$WORK/files.txt"
    awk -F/ '{ p = $1; print p; for (i = 2; i <= NF; i++) { p = p "/" $i; print p } }' "$WORK/files.txt" |
        sort -u | git -C "$1" check-attr --stdin export-ignore |
        awk -F': ' '$3 == "set" { print $1 }' >"$WORK/ignored.txt"
    awk -v top="$top/" 'NR == FNR { ignored[$0]; next }
        { n = split($0, part, "/"); p = ""; keep = 1
          for (i = 1; i <= n; i++) { p = p part[i]; if (p in ignored) keep = 0; p = p "/" }
          if (keep) { print top $0; q = top; print q
                      for (i = 1; i < n; i++) { q = q part[i] "/"; print q } } }' \
        "$WORK/ignored.txt" "$WORK/files.txt" | sort -u
}
listing() { tar tzf "$1" | sort -u; }
# Configures the source folder $1 in $2 and runs its dist target there.
dist()
{
    cmake -S "$1" -B "$2" -DBUILD_TESTING=OFF >/dev/null && cmake --build "$2" --target dist
}

diff <(expected "$RELEASE_TREE/source") <(listing "$tarball") ||
    fail "the source tarball (>) differs from the commit's files and their folders (<)"
! listing "$tarball" | grep -q "^$top/\.ci/" || fail "the source tarball holds .ci/, which is export-ignore'd"
odd=$(tar tzvf "$tarball" | awk '$1 !~ /^(drwxr-xr-x|-rwxr-xr-x|-rw-r--r--)$/ || $2 != "root/root"')
[[ -z $odd ]] || fail "members of the source tarball with other modes or owners than 0755, 0644 and root: $odd"
echo "the source tarball holds exactly the commit's files, less the export-ignore'd, modes 0755 and 0644, owned by root"

clone="$WORK/a [x] *path*/$top"
clone_sources "$clone"
mkdir -p "$clone/scratch/deeper"
touch "$clone/scratch/deeper/untracked" "$clone/untracked"
dist "$clone" "$WORK/build-clone" >/dev/null || fail "no source tarball from $clone"
diff <(expected "$clone") <(listing "$WORK/build-clone/$top.tar.gz") ||
    fail "made in a clone at '$clone', the source tarball (>) differs from the commit's files (<)"
dist "$clone" "$clone/build" >/dev/null || fail "no source tarball from $clone/build"
cmp "$WORK/build-clone/$top.tar.gz" "$clone/build/$top.tar.gz" ||
    fail "made from a build folder inside the clone, the tarball is not the same"
echo "from a clone at a path with a blank and glob characters, and a build folder in it: the same"

echo "a change" >>"$clone/README.md"
dist "$clone" "$WORK/build-clone" >"$WORK/changed.txt" 2>&1 || fail "no source tarball with a change"
grep -q 'uncommitted changes, which are not in' "$WORK/changed.txt" ||
    fail "the dist target did not say that uncommitted changes are not in the tarball"
tar xzf "$WORK/build-clone/$top.tar.gz" -O "$top/README.md" | cmp - "$SOURCE/README.md" ||
    fail "with an uncommitted change, the tarball does not hold the committed README.md"
echo "with uncommitted changes: said, and left out"

# No tarball, and one line that says why, from $1 configured in $2.
no_tarball()
{
    if dist "$1" "$2" >"$WORK/refused.txt" 2>&1; then
        fail "a source tarball was made from $1"
    fi
    [[ ! -e $2/$top.tar.gz ]] || fail "the dist target failed, but left $2/$top.tar.gz"
    grep -q "$3" "$WORK/refused.txt" || fail "from $1, the dist target failed without saying '$3'"
    echo "from $1: no tarball, and said so"
}
outer=$WORK/another-work-tree
git init -q "$outer"
# With a commit of its own, which the tarball must never be made of.
echo "the outer work tree's" >"$outer/outer.txt"
git -C "$outer" add outer.txt
GIT_AUTHOR_NAME=checks GIT_AUTHOR_EMAIL=checks@sum-demo.invalid GIT_COMMITTER_NAME=checks \
    GIT_COMMITTER_EMAIL=checks@sum-demo.invalid git -C "$outer" -c commit.gpgsign=false commit -q -m outer
tar xzf "$tarball" -C "$outer"
no_tarball "$outer/$top" "$outer/$top/build" 'made from a git checkout'
alone=$WORK/alone
mkdir "$alone"
tar xzf "$tarball" -C "$alone"
no_tarball "$alone/$top" "$WORK/build-alone" 'made from a git checkout'

if ((EUID == 0)); then
    foreign=$WORK/foreign
    git clone -q "$RELEASE_TREE/source" "$foreign"
    chown -R nobody "$foreign"
    no_tarball "$foreign" "$WORK/build-foreign" 'safe.directory'
else
    echo "not root: a checkout owned by another user is not tried"
fi
