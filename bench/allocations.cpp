// The benchmark's global operator new and delete: malloc and free, with a count
// of the calls to new. Strings allocate through the plain form alone; the
// standard library's array and nothrow forms call it in turn. The nothrow form
// is replaced too, as a sanitizer's runtime has one of its own, whose memory
// the delete below would free with a mismatch (GoogleTest 1.16 uses it).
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

void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept
{
    ++count;
    return std::malloc(size == 0 ? 1 : size);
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
