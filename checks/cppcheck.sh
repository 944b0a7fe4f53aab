#!/usr/bin/env bash
# cppcheck on the program, the tests and the benchmark.
source "$(dirname "$0")/common.sh"
need cppcheck
cd "$SOURCE"
# unusedStructMember: cppcheck cannot see members read through GoogleTest's
# GetParam(). useStlAlgorithm: a style preference, not a fault.
cppcheck --quiet --error-exitcode=1 --std=c++20 --library=googletest --inline-suppr \
    --enable=warning,style,performance,portability \
    --suppress=unusedStructMember --suppress=useStlAlgorithm \
    --cppcheck-build-dir="$WORK" -I src src tests bench ||
    fail "cppcheck has findings (above)"
