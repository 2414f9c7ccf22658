/*
 * Drives the story graph's special nodes for backtalk, customization, lock puzzles and zen
 * moments, and checks which node each one hands over to. The first tests lay out nodes with
 * AddNode and Connect and then call Build; the later ones fill m_graphData with GraphNode and Link
 * and then call PostLoad. SetCurrentGraphNode enters a node and Update lets it move on, while
 * GetNext and ShouldExit are asked directly where the decision itself is under test. Outcomes are
 * read from the current node, the m_log and m_calls records, the reported errors and the static
 * state of the notice window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorInstance.h"
#include "engine/ui/UICamera.h"
#include "foundation/text/OmbrelLanguage.h"
#include "game/master/GameModeManager.h"
#include "screens/BacktalkManager.h"
#include "screens/UserInformWindow.h"
#include "story/BacktalkEndGraphObject.h"
#include "story/BacktalkGraphObject.h"
#include "story/CustomizationGraphObject.h"
#include "story/EditableDataGraph.h"
#include "story/LockPuzzleGraphObject.h"
#include "story/LockPuzzleObject.h"
#include "story/SequenceGraphObject.h"
#include "story/ZenMomentGraphObject.h"
#include "storydata/MonologueEvent.h"
#include "tests/story/EntryScriptFixture.h"
#include "tests/story/GraphFixture.h"
#include "timeline/Timeline.h"
#include "ui/input/InputManager.h"
#include "ui/input/JoystickInputManager.h"
#include "ui/windows/CWindowManager.h"
#include "tests/support/TestWindows.h"

namespace {

using BrimorData::GraphObjects::BacktalkEndGraphObject;
using BrimorData::GraphObjects::BacktalkGraphObject;
using BrimorData::GraphObjects::CustomizationGraphObject;
using BrimorData::GraphObjects::LockPuzzleGraphObject;
using BrimorData::GraphObjects::ZenMomentGraphObject;
using SequenceNode = PlotloomData::GraphObjects::SequenceGraphObject;

// Continuous play is switched on for each test here, and for CustomizationNodeTest, which inherits
// this SetUp.
class BacktalkNodesTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        m_graph->m_continuousPlayMode = true;
    }
};

// m_succeeded selects which list GetNext searches. "BT_FAIL_Harbour" and "AlsoFailed" go to fails,
// "bt_succeeded" to successes, and "Shrug" to neither, so it can only be reached through the plain
// connections.
TEST_F(BacktalkNodesTest, TheEndSortsItsOutputsByTheWordsInTheirTargetsNamesInAnyCaseAndOrder)
{
    auto* end = AddNode<BacktalkEndGraphObject>("End");
    Node* other = AddNode("Shrug");
    Node* lost = AddNode("BT_FAIL_Harbour");
    Node* won = AddNode("bt_succeeded");
    Node* lostAgain = AddNode("AlsoFailed");
    // Connected first, so that the fallback to the plain connections gives an answer that differs
    // from both lists.
    Connect(end, other);
    Connection* toLost = Connect(end, lost);
    Connect(end, won);
    Connect(end, lostAgain);
    Build();
    EXPECT_EQ(end->successes.size(), 1u);
    EXPECT_EQ(end->fails.size(), 2u);

    end->m_succeeded = true;
    EXPECT_EQ(end->GetNext(true), won);
    end->m_succeeded = false;
    EXPECT_EQ(end->GetNext(true), lost);
    TestCondition* closed = Condition(toLost, false);
    EXPECT_EQ(end->GetNext(true), lostAgain) << "the first fail whose condition holds";
    // One closed fail is no error as long as another fail can still be taken.
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();

    // Every fail blocked: reported, and the plain connections decide.
    Condition(m_story.connections.back().get(), false);
    // The connection closed just above is the one to AlsoFailed, the last that was made. With both
    // fails closed, Shrug is the first plain connection and has no condition.
    EXPECT_EQ(end->GetNext(true), other);
    EXPECT_TRUE(m_output.HasError("Error in BacktalkEndGraphObject.GetNext() - Unable to find suitable fail."));
    closed->holds = true;

    // Authoring edits keep the lists in step.
    end->RemoveOutputConnection(toLost);
    // The removed connection has to leave fails as well as the node's outputs, so the count drops
    // from two to one. An entry left behind would let GetNext pick a target that is no longer
    // connected.
    EXPECT_EQ(end->fails.size(), 1u);
}

TEST_F(BacktalkNodesTest, AnEndWithNeitherKindOfOutputReportsAndFollowsItsConnections)
{
    auto* end = AddNode<BacktalkEndGraphObject>("End");
    auto* winMode = Mode("WinSucceed");
    Node* byMode = AddNode("Plain", winMode);
    Node* first = AddNode("First");
    Connect(end, first);
    Build();
    // Made after Build and pushed by hand, this connection sits behind the one to First. Getting
    // Plain for a success therefore shows that the mode name "WinSucceed" decided, not the order
    // of the connections.
    Connection* late = Connect(end, byMode);
    end->outputConnections.push_back(late);
    end->m_succeeded = true;
    EXPECT_EQ(end->GetNext(false), byMode) << "with no list, a target whose mode names the outcome";
    end->m_succeeded = false;
    // Neither target names a failure in its node or its mode, so the error is reported and the
    // first connection is followed.
    EXPECT_EQ(end->GetNext(false), first);
    EXPECT_TRUE(m_output.HasError("Error in BacktalkEndGraphObject.GetNext() - Unable to find suitable fail."));
}

TEST_F(BacktalkNodesTest, TheBacktalkNodeStartsTheChallengeAndTheEndNodeStopsIt)
{
    auto* backtalk = AddNode<BacktalkGraphObject>("Argue", Mode<BrimorData::BacktalkObject>("Argument"));
    auto* end = AddNode<BacktalkEndGraphObject>("End");
    Node* after = AddNode("After");
    Connect(backtalk, end);
    Connect(end, after);
    Build();
    // Entering the node is enough to start the challenge: the manager knows its node and the
    // dialog mode is on before any Update.
    m_graph->SetCurrentGraphNode(backtalk);
    EXPECT_EQ(m_master->m_backtalkManager->CurrentBTNode(), backtalk);
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kDialog);
    EXPECT_NE(backtalk->backtalk(), nullptr);
    m_graph->Update();
    EXPECT_EQ(m_graph->CurrentGraphNode(), end);
    // End is still the current node here, so the challenge stops when the end node is reached and
    // not when it is left.
    EXPECT_FALSE(m_master->m_backtalkManager->InBacktalk());
}

class CustomizationNodeTest : public BacktalkNodesTest
{
};

// m_bIsAtMirror and m_bIsDone together choose the exit: at the mirror and not done gives the loop,
// at the mirror and done gives ExitMirror, done alone gives ExitDresser, and neither gives the
// plain connection.
TEST_F(CustomizationNodeTest, AtTheMirrorTheNodeIsPassedToTheMirrorLoopAndALookAheadKeepsTheProgress)
{
    auto* dresser = AddNode<CustomizationGraphObject>("Dresser");
    auto* loop = AddNode<LoggingNode<SequenceNode>>("MirrorLoop");
    auto* byMirror = AddNode<LoggingNode<SequenceNode>>("ExitMirror");
    auto* byDresser = AddNode<LoggingNode<SequenceNode>>("ExitDresser");
    Node* base = AddNode("Base");
    Connect(dresser, base);
    // These three targets are fields of the node and not graph connections. Base is the only
    // connected output, which makes it the answer while no flag is set.
    dresser->sequenceToMirrorLoop = loop;
    dresser->sequenceExitMirror = byMirror;
    dresser->sequenceExitDresser = byDresser;
    Build();

    m_graph->SetCurrentGraphNode(dresser);
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kCustomization);
    EXPECT_EQ(dresser->GetNext(false), base);

    // An outfit was picked: coming back, the node is passed through to the mirror loop.
    dresser->m_bIsAtMirror = true;
    // Standing on the loop first makes the next call a real return to the dresser.
    m_graph->SetCurrentGraphNode(loop);
    m_log.clear();
    m_graph->SetCurrentGraphNode(dresser);
    EXPECT_EQ(m_graph->CurrentGraphNode(), loop);
    // The skip flag is down again after the pass, so it cannot carry over into a later visit.
    EXPECT_FALSE(dresser->m_skipNode);

    // Done at the mirror: a look-ahead leaves the flags set, the move on clears them.
    dresser->m_bIsDone = true;
    // GetNext(false) only looks ahead and may be repeated, while GetNext(true) is the actual move
    // and uses up both flags.
    EXPECT_EQ(dresser->GetNext(false), byMirror);
    EXPECT_TRUE(dresser->m_bIsDone);
    EXPECT_TRUE(dresser->m_bIsAtMirror);
    EXPECT_EQ(dresser->GetNext(true), byMirror);
    EXPECT_FALSE(dresser->m_bIsDone);
    EXPECT_FALSE(dresser->m_bIsAtMirror);
    // The move above cleared m_bIsAtMirror too, so only the done flag is set now and the dresser's
    // own exit is chosen.
    dresser->m_bIsDone = true;
    EXPECT_EQ(dresser->GetNext(true), byDresser);
}

// Lock puzzles and zen moments over a game-state model that holds their variables.
class StoryNodesTest : public EntryScriptFixture
{
protected:
    void SetUp() override
    {
        EntryScriptFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // checked here before m_graph is used.
        if (HasFatalFailure())
            return;
        m_graph->m_continuousPlayMode = true;
    }
    void TearDown() override
    {
        // The graph is cleared while the puzzle still exists, because a graph node may hold a
        // plain pointer to it as its mode object.
        m_graph->Clear();
        m_puzzle.reset();
        EntryScriptFixture::TearDown();
        // Language and control scheme are static and would leak into later tests, so both are put
        // back here.
        OmbrelLanguage::s_useLocalization = true;
        QuorvEngine::UICamera::SetCurrentScheme(QuorvEngine::UICamera::ControlScheme::Mouse);
    }

    // Adds one story variable, then initialises the story and binds the model again, so that the
    // model is bound to a story that already holds the new variable. It can be called several
    // times in a test.
    void Variable(const std::string& name)
    {
        auto variable = std::make_unique<StoryVariable>();
        variable->nodeName = variable->objectName = name;
        m_story.variables.push_back(std::move(variable));
        m_story.Init();
        Model().Bind(&m_story);
    }

    // Creates a node inside m_graphData, which owns it; the returned pointer is valid as long as
    // the graph data keeps the node. The mode object is only borrowed and may be null.
    template <class T>
    T* GraphNode(const std::string& name, DataEditor::ModeObject* mode)
    {
        auto node = std::make_unique<T>();
        node->nodeName = name;
        node->modeObject = mode;
        node->containingGraph = &m_graphData;
        // Taken before the move below, which leaves node empty.
        T* raw = node.get();
        m_graphData.graphNodes.push_back(std::move(node));
        return raw;
    }
    // Appends a connection to the graph data and nothing more. The tests make all their links
    // first and call PostLoad afterwards.
    void Link(DataEditor::Graph::EditableDataObjectGraphed* from, DataEditor::Graph::EditableDataObjectGraphed* to)
    {
        auto connection = std::make_unique<DataEditor::Graph::EditableDataObjectGraphedConnection>();
        connection->from = from;
        connection->to = to;
        m_graphData.connections.push_back(std::move(connection));
    }

    DataEditor::Graph::EditableDataGraph m_graphData;
    std::unique_ptr<BrimorData::LockPuzzleObject> m_puzzle = std::make_unique<BrimorData::LockPuzzleObject>();
};

TEST_F(StoryNodesTest, ALockPuzzleReactsToTheFirstFailuresAndMovesOnAtTheHintThreshold)
{
    Variable("LOCK_TRIES");
    Variable("LOCK_OPEN");
    m_puzzle->nodeName = "Padlock";
    m_puzzle->attemptVariable = "LOCK_TRIES";
    m_puzzle->successVariable = "LOCK_OPEN";
    // With a threshold of 3, failures one and two play the reaction, and the third plays none and
    // lets the node exit.
    m_puzzle->failsForHintSeq = 3;
    auto reaction = std::make_unique<PlotloomData::EntryObject>();
    reaction->nodeName = "Grumble";
    // The step is added while reaction still owns the entry; after the move into AddChild the
    // pointer would be null.
    Step(reaction.get(), "Sigh");
    m_puzzle->AddChild(std::move(reaction));
    auto* node = GraphNode<LockPuzzleGraphObject>("Lock", m_puzzle.get());
    auto* hint = GraphNode<LoggingNode<>>("Hint", nullptr);
    Link(node, hint);
    m_graphData.PostLoad(nullptr);

    m_graph->SetCurrentGraphNode(node);
    EXPECT_TRUE(m_calls.Has("BrimorUI.OpenLockPuzzle"));
    EXPECT_TRUE(m_puzzle->IsLocked());
    for (int32_t attempt = 1; attempt <= 2; ++attempt)
    {
        m_puzzle->AttemptFailed();
        EXPECT_EQ(Model().GetVal("LOCK_TRIES"), attempt);
        EXPECT_FALSE(node->ShouldExit());
    }
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "trigger Sigh"), 2) << "the character reacts to the first two failures";
    m_puzzle->AttemptFailed();
    // The count stays at two, so the failure that leads to the hint does not also make the
    // character react.
    EXPECT_EQ(std::count(m_log.begin(), m_log.end(), "trigger Sigh"), 2);
    EXPECT_TRUE(node->ShouldExit()) << "the third failure moves on to the hint";
    m_calls.Clear();
    // ShouldExit only announces the move; the Update carries it out, and leaving the node closes
    // the puzzle window.
    m_graph->Update();
    EXPECT_EQ(m_graph->CurrentGraphNode(), hint);
    EXPECT_TRUE(m_calls.Has("BrimorUI.CloseLockPuzzle"));

    m_graph->SetCurrentGraphNode(node);
    m_puzzle->AttemptSucceeded();
    EXPECT_FALSE(m_puzzle->IsLocked());
    EXPECT_TRUE(node->ShouldExit());
    // Leaves for the hint and returns, so that closing the puzzle is tried on a new visit and not
    // on the one that the success ended.
    m_graph->SetCurrentGraphNode(hint);
    m_graph->SetCurrentGraphNode(node);
    node->PuzzleClosed();
    EXPECT_TRUE(node->ShouldExit());
}

TEST_F(StoryNodesTest, AZenMomentWithTwoLoopsRewindsOnceAndLeavesAtTheSecondCrossing)
{
    // The sequence starts at 1.0 and not at zero, so a rewind to its start can be told from a jump
    // to time zero.
    PlotloomData::Sequence* calm = MakeSequence("Calm", 1.0f, 6.0f);
    auto* zen = GraphNode<ZenMomentGraphObject>("Zen", calm);
    zen->numLoops = 2;
    auto* after = GraphNode<LoggingNode<>>("After", nullptr);
    Link(zen, after);
    m_graphData.PostLoad(nullptr);
    m_graph->SetCurrentGraphNode(zen);
    ASSERT_EQ(m_graph->CurrentGraphNode(), zen);
    Timeline* timeline = TimelineManager::GetTimeline(calm);
    ASSERT_NE(timeline, nullptr);

    zen->Loop();
    EXPECT_EQ(timeline->m_changeTimeAfterSet, 1.0f) << "rewound to the sequence start";
    EXPECT_FALSE(m_graph->ExitQueued());
    // Marker value: if the second Loop rewound as well, this would read 1.0 again.
    timeline->m_changeTimeAfterSet = -1.0f;
    zen->Loop();
    EXPECT_EQ(timeline->m_changeTimeAfterSet, -1.0f);
    // The second crossing only queues the exit; the current node changes in the Update that
    // follows.
    EXPECT_TRUE(m_graph->ExitQueued());
    m_graph->Update();
    EXPECT_EQ(m_graph->CurrentGraphNode(), after);
}

TEST_F(StoryNodesTest, AZenMomentMutesTheCharactersThoughtsAfterTheFirstPassAndLeavesAtItsTimeLimit)
{
    PlotloomData::Sequence* calm = MakeSequence("Calm", 0.0f, 6.0f);
    auto actor = std::make_unique<PlotloomData::ActorInstance>();
    auto prop = std::make_unique<DataEditor::SceneObject>();
    auto thought = std::make_unique<PlotloomData::MonologueEvent>();
    // The events are moved into the sequence below, so plain pointers are kept for checking them
    // later.
    auto* thoughtRaw = thought.get();
    calm->timelineEventsPerSceneObject[actor.get()].push_back(std::move(thought));
    auto creak = std::make_unique<PlotloomData::MonologueEvent>();
    auto* creakRaw = creak.get();
    calm->timelineEventsPerSceneObject[prop.get()].push_back(std::move(creak));
    auto* zen = GraphNode<ZenMomentGraphObject>("Zen", calm);
    zen->maxTime = 0.5f;
    auto* after = GraphNode<LoggingNode<>>("After", nullptr);
    Link(zen, after);
    m_graphData.PostLoad(nullptr);

    m_graph->SetCurrentGraphNode(zen);
    zen->Loop();
    EXPECT_FALSE(thoughtRaw->enabled()) << "the character's thoughts play on the first pass only";
    EXPECT_TRUE(creakRaw->enabled()) << "only actors' monologues";
    // Ten frames stay inside the 0.5 limit and ten more go past it, at which point the graph moves
    // on by itself without a second Loop.
    Frames(10);
    EXPECT_FALSE(zen->ShouldExit());
    Frames(10);
    EXPECT_EQ(m_graph->CurrentGraphNode(), after) << "the time limit ends the moment";
    m_graph->SetCurrentGraphNode(zen);
    EXPECT_TRUE(thoughtRaw->enabled()) << "entering again brings the thoughts back";
    // Leaves the zen node while its events still exist, since the next line destroys them.
    m_graph->SetCurrentGraphNode(after);
    // The map is keyed by the addresses of actor and prop, which are locals of this test, so it is
    // emptied before they go. thoughtRaw and creakRaw are invalid from here on.
    calm->timelineEventsPerSceneObject.clear();
}

TEST_F(StoryNodesTest, TheZenPromptFollowsTheControlSchemeAndLeavesThroughItsCallbackOnTouch)
{
    // With localization off, the prompts can be compared with fixed English text.
    OmbrelLanguage::s_useLocalization = false;
    using Scheme = QuorvEngine::UICamera::ControlScheme;
    using Control = eControlType;
    struct Case
    {
        Scheme scheme;
        Control control;
        // The expected prompt, or null where no message may appear.
        const char* shown;
    };
    const Case cases[] = {
        {Scheme::Controller, Control::kPS4, "[PAR] Leave"},   {Scheme::Controller, Control::kPS3, "[PAR] Leave"},
        {Scheme::Controller, Control::kXboxOne, "[XAR] Leave"}, {Scheme::Controller, Control::kXbox360, "[XAR] Leave"},
        {Scheme::Mouse, Control::kPC, "[SPACE] Leave"},       {Scheme::Touch, Control::kUnknown, "Leave"},
        {Scheme::Controller, Control::kPC, nullptr},
    };
    if (!m_master->m_inputManager)
        m_master->m_inputManager = std::make_unique<InputManager>();
    JoystickInputManager* pads = JoystickInputManager::Singleton();
    ASSERT_NE(pads, nullptr);
    // The notice window, open once the first prompt shows, so that later prompts update its text.
    if (CWindowManager::Singleton() == nullptr)
        QuorvEngine::Entity::Create("UI", m_engine->entryScene())->AddComponent<CWindowManager>();
    BrimorTest::MakeWindow<UserInformWindow>(m_engine->entryScene());
    ZenMomentGraphObject zen;
    zen.fadeTime = 0.5f;
    for (const Case& c : cases)
    {
        // Forgets the message of the previous case; a message still running would only get a new
        // text, and the null case would find it running.
        UserInformWindow::ResetStatics();
        QuorvEngine::UICamera::SetCurrentScheme(c.scheme);
        // Under a pad scheme the control type is the family of the pad that reported last.
        pads->m_lastControlType = c.control;
        zen.ShowExitUI();
        // A pad scheme whose last reported control type is the PC has no prompt to show.
        if (c.shown == nullptr)
        {
            EXPECT_FALSE(UserInformWindow::InformMessageRunning());
            continue;
        }
        ASSERT_TRUE(UserInformWindow::InformMessageRunning()) << c.shown;
        EXPECT_EQ(UserInformWindow::s_messageText, c.shown);
        EXPECT_EQ(UserInformWindow::s_requestedKey, eGameInput::kZenMomentBack);
        // Touch has no key to press, so it is the one scheme here that gets a callback.
        EXPECT_EQ(static_cast<bool>(UserInformWindow::s_callback), c.scheme == Scheme::Touch) << c.shown;
    }
    // A running message only changes its text.
    QuorvEngine::UICamera::SetCurrentScheme(Scheme::Touch);
    // The last table case left no message running, so this call opens a new one with the touch
    // callback. The second call, under the mouse scheme, replaces the text and leaves that
    // callback in place.
    zen.ShowExitUI();
    QuorvEngine::UICamera::SetCurrentScheme(Scheme::Mouse);
    zen.ShowExitUI();
    EXPECT_EQ(UserInformWindow::s_messageText, "[SPACE] Leave");
    EXPECT_TRUE(static_cast<bool>(UserInformWindow::s_callback));
    UserInformWindow::s_callback();
    EXPECT_TRUE(zen.m_transTimer.Running()) << "the touch callback starts the leaving fade";
}

}  // namespace
