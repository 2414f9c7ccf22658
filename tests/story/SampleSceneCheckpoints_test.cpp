#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "foundation/json/KZ_AsyncSerializer.h"
#include "save/GameDataSaveManager.h"
#include "story/GameStateManager.h"
#include "story/GraphManager.h"
#include "story/EditableDataGraph.h"
#include "story/DialogChoiceGraphObject.h"
#include "story/DialogChoiceObject.h"
#include "story/SceneExitGraphObject.h"
#include "storydata/SceneProject.h"
#include "game/content/ManifestItem.h"
#include "game/content/MobileContentManager.h"
#include "engine/platform/Application.h"
#include "save/OmbrelPrefs.h"
#include "storydata/LevelObject.h"
#include "tests/game/master/LevelPlayFixture.h"
#include "ui/windows/CWindowManager.h"

namespace {

// The sample level's graph nodes, by the ids its file gives them.
constexpr const char* c_entryNodeId = "7d4e2b10-5a01-4c3f-8e21-b0a1c0de0111";
constexpr const char* c_stepsNodeId = "7d4e2b10-5a01-4c3f-8e21-b0a1c0de0113";

// The sample scene in play with the save system started, as the UI scene's arrival starts it.
class SampleSceneCheckpointsTest : public BrimorTest::LevelPlayFixture
{
protected:
    GameStateModel& Model() const { return *m_master->m_gameStateManager->GetCurrentModel(); }

    // Frames until done (bounded), each after the background serializer has finished, so that a
    // save hands the model back within the frame it would on an idle machine.
    bool StepWithSaves(const std::function<bool()>& done, int32_t maxFrames = 900)
    {
        return StepUntil([&done] {
            KZ_AsyncSerializer::WaitForIdle();
            return done();
        }, maxFrames);
    }

    void StartSaveSystem()
    {
        CWindowManager::s_uiSceneLoaded.Invoke();
        ASSERT_TRUE(StepWithSaves([this] { return m_master->m_saveManager->SlotExists(0) && !Model().IsLocked(); }));
    }

    bool Logged(std::string_view text) const { return m_output.Dump().find(text) != std::string::npos; }

    // The game-state model as slot 0 holds it on disk.
    std::unique_ptr<GameStateModel> SavedModel() const
    {
        std::vector<uint8_t> bytes;
        if (!QuorvEngine::FileSystem::ReadAllBytes(m_master->m_saveManager->GetSlotPath(0) + ".Save", bytes))
            return nullptr;
        GameDataSaveManager reader;
        std::optional<std::vector<uint8_t>> payload = reader.CheckAndUnHashArray(bytes);
        return payload ? GameStateModel::ReadFromBuffer(*payload) : nullptr;
    }
};

TEST_F(SampleSceneCheckpointsTest, TheSceneAndItsMarkerCheckpointAndARestartResumesAtTheMarkersNode)
{
    // Entering the scene took its checkpoint, stored and current, without history.
    ASSERT_EQ(Model().GetCheckpointModelIndex("E1_S01_A"), 0);
    ASSERT_NE(Model().GetCurrentCheckpoint(), nullptr);
    EXPECT_FALSE(Model().GetCurrentCheckpoint()->hasMidLevelData);
    EXPECT_EQ(Model().GetCurrentCheckpoint()->stateCheckpoint->m_nodeUID, c_entryNodeId);

    StartSaveSystem();
    ASSERT_TRUE(StepWithSaves([this] { return Logged("Checkpointing Game: E1_S01_A_MID"); }));
    EXPECT_TRUE(Logged("Analytics boundary E1_S01_A_MID: i32_snumber 2"));
    const MidLevelCheckpointModel* current = Model().GetCurrentCheckpoint();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->stateCheckpoint->pointIdentifier, "E1_S01_A_MID");
    EXPECT_EQ(current->stateCheckpoint->m_nodeUID, c_stepsNodeId);
    EXPECT_TRUE(current->hasMidLevelData);
    EXPECT_EQ(current->visitedNodes.back(), c_stepsNodeId);

    // The checkpoint's own save carries it to disk (the file is finished a frame after the model is free).
    ASSERT_TRUE(StepWithSaves([this] { return !Model().IsLocked() && !m_master->m_saveManager->IsProcessingSaveOperation(); }));
    std::unique_ptr<GameStateModel> saved = SavedModel();
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(saved->currentCheckpoint, nullptr);
    ASSERT_NE(saved->currentCheckpoint->stateCheckpoint, nullptr);
    EXPECT_EQ(saved->currentCheckpoint->stateCheckpoint->pointIdentifier, "E1_S01_A_MID");
    saved.reset();

