#!/usr/bin/env bash
# Under Ninja Multi-Config, a build without --config builds the optimised
# program, as a single-config build does, and `ctest -C Release` tests it.
# Each configuration gets its own answer to whether the static link works:
# with AddressSanitizer in the Debug flags only, Debug is linked dynamically
# and runs, and Release stays a static PIE.
source "$(dirname "$0")/common.sh"
need ninja readelf
source "$(dirname "$0")/static-pie.sh"
tree=$WORK/tree
cmake -S "$SOURCE" -B "$tree" -G "Ninja Multi-Config" \
    "-DCMAKE_CXX_FLAGS_DEBUG=-g -fsanitize=address" >"$WORK/configure.txt" 2>&1 ||
    fail "configure failed: $(cat "$WORK/configure.txt")"
grep -q 'linked dynamically (Debug)' "$WORK/configure.txt" ||
    fail "configure did not say that Debug is linked dynamically"
cmake --build "$tree"
[[ -x $tree/Release/sum-demo && ! -e $tree/Debug/sum-demo ]] ||
    fail "a build without --config did not build Release alone"
static_pie "$tree/Release/sum-demo"
"$tree/Release/sum-demo" | is_report "the Release program"
ctest --test-dir "$tree" -C Release --output-on-failure --no-tests=error ||
    fail "ctest -C Release fails"
cmake --build "$tree" --config Debug
readelf -l "$tree/Debug/sum-demo" | grep -q INTERP ||
    fail "the sanitized Debug program is not linked dynamically"
"$tree/Debug/sum-demo" | is_report "the sanitized Debug program"
echo "Ninja Multi-Config: Release by default, and each configuration linked as its flags allow"
