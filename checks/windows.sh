#!/usr/bin/env bash
# The Windows release, sum-demo-<version>-win64.zip: one folder holding
# exactly sum-demo.exe, the README and the licence. The .exe in it is
# stripped, imports Windows' own DLLs only (none of MinGW-w64's runtime),
# carries a version resource with the project's version and a manifest
# (asInvoker), and, unpacked into a folder whose name has blanks and run
# there under Wine, writes the 135-byte CR LF report and exits 0.
source "$(dirname "$0")/common.sh"
need x86_64-w64-mingw32-objdump x86_64-w64-mingw32-windres unzip
top=sum-demo-$VERSION-win64
zip=$WINDOWS_TREE/$top.zip
[[ -f $zip ]] || fail "no $zip"
diff <(unzip -Z1 "$zip" | sort) - <<EOT || fail "the zip (<) holds other entries than these (>)"
$top/
$top/LICENSE
$top/README.md
$top/sum-demo.exe
EOT
folder="$WORK/a folder with blanks"
mkdir -p "$folder"
unzip -q "$zip" -d "$folder"
exe=$folder/$top/sum-demo.exe

sections=$(x86_64-w64-mingw32-objdump -h "$exe")
! grep -q '\.debug_' <<<"$sections" || fail "the zip's sum-demo.exe is not stripped: it has .debug_* sections"
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ { print $3 }')
echo "sum-demo.exe imports: ${imports//$'\n'/ }"
! grep -Eiq 'libstdc|libgcc|winpthread|libssp' <<<"$imports" ||
    fail "sum-demo.exe needs MinGW-w64's runtime DLLs: it is not linked statically"

x86_64-w64-mingw32-windres -i "$exe" -O rc -o "$WORK/resources.rc" ||
    fail "windres cannot read the resources of sum-demo.exe"
numeric=${VERSION//./, }
for line in "FILEVERSION $numeric, 0" "PRODUCTVERSION $numeric, 0" \
            "VALUE \"FileVersion\", \"$VERSION\"" "VALUE \"ProductVersion\", \"$VERSION\"" \
            'VALUE "ProductName", "sum-demo"' 'VALUE "OriginalFilename", "sum-demo.exe"' \
            'VALUE "LegalCopyright", "Copyright (c) ' '1 24 /* RT_MANIFEST */' 'level=""asInvoker""'; do
    grep -Fq -- "$line" "$WORK/resources.rc" ||
        fail "the resources of sum-demo.exe lack: $line (see $WORK/resources.rc)"
done
echo "sum-demo.exe: stripped, Windows' DLLs only, version $VERSION and a manifest"

export PATH=$PATH:/usr/lib/wine # Debian keeps wine64 out of PATH
need wine64
# Wine's prefix is kept from one run to the next: making it is most of this
# check's time, and 700 MB. A new Wine version, or other settings (here, or in
# tests/wine_prefix.cmake, which makes it as it makes the tests'), make it
# stale: its name is made from them all, and a prefix of another name goes.
# shellcheck disable=SC2054 # the commas are Wine's, inside one setting
environment=(WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=)
maker=$SOURCE/tests/wine_prefix.cmake
prefix=$STATE/wine-$({ wine64 --version; echo "${environment[*]}"; cat "$maker"; } | sha1sum | cut -c1-12)
for old in "$STATE"/wine-*; do
    [[ $old == "$prefix" ]] || rm -rf "$old"
done
mkdir -p "$STATE"
export WINEPREFIX=$prefix "${environment[@]}"
# Made or brought up to date first, since that speaks on stderr.
cmake -P "$maker" -- wine64 >/dev/null 2>&1 || fail "could not make Wine's prefix $prefix"
status=0
(cd "$folder/$top" && wine64 sum-demo.exe >"$WORK/report.txt" 2>"$WORK/errors.txt") || status=$?
((status == 0)) || fail "sum-demo.exe under Wine: exit status $status"
[[ ! -s $WORK/errors.txt ]] || fail "sum-demo.exe wrote on standard error: $(cat "$WORK/errors.txt")"
sed 's/$/\r/' "$expected_report" | cmp - "$WORK/report.txt" ||
    fail "sum-demo.exe from the zip did not write the 135-byte CR LF report"
echo "from the zip, in a folder with blanks: the CR LF report ($(stat -c %s "$WORK/report.txt") bytes), status 0"
