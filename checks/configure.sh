#!/usr/bin/env bash
# The project's configure prints no warning, with the CMake that runs the
# checks (CI runs them with 3.25, 3.31 and 4.x): as the README's commands
# configure it, and with GoogleTest built from its sources
# (SUM_DEMO_GTEST_SOURCE_DIR, as the windows and libcxx presets do), whose
# CMakeLists.txt on Debian 12 asks for policies that CMake 3.31 and later
# call deprecated.
source "$(dirname "$0")/common.sh"
gtest_sources=/usr/src/googletest
[[ -f $gtest_sources/CMakeLists.txt ]] ||
    skip "needs GoogleTest's sources in $gtest_sources (package googletest)"
cmake --version | head -n1
for case in plain:"" gtest-from-source:"-DSUM_DEMO_GTEST_SOURCE_DIR=$gtest_sources"; do
    name=${case%%:*}
    read -ra options <<<"${case#*:}"
    cmake -S "$SOURCE" -B "$WORK/$name" "${options[@]}" >"$WORK/$name.txt" 2>&1 ||
        fail "$name: configure failed (see $WORK/$name.txt)"
    if grep -E -A6 'CMake ([A-Za-z]+ )?Warning' "$WORK/$name.txt"; then
        fail "$name: configure warns (above)"
    fi
    echo "$name: configure prints no warning"
done
