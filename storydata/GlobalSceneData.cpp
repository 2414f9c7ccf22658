/*
 * Decides, as the main timeline moves, which camera is active and which behaviour timeline runs
 * beside the story. TimeChanged finds the latest camera marker and the latest behaviour marker,
 * weighs their start times, starts or ends behaviour timelines and activates at most one camera as
 * its last step. The choices live in m_currentCamMarker and m_activeBehTimelineMarker, which the
 * enable, mode and unload handlers also use to drop what no longer applies.
 */
#include "storydata/GlobalSceneData.h"

#include "actors/CharController.h"
#include "audio/ZaltAudioManager.h"
#include "camera/ActiveCameraMarker.h"
#include "camera/CameraInstance.h"
#include "camera/FablewickCameraManager.h"
#include "camera/FollowCamera.h"
#include "camera/FreeroamCameraMarker.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "story/GraphManager.h"
#include "story/Sequence.h"
#include "storydata/ActiveBehaviorTimelineMarker.h"
#include "storydata/NoteEvent.h"
#include "timeline/TimelineManager.h"
#include "tools/PlotloomClient.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(GlobalSceneData, "PlotloomData.GlobalSceneData", DataEditor::SceneObject)
{
    type.Property("currentCamMarker", &GlobalSceneData::currentCamMarker);
    type.Property("currentBehTimelineMarker", &GlobalSceneData::currentBehTimelineMarker);
}

namespace {

constexpr const char* c_freeroamCameraName = "FreeroamCamera";

// The authoring client's camera manager; none without a client.
FablewickCameraManager* CameraManager()
{
    PlotloomClient* client = PlotloomClient::Instance();
    return client != nullptr ? &client->camMgr : nullptr;
}

GraphManager* Graph()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_graphManager.get() : nullptr;
}

FollowCamera* Follow()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->followCamera() : nullptr;
}

// The latest enabled marker of type T at or before the record's time that passes the test; of equal
// times the first listed.
template <class T, class Accept>
T* LatestMarker(DataEditor::SceneObject::EventList* events, const Timeline::TimelineInfo& info, Accept&& accept)
{
    if (events == nullptr)
        return nullptr;
    T* best = nullptr;
    for (const auto& event : *events)
    {
        T* marker = QuorvEngine::AsRegistered<T>(event.get());
        // With markers at 2, 5 and 8 and the time at 6, the one at 5 is found.
        if (marker == nullptr || !marker->enabled() || !accept(*marker) || marker->activeStartTime() > info.CurrentTime)
            continue;
        if (best == nullptr || marker->activeStartTime() > best->activeStartTime())
            best = marker;
    }
    return best;
}

}  // namespace

ActiveCameraMarker* GlobalSceneData::currentCamMarker() const { return m_currentCamMarker.Get(); }

ActiveBehaviorTimelineMarker* GlobalSceneData::currentBehTimelineMarker() const { return m_activeBehTimelineMarker.Get(); }

// True when a behaviour runs but the graph's current mode is not its marker's. Without a graph the
// current mode counts as null, so a marker that has a mode is then out of mode.
bool GlobalSceneData::BehaviorOutOfMode() const
{
    ActiveBehaviorTimelineMarker* running = m_activeBehTimelineMarker.Get();
    GraphManager* graph = Graph();
    DataEditor::ModeObject* current = graph != nullptr ? graph->m_currentMode : nullptr;
    return running != nullptr && current != running->mode;
}

// More than a lookup: each call also prepares the follow camera for a free-roam start, even when
// the marker found is already the current one. The lookup accepts only markers with a camera,
// which is why winner->cam is used below without a check.
ActiveCameraMarker* GlobalSceneData::GetActiveMarker(const Timeline::TimelineInfo& info)
{
    ActiveCameraMarker* winner =
        LatestMarker<ActiveCameraMarker>(GetTimelineEvents(info), info, [](const ActiveCameraMarker& m) { return m.cam != nullptr; });
    if (winner == nullptr)
        return nullptr;
    FollowCamera* follow = Follow();
    if (auto* freeroam = QuorvEngine::AsRegistered<FreeroamCameraMarker>(winner))
    {
        if (follow != nullptr)
        {
            follow->m_cameraStartTransitionTime = freeroam->transitionTime;
            follow->m_cameraStartMaxTransitionSpeed = freeroam->transitionMaxSpeed;
        }
        if (freeroam->forceRePosition)
            CharController::s_forceRelocateNextEnable = true;
    }
    else if (winner->cam->nodeName == c_freeroamCameraName && follow != nullptr)
        follow->m_cameraUseDefaultStartTransition = true;
    return winner;
}

