#!/usr/bin/env bash
# As `make distcheck` does for a GNU tarball: the source tarball, unpacked and
# made read-only, configures, builds, tests and installs, and is left as it was.
source "$(dirname "$0")/common.sh"
top=sum-demo-$VERSION
tar xzf "$RELEASE_TREE/build/$top.tar.gz" -C "$WORK"
unpacked=$WORK/$top
chmod -R a-w "$unpacked"
writable() { chmod -R u+w "$unpacked"; }
at_exit writable
# As root a read-only folder is still writable: compare it before and after too.
fingerprint()
{
    (cd "$unpacked" && find . | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum)
}
before=$(fingerprint)
cmake -S "$unpacked" -B "$WORK/build"
cmake --build "$WORK/build"
ctest --test-dir "$WORK/build" --output-on-failure --no-tests=error ||
    fail "the tests of the unpacked tarball fail"
DESTDIR="$WORK/stage" cmake --install "$WORK/build"
"$WORK/stage/usr/local/bin/sum-demo" | is_report "the program built from the tarball"
[[ $(fingerprint) == "$before" ]] || fail "building from the source tarball changed its files"
echo "the unpacked source tarball configures, builds, tests and installs, read-only"
