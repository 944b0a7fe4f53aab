#!/usr/bin/env bash
# Packaged as a distributor would: the source tarball, with the small debian/
# folder in checks/debhelper, built by dpkg-buildpackage and debhelper's cmake
# build system, with Debian's own flags. lintian reports no error or warning
# on the package, the flags reach the compiler untouched (Debian's
# _FORTIFY_SOURCE level kept, no -O3), and the program passes hardening-check
# and writes the report.
source "$(dirname "$0")/common.sh"
need dpkg-buildpackage dh lintian hardening-check
top=sum-demo-$VERSION
tar xzf "$BUILD/$top.tar.gz" -C "$WORK"
tree=$WORK/$top
cp -R "$SOURCE/checks/debhelper/debian" "$tree/debian"
# The upstream changelog, and Debian's copyright file made from the licence.
cp "$SOURCE/cmake/debian-changelog" "$tree/debian/changelog"
{
    echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
    echo "Upstream-Name: sum-demo"
    echo
    echo "Files: *"
    echo "Copyright: $(sed -n 's/^Copyright (c) //p' "$tree/LICENSE")"
    echo "License: Expat"
    sed '1,/^Copyright/d' "$tree/LICENSE" | sed '1{/^$/d}; s/^$/./; s/^/ /'
} >"$tree/debian/copyright"

(cd "$tree" && DH_VERBOSE=1 dpkg-buildpackage -us -uc -b) >"$WORK/build.txt" 2>&1 ||
    fail "dpkg-buildpackage failed (see $WORK/build.txt)"
deb=$WORK/sum-demo_${VERSION}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "dpkg-buildpackage made no $deb"

compile=$(grep -m1 -E ' -c .*src/main\.cpp' "$WORK/build.txt") ||
    fail "the build shows no compile of src/main.cpp"
grep -q -- '-D_FORTIFY_SOURCE=2' <<<"$compile" || fail "Debian's -D_FORTIFY_SOURCE=2 is lost: $compile"
! grep -q -- '-D_FORTIFY_SOURCE=3' <<<"$compile" || fail "the project changed Debian's FORTIFY level: $compile"
! grep -q -- '-O3' <<<"$compile" || fail "the project added -O3 to Debian's flags: $compile"
! grep -qi 'redefined' "$WORK/build.txt" || fail "the build warns of a redefined macro"

lintian --fail-on error,warning "$deb" || fail "lintian on $deb (above)"
dpkg-deb -x "$deb" "$WORK/unpacked"
hardening-check --nofortify --nocfprotection "$WORK/unpacked/usr/bin/sum-demo" ||
    fail "hardening-check on the packaged program (above)"
"$WORK/unpacked/usr/bin/sum-demo" | is_report "the packaged program"
echo "packaged with debhelper: lintian-clean, Debian's flags kept, hardened"
