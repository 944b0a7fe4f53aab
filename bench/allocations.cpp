// The benchmark's global operator new and delete: malloc and free, with a count
// of the calls to new. Strings allocate through the plain form alone; the
// array and nothrow forms of the standard library call it in turn.
//
// Kept in a file of its own: where GCC can see a pointer from this operator
// new reach the free() below, -Wmismatched-new-delete takes the pair for a
// mismatch, though it is the replacement's own malloc and free.

#include "allocations.hpp"

#include <cstdlib>
#include <new>

namespace {
std::size_t count = 0; // the benchmarks run on one thread
} // namespace

std::size_t allocations() noexcept
{
    return count;
}

// These are where memory is managed by hand, below every container.
// NOLINTBEGIN(cppcoreguidelines-no-malloc)
void* operator new(std::size_t size)
{
    ++count;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t /*size*/) noexcept
{
    std::free(p);
}
// NOLINTEND(cppcoreguidelines-no-malloc)
