#!/usr/bin/env bash
# Every artifact is the same, bit for bit, when it is built twice from two
# clones of the sources: the default build's program, its binary tarball, the
# source tarball, the Debian package and its -dbgsym package, and the windows
# preset's sum-demo.exe and zip. Between the two builds vary the path and
# names of the source and build folders, the time, the time zone, the locale,
# the umask (022, 077), the user (root, nobody) and the order in which the file
# system lists folders (disorderfs). Neither build has SOURCE_DATE_EPOCH. The
# binary tarball built from the unpacked source tarball is the same as the one
# built from the checkout. Where two differ, diffoscope shows how.
source "$(dirname "$0")/common.sh"
need root
# Run by root in a tree that another user owns, it would leave files of
# root's there, which that user's next run could not remove.
[[ $(stat -c %u "$BUILD") == 0 ]] ||
    skip "needs a tree that root owns, to run as root: run it in a copy of root's (doc/building.md)"
need fuse checkout git disorderfs fusermount setpriv diffoscope dpkg-buildpackage dh \
    x86_64-w64-mingw32-g++-posix zip
unset SOURCE_DATE_EPOCH
arch=$(dpkg --print-architecture)
machine=$(uname -m) # the binary tarball's name for it

# Builds every artifact from the sources at $1 in $2, as the current user.
# Its steps are chained, since it runs where set -e does not reach: before a
# ||, and in a bash -c of its own.
build_all()
{
    cmake -S "$1" -B "$2/default" -DBUILD_TESTING=OFF &&
        cmake --build "$2/default" --target all dist deb &&
        (cd "$2/default" && cpack) &&
        (cd "$1" && cmake --preset windows -B "$2/windows" -DBUILD_TESTING=OFF) &&
        cmake --build "$2/windows" &&
        (cd "$2/windows" && cpack)
}
artifacts=(default/sum-demo "default/sum-demo-$VERSION.tar.gz" "default/sum-demo-$VERSION-Linux-$machine.tar.gz"
           "default/sum-demo_${VERSION}_$arch.deb" "default/sum-demo-dbgsym_${VERSION}_$arch.deb"
           windows/sum-demo.exe "windows/sum-demo-$VERSION-win64.zip")

# Both builds are made in a folder of their own under the temporary folder:
# the folders above $WORK may be closed to nobody (a clone in a folder of mode
# 0700, say), and dpkg maps the build path out of the package's debugging
# information (-ffile-prefix-map) only where that path holds no character
# outside [-+:.0-9a-zA-Z~/_]; with a blank in it, the two .deb would differ by
# their paths alone. The source folders' paths have blanks all the same.
# Its name is this tree's own, so that a run that CTest killed at its
# timeout, which runs no clean-up, is cleaned up by the next.
root=${TMPDIR:-/tmp}/sum-demo-reproducible-$(sha1sum <<<"$WORK" | cut -c1-12)
remove_root()
{
    if mountpoint -q "$root/two/seen"; then
        fusermount -u "$root/two/seen" || umount "$root/two/seen"
    fi
    rm -rf "$root"
}
remove_root
at_exit remove_root
[[ $root =~ ^[-+:.0-9a-zA-Z~/_]+$ ]] ||
    fail "$root has characters for which dpkg keeps the build path in the package: set TMPDIR"
mkdir -m 755 "$root"
setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$root" ||
    fail "nobody cannot reach $root: set TMPDIR to a folder that every user can enter"

one=$root/one
clone_sources "$one/first source"
(umask 022 && export TZ=UTC LC_ALL=C && build_all "$one/first source" "$one/build") >"$WORK/one.txt" 2>&1 ||
    fail "the first build failed (see $WORK/one.txt)"

# The second: elsewhere, as nobody, through a file system that lists folders
# in reverse order.
two=$root/two
clone_sources "$two/real/another name/src"
chown -R nobody:nogroup "$two"
mkdir -p "$two/seen"
disorderfs --multi-user=yes --reverse-dirents=yes "$two/real" "$two/seen" >"$WORK/disorderfs.txt" 2>&1 ||
    skip "needs FUSE, and disorderfs cannot mount: $(tail -n1 "$WORK/disorderfs.txt")"
sleep 1 # a second later at least, whatever the time is read to
status=0
setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env HOME="$two/seen" TZ=NZST-12NZDT LC_ALL=C.UTF-8 LANG=C.UTF-8 \
    bash -c "umask 077 && $(declare -f build_all) && build_all '$two/seen/another name/src' '$two/seen/b'" \
    >"$WORK/two.txt" 2>&1 || status=$?
((status == 0)) || fail "the second build failed (see $WORK/two.txt)"

# Built from the unpacked source tarball: the binary tarball.
unpacked=$root/unpacked
mkdir "$unpacked"
tar xzf "$one/build/default/sum-demo-$VERSION.tar.gz" -C "$unpacked"
(cmake -S "$unpacked/sum-demo-$VERSION" -B "$unpacked/build" -DBUILD_TESTING=OFF &&
    cmake --build "$unpacked/build" && cd "$unpacked/build" && cpack) >"$WORK/unpacked.txt" 2>&1 ||
    fail "the build from the unpacked source tarball failed (see $WORK/unpacked.txt)"

# Kept, for a look after the check: the artifacts that differ.
differ=0
compare()
{
    if cmp -s "$1" "$2"; then
        echo "the same: $(sha256sum "$1" | cut -d' ' -f1)  $3"
    else
        echo "DIFFERENT: $3"
        mkdir -p "$WORK/different/$3"
        cp "$1" "$WORK/different/$3/one"
        cp "$2" "$WORK/different/$3/two"
        diffoscope --text - "$1" "$2" | head -n 60 || true
        differ=1
    fi
}
for artifact in "${artifacts[@]}"; do
    compare "$one/build/$artifact" "$two/seen/b/$artifact" "$artifact"
done
compare "$one/build/default/sum-demo-$VERSION-Linux-$machine.tar.gz" \
    "$unpacked/build/sum-demo-$VERSION-Linux-$machine.tar.gz" "the binary tarball built from the source tarball"

((differ == 0)) || fail "some artifacts differ between the two builds (above; kept in $WORK/different)"
echo "every artifact is reproducible"
