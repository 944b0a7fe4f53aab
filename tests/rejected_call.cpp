// Built twice by tests/CMakeLists.txt, as the same call of sum() on two
// operand types. With SUITABLE the type has a +, and the call must compile:
// that shows the header itself is sound. Without it the type has none, and the
// call must be rejected by sum()'s constraint.
#include "sum.hpp"

namespace {
struct Operand {};
#ifdef SUITABLE
Operand operator+(Operand, Operand)
{
    return {};
}
#endif
} // namespace

int main()
{
    sum(Operand{}, Operand{});
}
