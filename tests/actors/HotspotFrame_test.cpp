#include <gtest/gtest.h>

#include <algorithm>

#include "actors/HighlightManager.h"
#include "engine/core/Engine.h"
#include "screens/FreeRoamWindow.h"
#include "support/AllocationCounter.h"
#include "support/HotspotScene.h"

namespace {

constexpr float c_frame = 1.0f / 30.0f;
using Scene = BrimorTest::HotspotScene;

// The character walking through a stretch of hotspots while the HUD's selection moves on each frame:
// once every hotspot has been entered, left and highlighted, a frame allocates nothing.
TEST(HotspotFrameTest, AWarmFrameOfTriggersAndSelectionChangesAllocatesNothing)
{
    QuorvEngine::Engine engine;
    Scene scene(engine.entryScene());
    engine.Step(c_frame);
    scene.Bind();

    size_t mostHeld = 0;
    for (int32_t frame = 0; frame < 2 * Scene::c_walkFrames; ++frame)
    {
        scene.Advance();
        engine.Step(c_frame);
        mostHeld = std::max(mostHeld, FreeRoamWindow::registeredTriggers().size());
    }
    ASSERT_GT(mostHeld, 0u) << "walking in registers hotspots with the HUD";
    ASSERT_EQ(HighlightManager::Instance()->m_selectedObject.size(), 1u) << "the selected hotspot's highlight is on";

    BrimorTest::AllocationCounter counter;
    for (int32_t frame = 0; frame < Scene::c_walkFrames; ++frame)
    {
        scene.Advance();
        engine.Step(c_frame);
    }
    EXPECT_EQ(counter.count(), 0);
}

}  // namespace
