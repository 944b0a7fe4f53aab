#!/usr/bin/env bash
# cppcheck on the program, the tests and the benchmark.
source "$(dirname "$0")/common.sh"
need cppcheck
cd "$SOURCE"
# unusedStructMember: cppcheck cannot see members read through GoogleTest's
# GetParam(). useStlAlgorithm: a style preference, not a fault.
# normalCheckLevelMaxBranches: cppcheck 2.17's notice that it analyses fewer
# branches at its normal level, which --error-exitcode would count as a
# finding; 2.10 has no such notice, nor the --check-level that would silence it.
cppcheck --quiet --error-exitcode=1 --std=c++20 --library=googletest --inline-suppr \
    --enable=warning,style,performance,portability \
    --suppress=unusedStructMember --suppress=useStlAlgorithm \
    --suppress=normalCheckLevelMaxBranches \
    --cppcheck-build-dir="$WORK" -I src src tests bench ||
    fail "cppcheck has findings (above)"