    // A restart from the last checkpoint fast-forwards to the steps without the marker firing, and
    // the steps cross it again: the checkpoint it would take is there already.
    m_output.Clear();
    m_master->Restart();
    ASSERT_TRUE(StepUntil([this] { return !m_master->RestartInProgress(); }, 2000));
    ASSERT_TRUE(StepUntil([this] { return m_master->m_graphManager->CurrentGraphNode() != nullptr &&
                                          m_master->m_graphManager->CurrentGraphNode()->uniqueId == c_stepsNodeId; }));
    EXPECT_FALSE(Logged("Checkpointing Game: E1_S01_A_MID"));
    EXPECT_TRUE(Logged("CheckpointMarker: Current game state already has checkpoint data matching the identifier E1_S01_A_MID, "
                       "this data is not being overwritten"));
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

TEST_F(SampleSceneCheckpointsTest, TheExitToASceneThatIsNotInstalledLeavesACheckpointForItAndGoesToTheEpisodes)
{
    StartSaveSystem();
    // The harbour choice waits for the player; its pick is written into the node as the dialogue
    // window writes it.
    using PlotloomData::GraphObjects::DialogChoiceGraphObject;
    DialogChoiceGraphObject* choice = nullptr;
    ASSERT_TRUE(StepWithSaves([this, &choice] {
        choice = QuorvEngine::AsRegistered<DialogChoiceGraphObject>(m_master->m_graphManager->CurrentGraphNode());
        return choice != nullptr;
    }));
    ASSERT_NE(choice->dialogChoice(), nullptr);
    ASSERT_EQ(choice->dialogChoice()->m_choices.size(), 2u);
    choice->m_choiceMade = choice->dialogChoice()->m_choices[1];
    // After the movie, the walk down the steps ends at the quay gate, which leaves the scene.
    HoldStick(0, 1);
    ASSERT_TRUE(StepWithSaves([this] { return m_calls.Has("GameMaster.ReturnToSpecificMenu 1 unload"); })) << m_calls.Dump();
    // On the way the steps end on the ferry's movie, with its subtitle.
    EXPECT_TRUE(Logged("ZaltMovieManager: playing E1_FerryGlimpse.usm"));
    EXPECT_TRUE(Logged("ZaltMovieManager: subtitle MOVIE_E1_FERRY_LAMP"));
    EXPECT_TRUE(m_calls.Has("BrimorOmbrelytics.FinishCurrentLevel"));
    ASSERT_NE(m_catalogue->currentScene, nullptr);
    EXPECT_EQ(m_catalogue->currentScene->nodeName, "E1_S02_A") << "the next scene is the current one";
}


TEST_F(SampleSceneCheckpointsTest, AnExitToAnInstalledSceneSwitchesToItAndAddsToTheProgress)
{
    // The sample's first scene counts as installed once its downloaded files are recorded.
    for (const char* file : {"/Bundles/e1_s01_a.bytes", "/Bundles/e1_s01_a_loc.bytes", "/Localization/EN/e1.lsb", "/Localization/EN/e1_s01_a.lsb",
                             "/Localization/DE/e1.lsb", "/Localization/DE/e1_s01_a.lsb"})
    {
        const std::filesystem::path path = QuorvEngine::Application::persistentDataPath() + file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "bundle";
        ManifestItem item;
        item.m_relativePath = file;
        item.m_version = 1;
        OmbrelPrefs::WriteNumber(item.PrefsKey(), 1.0f);
    }
    ASSERT_TRUE(MobileContentManager::Instance().IsSceneInstalled("E1", "s01_a"));

    const auto* sampleExit = dynamic_cast<PlotloomData::GraphObjects::SceneExitGraphObject*>(Scene()->SceneGraph()->graphExit);
    ASSERT_NE(sampleExit, nullptr);
    PlotloomData::GraphObjects::SceneExitGraphObject exit;
    exit.containingGraph = sampleExit->containingGraph;
    exit.m_owningProject = sampleExit->m_owningProject;
    exit.NextLevelKey = "e1_s01_a";
    m_master->m_overrideBlackScreen = true;
    m_master->m_gameStateManager->SetFloatValue("f_progress", 0.25f);

    ASSERT_TRUE(exit.Enter(nullptr));
    EXPECT_FALSE(exit.ShouldExit());
    EXPECT_TRUE(m_levels->LoadInProgress());
    EXPECT_FALSE(m_master->m_overrideBlackScreen);
    EXPECT_FLOAT_EQ(m_master->m_gameStateManager->GetFloatValue("f_progress", 0.0f), 0.3f);
    // The recorded files are stand-ins: the switch is let run to its end before tear-down.
    ASSERT_TRUE(StepWithSaves([this] { return !m_levels->LoadInProgress(); }));
}

}  // namespace
