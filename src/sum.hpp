#ifndef SUM_DEMO_SUM_HPP
#define SUM_DEMO_SUM_HPP

#include <concepts>

// What sum() needs of its type: copies of the operands, and a + on two values
// whose result converts back to T. Stated as a concept so that an unsuitable
// type is rejected at the call, with a diagnostic that names this requirement,
// instead of failing somewhere inside the body.
template <typename T>
concept summable = std::copy_constructible<T> && requires(const T& a, const T& b) {
    { a + b } -> std::convertible_to<T>;
};

// Returns a + b, with the first operand on the left. Both operands are taken by
// value and the result is a new value: the caller's objects never change.
//
// The cast makes the conversion back to T explicit; it matters for types whose
// + promotes (short + short is an int) and is a no-op everywhere else.
template <summable T>
constexpr T sum(T a, T b)
{
    return static_cast<T>(a + b);
}

#endif
