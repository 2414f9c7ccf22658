// The allocation counter sees every way the game's code and its libraries take from the heap on this
// thread, each once: a way it missed would let a steady-state test pass with an allocation in every frame.
#include <gtest/gtest.h>

#include <DetourAlloc.h>
#include <LinearMath/btAlignedAllocator.h>
#include <RecastAlloc.h>
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <thread>

#include "support/AllocationCounter.h"

// The build says whether malloc belongs to a sanitizer's runtime here; the counter is not asked, since
// a counter that stopped counting malloc would say so too, and every steady-state test would then pass
// with a malloc in each frame.
#ifndef BRIMOR_SANITIZED_BUILD
#error "the build defines BRIMOR_SANITIZED_BUILD for this file"
#endif

namespace {

constexpr bool c_mallocIsTheSanitizers = BRIMOR_SANITIZED_BUILD != 0;

// Kept where the optimiser cannot see through it, so that no allocation below is left out.
void* volatile g_block = nullptr;

struct Way
{
    std::string name;
    bool viaMalloc;  // counted only where malloc is
    std::function<void()> allocate;
};

TEST(AllocationCounterTest, CountsEachWayOfAllocatingOnce)
{
    const Way ways[] = {
        {"operator new", false, [] { g_block = ::operator new(24); ::operator delete(g_block); }},
        {"operator new[]", false, [] { g_block = ::operator new[](24); ::operator delete[](g_block); }},
        {"aligned operator new", false,
         [] {
             g_block = ::operator new(24, std::align_val_t{64});
             ::operator delete(g_block, std::align_val_t{64});
         }},
        {"Bullet", false, [] { g_block = btAlignedAlloc(24, 16); btAlignedFree(g_block); }},
        {"Detour", false, [] { g_block = dtAlloc(24, DT_ALLOC_TEMP); dtFree(g_block); }},
        {"Recast", false, [] { g_block = rcAlloc(24, RC_ALLOC_TEMP); rcFree(g_block); }},
        {"malloc", true, [] { g_block = std::malloc(24); std::free(g_block); }},
        {"calloc", true, [] { g_block = std::calloc(3, 8); std::free(g_block); }},
        {"aligned_alloc", true, [] { g_block = std::aligned_alloc(64, 64); std::free(g_block); }},
        {"posix_memalign", true,
         [] {
             void* made = nullptr;
             ASSERT_EQ(::posix_memalign(&made, 64, 24), 0);
             g_block = made;
             std::free(g_block);
         }},
    };
    EXPECT_EQ(BrimorTest::AllocationCounter::CountsMalloc(), !c_mallocIsTheSanitizers)
        << "outside the sanitizer builds malloc is counted";
    for (const Way& way : ways)
    {
        BrimorTest::AllocationCounter counter;
        way.allocate();
        EXPECT_EQ(counter.count(), way.viaMalloc && c_mallocIsTheSanitizers ? 0 : 1) << way.name;
    }
}

TEST(AllocationCounterTest, AReallocCountsOnlyWhenTheBlockGrowsPastWhatItHolds)
{
    if (c_mallocIsTheSanitizers)
        GTEST_SKIP() << "malloc is the sanitizer's in this build and is not counted";
    void* block = std::malloc(64);
    ASSERT_NE(block, nullptr);
    const size_t holds = ::malloc_usable_size(block);
    {
        BrimorTest::AllocationCounter counter;
        block = std::realloc(block, holds);
        g_block = block;
        EXPECT_EQ(counter.count(), 0) << "within what the block holds";
        block = std::realloc(block, 16);
        g_block = block;
        EXPECT_EQ(counter.count(), 0) << "shrinking";
        block = std::realloc(block, holds * 4);
        g_block = block;
        EXPECT_EQ(counter.count(), 1) << "growing past it";
        std::free(block);
        block = std::realloc(nullptr, 8);
        g_block = block;
        EXPECT_EQ(counter.count(), 2) << "from nothing, as malloc";
    }
    std::free(block);
}

TEST(AllocationCounterTest, CountsThisThreadOnlyAndNests)
{
    // The other thread is made before the count (making it allocates here) and allocates a hundred
    // times inside it.
    std::atomic<bool> go{false};
    std::thread other([&go] {
        while (!go.load())
            std::this_thread::yield();
        for (int i = 0; i < 100; ++i)
        {
            g_block = btAlignedAlloc(24, 16);
            btAlignedFree(g_block);
            g_block = ::operator new(24);
            ::operator delete(g_block);
        }
    });
    BrimorTest::AllocationCounter outer;
    go.store(true);
    other.join();
    EXPECT_EQ(outer.count(), 0);
    {
        BrimorTest::AllocationCounter inner;
        g_block = btAlignedAlloc(24, 16);
        btAlignedFree(g_block);
        EXPECT_EQ(inner.count(), 1);
    }
    EXPECT_EQ(outer.count(), 1) << "the inner count is the outer's too";
}

}  // namespace
