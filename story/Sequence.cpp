/*
 * Works out a cutscene's time span from its events and switches the cutscene on for a timeline.
 * Loading walks the events under the project's scene objects to set the start, end and continuous
 * times; events added later can only raise the maximum time. Enabling for a separate timeline
 * repeats that walk to collect the acting objects and then enables them there. The walk uses a
 * scratch list in the sequence, and the collected objects sit in a list shared by all sequences.
 */
#include "story/Sequence.h"

#include <algorithm>

#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "storydata/SceneProject.h"
#include "storydata/SequenceContinuousLoopPointMarker.h"
#include "storydata/SequenceContinuousOutPointMarker.h"
#include "storydata/SequenceInPointMarker.h"
#include "storydata/SequenceOutPointMarker.h"
#include "storydata/TimelineDurationEvent.h"
#include "timeline/Timeline.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(Sequence, "PlotloomData.Sequence", DataEditor::ModeObject)
{
    type.Field("cantSkip", &Sequence::cantSkip);
}

// The scratch list belongs to the sequence, so visit must not start another walk on the same
// sequence, nor add to or remove from the event list being read.
template <class Visit>
void Sequence::ForEachOwnEvent(Visit&& visit)
{
    m_SceneObjTemp.clear();
    if (DataEditor::ProjectObject* project = GetOwningProject())
        project->GetDescendentsOfType(m_SceneObjTemp);
    for (DataEditor::SceneObject* sceneObject : m_SceneObjTemp)
    {
        if (QuorvEngine::AsRegistered<DataEditor::ModeObject>(sceneObject) != nullptr)
            continue;
        EventList* events = sceneObject->GetTimelineEventsForMode(this);
        if (events == nullptr)
            continue;
        for (const auto& event : *events)
            if (event && event->mode == this)
                visit(*sceneObject, *event);
    }
    m_SceneObjTemp.clear();
}

void Sequence::RaiseMaxTime(DataEditor::TimelineEvent& event)
{
    // An event with a duration counts up to its end, another by its start: one running from 10 to
    // 14 and a point event at 12 give 14.
    if (const auto* duration = QuorvEngine::AsRegistered<DataEditor::TimelineDurationEvent>(&event))
        sequenceMaxTime = std::max(sequenceMaxTime, duration->endTime());
    else
        sequenceMaxTime = std::max(sequenceMaxTime, event.activeStartTime());
}

void Sequence::PostLoadLate()
{
    DataEditor::ModeObject::PostLoadLate();
    // These values are reset first because the markers may be absent. When two markers of one kind
    // exist, the one visited last sets the time.
    sequenceEndTime = 0.0f;
    sequenceMaxTime = 0.0f;
    sequenceContinuousEndTime = -1.0f;
    sequenceContinuousLoopTime = -1.0f;
    ForEachOwnEvent([this](DataEditor::SceneObject&, DataEditor::TimelineEvent& event) {
        RaiseMaxTime(event);
        // Events with a duration raise the maximum time but are not tested as markers.
        if (QuorvEngine::AsRegistered<DataEditor::TimelineDurationEvent>(&event) != nullptr)
            return;
        const float at = event.activeStartTime();
        if (QuorvEngine::AsRegistered<SequenceInPointMarker>(&event) != nullptr)
            sequenceStartTime = at;
        else if (QuorvEngine::AsRegistered<SequenceOutPointMarker>(&event) != nullptr)
            sequenceEndTime = at;
        else if (QuorvEngine::AsRegistered<SequenceContinuousOutPointMarker>(&event) != nullptr)
            sequenceContinuousEndTime = at;
        else if (QuorvEngine::AsRegistered<SequenceContinuousLoopPointMarker>(&event) != nullptr)
            sequenceContinuousLoopTime = at;
    });
    // Zero stands for no out point, so the sequence then ends with its last event: with a maximum
    // of 14 the end becomes 14.
    if (sequenceEndTime == 0.0f)
        sequenceEndTime = sequenceMaxTime;
}

void Sequence::EventAdded(DataEditor::TimelineEvent* event)
{
    DataEditor::ModeObject::EventAdded(event);
    // This raises the maximum time and leaves the end time as loading set it.
    if (event != nullptr)
        RaiseMaxTime(*event);
}

void Sequence::SetEnableForTimelineObjects(Timeline* timeline, bool enable)
{
    Enable(enable, timeline);
    if (!enable)
        return;
    // Disabling returns above, so the list keeps the objects of the last enable until another
    // enable or an unload clears it.
    objectsToRegister.clear();
    if (timeline == nullptr || timeline->IsMainTimeline())
        return;
    ForEachOwnEvent([](DataEditor::SceneObject&, DataEditor::TimelineEvent& event) {
        DataEditor::SceneObject* owner = event.ownerAsSceneObject();
        if (owner != nullptr && std::find(objectsToRegister.begin(), objectsToRegister.end(), owner) == objectsToRegister.end())
            objectsToRegister.push_back(owner);
    });
    // Enabling waits until the walk is over, and an object that owns several events is enabled
    // once.
    for (DataEditor::SceneObject* sceneObject : objectsToRegister)
        sceneObject->Enable(true, timeline);
}

void Sequence::Selected()
{
    DataEditor::ModeObject::Selected();
    GameMaster* master = GameMaster::Instance();
    // A disabled sequence can be selected without changing the game mode.
    if (Enabled() && master != nullptr && master->m_gameModeManager)
        master->m_gameModeManager->SetMode(eGameMode::kCutscene);
}

void Sequence::UnloadEarly()
{
    DataEditor::ModeObject::UnloadEarly();
    // The list is static and holds plain pointers, so it is emptied before they can outlive the
    // unloading objects.
    objectsToRegister.clear();
}

}  // namespace PlotloomData
