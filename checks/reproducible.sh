#!/usr/bin/env bash
# Every artifact is the same, bit for bit, when it is built twice from two
# clones of the sources: the default program, the package preset's .deb and
# binary tarball, the source tarball, and the windows preset's sum-demo.exe
# and zip. Between the two builds vary the
# path and names of the source and build folders, the time, the time zone,
# the locale, the umask (022, 002), the user (root, nobody) and the order in
# which the file system lists folders (disorderfs). Neither build has
# SOURCE_DATE_EPOCH. The source tarball made again from the unpacked source
# tarball is the same too. Where two differ, diffoscope shows how.
source "$(dirname "$0")/common.sh"
need git disorderfs setpriv diffoscope x86_64-w64-mingw32-g++-posix zip
[[ $(id -u) == 0 ]] || { echo "$check: skipped: builds as another user, which needs root"; exit 77; }
unset SOURCE_DATE_EPOCH

# Builds every artifact from the sources at $1 in $2, as the current user.
build_all()
{
    cmake -S "$1" -B "$2/default" -DBUILD_TESTING=OFF
    cmake --build "$2/default"
    cmake --build "$2/default" --target package_source
    (cd "$1" && cmake --preset package -B "$2/package" -DBUILD_TESTING=OFF)
    cmake --build "$2/package"
    (cd "$2/package" && cpack -G "TGZ;DEB")
    (cd "$1" && cmake --preset windows -B "$2/windows" -DBUILD_TESTING=OFF)
    cmake --build "$2/windows"
    (cd "$2/windows" && cpack -G ZIP)
}
artifacts=(default/sum-demo "default/sum-demo-$VERSION.tar.gz"
           "package/sum-demo_${VERSION}_$(dpkg --print-architecture).deb"
           "package/sum-demo-$VERSION-Linux.tar.gz"
           windows/sum-demo.exe "windows/sum-demo-$VERSION-win64.zip")

one=$WORK/one
clone_sources "$one/sum-demo"
(umask 022 && export TZ=UTC LC_ALL=C && build_all "$one/sum-demo" "$one/build") >"$WORK/one.txt" 2>&1 ||
    fail "the first build failed (see $WORK/one.txt)"

# The second: elsewhere, as nobody, through a file system that lists folders
# in reverse order.
# The folders above $WORK may be closed to nobody (a clone in a folder of
# mode 0700, say), so this build is made in a folder of its own under the
# temporary folder, removed at the end.
two=$(mktemp -d "${TMPDIR:-/tmp}/sum-demo-reproducible.XXXXXX")
chmod 755 "$two"
trap 'fusermount -u "$two/seen" 2>/dev/null || umount "$two/seen" 2>/dev/null; rm -rf "$two"' EXIT
setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$two" ||
    fail "nobody cannot reach $two: set TMPDIR to a folder that every user can enter"
clone_sources "$two/real/another name/src"
chown -R nobody:nogroup "$two/real"
mkdir -p "$two/seen"
disorderfs --multi-user=yes --reverse-dirents=yes "$two/real" "$two/seen" >/dev/null
sleep 1 # a second later at least, whatever the time is read to
status=0
setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env HOME="$two/seen" TZ=NZST-12NZDT LC_ALL=C.UTF-8 LANG=C.UTF-8 \
    bash -c "umask 002 && $(declare -f build_all) && build_all '$two/seen/another name/src' '$two/seen/b'" \
    >"$WORK/two.txt" 2>&1 || status=$?
((status == 0)) || fail "the second build failed (see $WORK/two.txt)"
# Kept, for a look after the check: the second build's artifacts.
mkdir "$WORK/two"
for artifact in "${artifacts[@]}"; do
    mkdir -p "$WORK/two/$(dirname "$artifact")"
    cp "$two/seen/b/$artifact" "$WORK/two/$artifact"
done

differ=0
compare()
{
    if cmp -s "$1" "$2"; then
        echo "the same: $(sha256sum "$1" | cut -d' ' -f1)  ${1#$WORK/}"
    else
        echo "DIFFERENT: $1 and $2"
        diffoscope --text - "$1" "$2" | head -n 60 || true
        differ=1
    fi
}
for artifact in "${artifacts[@]}"; do
    compare "$one/build/$artifact" "$WORK/two/$artifact"
done

# A release rebuilt from its source tarball: made again from the unpacked one.
mkdir "$WORK/unpacked"
tar xzf "$one/build/default/sum-demo-$VERSION.tar.gz" -C "$WORK/unpacked"
cmake -S "$WORK/unpacked/sum-demo-$VERSION" -B "$WORK/unpacked/build" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$WORK/unpacked/build" --target package_source >/dev/null
compare "$one/build/default/sum-demo-$VERSION.tar.gz" "$WORK/unpacked/build/sum-demo-$VERSION.tar.gz"

((differ == 0)) || fail "some artifacts differ between the two builds (above)"
echo "every artifact is reproducible"
