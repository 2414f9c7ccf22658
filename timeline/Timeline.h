#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/events/Event.h"
#include "foundation/files/ScreenshotUtils.h"
#include "timeline/TimelineCallback.h"
#include "timeline/TimelineGamePlayState.h"
#include "timeline/TimelineMode.h"

namespace DataEditor {
class SceneObject;
namespace Graph {
class EditableDataObjectGraphed;
}
}  // namespace DataEditor
namespace PlotloomData {
class Sequence;
}

// One story clock: the current and previous story time, a play state, the sequence that owns it (none
// for the main timeline) and the listeners told when time moves. The timeline manager ticks it once a
// frame; at the end of its sequence it loops, ends, carries the continuous timeline back to its loop
// point or asks the story graph to move on. A timeline without an owning sequence, or with a continuous
// one, counts as a main timeline.
class Timeline
{
public:
    // The clock state, copied into every listener call.
    struct TimelineInfo
    {
        float CurrentTime = 0.0f;
        float PreviousTime = 0.0f;
        TimelineGamePlayState PlayState = TimelineGamePlayState::Stop;
        PlotloomData::Sequence* OwningSeq = nullptr;

        bool IsPlaying() const { return PlayState == TimelineGamePlayState::Play; }
        bool IsMainTimeline() const;
        // The two times are within 0.001 of each other.
        bool CurrentEqualsPrevious() const;
    };

    using TimeChangedFunc = TimelineCallback<TimelineInfo>;
    using PostTimeChangedFunc = TimelineCallback<TimelineInfo>;
    using PlayModeChangedFunc = TimelineCallback<TimelineInfo>;
    // A list of listeners: registration order, each listener at most once.
    using CallbackList = QuorvEngine::Event<TimelineInfo>;

    // The story time one recorded frame advances.
    static constexpr float c_screenshotFPS = 0.033333335f;

    // Registers the new timeline with the timeline manager.
    explicit Timeline(OmbrelDebug::ScreenshotUtils* screenshoter);
    // Leaves every list of the manager.
    ~Timeline();
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    TimelineInfo CurrentTimelineInfo() const { return m_currentTimelineInfo; }
    bool Playing() const { return m_currentTimelineInfo.IsPlaying(); }
    TimelineGamePlayState PlayState() const { return m_currentTimelineInfo.PlayState; }
    float CurrentTime() const { return m_currentTimelineInfo.CurrentTime; }
    float PreviousTime() const { return m_currentTimelineInfo.PreviousTime; }
    PlotloomData::Sequence* OwningSequence() const { return m_currentTimelineInfo.OwningSeq; }
    float TimeDelta() const { return CurrentTime() - PreviousTime(); }
    TimelineMode CurrentPlayMode() const;
    // The owning sequence's start time, or -1 without one.
    float EntryTime() const;
    const std::string& TimelineName() const { return m_timelineName; }
    void SetTimelineName(const std::string& name) { m_timelineName = name; }
    bool Enabled() const { return m_enabled; }
    bool IsMainTimeline() const { return m_currentTimelineInfo.IsMainTimeline(); }
    bool CurrentEqualsPrevious() const { return m_currentTimelineInfo.CurrentEqualsPrevious(); }

    // Recording story time frame by frame into screenshots, a developer facility. Reading it switches
    // recording off once story time has passed the screenshot service's end time.
    bool Recording();
    void SetRecording(bool recording);

    // Clock record back to time 0, stopped, no owning sequence; loop off. Listeners stay.
    void ResetInfo();
    // Ends the timeline when its sequence's end is next reached.
    void QueueStop() { Loop = false; }
    // The lower bound of the next tick's crossing tests: markers after it and at or before the
    // current time fire.
    void SetPreviousTime(float newPreviousTime) { m_currentTimelineInfo.PreviousTime = newPreviousTime; }
    // Applies a jump left in m_changeTimeAfterSet.
    void CheckChangeTimeAfterSet();
    // Leaves the manager's registered timelines with no listener and a reset clock; refused for the
    // main timeline.
    void DestroyTimeline();

