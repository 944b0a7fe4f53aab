// Measures sum() against the built-in + on the types the program uses, and on
// strings long enough to leave the small-string buffer, where taking the
// operands by value costs a copy of each. Every benchmark also reports the
// heap allocations of one call, as the counter "allocs".

#include "allocations.hpp"
#include "sum.hpp"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace {

struct BuiltIn {
    template <typename T>
    T operator()(const T& a, const T& b) const
    {
        return a + b;
    }
};

struct Sum {
    template <typename T>
    T operator()(const T& a, const T& b) const
    {
        return sum(a, b);
    }
};

// sum's by-value form without moving its copies into +: the baseline that
// shows what the moves save on long strings.
struct ByValueUnmoved {
    template <typename T>
    T operator()(const T& a, const T& b) const
    {
        // By value on purpose, as sum() takes them: that is the form measured.
        // NOLINTNEXTLINE(performance-unnecessary-value-param)
        const auto add = [](T x, T y) { return static_cast<T>(x + y); };
        return add(a, b);
    }
};

template <typename Add, typename T>
void measure(benchmark::State& state, T a, T b)
{
    const std::size_t before = allocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        T result = Add{}(a, b);
        benchmark::DoNotOptimize(result);
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations() - before),
                                                  benchmark::Counter::kAvgIterations);
}

template <typename Add>
void Int(benchmark::State& state)
{
    measure<Add>(state, 4, 5);
}

template <typename Add>
void Double(benchmark::State& state)
{
    measure<Add>(state, 5.5, 6.5);
}

template <typename Add>
void ShortString(benchmark::State& state)
{
    measure<Add>(state, std::string("Kavro "), std::string("Tendil"));
}

template <typename Add>
void LongString(benchmark::State& state)
{
    measure<Add>(state, std::string(1024, 'a'), std::string(1024, 'b'));
}

BENCHMARK_TEMPLATE(Int, BuiltIn);
BENCHMARK_TEMPLATE(Int, Sum);
BENCHMARK_TEMPLATE(Double, BuiltIn);
BENCHMARK_TEMPLATE(Double, Sum);
BENCHMARK_TEMPLATE(ShortString, BuiltIn);
BENCHMARK_TEMPLATE(ShortString, Sum);
BENCHMARK_TEMPLATE(LongString, BuiltIn);
BENCHMARK_TEMPLATE(LongString, Sum);
BENCHMARK_TEMPLATE(LongString, ByValueUnmoved);

} // namespace
