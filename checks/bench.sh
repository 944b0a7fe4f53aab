#!/usr/bin/env bash
# The benchmark runs, every benchmark reports its allocations per call, and on
# 1 KiB strings those are the counts that doc/performance.md explains.
source "$(dirname "$0")/common.sh"
[[ -n $BENCH ]] || skip "needs Google Benchmark, which configure did not find (on Debian or Ubuntu, libbenchmark-dev)"
"$BENCH" --benchmark_min_time=0.01 | tee "$WORK/bench.txt"
if grep -E '^[A-Za-z]+<' "$WORK/bench.txt" | grep -v 'allocs='; then
    fail "the benchmarks above report no allocs counter"
fi
for expected in 'LongString<BuiltIn> 2' 'LongString<Sum> 3' 'LongString<ByValueUnmoved> 4'; do
    read -r name count <<<"$expected"
    grep -Eq "^$name .*allocs=$count\$" "$WORK/bench.txt" ||
        fail "$name: expected allocs=$count"
done
echo "the allocation counts are the documented ones"
