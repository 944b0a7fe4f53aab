#!/usr/bin/env bash
# Under Ninja Multi-Config, a build without --config builds the optimised
# program, as a single-config build does, and `ctest -C Release` tests it.
# Each configuration gets its own answer to whether the static link works:
# with AddressSanitizer in the Debug flags only, Debug is linked dynamically
# and runs, and Release stays a static PIE. The presets work under it too:
# the default presets build and pass their tests, the dev preset builds Debug,
# and the checks test preset finds every check.
source "$(dirname "$0")/common.sh"
need ninja readelf git checkout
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

# The presets, in a clone, whose build folders are its own.
presets=$WORK/presets
clone_sources "$presets"
cd "$presets"
(cmake --preset default -G "Ninja Multi-Config" && cmake --build --preset default &&
    ctest --preset default) >"$WORK/default.txt" 2>&1 ||
    fail "the default presets under Ninja Multi-Config (see $WORK/default.txt)"
cmake --preset dev -G "Ninja Multi-Config" -DBUILD_TESTING=OFF >/dev/null
cmake --build --preset dev >/dev/null
[[ -x build-dev/Debug/sum-demo && ! -e build-dev/Release/sum-demo ]] ||
    fail "the dev build preset did not build Debug alone"
cmake --preset checks -G "Ninja Multi-Config" >/dev/null
listed=$(ctest --preset checks -N | grep -c ' check\.' || true)
# (This tree's own ctest, not $BUILD's: a ctest there would start a run of
# its own, and forget the skips of the run that this check is part of.)
registered=$(ctest --test-dir build-checks -C Release -N -L '^check$' | grep -c ' check\.' || true)
((listed == registered && listed > 0)) ||
    fail "ctest --preset checks under Ninja Multi-Config finds $listed checks, of $registered"
echo "the presets under Ninja Multi-Config: default passes, dev builds Debug, checks finds $listed checks"
