#!/usr/bin/env bash
# Run by ctest before and after a run of the checks (CTestCustom.cmake):
#   skipped.sh clear <folder>   forgets the reasons of an earlier run
#   skipped.sh list <folder>    prints each skipped check and its reason
set -euo pipefail
folder=$2
case $1 in
    clear) rm -rf "$folder" ;;
    list)
        shopt -s nullglob
        reasons=("$folder"/*.txt)
        if ((${#reasons[@]})); then
            echo "Skipped checks, and why:"
            for reason in "${reasons[@]}"; do
                printf '  check.%s: %s\n' "$(basename "$reason" .txt)" "$(cat "$reason")"
            done
        fi
        ;;
    *) echo "usage: skipped.sh clear|list <folder>" >&2; exit 2 ;;
esac
