#ifndef SUM_DEMO_SUM_HPP
#define SUM_DEMO_SUM_HPP

#include <concepts>
#include <utility>

// What sum() needs of its type: copies of the operands, and a + on two values
// whose result converts back to T. The + is checked on rvalues, as sum() calls
// it. Stated as a concept, so that an unsuitable type is rejected at the call
// with a diagnostic that names this requirement, instead of failing somewhere
// inside the body. (Kept out of clang-format 14, which mangles requires-expressions.)
// clang-format off
template <typename T>
concept summable = std::copy_constructible<T> && requires(T a, T b) {
    { std::move(a) + std::move(b) } -> std::convertible_to<T>;
};
// clang-format on

// Returns a + b, with the first operand on the left. Both operands are taken by
// value and the result is a new value: the caller's objects never change.
//
// a and b are sum()'s own copies, so they are moved into +. For strings that
// lets the result reuse a's buffer instead of copying its characters once more;
// for numbers it changes nothing. The cast makes the conversion back to T
// explicit, which matters for types whose + promotes (short + short is an int).
template <summable T>
constexpr T sum(T a, T b)
{
    return static_cast<T>(std::move(a) + std::move(b));
}

#endif
