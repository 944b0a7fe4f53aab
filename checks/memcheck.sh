#!/usr/bin/env bash
# The program under valgrind's memcheck: no invalid access and no leak, both
# when the report is written and when the write fails (/dev/full).
#
# The program is run directly, not through `ctest -T memcheck`: that wraps
# each test's command, and the program's own tests start it as a child of a
# GoogleTest binary, so memcheck would check the harness instead.
source "$(dirname "$0")/common.sh"
need valgrind
# Linked dynamically: the start-up of a static program gives false reports.
cmake -S "$SOURCE" -B "$WORK/tree" -DCMAKE_BUILD_TYPE=Debug -DSUM_DEMO_STATIC=OFF \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$WORK/tree"
# shellcheck disable=SC2054 # the commas are valgrind's, inside one option
memcheck=(valgrind --quiet --error-exitcode=99 --leak-check=full
          --errors-for-leak-kinds=definite,indirect)

status=0
"${memcheck[@]}" "$WORK/tree/sum-demo" >"$WORK/report.txt" || status=$?
((status == 0)) || fail "memcheck found errors (above) in a run, status $status"
is_report "the run under memcheck" <"$WORK/report.txt"

echo "(a write error on /dev/full is expected next)"
status=0
"${memcheck[@]}" "$WORK/tree/sum-demo" >/dev/full || status=$?
((status == 1)) ||
    fail "sum-demo >/dev/full under memcheck: status $status, expected 1 (99: memcheck found errors)"
echo "no memcheck errors, with the report written and with its write failing"
