/*
 * Moves play through the story graph, keeping one node current and a list of the nodes visited.
 * SetCurrentGraphNode passes over skippable nodes, exits the old node and enters the new one; a
 * node that declines entry sends control on through GoToNextNode, so the two call each other.
 * ExitCurrentNode and SetNextAndExitCurrent only leave a request, which Update carries out during
 * continuous play. The skipping code drives timelines instead: it moves the current sequence to or
 * near its end, or runs a whole path of nodes without entering them.
 */
#include "story/GraphManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "actors/ActorInstance.h"
#include "audio/ZaltAudioManager.h"
#include "engine/math/Color.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/levels/LevelManager.h"
#include "game/master/ForceFeedback.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "screens/BacktalkManager.h"
#include "screens/FreeRoamWindow.h"
#include "story/BacktalkEndGraphObject.h"
#include "story/EditableDataGraph.h"
#include "story/FreeroamGraphObject.h"
#include "story/JumpToProjectGraphObject.h"
#include "story/SceneEntryGraphObject.h"
#include "story/Sequence.h"
#include "story/SequenceGraphObject.h"
#include "story/ZenMomentGraphObject.h"
#include "storydata/SceneObject.h"
#include "storydata/SceneProject.h"
#include "ui/hub/BrimorUI.h"
#include "ui/windows/CWindowManager.h"

using Output = CommonTools::Output;
using Node = DataEditor::Graph::EditableDataObjectGraphed;

