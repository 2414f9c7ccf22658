/*
 * Boots a game master for each timeline test and supplies sequences, graph nodes and listeners
 * made to order. SetUp keeps shortcuts to the booted graph and main timeline, then clears the call
 * and output records, so a test reads just what it caused itself. Sequences and nodes are owned by
 * the fixture and handed out as raw pointers that stay valid until the fixture is destroyed.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "camera/FollowCamera.h"
#include "engine/core/Entity.h"
#include "game/master/GameMaster.h"
#include "story/FreeroamGraphObject.h"
#include "story/GraphManager.h"
#include "story/Sequence.h"
#include "story/SequenceGraphObject.h"
#include "story/ZenMomentGraphObject.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineManager.h"
#include "tests/game/master/GameMasterFixture.h"

// A story graph node whose way on and skipping the test decides.
template <class Base>
class ScriptedNode : public Base
{
public:
    bool SkipNode() override { return skip; }
    // Ignores the flag and changes nothing, so repeated calls give the same answer until the test
    // sets another next. Null means there is nowhere to go.
    DataEditor::Graph::EditableDataObjectGraphed* GetNext(bool /*consume*/) override { return next; }

    bool skip = false;
    DataEditor::Graph::EditableDataObjectGraphed* next = nullptr;
};
using SequenceNode = ScriptedNode<PlotloomData::GraphObjects::SequenceGraphObject>;
using FreeroamNode = ScriptedNode<PlotloomData::GraphObjects::FreeroamGraphObject>;
using ZenNode = ScriptedNode<BrimorData::GraphObjects::ZenMomentGraphObject>;

// Writes down every record it is told.
struct Recorder
{
    std::string name;
    std::vector<std::string>* log = nullptr;
    std::vector<Timeline::TimelineInfo> seen;

    void TimeChanged(Timeline::TimelineInfo info)
    {
        seen.push_back(info);
        if (log != nullptr)
            log->push_back(name);
    }
    // Bound to this object's address, so a registered recorder must stay where it is. Functions
    // from separate calls count as the same listener, which lets a test unregister with a fresh
    // Func().
    Timeline::TimeChangedFunc Func() { return Timeline::TimeChangedFunc::Of(this, &Recorder::TimeChanged); }
};

// A booted game master with its timeline manager (so a main timeline), and sequences and graph nodes
// made to order.
class TimelineFixture : public GameMasterFixture
{
protected:
    static constexpr float c_storyFrame = 1.0f / 30.0f;

    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        // After a fatal failure here googletest skips the test body, so no test runs on a null
        // m_master.
        ASSERT_NE(m_master, nullptr);
        Frames(1);
        m_graph = m_master->m_graphManager.get();
        m_main = TimelineManager::GetTimeline();
        ASSERT_NE(m_main, nullptr);
        m_calls.Clear();
        m_output.Clear();
    }

    PlotloomData::Sequence* MakeSequence(const std::string& name, float start, float end)
    {
        auto sequence = std::make_unique<PlotloomData::Sequence>();
        sequence->nodeName = name;
        sequence->sequenceStartTime = start;
        sequence->sequenceEndTime = end;
        m_sequences.push_back(std::move(sequence));
        return m_sequences.back().get();
    }

    template <class Node>
    Node* MakeNode(DataEditor::ModeObject* mode = nullptr)
    {
        auto node = std::make_unique<Node>();
        node->modeObject = mode;
        Node* raw = node.get();
        m_nodes.push_back(std::move(node));
        return raw;
    }

    // Moves the clock and sets the state without telling the time listeners; that takes a SetTime.
    void PlayMain(float time) { m_main->UpdateSceneTime(time, TimelineGamePlayState::Play); }

    // The game master's follow camera, made when the boot left none.
    FollowCamera* FollowCam()
    {
        if (m_master->followCamera() == nullptr)
        {
            QuorvEngine::Entity* entity = QuorvEngine::Entity::Create("Follow", m_engine->entryScene());
            m_master->OverrideFollowCam(entity->AddComponent<FollowCamera>());
        }
        return m_master->followCamera();
    }

    GameMaster* m_master = nullptr;
    GraphManager* m_graph = nullptr;
    Timeline* m_main = nullptr;
    std::vector<std::unique_ptr<PlotloomData::Sequence>> m_sequences;
    std::vector<std::unique_ptr<DataEditor::Graph::EditableDataObjectGraphed>> m_nodes;
};
