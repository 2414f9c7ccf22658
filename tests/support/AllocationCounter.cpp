#include "support/AllocationCounter.h"

#include <DetourAlloc.h>
#include <LinearMath/btAlignedAllocator.h>
#include <RecastAlloc.h>
#include <execinfo.h>
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>

// Under AddressSanitizer its runtime owns malloc and the C allocation calls cannot be taken over here:
// that build counts operator new and the physics and navigation libraries' own allocators, not malloc.
#if defined(__SANITIZE_ADDRESS__)
#define BRIMOR_COUNTS_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRIMOR_COUNTS_MALLOC 0
#endif
#endif
#ifndef BRIMOR_COUNTS_MALLOC
#define BRIMOR_COUNTS_MALLOC 1
#endif

#if BRIMOR_COUNTS_MALLOC
// glibc's own entry points behind malloc and its kin: the replacements below count, then call them.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}
#endif

namespace {

thread_local int64_t t_allocations = 0;
thread_local bool t_counting = false;
thread_local bool t_tracing = false;

// BRIMOR_ALLOCATION_BACKTRACE=1 writes where each counted allocation came from to standard error.
void TraceAllocation(const char* kind, std::size_t size) noexcept
{
    static const bool wanted = std::getenv("BRIMOR_ALLOCATION_BACKTRACE") != nullptr;
    if (!wanted || t_tracing)
        return;
    // The unwinder allocates the first time it is loaded: that one is not traced.
    t_tracing = true;
    void* frames[32];
    const int depth = ::backtrace(frames, 32);
    char line[96];
    const int length = std::snprintf(line, sizeof(line), "allocation (%s) of %zu bytes:\n", kind, size);
    if (length > 0)
    {
        const ssize_t written = ::write(2, line, static_cast<size_t>(length));
        static_cast<void>(written);
    }
    ::backtrace_symbols_fd(frames, depth, 2);
    t_tracing = false;
}

void CountAllocation(const char* kind, std::size_t size) noexcept
{
    if (t_counting && !t_tracing)
    {
        ++t_allocations;
        TraceAllocation(kind, size);
    }
}

// A block from the C heap that is not counted again by the malloc below.
void* UncountedMalloc(std::size_t size) noexcept
{
#if BRIMOR_COUNTS_MALLOC
    return __libc_malloc(size);
#else
    return std::malloc(size);
#endif
}

void* UncountedAlignedAlloc(std::size_t alignment, std::size_t size) noexcept
{
#if BRIMOR_COUNTS_MALLOC
    return __libc_memalign(alignment, size);
#else
    // aligned_alloc wants a size that is a multiple of the alignment.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
#endif
}

void* Allocate(std::size_t size) noexcept
{
    CountAllocation("new", size);
    return UncountedMalloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size)
{
    if (void* block = Allocate(size))
        return block;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept
{
    CountAllocation("aligned new", size);
    return UncountedAlignedAlloc(static_cast<std::size_t>(alignment), size == 0 ? 1 : size);
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment)
{
    if (void* block = AllocateAligned(size, alignment))
        return block;
    throw std::bad_alloc();
}

// The physics and navigation libraries allocate through hooks of their own; their blocks come from the
// C heap, as the libraries' defaults do, so that a block made before a hook was set frees the same way.
void* CountedBulletAlloc(size_t size)
{
    CountAllocation("Bullet", size);
    return UncountedMalloc(size);
}

void* CountedDetourAlloc(size_t size, dtAllocHint)
{
    CountAllocation("Detour", size);
    return UncountedMalloc(size);
}

void* CountedRecastAlloc(size_t size, rcAllocHint)
{
    CountAllocation("Recast", size);
    return UncountedMalloc(size);
}

void FreeBlock(void* block) { std::free(block); }

}  // namespace

#if BRIMOR_COUNTS_MALLOC
// Only the allocating calls are replaced: their blocks are glibc's own, so its free and
// malloc_usable_size take them as they are. A realloc counts when the block has to grow past what it
// holds; shrinking or staying inside it moves nothing.
extern "C" void* malloc(size_t size) noexcept
{
    CountAllocation("malloc", size);
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size) noexcept
{
    CountAllocation("calloc", count * size);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, size_t size) noexcept
{
    if (block == nullptr || size > ::malloc_usable_size(block))
        CountAllocation("realloc", size);
    return __libc_realloc(block, size);
}

extern "C" void* aligned_alloc(size_t alignment, size_t size) noexcept
{
    CountAllocation("aligned_alloc", size);
    return __libc_memalign(alignment, size);
}

extern "C" void* memalign(size_t alignment, size_t size) noexcept
{
    CountAllocation("memalign", size);
    return __libc_memalign(alignment, size);
}

extern "C" int posix_memalign(void** block, size_t alignment, size_t size) noexcept
{
    // A power of two that is a multiple of a pointer's size, as the call requires.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    CountAllocation("posix_memalign", size);
    void* made = __libc_memalign(alignment, size);
    if (made == nullptr)
        return ENOMEM;
    *block = made;
    return 0;
}
#endif

// Every form is replaced, not only the one the standard library would route the others through: a
// sanitizer runtime takes the forms left out, and its blocks must not reach this free.
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAlignedOrThrow(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAlignedOrThrow(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept { return AllocateAligned(size, alignment); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }

namespace BrimorTest {

AllocationCounter::AllocationCounter() : m_before(t_allocations), m_wasCounting(t_counting)
{
    // Set on every count, not once: a test may have put its own hook in since, or the library's default.
    btAlignedAllocSetCustom(CountedBulletAlloc, FreeBlock);
    dtAllocSetCustom(CountedDetourAlloc, FreeBlock);
    rcAllocSetCustom(CountedRecastAlloc, FreeBlock);
    t_counting = true;
}

AllocationCounter::~AllocationCounter() { t_counting = m_wasCounting; }

int64_t AllocationCounter::count() const { return t_allocations - m_before; }

bool AllocationCounter::CountsMalloc() { return BRIMOR_COUNTS_MALLOC != 0; }

}  // namespace BrimorTest