namespace {

// One frame at 30 per second, about 0.033 s: the margin used to step just outside a sequence's
// range or stop just short of its end.
constexpr float c_storyFrame = 1.0f / 30.0f;
constexpr const char* c_customizationWindow = "CustomizationWindow";
constexpr const char* c_freeRoamWindow = "FreeRoamWindow";

bool Contains(const std::vector<Node*>& nodes, const Node* node)
{
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

}  // namespace

namespace GraphWalk {

// Only logs; breaking out of the loop is left to the caller.
void ReportLoop(const char* where, const Node& node)
{
    Output::ErrorMsg(std::string("Error in ") + where + " - the graph loops back to a node already passed: " + node.Describe());
}

}  // namespace GraphWalk

GraphManager::GraphManager() { CallRecorder::Record("new GraphManager"); }

GraphManager* GraphManager::Instance()
{
    // The manager belongs to GameMaster, so there is none while no master exists, and callers have
    // to allow for null.
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_graphManager.get() : nullptr;
}

void GraphManager::Clear()
{
    CallRecorder::Record("GraphManager.Clear");
    m_visitedGraphObjects.clear();
    JumpToModeObject(nullptr);
    // Dropped after the jump above, whose Exit call on the old node could still queue a follower.
    m_internalNextNode = nullptr;
}

void GraphManager::SetCurrentGraphNode(Node* node)
{
    Node* previous = m_internalCurrentGraphNode;
    // Setting the node that is already current neither exits nor enters it again, and a queued
    // exit stays queued.
    if (node == previous)
        return;
    // Only an outermost call starts a new chain. Calls nested through GoToNextNode add to it,
    // which is how a ring of declining nodes is recognised.
    if (m_setDepth == 0)
        m_declinedChain.clear();
    // An exit asked of the old node must not carry over and end the new one on the next Update.
    m_exitQueued = false;

    if (node != nullptr && m_continuousPlayMode)
    {
        // Passed-through nodes are few; a loop of skippable nodes would otherwise never end.
        std::vector<Node*> passed;
        while (node != nullptr && m_continuousPlayMode && node->SkipNode())
        {
            // With skippable A and B pointing at each other, A and B are passed once and the
            // second A is reported. The old node has not been exited yet, so it stays current.
            if (Contains(passed, node))
            {
                GraphWalk::ReportLoop("GraphManager.CurrentGraphNode", *node);
                return;
            }
            passed.push_back(node);
            node->OnNodeSkipped();
            node = node->GetNext(true);
        }
    }

    // Runs while the old node is still the current one, so code called from Exit sees the graph as
    // it was before the move.
    if (previous != nullptr)
        previous->Exit();
    // Entering a scene starts a new history, unless a jump-to-project node led there; then the
    // earlier nodes are kept.
    if (QuorvEngine::AsRegistered<PlotloomData::GraphObjects::SceneEntryGraphObject>(node) != nullptr &&
        QuorvEngine::AsRegistered<PlotloomData::GraphObjects::JumpToProjectGraphObject>(previous) == nullptr)
        m_visitedGraphObjects.clear();

    m_internalCurrentGraphNode = node;
    // Each node is listed once, at its latest visit: with A, B, C visited, going back to A gives
    // B, C, A.
    std::erase(m_visitedGraphObjects, node);
    m_visitedGraphObjects.push_back(node);
    if (node == nullptr)
        return;

    Output::Msg("Story node entered: " + node->nodeName);
    m_currentMode = node->modeObject;
    ++m_setDepth;
    // If A and B both decline and follow each other, A then B join the chain; on the second A the
    // loop is reported and the graph stays on A.
    if (!node->Enter(previous))
    {
        // A ring of nodes that all decline to be entered would recurse without end.
        if (Contains(m_declinedChain, node))
            GraphWalk::ReportLoop("GraphManager.GoToNextNode", *node);
        else
        {
            m_declinedChain.push_back(node);
            GoToNextNode();
        }
    }
    --m_setDepth;
}

void GraphManager::GoToNextNode()
{
    if (m_internalNextNode != nullptr)
    {
        // Cleared only once the queued node is in: one that declines is found current by the nested
        // call, and the graph stays on it.
        SetCurrentGraphNode(m_internalNextNode);
        m_internalNextNode = nullptr;
        return;
    }
    if (m_internalCurrentGraphNode == nullptr)
    {
        Output::ErrorMsg("Error in GraphManager.GoToNextNode - could not find a current node.");
        return;
    }
    if (Node* next = m_internalCurrentGraphNode->GetNext(true))
        SetCurrentGraphNode(next);
    else
        Output::ErrorMsg("Error in GraphManager.GoToNextNode - could not find a valid next node in the graph.");
}

void GraphManager::Update()
{
    CallRecorder::Record("GraphManager.Update");
    Node* current = m_internalCurrentGraphNode;
    if (!m_continuousPlayMode || current == nullptr)
        return;
    // A node due to leave gets no further Update, and the node entered in its place gets its first
    // one on the next call.
    if (m_exitQueued || current->ShouldExit())
        GoToNextNode();
    else
        current->Update();
}

bool GraphManager::ExitCurrentNode()
{
    // Refusing when nothing follows keeps a request from being queued that GoToNextNode could not
    // carry out.
    if (!m_continuousPlayMode || m_internalCurrentGraphNode == nullptr || m_internalCurrentGraphNode->GetNext(false) == nullptr)
        return false;
    m_exitQueued = true;
    return true;
}

void GraphManager::SetNextAndExitCurrent(Node* node)
{
    if (node == nullptr || !m_continuousPlayMode)
        return;
    // GoToNextNode prefers this node to the current one's own follower. A second call before the
    // next Update replaces the first.
    m_internalNextNode = node;
    m_exitQueued = true;
}

bool GraphManager::EnterSceneInPoint()
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || !master->m_levelManager)
        return false;
    PlotloomData::SceneProject* first = master->m_levelManager->GetFirstLoadedScene();
    if (first == nullptr)
        return false;
    DataEditor::Graph::EditableDataGraph* graph = first->SceneGraph();
    if (graph == nullptr || graph->graphEntry == nullptr)
        return false;
    CallRecorder::Record("GraphManager.EnterSceneInPoint " + graph->graphEntry->nodeName);
    Output::Msg("Entering scene graph entry point " + graph->graphEntry->nodeName + " in project " + first->nodeName);
    SetCurrentGraphNode(graph->graphEntry);
    // True means an entry point was found and set; if it was skipped or declined entry, a later
    // node may already be current.
    return true;
}

void GraphManager::JumpToModeObject(DataEditor::ModeObject* modeObject)
{
    SetCurrentGraphNode(FindGraphNodeForModeObject(modeObject));
    // SetCurrentGraphNode takes the mode from the node it enters and leaves it alone for null, so
    // a null mode object, or one with no node in its graph, is handled here.
    if (modeObject == nullptr)
        m_currentMode = nullptr;
    else if (m_internalCurrentGraphNode == nullptr)
        m_currentMode = modeObject;
}

