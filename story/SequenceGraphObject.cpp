/*
 * Starts a sequence when the story graph reaches its node, or runs its commands when the node is
 * passed over. Entering ends any continuous play, sets cutscene mode and then moves the timeline
 * to the start, in that order. A node without a sequence is skipped, and entering one fails with
 * an error message.
 */
#include "story/SequenceGraphObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "storydata/ExecutableEvent.h"
#include "storydata/SceneObject.h"
#include "timeline/TimelineManager.h"

namespace PlotloomData::GraphObjects {

QUORV_REGISTER_TYPE(SequenceGraphObject, "PlotloomData.GraphObjects.SequenceGraphObject", DataEditor::Graph::EditableDataObjectGraphed) {}

namespace {
// One frame at 30 frames per second, about 0.033 seconds.
constexpr float c_storyFrame = 1.0f / 30.0f;
}

bool SequenceGraphObject::SkipNode()
{
    const Sequence* played = sequence();
    // A sequence with no markers and no events has start and end both at 0 and is skipped.
    return played == nullptr || played->sequenceStartTime == played->sequenceEndTime;
}

void SequenceGraphObject::OnNodeSkipped()
{
    if (Sequence* played = sequence())
        for (auto& [owner, events] : played->timelineEventsPerSceneObject)
            // By index: a command may add events.
            for (size_t i = 0; i < events.size(); ++i)
                if (auto* executable = QuorvEngine::AsRegistered<ExecutableEvent>(events[i].get()))
                    executable->Started();
    DataEditor::Graph::EditableDataObjectGraphed::OnNodeSkipped();
}

bool SequenceGraphObject::OnEnter()
{
    Sequence* played = sequence();
    if (played == nullptr)
    {
        CommonTools::Output::ErrorMsg("Error in SequenceGraphObject.OnEnter - tried to activate a sequence that was null.");
        return false;
    }
    // The continuous flag lives in the sequence and survives from an earlier play, so it is
    // cleared before the timeline is fetched.
    played->EndContinuous();
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_gameModeManager)
        master->m_gameModeManager->SetMode(eGameMode::kCutscene);
    if (Timeline* timeline = TimelineManager::GetTimeline(played))
    {
        // One story frame before the start, then the start: every event at the start time fires.
        timeline->SetPreviousTime(played->sequenceStartTime - c_storyFrame);
        // The flag is static and thus seen by every scene object; it is raised just for the jump
        // to the start time and lowered before the scene update.
        DataEditor::SceneObject::s_initializing = true;
        timeline->SetTime(played->sequenceStartTime);
        DataEditor::SceneObject::s_initializing = false;
        timeline->UpdateSceneTime(played->sequenceStartTime, timeline->PlayState());
    }
    // This runs even when the sequence has no timeline, and the node still counts as entered.
    TimelineManager::UpdateCurrentTimelinesForFrame();
    return true;
}

}  // namespace PlotloomData::GraphObjects
