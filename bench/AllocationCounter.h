#pragma once
// Counts heap allocations of the C++ side while a benchmark measures: the global operator new is replaced by
// one that counts while counting is on. Include it from exactly one source file of a benchmark binary.
#include <atomic>
#include <cstdlib>
#include <new>

// The counting operator new hands out malloc memory, so the matching delete frees it; GCC cannot see the
// pairing once the operators are inlined into the code that calls them, and warns.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench
{
inline std::atomic<long long> g_allocations{0};
inline std::atomic<bool> g_counting{false};

// Starts counting from zero.
inline void startCountingAllocations()
{
    g_allocations = 0;
    g_counting = true;
}

// Stops counting; the allocations seen since the start.
inline long long stopCountingAllocations()
{
    g_counting = false;
    return g_allocations.load();
}
} // namespace bench

void* operator new(std::size_t size)
{
    if (bench::g_counting.load(std::memory_order_relaxed))
    {
        bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size))
    {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
