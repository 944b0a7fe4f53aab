#!/usr/bin/env bash
# The binary tarball, as cpack makes it in the default build: exactly the
# program, the man page, the README and the licence under one folder named
# after the version and the machine, as its `uname -m` says, with modes 0755
# and 0644 only, owned by root; its program is the default build's,
# stripped, and writes the report. cpack refuses to make any other package:
# another generator, or CPack's own source package.
source "$(dirname "$0")/common.sh"
build=$RELEASE_TREE/build
top=sum-demo-$VERSION-Linux-$(uname -m)
tarball=$build/$top.tar.gz
[[ -f $tarball ]] || fail "no $tarball"
diff <(tar tzf "$tarball" | grep -v '/$' | sort) - <<EOT || fail "the binary tarball (<) holds other files than these (>)"
$top/bin/sum-demo
$top/share/doc/sum-demo/LICENSE
$top/share/doc/sum-demo/README.md
$top/share/man/man1/sum-demo.1
EOT
odd=$(tar tzvf "$tarball" | awk '$1 !~ /^(drwxr-xr-x|-rwxr-xr-x|-rw-r--r--)$/ || $2 != "0/0"')
[[ -z $odd ]] || fail "members of the binary tarball with other modes or owners than 0755, 0644 and 0/0: $odd"
tar xzf "$tarball" -C "$WORK"
program=$WORK/$top/bin/sum-demo
"$program" | is_report "the program from the binary tarball"
! readelf -S "$program" | grep -q '\.symtab' || fail "the binary tarball's program is not stripped"
echo "the binary tarball holds the four files, with fixed modes and owner"

refused()
{
    local what=$1
    shift
    if "$@" >"$WORK/refused.txt" 2>&1; then
        fail "$what was not refused"
    fi
    grep -q 'dist target' "$WORK/refused.txt" ||
        fail "$what failed without pointing to the dist and deb targets: $(cat "$WORK/refused.txt")"
    echo "refused, pointing to the dist and deb targets: $what"
}
refused "cpack -G DEB" cpack --config "$build/CPackConfig.cmake" -B "$WORK/other" -G DEB
refused "cpack -G ZIP" cpack --config "$build/CPackConfig.cmake" -B "$WORK/other" -G ZIP
refused "the package_source target" cmake --build "$build" --target package_source