Node* GraphManager::FindGraphNodeForModeObject(DataEditor::ModeObject* modeObject)
{
    if (modeObject == nullptr)
        return nullptr;
    // Only the graph of the project that holds the mode object is searched, and the first node
    // that refers to it wins.
    auto* project = modeObject->GetAncestorOfType<PlotloomData::SceneProject>();
    DataEditor::Graph::EditableDataGraph* graph = project != nullptr ? project->SceneGraph() : nullptr;
    if (graph == nullptr)
        return nullptr;
    for (const auto& node : graph->graphNodes)
        if (node && node->modeObject == modeObject)
            return node.get();
    return nullptr;
}

bool GraphManager::CanSkip() const
{
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr || master->Paused())
        return false;
    auto* sequenceNode = QuorvEngine::AsRegistered<PlotloomData::GraphObjects::SequenceGraphObject>(m_internalCurrentGraphNode);
    if (sequenceNode == nullptr || !master->m_gameModeManager || !master->m_gameModeManager->collectableMode)
        return false;
    if (master->m_backtalkManager && master->m_backtalkManager->InBacktalk())
        return false;
    using BacktalkEnd = BrimorData::GraphObjects::BacktalkEndGraphObject;
    if (QuorvEngine::AsRegistered<BacktalkEnd>(sequenceNode->GetPrevious()) != nullptr)
        return false;
    if (QuorvEngine::AsRegistered<BrimorData::GraphObjects::ZenMomentGraphObject>(sequenceNode) != nullptr)
        return false;
    if (CWindowManager* windows = CWindowManager::WindowManager(); windows != nullptr && windows->IsWindowOpen(c_customizationWindow))
        return false;
    const PlotloomData::Sequence* sequence = sequenceNode->sequence();
    // A sequence node with no sequence counts as skippable; SkipPressed may then have no timeline
    // to move and just clears the rumbles.
    return sequence == nullptr || !sequence->cantSkip;
}

void GraphManager::SkipPressed()
{
    if (!CanSkip())
        return;
    GameMaster* master = GameMaster::Instance();
    PlotloomData::Sequence* sequence = GetCurrentMode<PlotloomData::Sequence>();
    Timeline* timeline = sequence != nullptr ? TimelineManager::GetTimeline(sequence) : nullptr;
    if (sequence != nullptr && timeline != nullptr)
    {
        // Has to come before SetTime, which would use up the difference: at 25 s of a sequence
        // ending at 40 s, the sounds advance by 15 s.
        if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
            audio->AdvanceAllSounds(sequence->sequenceEndTime - timeline->CurrentTime());
        timeline->SetTime(sequence->sequenceEndTime);
        DataEditor::SceneObject::s_forceFullEvaluate = true;
        TimelineManager::UpdateCurrentTimelinesForFrame();
        master->StartCoroutine(CR_ForceBlackFrame());
    }
    if (master->m_rumbleManager)
        master->m_rumbleManager->ClearAllRumbles(0.0f);
}

QuorvEngine::Routine GraphManager::CR_ForceBlackFrame()
{
    const QuorvEngine::Color black(0.0f, 0.0f, 0.0f, 1.0f);
    // The master is looked up on each call because the routine resumes in later frames, when it
    // may be gone. The screen is set black now and again on the next frame, then cleared on the
    // one after.
    auto fade = [&black](float value) {
        GameMaster* master = GameMaster::Instance();
        if (master != nullptr && master->m_brimorUI)
            master->m_brimorUI->UpdateFade(value, black);
    };
    fade(1.0f);
    co_await QuorvEngine::NextFrame{};
    fade(1.0f);
    co_await QuorvEngine::NextFrame{};
    fade(0.0f);
}

