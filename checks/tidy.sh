#!/usr/bin/env bash
# clang-tidy, with .clang-tidy, on the program, the tests and the benchmark,
# compiled as the checks tree compiles them.
source "$(dirname "$0")/common.sh"
need clang-tidy
cd "$SOURCE"
clang-tidy --quiet -p "$BUILD" src/main.cpp tests/sum_test.cpp tests/program_test.cpp tests/allocations_test.cpp \
    bench/sum_bench.cpp bench/allocations.cpp ||
    fail "clang-tidy has findings (above); every one is an error"
