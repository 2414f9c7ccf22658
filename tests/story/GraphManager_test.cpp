/*
 * Moves a story graph from node to node by hand and checks which node is current, which hooks ran
 * and in what order. A test adds its nodes and connections, calls Build, then moves with
 * SetCurrentGraphNode, GoToNextNode or Update and reads back the shared log, the visited list and
 * the captured errors. Flags on the nodes decide whether they are skipped, decline to be entered
 * or want to exit, so a test can change them between two moves. The skip tests add a collector
 * replay and a sequence on top of the same set-up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "camera/FollowCamera.h"
#include "engine/core/Entity.h"
#include "game/master/GameModeManager.h"
#include "story/BacktalkEndGraphObject.h"
#include "story/FreeroamGraphObject.h"
#include "story/JumpToProjectGraphObject.h"
#include "story/SceneEntryGraphObject.h"
#include "story/SequenceGraphObject.h"
#include "story/ZenMomentGraphObject.h"
#include "storydata/ModeObject.h"
#include "tests/story/GraphFixture.h"

namespace {

using Strings = std::vector<std::string>;
using EntryNode = LoggingNode<PlotloomData::GraphObjects::SceneEntryGraphObject>;
using JumpNode = LoggingNode<PlotloomData::GraphObjects::JumpToProjectGraphObject>;

class GraphManagerTest : public GraphFixture
{
protected:
    void SetUp() override
    {
        GraphFixture::SetUp();
        // With this off, ExitCurrentNode refuses, SetNextAndExitCurrent queues nothing and Update
        // leaves the node where it is, so the tests start with it on and the one about the other
        // mode switches it off itself.
        m_graph->m_continuousPlayMode = true;
    }
    // Returns a copy, so a list read before a move does not change with it.
    std::vector<Node*> Visited() const { return m_graph->m_visitedGraphObjects; }
};

TEST_F(GraphManagerTest, MakingANodeCurrentExitsTheOldOneAndEntersTheNewOneOnce)
{
    DataEditor::ModeObject& harbourMode = *Mode("Harbour");
    Node* dock = AddNode("Dock", &harbourMode);
    Node* pier = AddNode("Pier");
    Connect(dock, pier);
    Build();

    m_graph->SetCurrentGraphNode(dock);
    EXPECT_TRUE(harbourMode.Enabled());
    EXPECT_EQ(m_graph->currentMode(), &harbourMode);
    // Asking for the node that is already current does nothing: the log below holds a single
    // "enter Dock" before its exit.
    m_graph->SetCurrentGraphNode(dock);
    m_graph->SetCurrentGraphNode(pier);
    // Pier was added without a mode, and moving to it still has to switch off the mode of the node
    // being left.
    EXPECT_FALSE(harbourMode.Enabled());
    EXPECT_EQ(pier->m_previousObject, dock);
    m_graph->SetCurrentGraphNode(dock);
    EXPECT_EQ(m_log, (Strings{"enter Dock", "exit Dock", "enter Pier", "exit Pier", "enter Dock"}));
    // Entered twice: listed once, at its latest place.
    EXPECT_EQ(Visited(), (std::vector<Node*>{pier, dock}));
}

TEST_F(GraphManagerTest, SkippableNodesArePassedThroughAndAChainIntoNothingLeavesNoNode)
{
    auto* dock = AddNode("Dock");
    auto* ferry = AddNode("Ferry");
    auto* gate = AddNode("Gate");
    auto* pier = AddNode("Pier");
    Connect(ferry, gate);
    Connect(gate, pier);
    ferry->skip = true;
    gate->skip = true;
    // The front connection is the one made first, ferry to gate. Swapping the two Connect calls
    // would put the condition on the other way and break the count below.
    TestCondition* ferryWay = Condition(m_story.connections.front().get(), true);
    Build();

    m_graph->SetCurrentGraphNode(dock);
    m_graph->SetCurrentGraphNode(ferry);
    EXPECT_EQ(m_graph->CurrentGraphNode(), pier);
    // Passing through a skipped node still uses up the condition on its way out, and does so
    // exactly once.
    EXPECT_EQ(ferryWay->consumed, 1);
    // "exit Dock" comes after both skips: the walk first finds the node it will end on and only
    // then leaves the old one.
    EXPECT_EQ(m_log, (Strings{"enter Dock", "skipped Ferry", "skipped Gate", "exit Dock", "enter Pier"}));

    // Pier is the current node and now also skippable, so it appears twice in the log: once as
    // skipped on the way from Gate, once as the node being left. Nothing follows it, so no node is
    // current afterwards.
    pier->skip = true;
    m_log.clear();
    m_graph->SetCurrentGraphNode(gate);
    EXPECT_EQ(m_graph->CurrentGraphNode(), nullptr);
    EXPECT_EQ(m_log, (Strings{"skipped Gate", "skipped Pier", "exit Pier"}));
    // Ending on no node is recorded too, so code that walks the visited list has to expect null in
    // it.
    EXPECT_EQ(Visited().back(), nullptr);
}

TEST_F(GraphManagerTest, LoopsOfSkippedOrDecliningNodesEndWithAnErrorAndTheWalkStays)
{
    auto* dock = AddNode("Dock");
    auto* ferry = AddNode("Ferry");
    auto* gate = AddNode("Gate");
    Connect(ferry, gate);
    Connect(gate, ferry);
    ferry->skip = true;
    gate->skip = true;
    Build();

    m_graph->SetCurrentGraphNode(dock);
    m_graph->SetCurrentGraphNode(ferry);
    // The loop is found before Dock is left, so a failed move keeps the old node current.
    EXPECT_EQ(m_graph->CurrentGraphNode(), dock);
    // Ferry leads to Gate and Gate back to Ferry, so Ferry is the first node met twice and the one
    // the message names.
    EXPECT_TRUE(m_output.HasError("Error in GraphManager.CurrentGraphNode - the graph loops back to a node already passed: Ferry"));

    // Nodes that decline to be entered, in a ring.
    ferry->skip = gate->skip = false;
    ferry->enters = gate->enters = false;
    m_graph->SetCurrentGraphNode(ferry);
    EXPECT_TRUE(m_output.HasError("Error in GraphManager.GoToNextNode - the graph loops back to a node already passed: Ferry"));
    // A declining node becomes current before the walk moves on from it, so this ring ends on
    // Ferry and not back on Dock as the skipped one did.
    EXPECT_EQ(m_graph->CurrentGraphNode(), ferry);

    // The ring holds no scene entry, so the search would go round for good without its own loop
    // check; it gives null and an error instead.
    EXPECT_EQ(GraphManager::GetNextOfType<PlotloomData::GraphObjects::SceneEntryGraphObject>(), nullptr);
    EXPECT_TRUE(m_output.HasError("Error in GraphManager.GetNextOfType - the graph loops back to a node already passed"));
}

TEST_F(GraphManagerTest, ASceneEntryEmptiesTheVisitedListUnlessAProjectJumpLedThere)
{
    auto* dock = AddNode("Dock");
    auto* jump = AddNode<JumpNode>("Jump");
    auto* entry = AddNode<EntryNode>("Entry");
    Build();

    m_graph->SetCurrentGraphNode(dock);
    m_graph->SetCurrentGraphNode(jump);
    m_graph->SetCurrentGraphNode(entry);
    // The jump was current right before the entry, so the nodes visited earlier are kept.
    EXPECT_EQ(Visited(), (std::vector<Node*>{dock, jump, entry}));
    m_graph->SetCurrentGraphNode(dock);
    m_graph->SetCurrentGraphNode(entry);
    // This time Dock came right before the entry. The list held jump, entry and dock, and all of
    // it goes before the entry adds itself.
    EXPECT_EQ(Visited(), (std::vector<Node*>{entry}));
}

TEST_F(GraphManagerTest, UpdateLeavesANodeThatWantsToAndQueuedExitsGoWhereAsked)
{
    auto* dock = AddNode("Dock");
    auto* pier = AddNode("Pier");
    auto* hill = AddNode("Hill");
    Connect(dock, pier);
    Connect(pier, hill);
    Build();
    m_graph->SetCurrentGraphNode(dock);

    // Dock does not want to leave yet, so this only runs its update.
    m_graph->Update();
    EXPECT_EQ(m_log.back(), "update Dock");
    dock->exits = true;
    m_graph->Update();
    EXPECT_EQ(m_graph->CurrentGraphNode(), pier);

    // Accepted because Pier has a way on to Hill; the move itself is seen after the next Update.
    EXPECT_TRUE(m_graph->ExitCurrentNode());
    m_graph->Update();
    EXPECT_EQ(m_graph->CurrentGraphNode(), hill);
    // Hill has no outgoing connection, so there is nowhere to go and the exit is refused.
    EXPECT_FALSE(m_graph->ExitCurrentNode());

    // A queued target needs no connection: none leads from Hill to Dock.
    m_graph->SetNextAndExitCurrent(dock);
    EXPECT_TRUE(m_graph->ExitQueued());
    m_graph->Update();
    EXPECT_EQ(m_graph->CurrentGraphNode(), dock);
    // The target and the exit request are both used up by the move, otherwise the next Update
    // would jump again.
    EXPECT_EQ(m_graph->NextNode(), nullptr);
    EXPECT_FALSE(m_graph->ExitQueued());

    // A queued node that declines stays current: it is not entered a second time.
    hill->enters = false;
    m_log.clear();
    m_graph->SetNextAndExitCurrent(hill);
    // Dock still has exits set and a connection to Pier, yet the queued target wins and the walk
    // goes to Hill.
    m_graph->Update();
    EXPECT_EQ(m_graph->CurrentGraphNode(), hill);
    EXPECT_EQ(m_log, (Strings{"exit Dock", "enter Hill"}));
}

TEST_F(GraphManagerTest, WithoutContinuousPlayNothingAdvancesAndMissingNodesAreReported)
{
    auto* dock = AddNode("Dock");
    auto* pier = AddNode("Pier");
    Connect(dock, pier);
    Build();
    // No node has been made current yet, which is reported as a different error from a node that
    // has no way on.
    m_graph->GoToNextNode();
    EXPECT_TRUE(m_output.HasError("Error in GraphManager.GoToNextNode - could not find a current node."));

    m_graph->SetCurrentGraphNode(pier);
    m_graph->GoToNextNode();
    EXPECT_TRUE(m_output.HasError("Error in GraphManager.GoToNextNode - could not find a valid next node in the graph."));
    // A node without a next one stays current after the error, where a skipped chain into nothing
    // would have left none.
    EXPECT_EQ(m_graph->CurrentGraphNode(), pier);

    m_graph->m_continuousPlayMode = false;
    // Setting a node directly still works without continuous play; only the steps that would carry
    // the walk on by themselves are held back.
    m_graph->SetCurrentGraphNode(dock);
    dock->exits = true;
    EXPECT_FALSE(m_graph->ExitCurrentNode());
    m_graph->SetNextAndExitCurrent(pier);
    EXPECT_EQ(m_graph->NextNode(), nullptr);
    // Dock wants to exit and has a connection to Pier, so only the play mode keeps it current
    // here.
    m_graph->Update();
    EXPECT_EQ(m_graph->CurrentGraphNode(), dock);
}

TEST_F(GraphManagerTest, SelectingAModeJumpsToItsNodeAndClearForgetsTheGraph)
{
    DataEditor::ModeObject& arrival = *Mode("Arrival");
    auto* dock = AddNode("Dock", &arrival);
    Build();
    // A mode object outside any project has no node to jump to; it is still enabled and current.
    arrival.Selected();
    EXPECT_TRUE(arrival.Enabled());
    EXPECT_EQ(m_graph->currentMode(), &arrival);
    m_log.clear();
    // Selecting the mode again must not enter or exit any node, even though Dock carries this
    // mode.
    arrival.Selected();
    EXPECT_TRUE(m_log.empty());

    // Gives Clear both a current node and an enabled mode to drop.
    m_graph->SetCurrentGraphNode(dock);
    m_graph->Clear();
    EXPECT_EQ(m_graph->CurrentGraphNode(), nullptr);
    EXPECT_EQ(m_graph->currentMode(), nullptr);
    EXPECT_EQ(m_graph->NextNode(), nullptr);
    // Passes for an empty list as well as for one whose entries were set to null.
    for (Node* visited : Visited())
        EXPECT_EQ(visited, nullptr);
    EXPECT_FALSE(arrival.Enabled());
}

}  // namespace

namespace {

using SequenceNode = PlotloomData::GraphObjects::SequenceGraphObject;
using ZenNode = BrimorData::GraphObjects::ZenMomentGraphObject;

// Sets up what skipping needs: collector mode and a sequence that ends at 5 seconds. Each test
// puts the sequence on a node of its own.
class GraphSkipTest : public GraphManagerTest
{
protected:
    void SetUp() override
    {
        GraphManagerTest::SetUp();
        m_master->m_gameModeManager->collectableMode = true;
        m_sequence = MakeSequence("Arrival", 0.0f, 5.0f);
    }
    void TearDown() override
    {
        // Switched back before the base TearDown, while the master set up by the base fixture is
        // still in use.
        m_master->m_gameModeManager->collectableMode = false;
        GraphManagerTest::TearDown();
    }
    PlotloomData::Sequence* m_sequence = nullptr;
};

TEST_F(GraphSkipTest, SkippingIsOfferedOnlyForAPlainCutsceneOfACollectorReplay)
{
    auto* node = AddNode<SequenceNode>("Arrival", m_sequence);
    auto* zen = AddNode<ZenNode>("Zen", m_sequence);
    auto* backtalkEnd = AddNode<BrimorData::GraphObjects::BacktalkEndGraphObject>("BacktalkEnd");
    Build();
    m_graph->SetCurrentGraphNode(node);
    ASSERT_TRUE(m_graph->CanSkip());

    // One way to make skipping unavailable, with the step that takes it back.
    struct Case
    {
        const char* what;
        std::function<void()> make;
        std::function<void()> undo;
    };
    GameModeManager& modes = *m_master->m_gameModeManager;
    // The lambdas capture the test's locals by reference, so they may only run inside this test.
    // Cases that need another current node write the field directly, which changes the node
    // without entering or exiting any.
    const Case cases[] = {
        {"outside collector mode", [&] { modes.collectableMode = false; }, [&] { modes.collectableMode = true; }},
        {"paused", [&] { m_master->PauseGame(true, GameMaster::ePauseCause::kJournal, false); },
         [&] { m_master->PauseGame(false, GameMaster::ePauseCause::kJournal, false); }},
        {"marked cantSkip", [&] { m_sequence->cantSkip = true; }, [&] { m_sequence->cantSkip = false; }},
        {"right after a backtalk end", [&] { node->m_previousObject = backtalkEnd; }, [&] { node->m_previousObject = nullptr; }},
        {"in a zen moment", [&] { m_graph->m_internalCurrentGraphNode = zen; }, [&] { m_graph->m_internalCurrentGraphNode = node; }},
        {"on another node", [&] { m_graph->m_internalCurrentGraphNode = backtalkEnd; },
         [&] { m_graph->m_internalCurrentGraphNode = node; }},
    };
    for (const Case& c : cases)
    {
        c.make();
        EXPECT_FALSE(m_graph->CanSkip()) << c.what;
        c.undo();
        // Being able to skip again shows that this condition alone caused the refusal, and gives
        // the next case a clean start.
        EXPECT_TRUE(m_graph->CanSkip()) << c.what;
    }
}

TEST_F(GraphSkipTest, SkipPressedJumpsToTheEndBehindTwoBlackFrames)
{
    auto* node = AddNode<SequenceNode>("Arrival", m_sequence);
    auto* after = AddNode("After");
    Connect(node, after);
    Build();
    m_graph->SetCurrentGraphNode(node);
    // Drops the calls made while entering the node, so the fade counts below start at the key
    // press.
    m_calls.Clear();

    m_graph->SkipPressed();
    EXPECT_EQ(m_calls.Count("BrimorUI.UpdateFade 1 (0 0 0 1)"), 1u);
    Frames(1);
    // The press blacks the screen once and the first frame does it again; the fade is only lifted
    // in the second frame, so the jump is not seen.
    EXPECT_EQ(m_calls.Count("BrimorUI.UpdateFade 1 (0 0 0 1)"), 2u);
    EXPECT_FALSE(m_calls.Has("BrimorUI.UpdateFade 0 (0 0 0 1)"));
    Frames(1);
    EXPECT_TRUE(m_calls.Has("BrimorUI.UpdateFade 0 (0 0 0 1)"));
    EXPECT_GE(m_main->CurrentTime(), 5.0f);
}

TEST_F(GraphSkipTest, PausingOverAFreeRoamNodeTakesTheFreeRoamWayOfPauseAndBlur)
{
    FollowCamera* follow = FollowCam();
    ASSERT_NE(follow, nullptr);
    auto* roam = AddNode<PlotloomData::GraphObjects::FreeroamGraphObject>("Harbour");
    Build();
    // Written directly, so the node counts as current without its enter code running.
    m_graph->m_internalCurrentGraphNode = roam;
    // Cleared first, so that finding it set afterwards can only come from the pause.
    follow->m_haltTransitionPreemtively = false;

    m_master->PauseAndBlur(true, nullptr, true);
    EXPECT_TRUE(follow->m_haltTransitionPreemtively);
    m_master->PauseAndBlur(false, nullptr, true);
    // The node was never entered through the manager, so it is taken away again before the
    // teardown.
    m_graph->m_internalCurrentGraphNode = nullptr;
}

}  // namespace
