#!/usr/bin/env bash
# The packages: the binary tarball's contents, lintian on the .deb (no tag at
# all), and the program from the .deb writes the report and passes
# hardening-check. A Debian package
# of the default tree's static program is refused.
source "$(dirname "$0")/common.sh"
need lintian dpkg-deb hardening-check
deb=$PACKAGE_TREE/sum-demo_${VERSION}_$(dpkg --print-architecture).deb
tarball=$PACKAGE_TREE/sum-demo-$VERSION-Linux.tar.gz
[[ -f $deb ]] || fail "no $deb"
[[ -f $tarball ]] || fail "no $tarball"
top=sum-demo-$VERSION-Linux
diff <(tar tzf "$tarball" | grep -v '/$' | sort) - <<EOT || fail "the binary tarball holds other files than these"
$top/bin/sum-demo
$top/share/doc/sum-demo/LICENSE
$top/share/doc/sum-demo/README.md
$top/share/man/man1/sum-demo.1
EOT
# Every tag counts, down to the pedantic ones. (As root, lintian also says
# that it is run as root: that is the machine, not the package.)
lintian -I --pedantic --fail-on error,warning,info,pedantic "$deb" || fail "lintian on $deb (above)"
dpkg-deb -x "$deb" "$WORK/unpacked"
"$WORK/unpacked/usr/bin/sum-demo" | is_report "the program from the .deb"
# PIE, stack protector, RELRO and immediate binding. Fortify finds only
# libstdc++'s memcpy and memmove, whose sizes are unknown at compile time, and
# control-flow protection is lost at the link (doc/packaging.md says why).
# Its options are spelt out: the tool's help gives -b for two of them.
hardening-check --nofortify --nocfprotection "$WORK/unpacked/usr/bin/sum-demo" ||
    fail "hardening-check on the program from the .deb (above)"

# The default tree's program is static: a Debian package of it is refused.
if cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK/static-deb" -G DEB >"$WORK/static-deb.txt" 2>&1; then
    fail "cpack -G DEB packaged the statically linked program"
fi
grep -q 'package preset' "$WORK/static-deb.txt" ||
    fail "cpack -G DEB on the static program failed without pointing to the package preset: $(cat "$WORK/static-deb.txt")"
echo "the packages are sound, and a Debian package of the static program is refused"
