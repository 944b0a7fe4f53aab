// Tests of the function template sum: run-time values and compile-time behaviour.

#include "sum.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace {

// A small user type with a + of its own, usable in constant expressions.
struct Meters {
    int value;
    friend constexpr Meters operator+(Meters a, Meters b) { return Meters{a.value + b.value}; }
    friend constexpr bool operator==(Meters, Meters) = default;
};

template <typename T>
struct Case {
    const char* name;
    T a;
    T b;
    T expected;
};

// Sums copies of the case's operands, as a caller would, and checks the result,
// its type, and that the caller's objects are left as they were.
template <typename T>
void check(const Case<T>& c)
{
    SCOPED_TRACE(c.name);
    T a = c.a;
    T b = c.b;
    const auto result = sum(a, b);
    static_assert(std::is_same_v<decltype(result), const T>);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
}

TEST(Sum, AddsValuesOfEachType)
{
    using std::string;
    const auto cases = std::make_tuple(
        Case<int>{"int", 4, 5, 9},
        Case<int>{"int with a negative operand", -7, 3, -4},
        Case<double>{"double, exact", 5.5, 6.5, 12.0},
        Case<short>{"short promotes and converts back", 300, 400, 700},
        Case<short>{"short narrows on the way back", 30000, 30000, -5536},
        Case<Meters>{"user type", {2}, {40}, {42}},
        Case<string>{"string, in order", "Kavro ", "Tendil", "Kavro Tendil"},
        Case<string>{"string, operands swapped", "Tendil", "Kavro ", "TendilKavro "},
        Case<string>{"string, both empty", "", "", ""},
        Case<string>{"string, empty first", "", "Tendil", "Tendil"},
        Case<string>{"string, empty second", "Kavro ", "", "Kavro "},
        Case<string>{"string, past the small-string buffer",
                     string(100, 'a'),
                     string(50, 'b'),
                     string(100, 'a') + string(50, 'b')});
    std::apply([](const auto&... c) { (check(c), ...); }, cases);
}

// sum() owns its copies of the operands, so it hands them to + as rvalues: for
// strings that lets + reuse the left operand's buffer. This type's + reports
// which of its two overloads was called.
struct MoveProbe {
    bool gotRvalues = false;
    friend MoveProbe operator+(MoveProbe&& /*a*/, MoveProbe&& /*b*/) { return {true}; }
    // Called only if sum() passes lvalues, which is the fault looked for.
    [[maybe_unused]] friend MoveProbe operator+(const MoveProbe& /*a*/, const MoveProbe& /*b*/)
    {
        return {false};
    }
};

TEST(Sum, MovesItsCopiesIntoPlus)
{
    const MoveProbe a;
    const MoveProbe b;
    EXPECT_TRUE(sum(a, b).gotRvalues) << "+ was given lvalues: sum() copies its operands again";
}

} // namespace

// Compile-time behaviour: usable in constant expressions, and constrained so
// that an unsuitable call is rejected instead of being a hard error. The types
// here have external linkage, so their + can stay a declaration that nothing calls.
namespace compile_time {

static_assert(sum(4, 5) == 9);
static_assert(sum(5.5, 6.5) == 12.0);
static_assert(sum(Meters{2}, Meters{3}) == Meters{5});

// Whether sum() accepts operands of types A and B. They are passed as rvalues,
// so a type that can only be moved gets as far as the constraint. (Kept out of
// clang-format 14, which mangles requires-expressions.)
// clang-format off
template <typename A, typename B>
concept can_sum = requires {
    sum(std::declval<A>(), std::declval<B>());
};
// clang-format on

struct NoPlus {};

struct PlusGivesInt {
    friend int operator+(PlusGivesInt, PlusGivesInt);
};

// A + that binds only to lvalues cannot take the rvalues that sum() passes.
// Checking the requirement on lvalues would accept this type, and the call
// would then fail inside sum()'s body instead of at the constraint.
struct LvaluePlusOnly {
    friend LvaluePlusOnly operator+(LvaluePlusOnly&, LvaluePlusOnly&);
};

struct MoveOnly {
    MoveOnly() = default;
    MoveOnly(const MoveOnly&) = delete;
    MoveOnly(MoveOnly&&) = default;
    MoveOnly& operator=(const MoveOnly&) = delete;
    MoveOnly& operator=(MoveOnly&&) = default;
    ~MoveOnly() = default;
    friend MoveOnly operator+(const MoveOnly&, const MoveOnly&);
};

static_assert(can_sum<int, int>);
static_assert(can_sum<std::string, std::string>);
static_assert(can_sum<Meters, Meters>);
static_assert(!can_sum<NoPlus, NoPlus>, "a type without +");
static_assert(!can_sum<PlusGivesInt, PlusGivesInt>, "+ gives something not convertible to T");
static_assert(!can_sum<MoveOnly, MoveOnly>, "a type that cannot be copied");
static_assert(!can_sum<LvaluePlusOnly, LvaluePlusOnly>, "+ takes no rvalues");
static_assert(!can_sum<int, double>, "operands of different types");
static_assert(!can_sum<std::string, const char*>, "operands of different types");

} // namespace compile_time