void GraphManager::TraverseImmediatelyAlongPath(const std::vector<Node*>* path)
{
    // Reset before the early return, so an empty path reports 0 and leaves the visited list as it
    // was.
    m_totalTraversalTime = 0.0f;
    if (path == nullptr || path->empty())
        return;
    GameMaster* master = GameMaster::Instance();
    GameModeManager* modes = master != nullptr ? master->m_gameModeManager.get() : nullptr;

    TimelineManager::UpdateCurrentTimelinesForFrame();
    m_traversalSkipping = true;
    // Stays true only if the walk throws before the flag is read back, so a failure turns the mode
    // header on again.
    bool modeHeader = true;
    try
    {
        DataEditor::SceneObject::s_forceFullEvaluate = true;
        for (Node* node : *path)
        {
            if (auto* sequenceNode = QuorvEngine::AsRegistered<PlotloomData::GraphObjects::SequenceGraphObject>(node))
            {
                PlotloomData::Sequence* sequence = sequenceNode->sequence();
                if (sequence == nullptr)
                    continue;
                // The owning project is made active before its timeline starts.
                auto* project = QuorvEngine::AsRegistered<PlotloomData::SceneProject>(sequence->GetOwningProject());
                if (project != nullptr && !project->IsActiveProject())
                    project->SetActiveProject(sequence);
                TimelineManager::StartTimelineFor(sequence, sequence->sequenceStartTime, false, false, false);
                Timeline* timeline = TimelineManager::GetTimeline(sequence);
                if (timeline == nullptr || timeline->IsMainTimeline())
                    continue;
                // Every event of the sequence is crossed and evaluated once.
                PlotloomData::ActorInstance::s_ForceSampleThisFrame = true;
                // The margin puts events exactly at the start or end inside the step: a sequence
                // from 10 to 14 s runs from about 9.967 to 14.033 s, yet adds just 4 s to the
                // total.
                timeline->SetPreviousTime(sequence->sequenceStartTime - c_storyFrame);
                timeline->SetTime(sequence->sequenceEndTime + c_storyFrame);
                TimelineManager::EndTimeline(timeline, true);
                m_totalTraversalTime += sequence->sequenceEndTime - sequence->sequenceStartTime;
                TimelineManager::PostTimelineUpdatesForTime(0.01f);
            }
            else if (auto* roam = QuorvEngine::AsRegistered<PlotloomData::GraphObjects::FreeroamGraphObject>(node))
            {
                // The free-roam mode header and its hints are not run again.
                if (modes != nullptr)
                    modes->SetExecuteModeHeader(false);
                roam->Visited();
            }
        }
        modeHeader = modes != nullptr ? modes->ShouldExecuteModeHeader() : true;
        DataEditor::SceneObject::s_forceFullEvaluate = false;
    }
    catch (const std::exception& failure)
    {
        Output::ErrorMsg(std::string("GraphManager.TraverseImmediatelyAlongPath: Failed due to an exception: ") + failure.what());
    }
    m_traversalSkipping = false;
    // The path replaces the history, as if its nodes had been played; the current node is not
    // changed here.
    m_visitedGraphObjects = *path;
    if (modes != nullptr)
        modes->SetExecuteModeHeader(modeHeader);
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->SetTimeAllSounds(m_totalTraversalTime);
    if (CWindowManager* windows = CWindowManager::WindowManager())
        if (auto* roamWindow = windows->GetWindow<FreeRoamWindow>(c_freeRoamWindow))
            roamWindow->ClearGraffitiNotification();
}

void GraphManager::SkipNextOrCurrentNode()
{
    // A pending exit is carried out first, so the jump below applies to the node just entered; the
    // current node is therefore read again afterwards.
    if (m_exitQueued || (m_internalCurrentGraphNode != nullptr && m_internalCurrentGraphNode->ShouldExit()))
        GoToNextNode();
    auto* sequenceNode = QuorvEngine::AsRegistered<PlotloomData::GraphObjects::SequenceGraphObject>(m_internalCurrentGraphNode);
    PlotloomData::Sequence* sequence = sequenceNode != nullptr ? sequenceNode->sequence() : nullptr;
    Timeline* timeline = sequence != nullptr ? TimelineManager::GetTimeline(sequence) : nullptr;
    if (timeline == nullptr)
        return;
    DataEditor::SceneObject::s_forceFullEvaluate = true;
    // Stops one story frame short, so an end at 20 s gives about 19.967 s, whereas SkipPressed
    // goes to the end itself.
    timeline->SetTime(sequence->sequenceEndTime - c_storyFrame);
    TimelineManager::UpdateCurrentTimelinesForFrame();
    DataEditor::SceneObject::s_forceFullEvaluate = false;
}
