/*
 * Drives the game state model and its manager through taking, storing, restoring and refusing
 * checkpoints. The model turns its state into a CheckpointModel, which sits inside the current
 * mid-level checkpoint and, for some scene checkpoints, is also copied into a stored list. Calls
 * through the manager reach the same model, but a save and the level object log come into play
 * around them. The catalogue, graph manager and object registry are shared state: they are filled
 * before a checkpoint is taken, because it records the episode, scene and visited nodes of that
 * moment, and they are emptied before the fixture's own objects go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/util/CallRecorder.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameModeManager.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelUserManager.h"
#include "story/BrimorRuntimeLevelBasedOperationsManager.h"
#include "story/Checkpoints.h"
#include "story/GraphManager.h"
#include "storydata/EpisodeObject.h"
#include "storydata/LevelObject.h"
#include "tests/story/GameStateFixture.h"
#include "ui/windows/CWindowManager.h"

namespace {

using eState = EpisodePlaythroughModel::eEpisodePlayState;
using Node = DataEditor::Graph::EditableDataObjectGraphed;

// The fixture's story, loaded, in a catalogue whose current episode and scene the test chooses, with
// graph nodes of its own registered for the visited-node history.
class CheckpointTest : public BrimorTest::GameStateFixture
{
protected:
    // The base fixture comes first, since it supplies the manager and story used here. Clearing
    // the events is the last step, so that a test which compares the event list sees only what it
    // caused itself.
    void SetUp() override
    {
        GameStateFixture::SetUp();
        m_manager->BuildFromStoryExport(&m_story);
        m_manager->m_initialDataLoaded = true;
        OmbrelUserManager::Initialize();
        Model().CreateIgnoreList({"e1_graffiti_gull"});
        m_scene.nodeName = "E1_S01_A";
        InEpisode("E1");
        m_events.clear();
    }

    void TearDown() override
    {
        // The graph manager and the catalogue hold raw pointers to objects this fixture owns, so
        // those are dropped first. The nodes are unregistered while they are still alive, as they
        // are freed only with the fixture. The call recorder may still point to a vector local to
        // the test body, which is already gone by now, so it is detached too.
        m_master->m_graphManager->m_visitedGraphObjects.clear();
        Catalogue().currentEpisode = nullptr;
        Catalogue().currentScene = nullptr;
        for (const std::unique_ptr<Node>& node : m_nodes)
            DataEditor::EditableDataObjectManager::UnregisterObject(node.get());
        CallRecorder::Install(nullptr);
        GameStateFixture::TearDown();
    }

    GameDataManager& Catalogue() const { return *m_master->m_gameDataManager; }

    // Each call frees the previous episode object, so a pointer to it must not be kept across
    // calls; the catalogue gets the new one straight away. The scene is a single object that is
    // only renamed, which means its address stays the same.
    void InEpisode(const std::string& name, const std::string& scene = "E1_S01_A")
    {
        m_episode = std::make_unique<BrimorData::EpisodeObject>();
        m_episode->nodeName = name;
        m_scene.nodeName = scene;
        Catalogue().currentEpisode = m_episode.get();
        Catalogue().currentScene = &m_scene;
    }

    // A registered node, visited by the graph manager.
    Node* Visit(const std::string& name)
    {
        auto node = std::make_unique<Node>();
        node->nodeName = name;
        node->GenerateUniqueId();
        DataEditor::EditableDataObjectManager::RegisterObject(node.get());
        m_nodes.push_back(std::move(node));
        m_master->m_graphManager->m_visitedGraphObjects.push_back(m_nodes.back().get());
        return m_nodes.back().get();
    }

    // The ASSERT returns from this helper only, so a save slot that never appears marks the test
    // as failed but does not stop the calling test.
    void StartSaveSystem()
    {
        CWindowManager::s_uiSceneLoaded.Invoke();
        ASSERT_TRUE(StepUntil([this] { return m_master->m_saveManager->SlotExists(0); }));
        Frames(90);
    }

    // Gives "none" both for a null checkpoint and for one without a snapshot, so that comparisons
    // can be written without a null check.
    std::string Identifier(const MidLevelCheckpointModel* current) const
    {
        return current != nullptr && current->stateCheckpoint ? current->stateCheckpoint->pointIdentifier : "none";
    }

    BrimorData::LevelObject m_scene;
    std::unique_ptr<BrimorData::EpisodeObject> m_episode;
    // Held by pointer so that a node keeps its address when the vector grows; the registry and the
    // visited history both refer to nodes by address.
    std::vector<std::unique_ptr<Node>> m_nodes;
};

TEST_F(CheckpointTest, BoundaryNumbersArePositionsInTheCurrentEpisodesListAndTwoOtherwise)
{
    struct Case
    {
        const char* episode;
        const char* identifier;
        int32_t number;
    };
    // The same identifier is numbered by the current episode: E1_S06 is 20 in E1 but 2 in E2 and
    // E5. Matching is by exact case, so e1_s06 also gives 2 in E1. A name that looks right for its
    // episode can still be unlisted, as Episode1End shows.
    const Case c_cases[] = {
        {"E1", "E1_S06", 20},      {"E2", "E1_S06", 2},       {"E1", "Episode1End", 2}, {"E3", "Episode3End", 31},
        {"E4", "Episode4End", 12}, {"E1", "e1_s06", 2},       {"E1", "E1_S01_A", 3},    {"E4", "E4_S01_02A", 1},
        {"E2", "E2_S07_SetGlass", 27}, {"E5", "E1_S06", 2}, {"E1", "", 2},
    };
    for (const Case& c : c_cases)
    {
        InEpisode(c.episode);
        EXPECT_EQ(PlotloomData::Checkpoints::GetCheckpointNumber(c.identifier), c.number) << c.episode << " " << c.identifier;
    }
    Catalogue().currentEpisode = nullptr;
    EXPECT_EQ(PlotloomData::Checkpoints::GetCheckpointNumber("E1_S06"), 2) << "without a current episode";
}

TEST_F(CheckpointTest, ASnapshotKeepsOnlyDifferencesAndApplyingItResetsTheRestQuietly)
{
    // Taken before anything changes, so its lists are empty: a snapshot stores what differs from
    // the starting state, not the full state.
    CheckpointModel initial(Model(), "Start", "");
    EXPECT_FALSE(initial.uniqueId.empty());
    EXPECT_TRUE(initial.variables.empty());
    EXPECT_TRUE(initial.items.empty());

    Model().SetValue("Foo", 5);
    Model().SetValue("bar", 3);
    // This name is on the ignore list given in SetUp. The photo variable on the next line is not
    // on that list, yet it is kept out of the snapshot as well. Both must also survive an apply,
    // which the values 4 and 1 check further down.
    Model().SetValue("e1_graffiti_gull", 4);
    Model().SetValue("e4_s01_mirrorphoto", 1);
    Model().Give("Pebble", "quenna");
    Model().SetFlag("met_mara", true);
    Model().SetCurrentObjective("OBJ_PIER");
    Model().ModifyAddFloatDictValue("trust", 1.5f);

    CheckpointModel changed(Model(), "Pier", "node-1");
    ASSERT_EQ(changed.variables.size(), 2u) << "the graffiti and photo variables are left alone";
    EXPECT_EQ(changed.variables[0]->Name(), "Foo");
    EXPECT_EQ(changed.variables[0]->currentValue, 5);
    EXPECT_EQ(changed.variables[1]->Name(), "bar");
    ASSERT_EQ(changed.items.size(), 1u);
    EXPECT_EQ(changed.items[0]->CurrentOwner(), "quenna");
    EXPECT_EQ(changed.flags, std::vector<std::string>{"met_mara"});
    EXPECT_EQ(changed.currentObjective, "OBJ_PIER");
    EXPECT_EQ(changed.floatValuesDict.at("trust"), 1.5f);

    // Back to the start: one event per state that really changes, none for flags or the objective.
    m_events.clear();
    // The snapshot names no variable or item, so whatever it leaves out returns to its starting
    // value: Foo goes from 5 to 2, bar from 3 to 0, and Pebble loses its owner, which is why
    // nothing follows the ">" in its event.
    initial.ApplyToGameState(Model());
    EXPECT_EQ(m_events, (std::vector<std::string>{"Foo=2", "bar=0", "Pebble>"}));
    EXPECT_EQ(Model().GetVal("e1_graffiti_gull"), 4);
    EXPECT_EQ(Model().GetVal("e4_s01_mirrorphoto"), 1);
    EXPECT_FALSE(Model().GetFlag("met_mara"));
    EXPECT_EQ(Model().GetCurrentObjective(), "");
    EXPECT_FALSE(Model().HasFloatDictValue("trust"));

    // And forward again to the pier.
    m_events.clear();
    changed.ApplyToGameState(Model());
    EXPECT_EQ(m_events, (std::vector<std::string>{"Foo=5", "bar=3", "Pebble>quenna"}));
    EXPECT_TRUE(Model().GetFlag("met_mara"));
    EXPECT_EQ(Model().GetCurrentObjective(), "OBJ_PIER");
    EXPECT_EQ(Model().GetFloatDictValue("trust", 0.0f), 1.5f);
    EXPECT_EQ(changed.GetGraphNodeFromStoredUID(), nullptr) << "an id that names no graph node";
}

TEST_F(CheckpointTest, AMidLevelCheckpointBecomesCurrentWithTheVisitedNodesAndReplacesAStoredOneOfItsName)
{
    // Two stored checkpoints, one with the name about to be taken and one whose name is only its
    // prefix. The second must stay, which shows that the names are compared whole.
    Model().AddModifyCheckpoint(Checkpoint("E1_S01_A_Pier"));
    Model().AddModifyCheckpoint(Checkpoint("E1_S01_A"));
    Node* bus = Visit("Bus");
    Model().SetValue("Foo", 7);
    int32_t finished = 0;
    Model().CheckpointCurrentModel("E1_S01_A_Pier", bus->uniqueId, true, [&finished] { ++finished; });
    // The callback has already run when the call returns, so no frame needs to be stepped first.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Model().GetCheckpointModelIndex("E1_S01_A_Pier"), -1) << "the stored one of the same name goes";
    EXPECT_EQ(Model().GetCheckpointModelIndex("E1_S01_A"), 0);
    MidLevelCheckpointModel* first = Model().GetCurrentCheckpoint();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->hasMidLevelData);
    EXPECT_TRUE(first->goToNext);
    EXPECT_EQ(first->currentEpisode, "E1");
    // The scene name is stored in lower case, while the episode name keeps its case.
    EXPECT_EQ(first->currentScene, "e1_s01_a");
    EXPECT_EQ(first->visitedNodes, std::vector<std::string>{bus->uniqueId});
    EXPECT_EQ(first->GetGraphNodeFromStoredUID(), bus);
    EXPECT_EQ(Model().GetCurrentCheckpointIdentifier(), "E1_S01_A_Pier");

    // A second one fills the same object: the new snapshot and the longer history. A history entry
    // that no longer names a node is skipped when read back.
    Node* steps = Visit("Steps");
    m_master->m_graphManager->m_visitedGraphObjects.push_back(nullptr);
    Model().SetValue("Foo", 9);
    Model().CheckpointCurrentModel("E1_S01_A_Steps", steps->uniqueId, false, nullptr);
    EXPECT_EQ(Model().GetCurrentCheckpoint(), first);
    EXPECT_EQ(first->stateCheckpoint->pointIdentifier, "E1_S01_A_Steps");
    ASSERT_EQ(first->stateCheckpoint->variables.size(), 1u);
    EXPECT_EQ(first->stateCheckpoint->variables[0]->currentValue, 9);
    // The history now has three entries but only two ids are recorded, because the null entry is
    // passed over when the checkpoint is taken.
    EXPECT_EQ(first->visitedNodes, (std::vector<std::string>{bus->uniqueId, steps->uniqueId}));
    first->visitedNodes.insert(first->visitedNodes.begin(), "no-such-node");
    EXPECT_EQ(first->GetVisitedGraphNodes(), (std::vector<Node*>{bus, steps}));
    // The last node of the stored history is the answer only while the checkpoint's scene is the
    // current one; the scene change below turns it into null.
    EXPECT_EQ(Model().GetTraversalFinalNode(), steps);
    InEpisode("E1", "E1_S02_A");
    EXPECT_EQ(Model().GetTraversalFinalNode(), nullptr) << "a checkpoint of another scene has no last node here";

    // An empty identifier takes nothing, calls nothing and ends the manager's wait.
    m_manager->m_waitingForCheckpoint = true;
    Model().CheckpointCurrentModel("", "", false, [&finished] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(m_manager->m_waitingForCheckpoint);
    EXPECT_EQ(first->stateCheckpoint->pointIdentifier, "E1_S01_A_Steps");
}

TEST_F(CheckpointTest, ASceneCheckpointStartsTheEpisodeAndIsStoredOnlyForTheFirstProject)
{
    Visit("Bus");
    // Of the two flags, only the third argument differs from the stored call below. With false the
    // episode still starts and the current checkpoint is still replaced, but the list is left
    // alone.
    Model().SceneCheckpointCurrentModel("E1_S01_AB", "", false, true);
    EXPECT_EQ(Model().GetEpisodeStateByName("E1"), eState::kInProgress);
    EXPECT_EQ(Model().GetCheckpointModelIndex("E1_S01_AB"), -1) << "a later project's checkpoint is not stored";
    const MidLevelCheckpointModel* current = Model().GetCurrentCheckpoint();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(Identifier(current), "E1_S01_AB");
    EXPECT_FALSE(current->hasMidLevelData);
    // A node was visited before this checkpoint, yet no history is recorded, unlike with a
    // mid-level checkpoint.
    EXPECT_TRUE(current->visitedNodes.empty());
    EXPECT_FALSE(current->goToNext);

    Model().SetValue("bar", 4);
    Model().SceneCheckpointCurrentModel("E1_S01_A", "entry", true, true);
    ASSERT_EQ(Model().GetCheckpointModelIndex("E1_S01_A"), 0);
    EXPECT_EQ(Model().checkpoints[0]->m_nodeUID, "entry");
    ASSERT_EQ(Model().checkpoints[0]->variables.size(), 1u);
    EXPECT_EQ(Model().GetCurrentCheckpoint(), current) << "the current checkpoint object is reused";
    EXPECT_EQ(Identifier(current), "E1_S01_A");
    // Since the current object is refilled by later checkpoints, the list needs a snapshot of its
    // own; a shared one would tie the stored checkpoint to the current one.
    EXPECT_NE(current->stateCheckpoint.get(), Model().checkpoints[0].get()) << "the list keeps a copy of its own";

    // Without a current episode the snapshot is dropped.
    Catalogue().currentEpisode = nullptr;
    Model().SceneCheckpointCurrentModel("E1_S01_B", "", true, true);
    EXPECT_FALSE(Model().HasCheckpoint("E1_S01_B"));
    Model().SceneCheckpointCurrentModel("", "", true, true);
    // The count is still 1 after both calls, so neither the missing episode nor the empty
    // identifier added an entry.
    EXPECT_EQ(Model().checkpoints.size(), 1u);
}

TEST_F(CheckpointTest, InEpisodeFourOnlyTheBonusCheckpointChanges)
{
    Model().SceneCheckpointCurrentModel("E1_S01_A", "", true, true);
    // Taken in E1 before the switch to E4. The same object and identifier are expected again after
    // the E4 checkpoints and after the E4 data is cleared.
    MidLevelCheckpointModel* base = Model().GetCurrentCheckpoint();
    ASSERT_NE(base, nullptr);
    InEpisode("E4", "E4_S02_B");
    Model().SceneCheckpointCurrentModel("E4_S02_B", "", true, true);
    Model().CheckpointCurrentModel("E4_S02B_Squeeze1", "", false, nullptr);
    EXPECT_EQ(Model().GetCurrentCheckpoint(), base);
    EXPECT_EQ(Identifier(base), "E1_S01_A");
    // Checkpoints taken in E4 go to a separate slot. GetCurrentCheckpoint keeps returning the E1
    // one, while GetCurrentCheckpointIdentifier answers with the E4 name, so the two do not always
    // describe the same checkpoint.
    EXPECT_EQ(Identifier(Model().GetE4CurrentCheckpoint()), "E4_S02B_Squeeze1");
    EXPECT_EQ(Model().GetCurrentCheckpointIdentifier(), "E4_S02B_Squeeze1");
    EXPECT_EQ(Model().GetEpisodeStateByName("E4"), eState::kInProgress);

    // Clearing the bonus episode drops its checkpoints in either letter case, and only those.
    Model().AddModifyCheckpoint(Checkpoint("e4_s03"));
    Model().SetEpisodeStateByNumber(4, eState::kInProgress);
    m_manager->ClearOutE4Data();
    std::vector<CheckpointModel*> left;
    Model().GetCheckpointListCopy(left);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->pointIdentifier, "E1_S01_A");
    EXPECT_EQ(Model().GetE4CurrentCheckpoint(), nullptr);
    EXPECT_EQ(Model().GetCurrentCheckpoint(), base);
    EXPECT_EQ(Model().GetEpisodeStateByNumber(4), eState::kNotPlayed);
}

TEST_F(CheckpointTest, RestoringTheLastCheckpointAppliesItInItsSceneAndDropsItElsewhere)
{
    Model().SetValue("Foo", 6);
    m_manager->SceneCheckpointCurrentModel("E1_S01_A", "", true, true);
    Model().SetValue("Foo", 8);
    Model().SetFlag("later", true);
    // Set to false beforehand, so that the true seen after the load can only come from the load.
    m_master->m_gameModeManager->SetExecuteModeHeader(false);
    m_manager->LoadLastCheckpoint(false);
    // Foo was 6 at the checkpoint and 8 afterwards, so 6 shows the snapshot was applied. The flag
    // set later is not in the snapshot and is cleared by the same rule.
    EXPECT_EQ(Model().GetVal("Foo"), 6);
    EXPECT_FALSE(Model().GetFlag("later"));
    EXPECT_TRUE(m_master->m_gameModeManager->ShouldExecuteModeHeader()) << "a scene checkpoint runs the mode header again";

    // The stored copy restores by name.
    Model().SetValue("Foo", 1);
    m_manager->LoadSceneCheckpoint("E1_S01_A");
    EXPECT_EQ(Model().GetVal("Foo"), 6);

    // In another scene the current checkpoint goes and the values stay.
    Model().SetValue("Foo", 8);
    InEpisode("E1", "E1_S02_A");
    // The scene no longer matches, so this load discards the current checkpoint and applies
    // nothing. The second load then finds none and only warns.
    m_manager->LoadLastCheckpoint(false);
    EXPECT_EQ(Model().GetVal("Foo"), 8);
    EXPECT_EQ(Model().GetCurrentCheckpoint(), nullptr);
    m_manager->LoadLastCheckpoint(false);
    EXPECT_TRUE(m_output.HasWarning("GameStateManager.LoadLastCheckpoint: No current checkpoint exists to be loaded"));
    // The optional holds a value, an empty string; it is not an empty optional.
    EXPECT_EQ(m_manager->GetLastCheckpointIdentifier(), std::optional<std::string>(""));
}

TEST_F(CheckpointTest, TheManagerSavesEachCheckpointAndRefusesBothWhileASaveReadsTheModel)
{
    // The save system has to be running, because the lock checked below comes from the save that
    // the checkpoint starts.
    StartSaveSystem();
    std::vector<std::string> calls;
    CallRecorder::Install(&calls);
    // A made-up record without a callback. Finding one entry in the checkpoint list later shows
    // that the manager's checkpoint also covers the level object log.
    BrimorRuntimeLevelBasedOperationsManager::s_currentEntryValues.push_back({"lantern", 1, {}});
    m_manager->CheckpointCurrentModel("E1_S01_A_MID", "", false);
    // The first mid-level checkpoint object is stored before the save locks the model, so that this
    // very save carries it.
    ASSERT_TRUE(Model().IsLocked());
    ASSERT_NE(Model().currentCheckpoint, nullptr);
    EXPECT_EQ(Identifier(Model().currentCheckpoint.get()), "E1_S01_A_MID");
    EXPECT_EQ(BrimorRuntimeLevelBasedOperationsManager::s_checkpointLogEntries.size(), 1u);
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& call) {
        // The number 2 is what an identifier outside the episode's list gets. Only the start of
        // the record is compared, so the boundary time after it is left open.
        return call.starts_with("Analytics boundary E1_S01_A_MID: i32_snumber 2, i32_tboundary ");
    })) << ::testing::PrintToString(calls);
    EXPECT_EQ(Model().m_timeSinceLastBoundary, 0.0f) << "the boundary's counters start again";

    // Earlier output is dropped so that the warnings checked next must come from these two calls.
    // No frame has been stepped since the save began, so the model is still locked.
    m_output.Clear();
    m_manager->CheckpointCurrentModel("E1_S01_A_LATE", "", false);
    m_manager->SceneCheckpointCurrentModel("E1_S01_A", "", true, true);
    EXPECT_TRUE(m_output.HasWarning(
        "GameStateManager.CheckpointCurrentModel: could not perform the checkpoint because the model is locked for serialization"));
    EXPECT_TRUE(m_output.HasWarning(
        "GameStateManager.SceneCheckpointCurrentModel: could not perform the checkpoint because the model is locked for serialization"));
    EXPECT_FALSE(Model().HasCheckpoint("E1_S01_A_LATE"));
    EXPECT_FALSE(Model().HasCheckpoint("E1_S01_A"));
    // These lists are static and outlive the test, so the made-up record is taken out by hand.
    BrimorRuntimeLevelBasedOperationsManager::s_currentEntryValues.clear();
    BrimorRuntimeLevelBasedOperationsManager::s_checkpointLogEntries.clear();

    ASSERT_TRUE(StepUntil([this] { return !Model().IsLocked(); }));
    // The refused checkpoints were not queued: once the lock is released, the current one is still
    // the one taken before it.
    EXPECT_EQ(Identifier(Model().GetCurrentCheckpoint()), "E1_S01_A_MID");
}

TEST_F(CheckpointTest, FinishingAnEpisodeThatIsNotInProgressChangesNothingButTheLog)
{
    InEpisode("E2", "E2_S07");
    Model().AddEpisode("E2", eState::kNotPlayed);
    // The episode is known but not in progress, so the call logs an error and leaves both the
    // state and the stored list as they were.
    m_manager->FinishCurrentEpisode(2);
    EXPECT_TRUE(m_output.HasError("Could not mark the current episode finished, episode is not currently in progress."));
    EXPECT_EQ(Model().GetEpisodeStateByName("E2"), eState::kNotPlayed);
    EXPECT_FALSE(Model().HasCheckpoint("Episode2End"));

    Model().SetEpisodeStateByName("E2", eState::kInProgress);
    m_manager->FinishCurrentEpisode(2);
    EXPECT_EQ(Model().GetEpisodeStateByName("E2"), eState::kFinished);
    // Index 0 means that the list was empty before, so the refused attempt above stored nothing.
    EXPECT_EQ(Model().GetCheckpointModelIndex("Episode2End"), 0) << "stored, without a node";
    EXPECT_TRUE(Model().checkpoints[0]->m_nodeUID.empty());
}

}  // namespace
