/*
 * Drives the story graph's entry, exit, jump, choice and poster nodes in a booted game and checks
 * where each sends the story and what it calls on the way. The fixture points the catalogue at an
 * episode and scene of its own and builds scene projects by hand, while neighbours' calls land as
 * text in one list. Tests either ask a node directly through Enter, ShouldExit and GetNext, or
 * make it current in the graph and let Update move on. Several flags the nodes pass to each other
 * are static and the managers hold raw pointers into the fixture, so what a test sets has to be
 * taken back in order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/content/BundleWriter.h"
#include "camera/CameraInstance.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/util/CallRecorder.h"
#include "game/catalogue/GameDataManager.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LoadLevel.h"
#include "game/master/GameModeManager.h"
#include "save/OmbrelUserManager.h"
#include "story/ChoiceObject.h"
#include "story/DialogChoiceGraphObject.h"
#include "story/DialogChoiceObject.h"
#include "story/GameStateManager.h"
#include "story/JumpToProjectGraphObject.h"
#include "story/PostersGraphObject.h"
#include "story/SceneEntryGraphObject.h"
#include "story/SceneExitGraphObject.h"
#include "story/Sequence.h"
#include "story/SequenceGraphObject.h"
#include "story/StoryExport.h"
#include "storydata/EpisodeObject.h"
#include "storydata/LevelObject.h"
#include "storydata/SceneProject.h"
#include "tests/story/GraphFixture.h"
#include "timeline/TimelineManager.h"
#include "ui/windows/CWindowManager.h"

namespace {

using namespace PlotloomData::GraphObjects;
using PlotloomData::CameraInstance;
using PlotloomData::ChoiceObject;
using PlotloomData::DialogChoiceObject;
using PlotloomData::SceneProject;
using Strings = std::vector<std::string>;
using eState = EpisodePlaythroughModel::eEpisodePlayState;

// The story graph's scene-flow nodes in a booted game whose model is loaded, with a window manager, a
// current episode and scene of the test's choosing and every call of the neighbours recorded.
class SceneFlowNodesTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        m_graph->m_continuousPlayMode = true;
        m_windows = QuorvEngine::Entity::Create("UI", m_engine->entryScene())->AddComponent<CWindowManager>();
        // The export is empty, so the episodes and checkpoints a test looks for come from the
        // nodes it runs or from its own calls.
        m_master->m_gameStateManager->BuildFromStoryExport(&m_export);
        m_master->m_gameStateManager->m_initialDataLoaded = true;
        OmbrelUserManager::Initialize();
        InEpisode("E1", "E1_S01_A");
        // Installed last, so the calls made while the game boots and the episode is chosen are not
        // in the list when a test body starts.
        CallRecorder::Install(&m_calls);
    }

    void TearDown() override
    {
        // The recorder holds the address of m_calls, a member of this fixture, so it is detached
        // before anything else is taken down.
        CallRecorder::Install(nullptr);
        // The level, episode and scene are fixture members that the managers know by raw pointer;
        // the pointers are cleared while the managers still exist, before the base tear-down.
        m_master->m_levelManager->m_currentlyLoadedLevel = nullptr;
        Catalogue().currentEpisode = nullptr;
        Catalogue().currentScene = nullptr;
        // The registry was given raw pointers too. They are taken out while m_projects still owns
        // the entry nodes; after the clear below they would dangle.
        for (DataEditor::EditableDataObject* registered : m_registered)
            DataEditor::EditableDataObjectManager::UnregisterObject(registered);
        GraphFixture::TearDown();
        // Freed after the base tear-down, so a project node that is still the graph's current one
        // stays alive while the base fixture finishes.
        m_projects.clear();
    }

    GameDataManager& Catalogue() const { return *m_master->m_gameDataManager; }
    GameStateModel& Model() const { return *m_master->m_gameStateManager->GetCurrentModel(); }

    // Can be called again to move the test elsewhere, as the finale does. The earlier episode is
    // freed and replaced, while m_scene is one object that is merely renamed, so its address stays
    // the same.
    void InEpisode(const std::string& episode, const std::string& scene)
    {
        m_episode = std::make_unique<BrimorData::EpisodeObject>();
        m_episode->nodeName = episode;
        m_scene.nodeName = scene;
        Catalogue().currentEpisode = m_episode.get();
        Catalogue().currentScene = &m_scene;
    }

    template <class T>
    T* Registered(T* object)
    {
        // Checkpoints name their node by unique id, so the id is made before the object is
        // registered. The pointer is returned to let the call wrap a creation.
        object->GenerateUniqueId();
        DataEditor::EditableDataObjectManager::RegisterObject(object);
        m_registered.push_back(object);
        return object;
    }

    // Adds one option leading to target, with a test condition of its own. The condition is owned
    // by the option; the optional out-parameter lends the caller a raw pointer for reading its
    // consumed count later.
    ChoiceObject* AddOption(DialogChoiceObject& choice, Node* target, bool minor, TestCondition** condition = nullptr)
    {
        auto option = std::make_unique<ChoiceObject>();
        option->graphObject = target;
        option->isMinorChoice = minor;
        auto test = std::make_unique<TestCondition>();
        if (condition != nullptr)
            *condition = test.get();
        option->conditional = std::move(test);
        // Taken before the move, because option is null once AddChild has it. The object itself
        // stays where it is on the heap.
        ChoiceObject* raw = option.get();
        choice.AddChild(std::move(option));
        return raw;
    }

    // A scene project of the loaded level whose graph holds an entry and an exit node.
    SceneProject* AddProject(const std::string& name, SceneEntryGraphObject** entry, SceneExitGraphObject** exit)
    {
        auto project = std::make_unique<SceneProject>();
        project->nodeName = name;
        auto graph = std::make_unique<DataEditor::Graph::EditableDataGraph>();
        graph->parent = project.get();
        auto entryNode = std::make_unique<SceneEntryGraphObject>();
        auto exitNode = std::make_unique<SceneExitGraphObject>();
        entryNode->nodeName = name + "Entry";
        exitNode->nodeName = name + "Exit";
        // The links back to graph and project are set by hand, since nothing is loaded from a file
        // here that would set them.
        entryNode->containingGraph = graph.get();
        exitNode->containingGraph = graph.get();
        entryNode->m_owningProject = project.get();
        exitNode->m_owningProject = project.get();
        // The entry gets an id and a place in the registry because it is the node a scene
        // checkpoint refers to; the exit is left unregistered.
        graph->graphEntry = Registered(entryNode.get());
        graph->graphExit = exitNode.get();
        *entry = entryNode.get();
        *exit = exitNode.get();
        graph->graphNodes.push_back(std::move(entryNode));
        graph->graphNodes.push_back(std::move(exitNode));
        project->AddChild(std::move(graph));
        // The level lists its projects in the order of the AddProject calls. That order is what
        // tests rely on when they speak of the first project or the next one.
        m_level.m_sceneProjects.push_back(project.get());
        m_master->m_levelManager->m_currentlyLoadedLevel = &m_level;
        // Growing this vector moves the unique_ptrs and not the projects, so pointers returned by
        // earlier calls stay valid.
        m_projects.push_back(std::move(project));
        return m_projects.back().get();
    }

    // Compares whole strings, arguments included: a call recorded with arguments is not found by
    // its bare name.
    bool Called(std::string_view call) const { return std::find(m_calls.begin(), m_calls.end(), call) != m_calls.end(); }
    size_t Count(std::string_view call) const { return static_cast<size_t>(std::count(m_calls.begin(), m_calls.end(), call)); }

    StoryExport m_export;
    std::unique_ptr<BrimorData::EpisodeObject> m_episode;
    BrimorData::LevelObject m_scene;
    // One level shared by the projects of a test; it is current in the level manager from the
    // first AddProject until a test or TearDown clears it.
    LoadLevel m_level;
    CWindowManager* m_windows = nullptr;
    std::vector<std::unique_ptr<SceneProject>> m_projects;
    std::vector<DataEditor::EditableDataObject*> m_registered;
    // Calls in the order they were made, which the end-of-episode test depends on. Tests clear it
    // when earlier calls would blur a check.
    std::vector<std::string> m_calls;
};

TEST_F(SceneFlowNodesTest, AChoiceLeavesByThePickedOptionOrItsFallbackAndNotesAMinorChoiceOnce)
{
    auto* choice = Mode<DialogChoiceObject>("Answer");
    Node* pier = AddNode("Pier");
    Node* home = AddNode("Home");
    auto* fallback = AddNode<SequenceGraphObject>("Shrug");
    auto* node = AddNode<DialogChoiceGraphObject>("AskMara", choice);
    TestCondition* minorCondition = nullptr;
    TestCondition* majorCondition = nullptr;
    ChoiceObject* minor = AddOption(*choice, pier, true, &minorCondition);
    ChoiceObject* plain = AddOption(*choice, home, false, &majorCondition);
    choice->fallbackGraphObject = fallback;
    // This connection is not the way of any option; it comes into play at the end, when the pick
    // matches none of them.
    Connect(node, home);
    Build();
    ASSERT_EQ(choice->m_choices, (std::vector<ChoiceObject*>{minor, plain}));

    // Every option failed: the dialogue window asks for the fallback.
    m_graph->SetCurrentGraphNode(node);
    // Making the node current enters it, which switches the mode and hands the choices to the
    // window.
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kDialog);
    EXPECT_TRUE(Called("BrimorUI.SetDialogChoices"));
    EXPECT_FALSE(node->ShouldExit());
    // Set by hand in place of the dialogue window. The flag is enough to send the node to the
    // fallback without any pick.
    node->m_useFallbackExit = true;
    EXPECT_EQ(node->GetNext(true), fallback);
    // The fallback was taken with GetNext(true), the form that leaves the node, and still neither
    // option's condition is used up.
    EXPECT_EQ(minorCondition->consumed + majorCondition->consumed, 0);
    EXPECT_FALSE(Called("BrimorUI.MinorChoiceMade"));

    // The minor option: looking ahead notes nothing, leaving notes it once and uses its condition up.
    node->Exit();
    // Entering afresh clears the fallback request; otherwise the pick below would be overruled by
    // the old flag.
    ASSERT_TRUE(node->Enter(nullptr));
    EXPECT_FALSE(node->m_useFallbackExit);
    node->m_choiceMade = minor;
    // With false GetNext answers where the pick leads and changes nothing, so it can be asked
    // repeatedly before the node is left.
    EXPECT_EQ(node->GetNext(false), pier);
    EXPECT_EQ(Count("BrimorUI.MinorChoiceMade"), 0u);
    m_graph->SetCurrentGraphNode(node);
    // The pick lets the node exit, so this one update leaves it for the pier. The minor choice is
    // reported and its condition consumed here, once each.
    m_graph->Update();
    EXPECT_EQ(m_graph->CurrentGraphNode(), pier);
    EXPECT_EQ(Count("BrimorUI.MinorChoiceMade"), 1u);
    EXPECT_EQ(minorCondition->consumed, 1);
    EXPECT_EQ(node->m_choiceMade, nullptr) << "leaving forgets the pick";

    // A pick that is none of the options: reported, and the output connections decide.
    ChoiceObject stranger;
    // The stray option is not in m_choices. It does not release the node by itself, but a forced
    // GetNext(true) logs the error and follows the connection to home.
    node->m_choiceMade = &stranger;
    EXPECT_FALSE(node->ShouldExit());
    EXPECT_EQ(node->GetNext(true), home);
    EXPECT_TRUE(m_output.HasError("Error in DialogChoiceGraphObject.GetNext() - invalid choice or output connection when leaving a dialog choice."));

    // Removing an option child takes it off the list.
    std::unique_ptr<DataEditor::EditableDataObjectTreed> removed = choice->RemoveChild(minor);
    // The returned pointer keeps the removed option alive to the end of the test; the list loses
    // its entry at once and must not go on naming an option the choice no longer owns.
    EXPECT_EQ(choice->m_choices, (std::vector<ChoiceObject*>{plain}));
}

TEST_F(SceneFlowNodesTest, AChoiceAfterAContinuousOutPointIdlesTheCutsceneOnTheContinuousTimeline)
{
    auto* sequence = Mode<PlotloomData::Sequence>("MaraTalks");
    sequence->sequenceStartTime = 0.0f;
    sequence->sequenceEndTime = 6.0f;
    // The continuous end lies at 4, before the sequence's own end at 6, so the two can be told
    // apart in the check on the timeline's start.
    sequence->sequenceContinuousEndTime = 4.0f;
    auto* talk = AddNode<SequenceGraphObject>("MaraTalks", sequence);
    auto* choice = Mode<DialogChoiceObject>("Answer");
    auto* node = AddNode<DialogChoiceGraphObject>("AskMara", choice);
    Connect(talk, node);
    Build();

    // Stands for the crossing of a continuous out-point. The choice node looks at this mark on the
    // sequence it was entered from.
    sequence->BeginContinuous();
    ASSERT_TRUE(node->Enter(talk));
    const Timeline* continuous = TimelineManager::continuousTimeline();
    ASSERT_NE(continuous, nullptr);
    EXPECT_EQ(continuous->OwningSequence(), sequence);
    // The idling timeline starts at the continuous end, 4, and not at the sequence's end, 6.
    EXPECT_FLOAT_EQ(continuous->CurrentTimelineInfo().CurrentTime, 4.0f);

    // Leaving the choice ends the idling timeline and also takes the mark off the sequence, which
    // is why the second entry below starts nothing.
    node->Exit();
    EXPECT_EQ(TimelineManager::continuousTimeline(), nullptr);
    EXPECT_FALSE(sequence->isContinuous());

    // Without the continuous mark no timeline starts.
    ASSERT_TRUE(node->Enter(talk));
    EXPECT_EQ(TimelineManager::continuousTimeline(), nullptr);
    node->Exit();
}

TEST_F(SceneFlowNodesTest, APosterViewPausesUntilThePosterWindowCloses)
{
    auto* posters = Mode<PlotloomData::PostersObject>("HarbourPosters");
    auto* node = AddNode<PostersGraphObject>("Posters", posters);
    Node* after = AddNode("After");
    Connect(node, after);
    Build();
    EXPECT_EQ(node->posters(), posters);

    m_graph->SetCurrentGraphNode(node);
    // The causes are bits of one value; masking with kPoster checks this cause whatever others are
    // set.
    EXPECT_EQ(m_master->pauseCauses() & GameMaster::ePauseCause::kPoster, GameMaster::ePauseCause::kPoster);
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kPosterView);
    // With the window still open an update must leave the node current; the close flag is the one
    // thing that differs before the next update.
    m_graph->Update();
    EXPECT_EQ(m_graph->CurrentGraphNode(), node);
    node->m_posterClosed = true;
    m_graph->Update();
    EXPECT_EQ(m_graph->CurrentGraphNode(), after);
    // Leaving resets the flag, so a later visit to the same posters would wait again, and lifts
    // the poster's pause.
    EXPECT_FALSE(node->m_posterClosed);
    EXPECT_EQ(m_master->pauseCauses() & GameMaster::ePauseCause::kPoster, GameMaster::ePauseCause::kNone);
}

TEST_F(SceneFlowNodesTest, ALaterProjectsCheckpointCarriesItsLetterAndTheFirstOneTheLevelsNameAlone)
{
    SceneEntryGraphObject* firstEntry = nullptr;
    SceneExitGraphObject* firstExit = nullptr;
    // Added first, so that each project in the table below counts as a later one.
    AddProject("E1_S01_A.dpf", &firstEntry, &firstExit);
    struct Case
    {
        const char* project;
        const char* identifier;
    };
    // The letter is the character before the last .dpf: Harbour_B.dpf adds B to E1_S01_A. The
    // second name has the extension twice, and a search from the front would find the d of Old
    // instead of C. With no extension, or nothing before it, no letter is added.
    const Case c_cases[] = {
        {"Harbour_B.dpf", "E1_S01_AB"},
        {"Old.dpf_Harbour_C.dpf", "E1_S01_AC"},
        {"NoExtension", "E1_S01_A"},
        {".dpf", "E1_S01_A"},
    };
    for (const Case& c : c_cases)
    {
        SceneEntryGraphObject* entry = nullptr;
        SceneExitGraphObject* exit = nullptr;
        AddProject(c.project, &entry, &exit);
        EXPECT_EQ(entry->CheckpointIdentifier(), c.identifier) << c.project;
    }
    // Its name would give the letter A, making E1_S01_AA, but the first project takes the bare
    // scene name, also with four more projects behind it.
    EXPECT_EQ(firstEntry->CheckpointIdentifier(), "E1_S01_A");
}

TEST_F(SceneFlowNodesTest, ASceneEntryTakesTheSceneCheckpointOnceAndRestoresItOnTheNextEntry)
{
    // The three nodes are registered because checkpoints store a node's unique id and the walk
    // back has to find the node for it.
    auto* entry = Registered(AddNode<SceneEntryGraphObject>("Arrive"));
    Node* bus = Registered(AddNode("Bus"));
    Node* steps = Registered(AddNode("Steps"));
    Connect(entry, bus);
    Connect(bus, steps);
    m_story.graphEntry = entry;
    Build();

    // In collector mode nothing is taken.
    m_master->m_gameModeManager->collectableMode = true;
    // Collector mode does not refuse the entry; Enter still succeeds and just takes no checkpoint.
    ASSERT_TRUE(entry->Enter(nullptr));
    EXPECT_FALSE(Model().HasCheckpoint("E1_S01_A"));
    m_master->m_gameModeManager->collectableMode = false;

    // Raised beforehand, so that the check after the entry shows the entry node lowering it.
    CameraInstance::m_sceneTransition = true;
    m_graph->SetCurrentGraphNode(entry);
    EXPECT_FALSE(CameraInstance::m_sceneTransition);
    EXPECT_EQ(Model().GetCheckpointModelIndex("E1_S01_A"), 0);
    EXPECT_EQ(Model().GetEpisodeStateByName("E1"), eState::kInProgress);
    ASSERT_NE(Model().GetCurrentCheckpoint(), nullptr);
    EXPECT_EQ(Model().GetCurrentCheckpoint()->stateCheckpoint->m_nodeUID, entry->uniqueId);

    // On to the steps, checkpointing there; a project jump's skip flag then keeps the entry from
    // checkpointing again, and the next entry clears it.
    m_graph->Update();
    m_graph->SetCurrentGraphNode(steps);
    // This makes the steps the current checkpoint under a name of its own, next to the one stored
    // for the scene.
    m_master->m_gameStateManager->CheckpointCurrentModel("E1_S01_A_Steps", steps->uniqueId, false);
    // The flag holds for one entry: Enter reads it, skips both taking and restoring a checkpoint,
    // and clears it. Left set, it would make the next entry skip the restore checked below.
    SceneEntryGraphObject::s_skipCheckpointLogic = true;
    ASSERT_TRUE(entry->Enter(nullptr));
    EXPECT_FALSE(SceneEntryGraphObject::s_skipCheckpointLogic);
    EXPECT_FALSE(Called("BrimorUI.ResetWindowsForMidLevelCheckpoint"));

    // Entering the scene again walks the graph back to the steps.
    m_graph->Clear();
    // The current checkpoint belongs to this scene but names the steps, so the entry restores it
    // instead of taking a new one. The graph itself moves in the update that follows.
    m_graph->SetCurrentGraphNode(entry);
    EXPECT_TRUE(Called("BrimorUI.ResetWindowsForMidLevelCheckpoint"));
    m_graph->Update();
    EXPECT_EQ(m_graph->CurrentGraphNode(), steps);
    EXPECT_EQ(Model().GetCheckpointModelIndex("E1_S01_A"), 0) << "the stored checkpoint stays";
}

TEST_F(SceneFlowNodesTest, AProjectJumpContinuesInTheNamedProjectOrStaysWhenThereIsNone)
{
    SceneEntryGraphObject* harbourEntry = nullptr;
    SceneExitGraphObject* harbourExit = nullptr;
    SceneEntryGraphObject* pierEntry = nullptr;
    SceneExitGraphObject* pierExit = nullptr;
    SceneProject* harbour = AddProject("Harbour.dpf", &harbourEntry, &harbourExit);
    AddProject("Pier_B.dpf", &pierEntry, &pierExit);
    auto* jump = AddNode<JumpToProjectGraphObject>("ToPier");
    jump->m_owningProject = harbour;
    // Spelled with other capitals than Pier_B.dpf, since the project name is matched without
    // regard to case.
    jump->ProjectNameKey = "pier_b.DPF";
    jump->SkipCheckpoint = true;
    Build();

    // The jump is a node to pass through, not one to stay on; its work is done in Enter, which
    // finds the target that GetNext then returns.
    EXPECT_TRUE(jump->SkipNode());
    ASSERT_TRUE(jump->Enter(nullptr));
    EXPECT_TRUE(jump->ShouldExit());
    EXPECT_EQ(jump->GetNext(true), pierEntry);
    EXPECT_TRUE(CameraInstance::m_sceneTransition);
    EXPECT_TRUE(SceneEntryGraphObject::s_skipCheckpointLogic);
    EXPECT_TRUE(Called("FreeRoamWindow.RemoveAllTriggers"));
    // Set by hand because the graph is not driven here. An entry that follows a jump is skipped as
    // a resting place.
    pierEntry->m_previousObject = jump;
    EXPECT_TRUE(pierEntry->SkipNode()) << "an entry reached by a jump is passed through";
    // The flag is static and no entry node has run to clear it, so it is lowered here or it would
    // reach later tests.
    SceneEntryGraphObject::s_skipCheckpointLogic = false;

    jump->ProjectNameKey = "Lighthouse";
    // Entering succeeds even without a match, but ShouldExit stays false, so the story waits on
    // the jump instead of running on to nowhere.
    ASSERT_TRUE(jump->Enter(nullptr));
    EXPECT_FALSE(jump->ShouldExit());
    EXPECT_TRUE(m_output.HasError("Could not find project in level bundle matching key: Lighthouse"));
}

TEST_F(SceneFlowNodesTest, AnExitContinuesInTheNextProjectOfTheLevelUnlessThatOneIsLeftOut)
{
    SceneEntryGraphObject* harbourEntry = nullptr;
    SceneExitGraphObject* harbourExit = nullptr;
    SceneEntryGraphObject* pierEntry = nullptr;
    SceneExitGraphObject* pierExit = nullptr;
    AddProject("Harbour.dpf", &harbourEntry, &harbourExit);
    SceneProject* pier = AddProject("Pier_B.dpf", &pierEntry, &pierExit);

    // Lowered first because it is static and another test may have left it raised; the later check
    // then proves that this exit raised it.
    CameraInstance::m_sceneTransition = false;
    ASSERT_TRUE(harbourExit->Enter(nullptr));
    EXPECT_TRUE(harbourExit->ShouldExit());
    EXPECT_TRUE(CameraInstance::m_sceneTransition);
    EXPECT_EQ(harbourExit->GetNext(true), pierEntry);
    EXPECT_FALSE(Called("BrimorOmbrelytics.FinishCurrentLevel")) << "the level goes on";

    // Pier_B is the last project, so once it is left out there is nothing further in the level and
    // GetNext gives null.
    pier->ignoreInProjectTraversal = true;
    EXPECT_EQ(harbourExit->GetNext(false), nullptr);
}

TEST_F(SceneFlowNodesTest, TheLastExitOfTheThirdEpisodeEndsItInOrder)
{
    SceneEntryGraphObject* entry = nullptr;
    SceneExitGraphObject* exit = nullptr;
    AddProject("Finale.dpf", &entry, &exit);
    exit->EndOfEpisode = true;
    InEpisode("E3", "E3_S08");
    // The episode has to be in the model as in progress for its change to finished to show.
    Model().AddEpisode("E3", eState::kInProgress);
    m_calls.clear();

    ASSERT_TRUE(exit->Enter(nullptr));
    EXPECT_FALSE(exit->ShouldExit()) << "the node stays current while the level goes";
    // The expected order: the level's analytics and the achievements come before the model
    // finishes the episode, and the end window opens last.
    const Strings steps = {"BrimorOmbrelytics.FinishCurrentLevel",
                           "AchievementManager.SetAchievementProgress EndOfEpisode3",
                           "AchievementManager.SetAchievementProgress CompleteEps123",
                           "AnalyticFunctions.LogEpisodeFinished",
                           "SvcOp SendEpisodeFinishedNotification",
                           "GameStateManager.FinishCurrentEpisode",
                           "OmbrelUserManager.SetCompletedEpisodesFromCurrent",
                           "CWindowManager.OpenWindow EndOfEpisodeWindow"};
    // Keeps the calls named in steps and ignores the rest, so unrelated calls may come between.
    // Order and repeats survive the filter, so a step made twice fails the comparison as well.
    Strings seen;
    for (const std::string& call : m_calls)
        if (std::find(steps.begin(), steps.end(), call) != steps.end())
            seen.push_back(call);
    EXPECT_EQ(seen, steps);
    EXPECT_EQ(Model().GetEpisodeStateByName("E3"), eState::kFinished);
    EXPECT_TRUE(Model().HasCheckpoint("Episode3End"));
    EXPECT_EQ(Model().GetFloatDictValue("f_episodesCompleted", 0.0f), 3.0f);
    EXPECT_NE(m_output.Dump().find("Unload: False"), std::string::npos);
}

TEST_F(SceneFlowNodesTest, AnOptionReadsItsProjectsSheetAndHandsItsProjectToItsCondition)
{
    auto owned = std::make_unique<ChoiceObject>();
    ChoiceObject& option = *owned;
    option.conditional = std::make_unique<TestCondition>();
    // Without an owning project there is no sheet to take, and the option falls back to the global
    // one.
    EXPECT_EQ(option.LocalizationSheet(), "global");
    SceneProject project;
    project.localizationSheet = "e1_s01_a";
    option.parent = &project;
    // Only the ownership moves to the project; the reference taken above stays valid for the
    // checks that follow.
    project.AddChild(std::move(owned));
    // Finds the project by way of the parent and passes it on to the condition, so the parent must
    // be set before this call.
    option.PostLoadLate();
    EXPECT_EQ(option.m_owningProject, &project);
    EXPECT_EQ(option.LocalizationSheet(), "e1_s01_a");
    EXPECT_EQ(option.conditional->m_owningProject, &project);

    // Loading lists the option children once each, in child order.
    DialogChoiceObject choice;
    auto first = std::make_unique<ChoiceObject>();
    auto second = std::make_unique<ChoiceObject>();
    ChoiceObject* firstRaw = first.get();
    ChoiceObject* secondRaw = second.get();
    // The children go straight into m_children, past AddChild, so that listing them is left to
    // PostLoad. The plain object in the middle is no option and must not be listed.
    choice.m_children.push_back(std::move(first));
    choice.m_children.push_back(std::make_unique<DataEditor::EditableDataObjectTreed>());
    choice.m_children.push_back(std::move(second));
    choice.PostLoad(nullptr);
    // A second load must not list the options again: the result is two entries, not four.
    choice.PostLoad(nullptr);
    EXPECT_EQ(choice.m_choices, (std::vector<ChoiceObject*>{firstRaw, secondRaw}));
}

TEST_F(SceneFlowNodesTest, ACollectorsLastExitReturnsToTheScenesBehindABlackFrame)
{
    SceneEntryGraphObject* entry = nullptr;
    SceneExitGraphObject* exit = nullptr;
    AddProject("Harbour.dpf", &entry, &exit);
    // The menu's UI bundle, which the way back waits for.
    const std::string source = m_folder + "/menu-ui-source";
    std::filesystem::create_directories(source);
    std::ofstream(source + "/contents.txt") << "menu";
    std::string error;
    // The bundle has to be in place before the exit is entered, because the return to the menu
    // waits until this UI has loaded.
    ASSERT_TRUE(BrimorContent::PackFolder(source, m_folder + "/StreamingAssets/Bundles/UI/mainmenuui.bytes", error)) << error;
    m_master->m_gameModeManager->collectableMode = true;
    ASSERT_TRUE(exit->Enter(nullptr));
    EXPECT_FALSE(Called("BrimorOmbrelytics.FinishCurrentLevel")) << "a replay finishes no level";
    EXPECT_TRUE(Called("BrimorUI.UpdateFade 1 (0 0 0 1)"));
    EXPECT_TRUE(Called("BrimorUI.LoadMainMenuUI"));
    EXPECT_FALSE(Called("GameMaster.ReturnToSpecificMenu 2 unload")) << "the menu waits for its UI";
    // Loading takes some frames, so the loop runs up to ten and stops at the first one that brings
    // the menu. The count after it also rules out a second return.
    for (int32_t i = 0; i < 10 && Count("GameMaster.ReturnToSpecificMenu 2 unload") == 0; ++i)
        Frames(1);
    EXPECT_EQ(Count("GameMaster.ReturnToSpecificMenu 2 unload"), 1u);
    m_master->m_gameModeManager->collectableMode = false;
}

TEST_F(SceneFlowNodesTest, AnExitWhoseSceneIsNotInstalledCheckpointsForItWhateverTheShapeOfItsKey)
{
    SceneEntryGraphObject* entry = nullptr;
    SceneExitGraphObject* exit = nullptr;
    SceneProject* harbour = AddProject("Harbour.dpf", &entry, &exit);
    // Keys too short for an episode id, or without a scene part, are read as far as they go.
    for (const char* key : {"E", "E1S02", "E2_S03_B"})
    {
        SCOPED_TRACE(key);
        BrimorData::LevelObject level;
        level.nodeName = key;
        // These bundle files are not installed, which is what sends the exit to the menu instead
        // of into the next scene.
        level.loadLevel = std::make_unique<LoadLevel>("next.bytes", "next_loc.bytes", true);
        // The dictionary is keyed in lower case, so E1S02 is filed as e1s02, while the checkpoint
        // below keeps the key as written.
        m_episode->levelDict[QuorvEngine::ToLowerInvariant(key)] = &level;
        // Each return to the menu unloads the level.
        m_level.m_sceneProjects = {harbour};
        m_master->m_levelManager->m_currentlyLoadedLevel = &m_level;
        // A new exit for each key, borrowing the graph and project of the real one, so nothing
        // found for an earlier key is carried over.
        SceneExitGraphObject next;
        next.containingGraph = exit->containingGraph;
        next.m_owningProject = exit->m_owningProject;
        next.NextLevelKey = key;
        m_calls.clear();
        ASSERT_TRUE(next.Enter(nullptr));
        EXPECT_EQ(next.NextLevel(), level.loadLevel.get());
        EXPECT_TRUE(Model().HasCheckpoint(key)) << "Continue starts the downloaded scene from it";
        EXPECT_EQ(Catalogue().currentScene, &level);
        EXPECT_TRUE(Called("BrimorUI.LoadMainMenuUI"));
        EXPECT_TRUE(Called("GameMaster.ReturnToSpecificMenu 1 unload"));
        // The level lives on this round's stack. Both the dictionary and the catalogue point at it
        // and have to let go before the round ends.
        m_episode->levelDict.clear();
        Catalogue().currentScene = &m_scene;
    }
}

}  // namespace
