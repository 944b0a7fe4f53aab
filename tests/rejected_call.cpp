// Must not compile: the compiler's diagnostic is checked for the name of the
// requirement that the type fails.
#include "sum.hpp"

namespace {
struct NoPlus {};
} // namespace

int main()
{
    sum(NoPlus{}, NoPlus{});
}
