/*
 * Turns a sequence to continuous play when a dialogue choice follows it. The marker copies its
 * time to its mode's sequence on creation and when startTime changes; during play, Started has
 * ActivateContinuousPlayback look ahead in the graph and then asks the graph manager to leave the
 * current node.
 */
#include "storydata/SequenceContinuousOutPointMarker.h"

#include <algorithm>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "story/DialogChoiceGraphObject.h"
#include "story/GraphManager.h"
#include "storydata/SceneObject.h"
#include "storydata/SequenceLookup.h"
#include "timeline/TimelineManager.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SequenceContinuousOutPointMarker, "PlotloomData.SequenceContinuousOutPointMarker", DataEditor::MarkerEvent)
{
}

void SequenceContinuousOutPointMarker::SetSequenceContinuousEndTime()
{
    if (Sequence* sequence = ModeSequence(*this))
        sequence->sequenceContinuousEndTime = activeStartTime();
}

void SequenceContinuousOutPointMarker::PostCreate()
{
    DataEditor::MarkerEvent::PostCreate();
    SetSequenceContinuousEndTime();
}

// Moving the marker while authoring keeps the sequence's time current.
void SequenceContinuousOutPointMarker::PropertyChanged(const std::string& propertyName)
{
    if (propertyName == "startTime")
        SetSequenceContinuousEndTime();
    DataEditor::MarkerEvent::PropertyChanged(propertyName);
}

void SequenceContinuousOutPointMarker::Started()
{
    CommonTools::Output::Msg("Reached Sequence Continuous End Marker");
    Timeline* timeline = TimelineManager::GetTimeline(mode);
    // The main-timeline test comes first because ActivateContinuousPlayback changes the sequence
    // as well as answering.
    if (timeline != nullptr && timeline->IsMainTimeline() && ActivateContinuousPlayback(timeline))
        if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_graphManager)
            master->m_graphManager->ExitCurrentNode();
    DataEditor::MarkerEvent::Started();
    DataEditor::SceneObject::s_forceFullEvaluateNext = true;
}

bool SequenceContinuousOutPointMarker::ActivateContinuousPlayback(Timeline* /*currentTimeline*/)
{
    Sequence* sequence = ModeSequence(*this);
    // A continuous sequence may be sent back to this marker's time by its out-point. Crossing it
    // again must then not leave the node that has become current.
    if (sequence == nullptr || sequence->isContinuous())
        return false;
    GameMaster* master = GameMaster::Instance();
    GraphManager* graph = master != nullptr ? master->m_graphManager.get() : nullptr;
    DataEditor::Graph::EditableDataObjectGraphed* current = graph != nullptr ? graph->CurrentGraphNode() : nullptr;
    DataEditor::Graph::EditableDataObjectGraphed* next = current != nullptr ? current->GetNext(false) : nullptr;
    // A ring of skippable nodes would hold the look-ahead forever: it ends at a node already passed.
    std::vector<DataEditor::Graph::EditableDataObjectGraphed*> passed;
    // Skippable nodes are stepped over. With A leading to B and B back to A, passed holds A and B
    // when A comes up again, so the loop is reported and the search ends with no node.
    while (next != nullptr && next->SkipNode())
    {
        if (std::find(passed.begin(), passed.end(), next) != passed.end())
        {
            GraphWalk::ReportLoop("SequenceContinuousOutPointMarker.ActivateContinuousPlayback", *next);
            next = nullptr;
            break;
        }
        passed.push_back(next);
        next = next->GetNext(false);
    }
    if (QuorvEngine::AsRegistered<GraphObjects::DialogChoiceGraphObject>(next) != nullptr)
        sequence->BeginContinuous();
    else
        CommonTools::Output::ErrorMsg("Continuous Out Point Detected when no following dialog graph object was detected!");
    // Also reached when no dialogue choice was found: the error is logged, the sequence stays as
    // it was and the node is still left.
    return true;
}

}  // namespace PlotloomData