ActiveBehaviorTimelineMarker* GlobalSceneData::GetActiveBehaviorTimelineMarker(const Timeline::TimelineInfo& info) const
{
    return LatestMarker<ActiveBehaviorTimelineMarker>(GetTimelineEvents(info), info,
                                                      [](const ActiveBehaviorTimelineMarker& m) { return m.sequence != nullptr; });
}

// Refuses a marker that is already current while its camera is active; if another camera has taken
// over, the same marker may claim it back. A marker older than the running behaviour is refused
// too, and on equal start times the marker is accepted.
bool GlobalSceneData::ShouldChangeActiveCam(ActiveCameraMarker* marker) const
{
    if (marker == nullptr)
        return false;
    FablewickCameraManager* cameras = CameraManager();
    if (marker == m_currentCamMarker.Get() && cameras != nullptr && marker->cam == cameras->activeCamera())
        return false;
    ActiveBehaviorTimelineMarker* running = m_activeBehTimelineMarker.Get();
    return running == nullptr || running->activeStartTime() <= marker->activeStartTime();
}

// Ends the running behaviour's sequence and forgets its marker. It does nothing when none runs, so
// callers need not check first.
void GlobalSceneData::KillActiveBehaviorTimeline()
{
    ActiveBehaviorTimelineMarker* running = m_activeBehTimelineMarker.Get();
    if (running == nullptr)
        return;
    if (running->sequence != nullptr)
        TimelineManager::EndTimelineFor(running->sequence, true);
    m_activeBehTimelineMarker.Set(nullptr);
}

void GlobalSceneData::TimeChanged(Timeline::TimelineInfo info)
{
    DataEditor::SceneObject::TimeChanged(info);
    // Ticks of other timelines stop here, so only the main one picks cameras and behaviours.
    if (!info.IsMainTimeline())
        return;

    // Steps below only note the camera they want. A behaviour's camera, set later, replaces the
    // marker's, and a single activation follows at the end.
    CameraInstance* cameraToActivate = nullptr;
    FablewickCameraManager* cameras = CameraManager();
    // Camera markers act only in the scene view of the camera manager; without an authoring client the
    // camera step is skipped and the behaviours still run.
    if (cameras != nullptr && cameras->camMode == FablewickCameraManager::eCameraMode::kScene)
    {
        ActiveCameraMarker* marker = GetActiveMarker(info);
        if (ShouldChangeActiveCam(marker))
        {
            cameraToActivate = marker->cam;
            if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
                audio->cameraMode = static_cast<ZaltAudioManager::eCameraMode>(marker->m_listenerType);
        }
        // A behaviour that began after the camera marker hides it: with the marker at 3 and the
        // behaviour at 5 the current marker becomes null, which lets the paused branch below
        // return to the behaviour's own camera.
        ActiveBehaviorTimelineMarker* running = m_activeBehTimelineMarker.Get();
        const bool behaviourLater = marker != nullptr && running != nullptr && running->activeStartTime() > marker->activeStartTime();
        m_currentCamMarker.Set(behaviourLater ? nullptr : marker);
    }

    ActiveBehaviorTimelineMarker* candidate = GetActiveBehaviorTimelineMarker(info);
    // Only a tick without an owning sequence ends a behaviour that is out of mode.
    if (BehaviorOutOfMode() && info.OwningSeq == nullptr)
        KillActiveBehaviorTimeline();

    // Both are read after the steps above, which may have changed them.
    ActiveCameraMarker* camMarker = m_currentCamMarker.Get();
    ActiveBehaviorTimelineMarker* running = m_activeBehTimelineMarker.Get();
    CameraInstance* active = cameras != nullptr ? cameras->activeCamera() : nullptr;
    // A camera marker that starts later beats the behaviour: with the behaviour at 5 and the
    // camera at 8, the behaviour is ended or never started. On a tie the behaviour goes on.
    if (candidate != nullptr && camMarker != nullptr && camMarker->startTime > candidate->startTime)
        KillActiveBehaviorTimeline();
    else if (candidate != nullptr && candidate != running)
    {
        // The old sequence ends before the new one starts; its marker needs no clearing, as it is
        // overwritten below.
        if (running != nullptr && running->sequence != nullptr)
            TimelineManager::EndTimelineFor(running->sequence, true);
        // The lookup accepts only markers with a sequence, so candidate->sequence is set here.
        TimelineManager::StartTimelineFor(candidate->sequence, candidate->sequence->sequenceStartTime, true, false, true);
        if (candidate->cam != nullptr && candidate->cam != active)
            cameraToActivate = candidate->cam;
        m_activeBehTimelineMarker.Set(candidate);
    }
    else if (running != nullptr)
    {
        const Timeline* continuous = TimelineManager::continuousTimeline();
        const Timeline* main = TimelineManager::GetTimeline();
        const bool followsContinuous = info.OwningSeq != nullptr && info.OwningSeq->isContinuous() && continuous != nullptr;
        // The clock the marker is measured against: the continuous timeline when a continuous
        // sequence owns the tick, otherwise the main timeline, and the tick's own time if there is
        // no main one.
        const float governing = followsContinuous ? continuous->CurrentTime() : (main != nullptr ? main->CurrentTime() : info.CurrentTime);
        // The time has moved back before the marker, so its behaviour has not begun yet at this
        // point of the story.
        if (governing < running->activeStartTime())
            KillActiveBehaviorTimeline();
        else if (!info.IsPlaying() && camMarker == nullptr)
        {
            if (running->cam != nullptr && running->cam != active)
                cameraToActivate = running->cam;
            // Scrubbing a paused story keeps the behaviour at the same offset from its marker.
            Timeline* own = running->sequence != nullptr ? TimelineManager::GetTimeline(running->sequence) : nullptr;
            // With the marker at 5, the story at 7 and a sequence start of 1, the behaviour is set
            // to 3.
            if (own != nullptr && !own->IsMainTimeline())
                own->SetTime(info.CurrentTime - running->activeStartTime() + running->sequence->sequenceStartTime);
        }
    }

    if (cameraToActivate != nullptr && cameras != nullptr)
        cameras->ActivateCamera(cameraToActivate);
}

