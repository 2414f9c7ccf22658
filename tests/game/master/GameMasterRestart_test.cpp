/*
 * Follows a restart from the checkpoint from its first call to the closing of the loading window,
 * in a level that is being played. Restart begins the work and later frames carry it on:
 * activators are refreshed, the checkpoint is loaded, the outfit's character bundle is awaited,
 * the scene is reset and the window closes. The tests step frames until RestartInProgress turns
 * false, then compare the call log and the state left behind. They also cover what can go
 * differently, such as a second restart, a bundle that does not come and a missing checkpoint.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/CharController.h"
#include "effects/GameObjActivator.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Resources.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "foundation/files/FileUtils.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "story/FreeroamObject.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/GraphManager.h"
#include "storydata/SceneObject.h"
#include "storydata/SceneProject.h"
#include "tests/game/master/LevelPlayFixture.h"

using namespace QuorvEngine;
using Cause = GameMaster::ePauseCause;

namespace {

// Must match, word for word, what the set-up's subscription records for this variable at value 1.
constexpr const char* c_outfitSet = "OnValueChange quenna_outfit 1";

}  // namespace

// Adds to the level fixture a checkpoint to return to, and helpers that put extra scene projects
// and activators into the level. The level and its projects refer to these by raw pointer, while
// the vectors at the end own them, so the order of the tear-down matters.
class GameMasterRestartTest : public BrimorTest::LevelPlayFixture
{
protected:
    void SetUp() override
    {
        LevelPlayFixture::SetUp();
        // A failed ASSERT in the base set-up returns from that function alone. Without this check
        // the lines below would use a model that may not exist.
        if (HasFatalFailure())
            return;
        // A checkpoint to go back to, and an outfit other than the one worn, so that the restart has a
        // character bundle to wait for.
        Model()->currentCheckpoint = std::make_unique<MidLevelCheckpointModel>();
        SetVariable("quenna_outfit", 1);
        // The restart writes the outfit variable loudly, for the main actor to follow.
        m_master->m_gameStateManager->OnValueChange.Subscribe(this, [](GameStateObjectModel* state) {
            // The event is raised for state objects in general; the cast lets through just the
            // variables, which have a value to record.
            if (const auto* variable = dynamic_cast<const GameStateVariableModel*>(state))
                CallRecorder::Record("OnValueChange " + std::string(variable->Name()) + " " + std::to_string(variable->currentValue));
        });
    }

    void TearDown() override
    {
        // The test's own scene projects and scene objects go before the level that lists them.
        if (m_level != nullptr)
            for (const std::unique_ptr<PlotloomData::SceneProject>& extra : m_extraProjects)
                std::erase(m_level->m_sceneProjects, extra.get());
        // The sample's own scene project outlives the test's scene objects, so its list of
        // pointers to them is dropped first.
        if (Scene() != nullptr)
            Scene()->m_sceneObjTempList.reset();
        // Projects go before scene objects, because their lists point at them. The base tear-down
        // comes last, since the level and scene used above are its to take down.
        m_extraProjects.clear();
        m_sceneObjects.clear();
        LevelPlayFixture::TearDown();
    }

    // Steps until the restart has ended; false when it hangs.
    bool FinishRestart() { return StepUntil([this] { return !m_master->RestartInProgress(); }, 2000); }

    // An activator on a new entity, listed as the instance of a new scene object of the project. The
    // entity starts inactive, as do the objects the activator switches.
    GameObjActivator* AddActivator(PlotloomData::SceneProject* project, const std::string& name, Entity* parent = nullptr)
    {
        Entity* entity = Entity::Create(name, m_engine->entryScene());
        if (parent != nullptr)
            entity->transform()->SetParent(parent->transform());
        // The component is added while its entity is still switched on, so that it can start in
        // the frame below; switching the entity off comes after that.
        auto* activator = entity->AddComponent<GameObjActivator>();
        Entity* target = Entity::Create(name + "Target", m_engine->entryScene());
        target->SetActive(false);
        activator->m_objectsToActivate.emplace_back(target);
        Frames(1);  // the activator has started and applied its (cleared) flag
        entity->SetActive(false);
        ListInstance(project, entity);
        return activator;
    }

    void ListInstance(PlotloomData::SceneProject* project, Entity* entity)
    {
        auto sceneObject = std::make_unique<DataEditor::SceneObject>();
        sceneObject->m_instance = entity;
        // The list is optional and absent until the first instance is added. Restarts in collector
        // mode look for a project that has scene objects, so giving a project a list can change
        // which one is chosen.
        if (!project->m_sceneObjTempList)
            project->m_sceneObjTempList.emplace();
        // The project gets a plain pointer and the fixture keeps the ownership. Moving the owner
        // into the vector does not move the scene object, so the pointer stays good.
        project->m_sceneObjTempList->push_back(sceneObject.get());
        m_sceneObjects.push_back(std::move(sceneObject));
    }

    // A second scene project of the level, ahead of the sample's own and not the one in play.
    PlotloomData::SceneProject* AddProjectAhead(const std::string& name)
    {
        auto project = std::make_unique<PlotloomData::SceneProject>();
        project->nodeName = name;
        // Placed first, so that a search that simply took the first project would pick this one
        // instead of the one in play.
        m_level->m_sceneProjects.insert(m_level->m_sceneProjects.begin(), project.get());
        m_extraProjects.push_back(std::move(project));
        return m_extraProjects.back().get();
    }

    // Valid for activators made by AddActivator, which gives them one target; one added by hand
    // has an empty list and no front element.
    static Entity* Target(const GameObjActivator* activator) { return activator->m_objectsToActivate.front().get(); }

    // Own what the level and its projects merely point to; TearDown unlinks and clears both.
    std::vector<std::unique_ptr<PlotloomData::SceneProject>> m_extraProjects;
    std::vector<std::unique_ptr<DataEditor::SceneObject>> m_sceneObjects;
};

TEST_F(GameMasterRestartTest, StepsRunInOrderAndPlayGoesOnFromTheInPoint)
{
    // Whatever held the game before: paused for the journal, graph halted, mode headers off.
    m_master->PauseGame(true, Cause::kJournal, false);
    // Play mode, mode headers and the debug flag are set opposite to what the restart should
    // leave, so the checks at the end cannot pass by themselves.
    m_master->m_graphManager->m_continuousPlayMode = false;
    m_master->m_gameModeManager->SetExecuteModeHeader(false);
    m_master->m_gameModeManager->isDebug = true;
    // Makes the bundle take several frames to arrive, so that the wait for it can be observed; at
    // least 5 waiting frames are required below.
    AssetBundle::s_asyncFrames = 12;

    m_master->Restart();
    EXPECT_TRUE(m_master->m_RestartingFromCheckpoint);
    EXPECT_TRUE(LoadingWindowOpen());
    EXPECT_EQ(Time::timeScale(), 1.0f) << "loading keeps time running, so the restart's waits pass";

    // Frame by frame: the outfit is restored only once its bundle is in, and the scene is reset no
    // sooner than 0.2 s of game time after that.
    float outfitSetAt = -1.0f;
    float resetAt = -1.0f;
    int32_t framesWaitingForBundle = 0;
    // The bound of 600 frames is 20 s, well past the 10 s after which the restart gives up on a
    // bundle.
    for (int32_t frame = 0; frame < 600 && m_master->RestartInProgress(); ++frame)
    {
        Frames(1);
        if (m_catalogue->IsWaitingForCharacterBundle())
        {
            ++framesWaitingForBundle;
            EXPECT_FALSE(m_calls.Has(c_outfitSet)) << "the outfit was restored before its bundle arrived";
        }
        // Noted at the end of the first frame in which the entry shows up, so the measured times
        // are whole frames apart.
        if (outfitSetAt < 0.0f && m_calls.Has(c_outfitSet))
            outfitSetAt = Time::time();
        if (resetAt < 0.0f && m_calls.Has("GameMaster.HandleRestart"))
            resetAt = Time::time();
    }
    ASSERT_FALSE(m_master->RestartInProgress());
    EXPECT_GE(framesWaitingForBundle, 5);
    ASSERT_GE(outfitSetAt, 0.0f);
    // The small allowance is for float rounding. The upper limit adds three frames to the wait,
    // 0.3 s in all, so a reset that comes much too late fails as well.
    EXPECT_GE(resetAt - outfitSetAt, 0.2f - 0.001f);
    EXPECT_LT(resetAt - outfitSetAt, 0.2f + 3 * c_frame);

    const std::vector<std::string> steps = {
        "GameMaster.Restart",
        "PlotloomClient.ShowLoading",
        "CharController.SetAttachObjActive false",
        "GameStateModel.ResetBoundaryAnalytics",
        "GameStateManager.LoadLastCheckpoint",
        "FreeRoamWindow.ClearGraffitiNotification",
        "ModeHeaderObject.HandleAmbientForLevelReload",
        "ZaltAudioManager.StopAllSounds clearExempt",
        // The saved outfit's rig is a player rig too: installing its walk set outside free roam hides
        // its attached object.
        "CharController.SetAttachObjActive false",
        c_outfitSet,
        "GameMaster.HandleRestart",
        "ZaltAudioManager.startAllSounds",
        "ActorInstance.ResetAnimTransform Quenna",
        "HighlightManager.DeselectAll",
        "BrimorRuntimeLevelBasedOperationsManager.LoadLastCheckpoint",
        "FollowCamera.UnlockCamera",
        "BacktalkManager.ResetBacktalk",
        "BrimorUI.ResetBTTutorial",
        "CustomizationWindow.ResetCustomization",
        // The sample's dialogue window resets only its own backtalk widgets with the other windows.
        "BrimorUI.ResetWindowsForSceneCheckpoint",
        "TimelineManager.EndAllNonMainTimelines immediate cameras",
        "GraphManager.EnterSceneInPoint ArriveOnTheLastBus",
        "FreeroamObject.ResetValuesForCheckpoint WalkDownToTheQuay",
        "FreeroamObject.ResetValuesForCheckpoint LookThroughTheTelescope",
        "PlotloomClient.HideLoading",
    };
    // The log is cut down to the entries named in the list, so other calls may lie between them,
    // but a repeat or a change of order among them fails.
    EXPECT_EQ(m_calls.Only(steps), steps) << m_calls.Dump();
    // The graph and the timelines are advanced once inside the reset, before the loading window goes.
    const size_t inPoint = m_calls.IndexOf("GraphManager.EnterSceneInPoint ArriveOnTheLastBus");
    const std::vector<std::string>& calls = m_calls.Calls();
    // Keeps the two lookups below inside the log. They skip the entries at +1 and +2, where the
    // two free roam objects are reset.
    ASSERT_LT(inPoint + 4, calls.size());
    EXPECT_EQ(calls[inPoint + 3], "GraphManager.Update");
    EXPECT_EQ(calls[inPoint + 4], "TimelineManager.UpdateCurrentTimelinesForFrame");

    EXPECT_TRUE(m_master->m_graphManager->m_continuousPlayMode);
    EXPECT_EQ(m_master->pauseCauses(), Cause::kNone);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(LoadingWindowOpen());
    EXPECT_FALSE(m_master->m_RestartingFromCheckpoint);
    EXPECT_FALSE(m_master->m_restartingToSceneInPoint);
    EXPECT_TRUE(m_master->m_gameModeManager->ShouldExecuteModeHeader());
    EXPECT_FALSE(m_master->m_gameModeManager->isDebug);
    EXPECT_EQ(m_catalogue->GetCurrentOutfitID(), 1);
    EXPECT_TRUE(m_catalogue->currentCharacterAsset->assetBundle);
    EXPECT_EQ(m_levels->CurrentLoadedLevel(), m_level) << "a restart keeps the level";
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

TEST_F(GameMasterRestartTest, OnlyTheActivatorsOfTheSceneProjectInPlayAreRefreshed)
{
    struct Case
    {
        bool collector;
        bool otherRefreshed;  // otherwise the sample's own scene project, the one in play
    };
    // Story mode takes the first enabled project, which is the sample's although the other stands
    // ahead of it. Collector mode takes the first one with scene objects, which is the other.
    for (const Case& c : {Case{false, false}, Case{true, true}})
    {
        SCOPED_TRACE(c.collector ? "collector mode: the first project with scene objects" : "the first enabled project");
        // The project of the first pass stays in the level, but the new one goes in front of it
        // and so is the first again in the second pass.
        PlotloomData::SceneProject* other = AddProjectAhead("Other" + std::to_string(c.collector));
        GameObjActivator* inPlay = AddActivator(Scene(), "InPlay");
        GameObjActivator* elsewhere = AddActivator(other, "Elsewhere");
        m_master->m_gameModeManager->collectableMode = c.collector;

        m_master->Restart();
        Frames(1);  // the activators' entities are switched on with their flags set
        EXPECT_EQ(inPlay->entity()->activeSelf(), !c.otherRefreshed);
        EXPECT_EQ(elsewhere->entity()->activeSelf(), c.otherRefreshed);
        Frames(1);  // each applies its flag on its own step
        EXPECT_EQ(Target(inPlay)->activeSelf(), !c.otherRefreshed);
        EXPECT_EQ(Target(elsewhere)->activeSelf(), c.otherRefreshed);
        ASSERT_TRUE(FinishRestart());

        for (GameObjActivator* activator : {inPlay, elsewhere})
        {
            EXPECT_FALSE(activator->entity()->activeSelf()) << activator->entity()->name() << " is back as authored";
            EXPECT_FALSE(activator->m_activated);
            EXPECT_FALSE(Target(activator)->activeSelf());
        }
        // Empties the sample's list, so that the activator of this pass is not picked up again in
        // the next.
        Scene()->m_sceneObjTempList.reset();
    }
}

TEST_F(GameMasterRestartTest, ActivatorEntitiesArePutBackExactlyAsFound)
{
    // Two activators on one entity, and one whose entity is on but below an inactive parent.
    GameObjActivator* first = AddActivator(Scene(), "Shared");
    // The shared entity comes up twice in the search. Once switched on for the first activator it
    // would look active to the second, and putting it back by that later look would leave it on.
    auto* second = first->entity()->AddComponent<GameObjActivator>();
    Entity* parent = Entity::Create("HiddenParent", m_engine->entryScene());
    parent->SetActive(false);
    GameObjActivator* below = AddActivator(Scene(), "BelowHidden", parent);
    // The entity's own flag is on while its parent keeps it inactive, so the two ways of asking
    // differ. Putting back the effective state instead of the own flag would switch it off.
    below->entity()->SetActive(true);

    m_master->Restart();
    ASSERT_TRUE(FinishRestart());
    EXPECT_FALSE(first->entity()->activeSelf());
    EXPECT_FALSE(second->m_activated);
    EXPECT_TRUE(below->entity()->activeSelf()) << "its own flag was on; only the parent hides it";
    EXPECT_FALSE(below->entity()->activeInHierarchy());
}

TEST_F(GameMasterRestartTest, ASecondRestartWhileOneWaitsCompletesAtOnce)
{
    GameObjActivator* activator = AddActivator(Scene(), "Gate");
    m_master->Restart();
    Frames(1);
    ASSERT_TRUE(activator->entity()->activeSelf()) << "the first restart is in its activator frames";

    // No frame is stepped between this call and the checks below: the second restart stops the
    // waiting one, puts its activators back and does the reset before it returns.
    m_master->Restart();
    EXPECT_TRUE(m_output.HasWarning("GameMaster.Restart: The restart process was somehow restarted while waiting for another restart"));
    EXPECT_FALSE(m_master->RestartInProgress());
    EXPECT_EQ(m_calls.Count("GameMaster.HandleRestart"), 1u);
    EXPECT_FALSE(LoadingWindowOpen());
    EXPECT_EQ(m_master->pauseCauses(), Cause::kNone);
    EXPECT_FALSE(m_master->m_RestartingFromCheckpoint);
    EXPECT_TRUE(m_master->m_graphManager->m_continuousPlayMode);
    EXPECT_FALSE(activator->entity()->activeSelf()) << "the stopped restart's activators are put back";
    EXPECT_FALSE(activator->m_activated);

    // The stopped routine does not come back.
    Frames(60);
    // Two seconds of frames would be ample for the first restart to reach its own reset, had it
    // still been running. The single closing of the loading window confirms that it was not.
    EXPECT_EQ(m_calls.Count("GameMaster.HandleRestart"), 1u);
    EXPECT_EQ(m_calls.Count("PlotloomClient.HideLoading"), 1u);
}

TEST_F(GameMasterRestartTest, ACharacterBundleThatDoesNotComeIsGivenUpAndTheRestartFinishes)
{
    struct Case
    {
        const char* name;
        bool neverAnswered;  // otherwise answered without a bundle
        const char* error;
    };
    const Case c_cases[] = {
        {"the bundle is nowhere", false, "the character bundle did not load; the restart goes on without it"},
        {"the load never ends", true, "the character bundle did not load within 10 seconds"},
    };
    for (const Case& c : c_cases)
    {
        SCOPED_TRACE(c.name);
        // The two cases use different outfits, so deleting a bundle file in the first does not
        // affect the second.
        SetVariable("quenna_outfit", c.neverAnswered ? 1 : 2);
        // At 30 frames a second this many frames last more than a year, so the load stays pending
        // and the time limit has to end the wait.
        if (c.neverAnswered)
            AssetBundle::s_asyncFrames = 1 << 30;
        else
        {
            std::filesystem::remove(m_folder + "/StreamingAssets/Bundles/quenna_ferry_jacket.bytes");
            // The folder was changed behind the loaders' backs, so what they know of its files is
            // renewed before the restart looks for the bundle.
            Resources::Refresh();
            FileUtils::Reset();
        }
        const float startedAt = Time::time();
        m_master->Restart();
        ASSERT_TRUE(FinishRestart());
        EXPECT_TRUE(m_output.HasError(c.error)) << m_output.Dump();
        // A pending load is waited for until the limit has passed. A load that has answered
        // without a bundle ends the wait at once, so that restart stays under a second, its 0.2 s
        // pause included.
        if (c.neverAnswered)
            EXPECT_GE(Time::time() - startedAt, GameMaster::c_characterBundleWaitSeconds);
        else
            EXPECT_LT(Time::time() - startedAt, 1.0f) << "a bundle that is known not to come is not waited for";
        EXPECT_EQ(m_calls.Count("GameMaster.HandleRestart"), 1u);
        EXPECT_FALSE(LoadingWindowOpen());
        EXPECT_EQ(m_master->pauseCauses(), Cause::kNone);
        EXPECT_TRUE(m_master->m_graphManager->m_continuousPlayMode);
        // Put back to a quick load before the next case, as are the two logs, whose counts start
        // from zero each time.
        AssetBundle::s_asyncFrames = 1;
        m_calls.Clear();
        m_output.Clear();
    }
}

TEST_F(GameMasterRestartTest, PauseCausesRaisedAfterTheResetOutliveTheLoadingWindow)
{
    m_master->Restart();
    // Stops between the reset and the closing of the window. The reset clears the causes held
    // before it, so a pause raised earlier than this would not last.
    ASSERT_TRUE(StepUntil([this] { return m_calls.Has("GameMaster.HandleRestart"); }));
    ASSERT_TRUE(m_master->RestartInProgress());
    ASSERT_TRUE(LoadingWindowOpen());
    m_master->PauseGame(true, Cause::kPauseWindow, false);

    ASSERT_TRUE(FinishRestart());
    EXPECT_FALSE(LoadingWindowOpen());
    EXPECT_EQ(m_master->pauseCauses(), Cause::kPauseWindow);
    // The flag must be down again at the end; left up, the next loading window would open without
    // pausing the game.
    EXPECT_FALSE(LoadingWindow::s_disallowPausing);
}

TEST_F(GameMasterRestartTest, TheCheckpointComesFromTheSceneInCollectorModeAndFromTheSaveOtherwise)
{
    struct Case
    {
        const char* name;
        bool collector;
        bool sceneCheckpoint;
        const char* loaded;  // the checkpoint load noted, or none
        bool warned;
    };
    const Case c_cases[] = {
        {"story mode", false, false, "GameStateManager.LoadLastCheckpoint", false},
        {"collector mode with the scene's checkpoint", true, true, "GameStateManager.LoadSceneCheckpoint E1_S01_A", false},
        {"collector mode without one", true, false, nullptr, true},
    };
    for (const Case& c : c_cases)
    {
        SCOPED_TRACE(c.name);
        m_master->m_gameModeManager->collectableMode = c.collector;
        // The scene's entry checkpoints on every restart in story mode; each case starts without one.
        Model()->checkpoints.clear();
        // A last checkpoint is there in all three cases. The third shows that collector mode does
        // not fall back on it: nothing is loaded, a warning is given and the restart goes on.
        Model()->currentCheckpoint = std::make_unique<MidLevelCheckpointModel>();
        if (c.sceneCheckpoint)
            AddCheckpoint("E1_S01_A");
        m_master->Restart();
        ASSERT_TRUE(FinishRestart());
        // Looks at both kinds of load together, so a case fails if the wrong one happens, if both
        // do, or if the expected one happens twice.
        const std::vector<std::string> loads =
            m_calls.Only({"GameStateManager.LoadLastCheckpoint", "GameStateManager.LoadSceneCheckpoint E1_S01_A"});
        EXPECT_EQ(loads, c.loaded != nullptr ? std::vector<std::string>{c.loaded} : std::vector<std::string>{});
        EXPECT_EQ(m_output.HasWarning("Reload Last Checkpoint: No saved checkpoint exists for this collectable mode scene, data "
                                      "cannot be properly restored."),
                  c.warned);
        EXPECT_EQ(m_calls.Count("GameMaster.HandleRestart"), 1u) << "the restart goes on either way";
        m_calls.Clear();
        m_output.Clear();
    }
}
