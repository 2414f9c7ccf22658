#pragma once

#include "foundation/data/Ptr.h"
#include "storydata/SceneObject.h"

namespace PlotloomData {

class ActiveBehaviorTimelineMarker;
class ActiveCameraMarker;

// The scene object that stands for the scene as a whole. Its events are the scene-wide camera
// markers: on every main-timeline tick it picks the active story camera, sets where the sound listener
// sits, and runs the camera behaviour that the latest behaviour marker asks for on a timeline of its
// own. It also takes its authoring notes down when it is disabled.
class GlobalSceneData : public DataEditor::SceneObject
{
    QUORV_TYPE(GlobalSceneData, DataEditor::SceneObject)

public:
    // The camera marker that chose the current camera, and the behaviour marker whose camera behaviour
    // runs; each none once its marker unloads.
    ActiveCameraMarker* currentCamMarker() const;
    ActiveBehaviorTimelineMarker* currentBehTimelineMarker() const;

    // The enabled camera marker with a camera that started last at or before the record's time (the
    // first listed of equal times), with its hand-over to the follow camera; none when there is none.
    ActiveCameraMarker* GetActiveMarker(const Timeline::TimelineInfo& info);
    // The same choice over the behaviour markers that name a sequence, without side effects.
    ActiveBehaviorTimelineMarker* GetActiveBehaviorTimelineMarker(const Timeline::TimelineInfo& info) const;
    // Whether the marker's camera should become the active one.
    bool ShouldChangeActiveCam(ActiveCameraMarker* marker) const;
    // Ends the running camera behaviour's timeline at once and forgets its marker.
    void KillActiveBehaviorTimeline();
    void OnPlayModeChanged(Timeline::TimelineInfo info);

    void TimeChanged(Timeline::TimelineInfo info) override;
    void Enable(bool enable, Timeline* forTimeline) override;
    void ModeChanged(eGameMode newMode, eGameMode prevMode) override;
    void PostLoadLate() override;
    void PostCreate() override;
    void UnloadEarly() override;

    DataEditor::Ptr<ActiveCameraMarker> m_currentCamMarker;
    DataEditor::Ptr<ActiveBehaviorTimelineMarker> m_activeBehTimelineMarker;

private:
    // A behaviour runs for a mode other than the story graph's current one.
    bool BehaviorOutOfMode() const;
};

}  // namespace PlotloomData
