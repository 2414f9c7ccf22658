#include "support/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

thread_local int64_t t_allocations = 0;
thread_local bool t_counting = false;
thread_local bool t_tracing = false;

// BRIMOR_ALLOCATION_BACKTRACE=1 writes where each counted allocation came from to standard error.
void TraceAllocation(std::size_t size) noexcept
{
    static const bool wanted = std::getenv("BRIMOR_ALLOCATION_BACKTRACE") != nullptr;
    if (!wanted || t_tracing)
        return;
    // The unwinder allocates the first time it is loaded: that one is not traced.
    t_tracing = true;
    void* frames[32];
    const int depth = ::backtrace(frames, 32);
    char line[64];
    const int length = std::snprintf(line, sizeof(line), "allocation of %zu bytes:\n", size);
    if (length > 0)
    {
        const ssize_t written = ::write(2, line, static_cast<size_t>(length));
        static_cast<void>(written);
    }
    ::backtrace_symbols_fd(frames, depth, 2);
    t_tracing = false;
}

void* Allocate(std::size_t size) noexcept
{
    if (t_counting && !t_tracing)
    {
        ++t_allocations;
        TraceAllocation(size);
    }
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
