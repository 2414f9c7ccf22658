// The steps' keyed sequence of the sample level, from its built content: once warm, the keyed vane's
// and lantern's evaluation takes nothing from the heap.
#include <gtest/gtest.h>

#include <string>

#include "audio/ZaltAudioEmitter.h"
#include "engine/core/Entity.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/util/CallRecorder.h"
#include "storydata/KeyframeEvent.h"
#include "storydata/SceneObject.h"
#include "tests/game/master/LevelPlayFixture.h"
#include "tests/support/AllocationCounter.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"
#include "ui/windows/CWindowManager.h"

namespace {

class SampleKeyedStepsFrameTest : public BrimorTest::LevelPlayFixture
{
protected:
    static const DataEditor::KeyframeEvent* FindKeyframeEvent(const std::string& name)
    {
        for (DataEditor::EditableDataObject* object : DataEditor::EditableDataObjectManager::GetAllRegisteredObjects())
            if (const auto* event = dynamic_cast<const DataEditor::KeyframeEvent*>(object); event != nullptr && event->nodeName == name)
                return event;
        return nullptr;
    }

    static const ZaltAudioEmitter* FindEmitter(const std::string& name)
    {
        for (const ZaltAudioEmitter* emitter : ZaltAudioEmitter::s_emitters)
            if (emitter->entity()->name() == name)
                return emitter;
        return nullptr;
    }

};

// The rest of the sample's frame is not all quiet yet (its overlay markers, particles and labels take
// their share), so the keyed objects' own evaluation is counted: each frame, once the timeline has
// moved, the vane and the lantern are evaluated again at the timeline's time, as the
// timeline evaluates them, and that takes nothing.
TEST_F(SampleKeyedStepsFrameTest, TheKeyedStepsSequenceFramesAllocateNothingOnceWarm)
{
    CWindowManager::s_uiSceneLoaded.Invoke();
    const DataEditor::KeyframeEvent* vane = nullptr;
    const DataEditor::KeyframeEvent* lantern = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        vane = FindKeyframeEvent("VaneSwingsRound");
        lantern = FindKeyframeEvent("LanternGutters");
        return vane != nullptr && lantern != nullptr;
    }));
    auto* vaneOwner = dynamic_cast<DataEditor::SceneObject*>(vane->owner());
    auto* lanternOwner = dynamic_cast<DataEditor::SceneObject*>(lantern->owner());
    ASSERT_NE(vaneOwner, nullptr);
    ASSERT_NE(lanternOwner, nullptr);
    const Timeline* timeline = nullptr;
    const auto evaluate = [&] {
        vaneOwner->TimeChanged(timeline->CurrentTimelineInfo());
        lanternOwner->TimeChanged(timeline->CurrentTimelineInfo());
    };
    // The first half of the span warms every path, the evaluation counted below included.
    ASSERT_TRUE(StepUntil([&] {
        timeline = TimelineManager::GetTimeline(vane->mode);
        if (timeline == nullptr || !timeline->Playing())
            return false;
        evaluate();
        return timeline->CurrentTime() >= 1.5f;
    }));
    const float before = vaneOwner->localPosition().x;
    CallRecorder::Install(nullptr);
    int32_t frames = 0;
    int64_t allocations = 0;
    while (timeline->Playing() && timeline->CurrentTime() < 1.95f && frames < 30)
    {
        Frames(1);
        BrimorTest::AllocationCounter counter;
        evaluate();
        allocations += counter.count();
        ++frames;
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GE(frames, 10) << "the rest of the span";
    EXPECT_NE(vaneOwner->localPosition().x, before) << "the vane was keyed all along";
    ASSERT_NE(FindEmitter("Creak"), nullptr);
    EXPECT_NE(FindEmitter("Creak")->voice3D(), nullptr) << "its creak followed it";
}

}  // namespace
