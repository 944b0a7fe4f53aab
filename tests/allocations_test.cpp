// The heap allocations of sum() on strings too long for the small-string
// buffer, counted by the benchmark's global operator new (bench/allocations.cpp),
// which this test links too. What sum() costs there is its two copies and the
// one + on them; what the built-in + and the form without the moves cost
// depends on the standard library, and doc/building.md gives each one's counts.

#include "allocations.hpp"
#include "sum.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace {

const std::string left(1024, 'a');
const std::string right(1024, 'b');

// The allocations that f() makes.
template <typename F>
std::size_t allocationsOf(F f)
{
    const std::size_t before = allocations();
    f();
    return allocations() - before;
}

std::size_t builtInPlus()
{
    return allocationsOf([] {
        const std::string result = left + right;
        EXPECT_EQ(result.size(), 2048U);
    });
}

std::size_t viaSum()
{
    return allocationsOf([] {
        const std::string result = sum(left, right);
        EXPECT_EQ(result.size(), 2048U);
    });
}

// sum()'s by-value form without the moves into +.
std::size_t byValueUnmoved()
{
    return allocationsOf([] {
        // By value on purpose, as sum() takes them: that is the form measured.
        // NOLINTNEXTLINE(performance-unnecessary-value-param)
        const auto add = [](auto a, auto b) { return a + b; };
        const std::string result = add(left, right);
        EXPECT_EQ(result.size(), 2048U);
    });
}

// + on two strings that are the caller's to give away, as sum() gives its copies.
std::size_t plusOnRvalues()
{
    std::string a = left;
    std::string b = right;
    return allocationsOf([&] {
        const std::string result = std::move(a) + std::move(b);
        EXPECT_EQ(result.size(), 2048U);
    });
}

TEST(SumAllocations, AreItsTwoCopiesAndThePlusOnThem)
{
    const std::size_t copy = allocationsOf([] {
        const std::string a = left;
        EXPECT_EQ(a.size(), 1024U);
    });
    EXPECT_EQ(copy, 1U) << "a copy of a 1 KiB string is not one allocation";
    EXPECT_EQ(viaSum(), 2 + plusOnRvalues()) << "sum() makes more than its two copies";
}

TEST(SumAllocations, AreTheDocumentedCountsOfThisLibrary)
{
    // built-in +, sum(), by value without the moves: doc/building.md's table.
#if defined(_LIBCPP_VERSION)
    const std::array<std::size_t, 3> expected{1, 3, 3};
#elif defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE == 12
    const std::array<std::size_t, 3> expected{2, 3, 4};
#elif defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE == 14
    const std::array<std::size_t, 3> expected{1, 3, 3};
#else
    const std::array<std::size_t, 3> expected{0, 0, 0};
    GTEST_SKIP() << "doc/building.md gives no counts for this standard library";
#endif
    EXPECT_EQ(builtInPlus(), expected[0]);
    EXPECT_EQ(viaSum(), expected[1]);
    EXPECT_EQ(byValueUnmoved(), expected[2]);
}

} // namespace