void GlobalSceneData::Enable(bool enable, Timeline* forTimeline)
{
    DataEditor::SceneObject::Enable(enable, forTimeline);
    // Forgotten on enabling and disabling alike, so the next tick treats its camera marker as new
    // and may activate that camera again.
    m_currentCamMarker.Set(nullptr);
    if (BehaviorOutOfMode() && (forTimeline == nullptr || forTimeline->OwningSequence() == nullptr))
        KillActiveBehaviorTimeline();
    if (!enable)
    {
        // With a timeline given, its own event list is searched for notes to remove; otherwise the
        // object's list is used.
        EventList* events = forTimeline != nullptr ? GetTimelineEvents(forTimeline->CurrentTimelineInfo()) : timelineEvents();
        if (events != nullptr)
            for (const auto& event : *events)
                if (auto* note = QuorvEngine::AsRegistered<NoteEvent>(event.get()))
                    note->RemoveNote();
    }
    else if (forTimeline != nullptr)
        forTimeline->RegisterForPlayModeChange(Timeline::PlayModeChangedFunc::Of(this, &GlobalSceneData::OnPlayModeChanged));
}

void GlobalSceneData::OnPlayModeChanged(Timeline::TimelineInfo /*info*/)
{
    // While a continuous timeline exists the behaviour is kept, even out of mode.
    if (BehaviorOutOfMode() && TimelineManager::continuousTimeline() == nullptr)
        KillActiveBehaviorTimeline();
}

void GlobalSceneData::ModeChanged(eGameMode newMode, eGameMode prevMode)
{
    DataEditor::SceneObject::ModeChanged(newMode, prevMode);
    // A behaviour does not carry over into free roam, whatever mode its marker belongs to.
    if (newMode == eGameMode::kFreeRoam)
        KillActiveBehaviorTimeline();
}

void GlobalSceneData::PostLoadLate()
{
    // The instance is created before the base step here and in PostCreate; keep that order, so
    // that the base step runs with it in place.
    CreateInstance();
    DataEditor::SceneObject::PostLoadLate();
}

void GlobalSceneData::PostCreate()
{
    CreateInstance();
    DataEditor::SceneObject::PostCreate();
}

void GlobalSceneData::UnloadEarly()
{
    // A behaviour of this scene must not outlive it, nor the markers that chose it.
    KillActiveBehaviorTimeline();
    m_currentCamMarker.Set(nullptr);
    DataEditor::SceneObject::UnloadEarly();
}

}  // namespace PlotloomData
