#!/usr/bin/env bash
# The Windows program runs alone: it imports Windows' own DLLs only, none of
# MinGW-w64's runtime DLLs.
source "$(dirname "$0")/common.sh"
need x86_64-w64-mingw32-objdump
for exe in "$WINDOWS_TREE/sum-demo.exe"; do
    [[ -f $exe ]] || fail "no $exe"
    imports=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ { print $3 }')
    echo "$exe imports:" $imports
    ! grep -Eiq 'libstdc|libgcc|winpthread' <<<"$imports" ||
        fail "$exe needs MinGW-w64's runtime DLLs: it is not linked statically"
done