    // Binds the timeline to a sequence and puts it at startTime without telling the time listeners.
    void StartTimeline(PlotloomData::Sequence* keyObj, TimelineGamePlayState playState, bool loop, float startTime);
    // Evaluates one tick at newTime: the sequence's end, forced actor sampling, then the listeners.
    // True for a main timeline; false for a sequence timeline, and when it ended in this call.
    bool SetTime(float newTime);
    // Moves the clock and sets the play state, telling only the play-state listeners. Always false.
    bool UpdateSceneTime(float newTime, TimelineGamePlayState playState);
    // Once a frame: advances the clock by the frame time, or follows the continuous timeline.
    void Update();
    // Late in the frame: the late listeners, then the recording steps.
    void LateUpdate();
    // The manager ends the timeline: its sequence lets go of it, the clock resets and it is disabled.
    void OnEndTimeline();
    // Whether moving to newTime in playState has to look at the sequence's end.
    bool ShouldCheckFinishTimeline(TimelineGamePlayState playState, float newTime) const;

    void RegisterForTimeChange(const TimeChangedFunc& func, DataEditor::SceneObject* sceneObject);
    void UnregisterForTimeChange(const TimeChangedFunc& func, DataEditor::SceneObject* sceneObject);
    void RegisterForLateTimeChange(const TimeChangedFunc& func) { func.AddOnceTo(m_timeChangedLateCallbacks); }
    void UnregisterForLateTimeChange(const TimeChangedFunc& func) { m_timeChangedLateCallbacks.Unsubscribe(func.key); }
    void RegisterForPostTimeChange(const PostTimeChangedFunc& func) { func.AddOnceTo(m_postTimeChangedCallbacks); }
    void UnregisterForPostTimeChange(const PostTimeChangedFunc& func) { m_postTimeChangedCallbacks.Unsubscribe(func.key); }
    void RegisterForPlayModeChange(const PlayModeChangedFunc& func) { func.AddOnceTo(m_playModeChangedCallbacks); }
    void UnregisterForPlayModeChange(const PlayModeChangedFunc& func) { m_playModeChangedCallbacks.Unsubscribe(func.key); }
    void ClearCallbacks();
    // Fill a list with this timeline's listeners of one kind, in order.
    void GetTimeChangedCallbacks(CallbackList& target) const { target = m_timeChangedCallbacks; }
    void GetLateTimeChangedCallbacks(CallbackList& target) const { target = m_timeChangedLateCallbacks; }
    void GetPostTimeChangedEvents(CallbackList& target) const { target = m_postTimeChangedCallbacks; }

    static bool ScreenShotExists(const std::string& fileName);
    // A routine for a host that runs it: while the timeline plays and records, one capture per story
    // frame, moving on only once the capture's file exists.
    QuorvEngine::Routine WaitForScreenShot();

    bool Loop = false;
    // One registered listener belongs to the main character's actor; shown by the debug tools.
    bool m_modifiesMainCharacter = false;
    // Plays a camera behaviour; governs which bulk ends reach it.
    bool IsForActiveCameraBehavior = false;
    // A pending jump: when 0 or more, the late pass moves the current time there.
    float m_changeTimeAfterSet = -1.0f;

private:
    // An owning sequence that is not continuous: the timeline keeps its own clock and ends with it.
    bool HasNonContinuousOwner() const;
    // The main timeline (or one with a continuous owner) while a continuous timeline runs: it takes
    // its time from that one.
    bool IsFollowing() const;
    // Raises the actors' force-sample flag for a frame inside a very short sequence, or just before the
    // story hands over to free roam or to a very short sequence.
    void CheckForceSample(const PlotloomData::Sequence& sequence);
    void Notify(CallbackList& list);

    TimelineInfo m_currentTimelineInfo;
    std::string m_timelineName = "Main_Timeline";
    std::string m_screenshotDir;
    std::string m_screenshotBaseFilename = "Screenshot.png";
    int32_t m_screenshotRezScalar = 3;
    QuorvEngine::Ref<OmbrelDebug::ScreenshotUtils> m_screenshoter;
    float m_timeUntilNextScreenshot = 0.0f;
    bool m_capturing = false;
    float m_captureDelta = 0.001f;
    bool m_enabled = true;
    bool m_recordingFirstFrame = false;
    bool m_recordingQueueCapture = false;
    bool m_recording = false;
    CallbackList m_timeChangedCallbacks;
    CallbackList m_timeChangedLateCallbacks;
    CallbackList m_postTimeChangedCallbacks;
    CallbackList m_playModeChangedCallbacks;

    // The nodes the force-sample look-ahead has passed, reused from tick to tick.
    static inline std::vector<DataEditor::Graph::EditableDataObjectGraphed*> s_lookAheadPassed;
};
