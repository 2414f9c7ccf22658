#pragma once

#include <memory>
#include <string>
#include <vector>

#include "story/EditableDataGraph.h"
#include "story/FWConditionalCommand.h"
#include "storydata/ModeObject.h"
#include "tests/timeline/TimelineFixture.h"

// A condition whose answer the test decides, counting how often it is used up.
struct TestCondition : FWConditionalCommand
{
    bool holds = true;
    int32_t consumed = 0;
    bool InternalEvaluateThis(GameStateModel*) override { return holds; }
    void Consume() override { ++consumed; }
};

// A node that writes its road into a shared log and whose skipping, entering and exiting the test
// decides.
template <class Base = DataEditor::Graph::EditableDataObjectGraphed>
struct LoggingNode : Base
{
    std::vector<std::string>* log = nullptr;
    bool skip = false;
    bool enters = true;
    bool exits = false;

    void Write(const std::string& what)
    {
        if (log != nullptr)
            log->push_back(what + " " + this->nodeName);
    }
    bool SkipNode() override { return skip; }
    void OnNodeSkipped() override { Write("skipped"); }
    bool OnEnter() override
    {
        Write("enter");
        return enters;
    }
    bool ShouldExit() override { return exits; }
    void OnExit() override { Write("exit"); }
    void Update() override { Write("update"); }
};

// A story graph made in code: nodes and connections owned by one graph, connection lists built as
// loading builds them.
class GraphFixture : public TimelineFixture
{
protected:
    using Node = DataEditor::Graph::EditableDataObjectGraphed;
    using Connection = DataEditor::Graph::EditableDataObjectGraphedConnection;

    void TearDown() override
    {
        if (m_graph != nullptr)
            m_graph->Clear();
        TimelineFixture::TearDown();
    }

    template <class T = LoggingNode<>>
    T* AddNode(const std::string& name, DataEditor::ModeObject* mode = nullptr)
    {
        auto node = std::make_unique<T>();
        node->nodeName = name;
        node->modeObject = mode;
        node->containingGraph = &m_story;
        if constexpr (requires { node->log; })
            node->log = &m_log;
        T* raw = node.get();
        m_story.graphNodes.push_back(std::move(node));
        return raw;
    }

    Connection* Connect(Node* from, Node* to, std::unique_ptr<FWConditionalCommand> conditional = nullptr)
    {
        auto connection = std::make_unique<Connection>();
        connection->from = from;
        connection->to = to;
        connection->conditional = std::move(conditional);
        m_story.connections.push_back(std::move(connection));
        return m_story.connections.back().get();
    }

    TestCondition* Condition(Connection* connection, bool holds)
    {
        auto condition = std::make_unique<TestCondition>();
        condition->holds = holds;
        TestCondition* raw = condition.get();
        connection->conditional = std::move(condition);
        return raw;
    }

    void Build() { m_story.PostLoad(nullptr); }

    // A mode object that outlives the test body, as the graph's nodes point to it until tear-down.
    template <class T = DataEditor::ModeObject>
    T* Mode(const std::string& name)
    {
        auto mode = std::make_unique<T>();
        mode->nodeName = name;
        T* raw = mode.get();
        m_modes.push_back(std::move(mode));
        return raw;
    }

    std::vector<std::unique_ptr<DataEditor::ModeObject>> m_modes;
    DataEditor::Graph::EditableDataGraph m_story;
    std::vector<std::string> m_log;
};
