/*
 * Runs small coroutines on a host component and records the frame in which each wait lets them
 * continue. Waits for a duration are cached and shared, so the tests check both the identity of
 * the wait objects and that the countdown belongs to the await, not to the shared object. Frames
 * advance only through Engine::Step, which makes the expected frame numbers exact. The last test
 * fills the cache and therefore first brings it to a known size.
 */
#include "foundation/util/CoroutineWait.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace QuorvEngine;

namespace {

class Host : public Component {
    QUORV_TYPE(Host, Component)
};

// The frame number is written only after the wait, so a target still at 0 means the coroutine has
// not resumed.
Routine WaitShared(float seconds, int32_t* resumedOnFrame)
{
    co_await *CoroutineWait::Seconds(seconds);
    *resumedOnFrame = Time::frameCount();
}

Routine WaitEndOfFrame(std::vector<int32_t>* frames)
{
    co_await CoroutineWait::EndOfFrame();
    frames->push_back(Time::frameCount());
    co_await CoroutineWait::EndOfFrame();
    frames->push_back(Time::frameCount());
}

Routine WaitFixedSteps(std::vector<int32_t>* frames)
{
    for (int32_t i = 0; i < 2; ++i) {
        co_await CoroutineWait::FixedStep();
        frames->push_back(Time::frameCount());
    }
}

} // namespace

QUORV_REGISTER_TYPE(Host, "Tests.CoroutineWaitHost", Component) {}

TEST(CoroutineWait, SameDurationGivesTheSameWait)
{
    // Pointers are compared here, so equality means one shared object, not just equal durations.
    EXPECT_EQ(CoroutineWait::Seconds(0.5f), CoroutineWait::Seconds(0.5f));
    EXPECT_NE(CoroutineWait::Seconds(0.5f), CoroutineWait::Seconds(0.25f));
    EXPECT_EQ(CoroutineWait::Seconds(0.5f)->seconds, 0.5);
    EXPECT_EQ(&CoroutineWait::EndOfFrame(), &CoroutineWait::EndOfFrame());
}

TEST(CoroutineWait, EachAwaitOfASharedWaitCountsDownOnItsOwn)
{
    Engine engine;
    auto* host = Entity::Create("host")->AddComponent<Host>();
    int32_t first = 0;
    int32_t second = 0;
    host->StartCoroutine(WaitShared(1.0f, &first));
    engine.Step(0.25f);
    engine.Step(0.25f);
    host->StartCoroutine(WaitShared(1.0f, &second));  // same wait object, while the first still waits
    // Ends once the second wait is over; the bound of 10 keeps a wait that never ends from hanging
    // the test.
    for (int32_t i = 0; i < 10 && second == 0; ++i) {
        engine.Step(0.25f);
    }
    // One second is four steps of 0.25. The first wait starts before frame 1 and ends in frame 4,
    // the second starts after frame 2 and ends in frame 6.
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, 6);

    std::vector<int32_t> frames;
    host->StartCoroutine(WaitEndOfFrame(&frames));
    engine.Step(0.25f);
    engine.Step(0.25f);
    EXPECT_EQ(frames, (std::vector<int32_t>{7, 8}));
}

TEST(CoroutineWait, FixedStepResumesInTheFirstFrameThatRunsOne)
{
    EXPECT_EQ(&CoroutineWait::FixedStep(), &CoroutineWait::FixedStep());
    Engine engine;
    Time::SetFixedDeltaTime(0.02f);
    auto* host = Entity::Create("host")->AddComponent<Host>();
    std::vector<int32_t> frames;
    int32_t start = Time::frameCount();
    host->StartCoroutine(WaitFixedSteps(&frames));
    // A fixed step is due after 0.02 s, so a frame of 0.01 s does not reach one. Frames 2 and 4
    // after the start do, and the fifth falls short again.
    engine.Step(0.01f);
    EXPECT_TRUE(frames.empty());
    for (int32_t i = 0; i < 4; ++i) {
        engine.Step(0.01f);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{start + 2, start + 4}));
}

TEST(CoroutineWait, CacheIsEmptiedOnceItHoldsMoreThanTheLimit)
{
    // Other tests share the cache: first add new durations until it has been emptied once, which leaves
    // exactly two entries (the duration that emptied it and the re-made probe).
    const auto probe = CoroutineWait::Seconds(-0.5f);
    float next = -1.0f;
    // The condition itself looks up the probe and so re-makes it after the cache was emptied.
    // Holding the old handle keeps its address from being reused, which makes the pointer
    // comparison reliable.
    for (int32_t i = 0; i < 3000 && CoroutineWait::Seconds(-0.5f) == probe; ++i) {
        CoroutineWait::Seconds(next--);
    }
    const auto kept = CoroutineWait::Seconds(-0.5f);
    ASSERT_NE(kept, probe);

    // Starts from the two known entries and adds 1023 new durations, which brings the cache to
    // 1025, one above the limit.
    for (size_t entries = 2; entries < CoroutineWait::c_maxCached + 1; ++entries) {
        CoroutineWait::Seconds(next--);
    }
    EXPECT_EQ(CoroutineWait::Seconds(-0.5f), kept) << "1025 entries are still kept";
    // The cache is already above the limit when this new duration arrives, so it is emptied and
    // the probe has to be made again.
    CoroutineWait::Seconds(next--);
    const auto remade = CoroutineWait::Seconds(-0.5f);
    EXPECT_NE(remade, kept) << "the next new duration emptied the cache";
    EXPECT_EQ(kept->seconds, -0.5) << "a dropped wait stays usable for its holder";
}
