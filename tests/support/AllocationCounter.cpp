#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int64_t t_allocations = 0;
thread_local bool t_counting = false;

void* Allocate(std::size_t size) noexcept
{
    if (t_counting)
        ++t_allocations;
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size)
{
    if (void* block = Allocate(size))
        return block;
    throw std::bad_alloc();
}

}  // namespace

// Every plain form is replaced, not only the one the standard library would route the others through:
// a sanitizer runtime takes the forms left out, and its blocks must not reach this free.
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace BrimorTest {

AllocationCounter::AllocationCounter() : m_before(t_allocations), m_wasCounting(t_counting) { t_counting = true; }

AllocationCounter::~AllocationCounter() { t_counting = m_wasCounting; }

int64_t AllocationCounter::count() const { return t_allocations - m_before; }

}  // namespace BrimorTest
