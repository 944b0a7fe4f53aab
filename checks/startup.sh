#!/usr/bin/env bash
# One run of sum-demo costs fewer instructions, counted by callgrind, than the
# same report from a plain C program through stdio. Both run under `env -i`:
# the C library's start-up does work for each environment variable, which
# would otherwise move both counts with the caller's environment.
source "$(dirname "$0")/common.sh"
need valgrind cc
cc -O2 -o "$WORK/report-c" "$SOURCE/bench/report.c"
valgrind=$(command -v valgrind)
instructions()
{
    env -i "$valgrind" --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null |
        awk '/ refs:/ { gsub(",", "", $NF); print $NF }'
}
ours=$(instructions "$PROGRAM")
yardstick=$(instructions "$WORK/report-c")
echo "sum-demo: $ours instructions; the same report from C stdio: $yardstick"
[[ $ours =~ ^[0-9]+$ && $yardstick =~ ^[0-9]+$ ]] ||
    fail "could not read an instruction count from callgrind"
((ours < yardstick)) ||
    fail "sum-demo costs more than the C program: is it still linked statically?"
