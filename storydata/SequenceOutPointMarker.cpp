#include "storydata/SequenceOutPointMarker.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "story/GraphManager.h"
#include "story/ZenMomentGraphObject.h"
#include "storydata/SceneObject.h"
#include "storydata/SequenceLookup.h"
#include "timeline/TimelineManager.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(SequenceOutPointMarker, "PlotloomData.SequenceOutPointMarker", DataEditor::MarkerEvent)
{
}

void SequenceOutPointMarker::SetSequenceEndTime()
{
    if (Sequence* sequence = OwnerSequence(*this))
        sequence->sequenceEndTime = activeStartTime();
}

void SequenceOutPointMarker::PostCreate()
{
    DataEditor::MarkerEvent::PostCreate();
    SetSequenceEndTime();
}

// Moving the marker while authoring keeps the sequence's time current.
void SequenceOutPointMarker::PropertyChanged(const std::string& propertyName)
{
    if (propertyName == "startTime")
        SetSequenceEndTime();
    DataEditor::MarkerEvent::PropertyChanged(propertyName);
}

namespace {

GraphManager* Graph()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_graphManager.get() : nullptr;
}

}  // namespace

void SequenceOutPointMarker::Started()
{
    using Output = CommonTools::Output;
    Output::Msg("Reached Sequence End Marker");
    Sequence* sequence = ModeSequence(*this);
    GraphManager* graph = Graph();
    if (sequence != nullptr && sequence->isContinuous())
    {
        // Behind a dialogue choice the end of the cutscene idles: back to the loop point, or to the
        // continuous out-point.
        if (Timeline* continuous = TimelineManager::continuousTimeline())
        {
            const float loop = sequence->sequenceContinuousLoopTime;
            const float end = sequence->sequenceContinuousEndTime;
            const float jump = loop >= 0.0f && loop > end ? loop : end;
            if (jump >= 0.0f)
            {
                continuous->m_changeTimeAfterSet = jump;
                DataEditor::SceneObject::s_forceFullEvaluateNext = true;
            }
            else
                continuous->UpdateSceneTime(continuous->CurrentTime(), TimelineGamePlayState::Stop);
        }
    }
    else if (auto* zen = graph != nullptr ? QuorvEngine::AsRegistered<BrimorData::GraphObjects::ZenMomentGraphObject>(graph->CurrentGraphNode())
                                          : nullptr)
    {
        // The zen moment counts its loops down itself.
        Output::Msg("current and looping");
        zen->Loop();
    }
    else
    {
        Output::Msg("zenGraph null");
        // A timeline of the sequence's own (a camera behaviour, authoring playback) ends by itself.
        Timeline* timeline = TimelineManager::GetTimeline(mode);
        if (timeline != nullptr && timeline->IsMainTimeline() && (graph == nullptr || !graph->ExitCurrentNode()))
            timeline->UpdateSceneTime(timeline->CurrentTime(), TimelineGamePlayState::Stop);
    }
    DataEditor::MarkerEvent::Started();
}

}  // namespace PlotloomData
