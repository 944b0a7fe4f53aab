#!/usr/bin/env bash
# Installing under a prefix (with a blank in it), and under DESTDIR with
# --strip: the program, the man page and the documents land where
# GNUInstallDirs puts them, the header does not, and the program works there.
source "$(dirname "$0")/common.sh"
need readelf
prefix="$WORK/a prefix"
cmake --install "$BUILD" --config "$CONFIG" --prefix "$prefix"
for file in bin/sum-demo share/man/man1/sum-demo.1 share/doc/sum-demo/README.md \
            share/doc/sum-demo/LICENSE; do
    [[ -f "$prefix/$file" ]] || fail "not installed: $file"
done
[[ ! -e "$prefix/include" ]] || fail "the header was installed"
"$prefix/bin/sum-demo" | is_report "the installed program"

DESTDIR="$WORK/destdir" cmake --install "$BUILD" --config "$CONFIG" --strip
installed=$WORK/destdir/usr/local/bin/sum-demo
! readelf -S "$installed" | grep -q '\.symtab' ||
    fail "--strip left the symbol table in $installed"
"$installed" | is_report "the program installed under DESTDIR"
echo "installed under a prefix and under DESTDIR"
