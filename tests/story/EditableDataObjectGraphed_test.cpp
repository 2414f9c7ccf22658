/*
 * Builds small node graphs and checks which node a traversal takes next, which conditions it uses
 * up and how connection lists and condition chains behave. Build has to run after the nodes are
 * connected, since it fills the lists that GetNext and GetPrevious work from. Conditions can be
 * added or changed afterwards and take effect at the next call.
 */
#include <gtest/gtest.h>

#include "story/GameStateManager.h"
#include "story/SceneExitGraphObject.h"
#include "tests/story/GraphFixture.h"

namespace {

// Adds nothing to its base; it only gives these tests a suite name of their own.
class GraphNodeTest : public GraphFixture
{
};

TEST_F(GraphNodeTest, TheFirstConnectionThatHoldsIsTakenAndOnlyATakenConditionIsConsumed)
{
    Node* dock = AddNode("Dock");
    Node* pier = AddNode("Pier");
    Node* market = AddNode("Market");
    Node* hill = AddNode("Hill");
    Connection* toPier = Connect(dock, pier);
    TestCondition* market1 = Condition(Connect(dock, market), true);
    Connect(dock, hill);
    Build();

    // An unconditioned first output always wins.
    EXPECT_EQ(dock->GetNext(true), pier);
    EXPECT_EQ(market1->consumed, 0);

    TestCondition* pier1 = Condition(toPier, true);
    // With false GetNext is a mere look ahead: it can be repeated and consumes nothing. With true
    // the condition on the connection taken is consumed once.
    EXPECT_EQ(dock->GetNext(false), pier);
    EXPECT_EQ(dock->GetNext(false), pier);
    EXPECT_EQ(pier1->consumed, 0);
    EXPECT_EQ(dock->GetNext(true), pier);
    EXPECT_EQ(pier1->consumed, 1);

    pier1->holds = false;
    EXPECT_EQ(dock->GetNext(true), market);
    EXPECT_EQ(market1->consumed, 1);
    EXPECT_EQ(pier1->consumed, 1);
    EXPECT_TRUE(m_output.Errors().empty());
}

TEST_F(GraphNodeTest, WhenNothingHoldsTheLastTargetIsStillTakenAndEmptyTargetsArePassedOver)
{
    Node* dock = AddNode("Dock");
    Node* pier = AddNode("Pier");
    Node* hill = AddNode("Hill");
    // This connection comes first and has no condition, so it would win if empty targets were not
    // passed over.
    Connect(dock, nullptr);
    Condition(Connect(dock, pier), false);
    TestCondition* last = Condition(Connect(dock, hill), false);
    Build();

    EXPECT_EQ(dock->GetNext(true), hill);
    // The hill is taken as a last resort although its condition fails, so that condition is not
    // consumed and an error is logged.
    EXPECT_EQ(last->consumed, 0);
    EXPECT_TRUE(m_output.HasError(
        "Error in Graph Traversal: no valid exits for current game state leaveing graph node: Dock, mode object: null"));

    // A last connection without a target leaves nowhere to go.
    Node* quay = AddNode("Quay");
    Condition(Connect(quay, pier), false);
    Connect(quay, nullptr);
    Build();
    // The fallback looks at the last connection only and does not go back to the pier.
    EXPECT_EQ(quay->GetNext(false), nullptr);
}

TEST_F(GraphNodeTest, ConnectionListsFollowTheGraphAndGivePreviousNodes)
{
    Node* entry = AddNode("Entry");
    Node* loop = AddNode("Loop");
    Node* exitNode = AddNode<PlotloomData::GraphObjects::SceneExitGraphObject>("Exit");
    Connection* in = Connect(entry, loop);
    Connection* self = Connect(loop, loop);
    Build();

    // The link from the node to itself counts as both an input and an output.
    EXPECT_EQ(loop->inputConnections, (Node::ConnectionList{in, self}));
    EXPECT_EQ(loop->outputConnections, (Node::ConnectionList{self}));
    EXPECT_EQ(loop->GetPrevious(), entry);
    EXPECT_EQ(entry->GetPrevious(), nullptr);
    // A previous node set here takes priority over the source of the first input, which was the
    // entry.
    loop->m_previousObject = loop;
    EXPECT_EQ(loop->GetPrevious(), loop);

    // A scene exit may end the graph without an error, whereas the plain node below logs one.
    EXPECT_EQ(exitNode->GetNext(true), nullptr);
    EXPECT_TRUE(m_output.Errors().empty());
    Node* deadEnd = AddNode("DeadEnd");
    EXPECT_EQ(deadEnd->GetNext(true), nullptr);
    EXPECT_TRUE(m_output.HasError("Error in Graph Traversal: no exits for current graph node: DeadEnd, mode object: null"));

    // Authoring edits: append, and remove the first occurrence.
    loop->AddOutputConnection(in);
    loop->AddOutputConnection(in);
    loop->RemoveOutputConnection(in);
    // Starting from self, two additions give self, in, in; removing one occurrence leaves self,
    // in.
    EXPECT_EQ(loop->outputConnections, (Node::ConnectionList{self, in}));
    loop->RemoveInputConnection(self);
    EXPECT_EQ(loop->inputConnections, (Node::ConnectionList{in}));
}

TEST_F(GraphNodeTest, AConditionChainHoldsOnlyWhenNoEarlierLinkDoes)
{
    TestCondition first;
    TestCondition second;
    TestCondition third;
    second.prev = &first;
    third.prev = &second;
    first.holds = false;
    second.holds = true;
    third.holds = true;
    EXPECT_FALSE(first.InternalEvaluate(nullptr));
    EXPECT_TRUE(second.InternalEvaluate(nullptr));
    // The third condition holds by itself but is blocked by the second. Once the second stops
    // holding, the third passes.
    EXPECT_FALSE(third.InternalEvaluate(nullptr));
    second.holds = false;
    EXPECT_TRUE(third.InternalEvaluate(nullptr));

    GameStateManager* state = m_master->m_gameStateManager.get();
    EXPECT_FALSE(state->EvaluateConditional(nullptr));
    EXPECT_EQ(state->EvaluateMultipleConditionals({&first, &second, &third}), &third);
    state->ConsumeConditional(nullptr);
    state->ConsumeConditional(&third);
    EXPECT_EQ(third.consumed, 1);
    // Consuming a condition does not reach back to the earlier links in its chain.
    EXPECT_EQ(second.consumed, 0);
}

}  // namespace
