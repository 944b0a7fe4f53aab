#ifndef SUM_DEMO_ALLOCATIONS_HPP
#define SUM_DEMO_ALLOCATIONS_HPP

#include <cstddef>

// How many times the global operator new has been called so far. The benchmark
// replaces it with a counting one (allocations.cpp); read it from one thread.
std::size_t allocations() noexcept;

#endif
