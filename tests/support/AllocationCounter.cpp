#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int64_t t_allocations = 0;
thread_local bool t_counting = false;

}  // namespace

// The other forms of operator new (arrays, no-throw) reach this one in the standard library.
void* operator new(std::size_t size)
{
    if (t_counting)
        ++t_allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace BrimorTest {

AllocationCounter::AllocationCounter() : m_before(t_allocations), m_wasCounting(t_counting) { t_counting = true; }

AllocationCounter::~AllocationCounter() { t_counting = m_wasCounting; }

int64_t AllocationCounter::count() const { return t_allocations - m_before; }

}  // namespace BrimorTest
