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

// Returns a + b converted to T, with the first operand on the left. For a type
// whose + promotes, that conversion narrows as any assignment to T would:
// sum(short{30000}, short{30000}) is -5536. Overflow is left to T's own +.
// Both operands are taken by value and the result is a new value: the caller's
// objects never change.
//
// a and b are sum()'s own copies, so they are moved into +, which appends b to
// a's buffer rather than copying a. A copy has little spare room, so that
// append allocates once more. A + on two lvalues costs the same where it sizes
// its result at once (libstdc++ 14, libc++), and an allocation more where it
// copies a first and then grows (libstdc++ 12). Numbers: no change at all.
template <summable T>
constexpr T sum(T a, T b)
{
    return std::move(a) + std::move(b);
}

#endif
