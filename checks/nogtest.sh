#!/usr/bin/env bash
# Without GoogleTest the program still builds and runs, configure says so in
# one line, and the test command fails rather than passing on no tests.
source "$(dirname "$0")/common.sh"
tree=$WORK/tree
# Searching no system prefix, GoogleTest is genuinely not found.
cmake -S "$SOURCE" -B "$tree" "-DCMAKE_IGNORE_PREFIX_PATH=/usr;/" >"$WORK/configure.txt" 2>&1 ||
    fail "configure failed: $(cat "$WORK/configure.txt")"
cat "$WORK/configure.txt"
said=$(grep -Ec 'GTest|GoogleTest' "$WORK/configure.txt" || true)
((said == 1)) || fail "configure spoke of GoogleTest in $said lines, expected 1"
grep -q 'the tests are not built: GoogleTest was not found' "$WORK/configure.txt" ||
    fail "configure did not say that the tests are not built"
cmake --build "$tree"
"$tree/sum-demo" | is_report "built without GoogleTest"
if ctest --test-dir "$tree" --no-tests=error; then
    fail "ctest passed with no tests built"
fi
echo "without GoogleTest: one line at configure, the program works, the test command fails"
