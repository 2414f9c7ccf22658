/*
 * Pins down what the game master does in a frame, mostly by reading the log of calls its services
 * leave. The set-up boots a master, runs its start step and empties the log, so a test begins in a
 * running game with nothing recorded. Tests then advance frames of 1/30 s, or longer single steps,
 * and check the log or the timers the services keep.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "game/master/GameMaster.h"
#include "story/GameStateManager.h"
#include "storydata/SceneObject.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/input/JoystickInputManager.h"

using namespace QuorvEngine;

namespace {

// The network manager is listed twice because it is updated twice in a frame, so its call count is
// double the frame count.
const std::vector<std::string> c_frameStep = {
    "OLSManager.Update",
    "StandaloneNetworkManager.Update",
    "TimelineManager.UpdateCurrentTimelinesForFrame",
    "GraphManager.Update",
    "KZ_AsyncSerializerCallbackHandler.Update",
    "GameDataSaveManager.Update",
    "ToolUI.Update",
    "BrimorUI.Update",
    "BacktalkManager.Update",
    "DLCManagerBase.Update",
    "StandaloneNetworkManager.Update",
    "ZenJukebox.Update",
    "OLSManager.UpdateCallbacks",
    "TimelineManager.UpdateLateCurrentTimelinesForFrame",
};

}  // namespace

class GameMasterFrameLoopTest : public GameMasterFixture {
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        m_engine->Step(c_frame);  // the start step
        m_calls.Clear();
    }

    GameStateModel& Model() { return *m_master->m_gameStateManager->m_currentModel; }

    GameMaster* m_master = nullptr;
};

TEST_F(GameMasterFrameLoopTest, EveryFrameRunsTheStepInOrderThenTheLatePassOnce)
{
    // The whole log is compared, so an extra recorded call fails the test just as a missing or
    // misplaced one does: 3 frames of 14 entries make 42.
    Frames(3);
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i)
        expected.insert(expected.end(), c_frameStep.begin(), c_frameStep.end());
    EXPECT_EQ(m_calls.Calls(), expected) << m_calls.Dump();
}

TEST_F(GameMasterFrameLoopTest, GamePadsAreRescannedAtMostOnceASecond)
{
    // The input service made the pad service when the game master woke.
    ASSERT_NE(JoystickInputManager::Singleton(), nullptr);
    // One long step gives one rescan, not two, and the wait starts afresh from it: the overshoot
    // is dropped, so 0.5 s later nothing is due and 1.0 s later the second rescan comes.
    m_engine->Step(2.5f);
    EXPECT_EQ(m_calls.Count("JoystickInputManager.UpdateControllers"), 1u);
    m_engine->Step(0.5f);
    EXPECT_EQ(m_calls.Count("JoystickInputManager.UpdateControllers"), 1u);
    m_engine->Step(0.5f);
    EXPECT_EQ(m_calls.Count("JoystickInputManager.UpdateControllers"), 2u);
    // Rescans come right after the network watcher's first update.
    EXPECT_EQ(m_calls.Calls()[2], "JoystickInputManager.UpdateControllers");
}

TEST_F(GameMasterFrameLoopTest, AFullEvaluationRequestLastsExactlyTheNextTimelineTick)
{
    const std::vector<std::string> ticks = {"TimelineManager.UpdateCurrentTimelinesForFrame",
                                            "TimelineManager.UpdateCurrentTimelinesForFrame full"};
    DataEditor::SceneObject::s_forceFullEvaluateNext = true;  // raised during the last frame
    Frames(2);
    EXPECT_EQ(m_calls.Only(ticks), (std::vector<std::string>{ticks[1], ticks[0]}));
    EXPECT_FALSE(DataEditor::SceneObject::s_forceFullEvaluate);
    EXPECT_FALSE(DataEditor::SceneObject::s_forceFullEvaluateNext);
}

TEST_F(GameMasterFrameLoopTest, NetworkWatcherChecksEveryFiveSecondsOfFrameTime)
{
    // 140 frames are about 4.7 s, and 11 more pass 5 s. Were both updates of a frame to add its
    // time, the check would come after about 75 frames.
    Frames(140);
    EXPECT_EQ(m_calls.Count("StandaloneNetworkManager.Update"), 280u);
    EXPECT_EQ(m_calls.Count("StandaloneNetworkManager.UpdateNetworkState"), 0u);
    Frames(11);
    EXPECT_EQ(m_calls.Count("StandaloneNetworkManager.UpdateNetworkState"), 1u);
}

TEST_F(GameMasterFrameLoopTest, LevelExitCountdownStopsOnceItReachesZero)
{
    // 5 s are 150 frames. Testing at 149 and 151 leaves room for rounding in the repeated
    // subtraction.
    m_master->m_levelManager->SecondsFromExitLevel = 5.0f;
    Frames(149);
    EXPECT_GT(m_master->m_levelManager->SecondsFromExitLevel, 0.0f);
    Frames(2);
    float reached = m_master->m_levelManager->SecondsFromExitLevel;
    EXPECT_LE(reached, 0.0f);
    EXPECT_GT(reached, -c_frame);
    Frames(30);
    EXPECT_EQ(m_master->m_levelManager->SecondsFromExitLevel, reached);
}

TEST_F(GameMasterFrameLoopTest, GameTimeGrowsInWholeSecondsOfScaledTime)
{
    Frames(3 * 30 + 2);
    EXPECT_EQ(Model().GetGameTime(), 3.0f);
    EXPECT_EQ(Model().m_timeSinceLastBoundary, 3.0f);
    EXPECT_EQ(Model().GetTimeInGame(), 0.0f) << "no level is loaded";

    // The level lives on this test's stack, so the manager's pointer to it is cleared before the
    // test ends.
    LoadLevel level;
    m_master->m_levelManager->m_currentlyLoadedLevel = &level;
    // Game time goes from 3 to 5, while time in game counts just the 2 s since the level was set.
    Frames(2 * 30);
    EXPECT_EQ(Model().GetGameTime(), 5.0f);
    EXPECT_EQ(Model().GetTimeInGame(), 2.0f);

    // With time standing still the one-second wait does not run out.
    Time::SetTimeScale(0.0f);
    Frames(4 * 30);
    EXPECT_EQ(Model().GetGameTime(), 5.0f);
    EXPECT_EQ(Model().GetTimeInGame(), 2.0f);
    Time::SetTimeScale(1.0f);
    Frames(30);
    EXPECT_EQ(Model().GetGameTime(), 6.0f);
    m_master->m_levelManager->m_currentlyLoadedLevel = nullptr;
}
