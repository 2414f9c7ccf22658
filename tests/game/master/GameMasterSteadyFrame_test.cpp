#include <gtest/gtest.h>

#include "audio/ZaltAudioManager.h"
#include "camera/CameraAspectRatioClipping.h"
#include "camera/CameraUpscaler.h"
#include "engine/core/Engine.h"
#include "engine/platform/FileStream.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "support/AllocationCounter.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tools/PlotloomClient.h"
#include "ui/hub/BrimorUI.h"

using namespace QuorvEngine;

class GameMasterSteadyFrameTest : public GameMasterFixture, public ::testing::WithParamInterface<bool> {};

// Once the booted game has settled, a frame reuses what the frames before it built: the steady state
// allocates nothing, with or without the audio manager in the scene. The entry root carries what the
// game's own start-up puts on it, and the UI hub's first step tells that the UI is in, as in the game.
TEST_P(GameMasterSteadyFrameTest, FramesAfterWarmUpAllocateNothing)
{
    Entity* root = Entity::Create("GameMaster", m_engine->entryScene());
    root->SetActive(false);
    auto* master = root->AddComponent<GameMaster>();
    root->AddComponent<TimelineManager>();
    root->AddComponent<PlotloomClient>();
    root->AddComponent<CameraUpscaler>();
    root->AddComponent<CameraAspectRatioClipping>();
    root->SetActive(true);
    ASSERT_EQ(GameMaster::Instance(), master);
    if (GetParam())
    {
        Entity::Create("Audio", m_engine->entryScene())->AddComponent<ZaltAudioManager>();
        ASSERT_NE(ZaltAudioManager::s_audioManager, nullptr);
    }
    // The fixture's call record appends a string per managed call; a normal run records nothing.
    CallRecorder::Install(nullptr);
    BrimorUI::s_announceUIOnFirstStep = true;
    m_engine->Step(c_frame);
    ASSERT_TRUE(master->uiLoaded());
    // The warm-up lets the start-up's background saves and file writes finish and hand their results
    // back: that is one-off work, however late the machine lets it land.
    for (int32_t i = 0; i < 60; ++i)
    {
        KZ_AsyncSerializer::WaitForIdle();
        FileStream::WaitForIdle();
        m_engine->Step(c_frame);
    }
    BrimorTest::AllocationCounter counter;
    Frames(30);
    EXPECT_EQ(counter.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Audio, GameMasterSteadyFrameTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "WithAudioManager" : "WithoutAudioManager"; });
