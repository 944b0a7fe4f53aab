#!/usr/bin/env bash
# The benchmark runs, every benchmark reports its allocations per call, and on
# 1 KiB strings those are the counts that doc/building.md gives for the
# standard library of the tree's compiler: libstdc++ 12 and 14 (Debian's
# Google Benchmark is built for libstdc++ alone; the unit test
# SumAllocations counts the other libraries'). A copy added in sum() shows as
# one allocation more.
source "$(dirname "$0")/common.sh"
[[ -n $BENCH ]] ||
    skip "needs the benchmark, which is not built: it needs Google Benchmark (on Debian or Ubuntu, libbenchmark-dev)"
# A run short enough for a check. Google Benchmark 1.8 and later take the time
# with its unit, "0.01s", and warn at a bare number; 1.7 takes only the bare
# number, and rejects "0.01s". Its help says which form it takes.
min_time=0.01
help=$("$BENCH" --help)
if grep -Fq '<float>s' <<<"$help"; then
    min_time=0.01s
fi
"$BENCH" --benchmark_min_time=$min_time 2>"$WORK/errors.txt" | tee "$WORK/bench.txt"
# Its context (the machine, the library's build) goes to standard error.
if grep -Ei 'min_time|flag' "$WORK/errors.txt"; then
    fail "the benchmark does not take its options as given (above)"
fi
if grep -E '^[A-Za-z]+<' "$WORK/bench.txt" | grep -v 'allocs='; then
    fail "the benchmarks above report no allocs counter"
fi
# The built-in +, sum(), and the by-value form without the moves.
release=$(printf '#include <string>\n_GLIBCXX_RELEASE\n' | "$CXX" -std=c++20 -E -P -x c++ - | tail -n1)
case $release in
12) counts=(2 3 4) ;;
14) counts=(1 3 3) ;;
*) skip "doc/building.md gives no allocation counts for libstdc++ $release" ;;
esac
for form in BuiltIn:0 Sum:1 ByValueUnmoved:2; do
    name=LongString\<${form%:*}\>
    count=${counts[${form#*:}]}
    grep -Eq "^$name .*allocs=$count\$" "$WORK/bench.txt" ||
        fail "$name: expected allocs=$count, as doc/building.md gives for libstdc++ $release"
done
echo "the allocation counts are doc/building.md's for libstdc++ $release: ${counts[*]}"
