/*
 * Runs one story clock through the frame: Update picks the new time, SetTime handles the end of
 * the sequence and calls the listeners, and LateUpdate calls the late listeners and steps a
 * recording. SetTime brings PreviousTime up to CurrentTime once the time listeners have run, so
 * the two bound what a tick covers. UpdateSceneTime only moves the clock and play state, so time
 * listeners hear of the move at a later SetTime. After a timeline ends, Update and LateUpdate do
 * nothing until StartTimeline binds it to a sequence again.
 */
#include "timeline/Timeline.h"

#include <algorithm>

#include "actors/ActorInstance.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "foundation/output/Output.h"
#include "game/master/GameMaster.h"
#include "story/FreeroamGraphObject.h"
#include "story/FreeroamObject.h"
#include "story/GraphManager.h"
#include "story/Sequence.h"
#include "story/SequenceGraphObject.h"
#include "story/ZenMomentGraphObject.h"
#include "storydata/SceneObject.h"
#include "timeline/TimelineManager.h"
#include "tools/PlotloomClient.h"

namespace {

using QuorvEngine::AsRegistered;

// Null when there is no game master or it holds no graph, so callers test the result.
GraphManager* Graph()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_graphManager.get() : nullptr;
}

// A sequence short enough (three story frames at most) that actors must be posed on every frame of it.
bool IsVeryShort(const PlotloomData::Sequence& sequence)
{
    // The limit is inclusive: with story frames of 1/30 s, a sequence of up to 0.1 s counts.
    return sequence.sequenceEndTime - sequence.sequenceStartTime <= 3.0f * PlotloomClient::FrameRateInv;
}

bool IsMainCharacter(DataEditor::SceneObject* sceneObject)
{
    const auto* actor = AsRegistered<PlotloomData::ActorInstance>(sceneObject);
    return actor != nullptr && actor->m_isMainCharacter;
}

}  // namespace

bool Timeline::TimelineInfo::IsMainTimeline() const { return OwningSeq == nullptr || OwningSeq->isContinuous(); }

bool Timeline::TimelineInfo::CurrentEqualsPrevious() const
{
    return PreviousTime - 0.001f < CurrentTime && CurrentTime < PreviousTime + 0.001f;
}

Timeline::Timeline(OmbrelDebug::ScreenshotUtils* screenshoter)
    : m_screenshotDir(QuorvEngine::Application::persistentDataPath() + "/Screenshots"), m_screenshoter(screenshoter)
{
    // Registration puts the timeline into the manager's frame walk. The manager holds plain
    // pointers, which is why the destructor has to take it out again.
    TimelineManager::RegisterNewTimeline(this);
    ResetInfo();
}

Timeline::~Timeline() { TimelineManager::ForgetTimeline(this); }

bool Timeline::HasNonContinuousOwner() const
{
    return m_currentTimelineInfo.OwningSeq != nullptr && !m_currentTimelineInfo.OwningSeq->isContinuous();
}

bool Timeline::IsFollowing() const
{
    // The continuous timeline does not follow itself. It runs on its own clock, like a timeline
    // with a non-continuous owner.
    const Timeline* continuous = TimelineManager::continuousTimeline();
    return !HasNonContinuousOwner() && continuous != nullptr && continuous != this;
}

TimelineMode Timeline::CurrentPlayMode() const
{
    // Paused and stopped both count as scrubbing.
    if (!Playing())
        return TimelineMode::kScrub;
    const GraphManager* graph = Graph();
    return graph != nullptr && graph->m_continuousPlayMode ? TimelineMode::kPlayContinuous : TimelineMode::kPlaySingle;
}

float Timeline::EntryTime() const { return OwningSequence() != nullptr ? OwningSequence()->sequenceStartTime : -1.0f; }

bool Timeline::Recording()
{
    if (!m_recording)
        return false;
    // A negative end time means no limit. Because this getter can clear the flag, two reads in one
    // frame may differ if the clock moved between them.
    if (m_screenshoter && m_screenshoter->EndTime >= 0 && CurrentTime() > static_cast<float>(m_screenshoter->EndTime))
    {
        m_recording = false;
        return false;
    }
    return true;
}

void Timeline::SetRecording(bool recording)
{
    m_recording = recording;
    if (recording)
    {
        // Makes LateUpdate let one frame go by before it starts stepping the recording.
        m_recordingFirstFrame = true;
        m_recordingQueueCapture = false;
        CommonTools::Output::GreenMsg("Recording to " + m_screenshotDir);
    }
    // The recording steps in LateUpdate set the time scale to 0.01 or 0, so normal speed is
    // restored here.
    QuorvEngine::Time::SetTimeScale(1.0f);
}

void Timeline::ResetInfo()
{
    m_currentTimelineInfo = TimelineInfo{};
    Loop = false;
}

void Timeline::CheckChangeTimeAfterSet()
{
    // A negative value means no jump is pending. It is put back to -1 below so that a jump is
    // applied once.
    if (m_changeTimeAfterSet < 0.0f)
        return;
    m_currentTimelineInfo.CurrentTime = m_changeTimeAfterSet;
    m_changeTimeAfterSet = -1.0f;
}

void Timeline::DestroyTimeline()
{
    if (this == TimelineManager::s_mainTimeline.get())
    {
        CommonTools::Output::WarningMsg("Attempted to destroy timeline: {0} but cannot because it is the main timeline", m_timelineName);
        return;
    }
    TimelineManager::UnregisterTimeline(this);
    ClearCallbacks();
    ResetInfo();
}

// The steps are ordered: the old record is wiped, the new one filled in, listeners are set up, and
// only then is the scene time applied. A null sequence leaves the timeline as it was.
void Timeline::StartTimeline(PlotloomData::Sequence* keyObj, TimelineGamePlayState playState, bool loop, float startTime)
{
    if (keyObj == nullptr)
        return;
    // Read before ResetInfo, which clears Loop.
    const bool wasLooping = Loop;
    ResetInfo();
    m_currentTimelineInfo.OwningSeq = keyObj;
    m_currentTimelineInfo.PlayState = playState;
    m_currentTimelineInfo.CurrentTime = startTime;
    Loop = loop;
    m_enabled = true;
    // Crossing tests take markers after the previous time and up to the current one. Starting at
    // 2.0 with frames of 1/30 s, the previous time is about 1.967, so a marker exactly at 2.0
    // still fires.
    m_currentTimelineInfo.PreviousTime = startTime - PlotloomClient::FrameRateInv;
    m_timelineName = keyObj->nodeName;
    if (keyObj->isContinuous())
    {
        // The continuous timeline takes over the main timeline's listeners.
        const Timeline* main = TimelineManager::GetTimeline(nullptr);
        if (main != nullptr && main != this)
        {
            main->GetTimeChangedCallbacks(m_timeChangedCallbacks);
            main->GetLateTimeChangedCallbacks(m_timeChangedLateCallbacks);
            main->GetPostTimeChangedEvents(m_postTimeChangedCallbacks);
        }
        else if (main == nullptr)
        {
            // Without a main timeline there is nothing to take over, but listeners from an earlier
            // use of this timeline must still go.
            m_timeChangedCallbacks.Clear();
            m_timeChangedLateCallbacks.Clear();
            m_postTimeChangedCallbacks.Clear();
        }
        // Set outright, because the lists were taken over whole and not through
        // RegisterForTimeChange, which would work the flag out.
        m_modifiesMainCharacter = true;
        m_playModeChangedCallbacks.Clear();
    }
    else if (!wasLooping)
    {
        // A loop restart keeps every listener; any other start registers the sequence's objects afresh.
        ClearCallbacks();
        keyObj->SetEnableForTimelineObjects(this, true);
    }
    // The play state was already stored above, so this call sees no change: play-state listeners
    // are not told and the sequence's objects are not enabled a second time.
    UpdateSceneTime(startTime, playState);
}

bool Timeline::UpdateSceneTime(float newTime, TimelineGamePlayState playState)
{
    // In free roam a looping sequence (an ambient loop) cannot be moved past its ends, except while
    // pausing or when it resumes from a pause.
    if (HasNonContinuousOwner() && ShouldCheckFinishTimeline(playState, newTime) && Loop)
        if (const GraphManager* graph = Graph(); graph != nullptr && graph->GetCurrentMode<PlotloomData::FreeroamObject>() != nullptr)
            return false;
    // The state must be compared before it is overwritten. Repeating the current state only moves
    // the clock, with no log line and no listener call.
    const TimelineGamePlayState oldState = m_currentTimelineInfo.PlayState;
    m_currentTimelineInfo.PlayState = playState;
    if (oldState != playState)
    {
        switch (playState)
        {
        case TimelineGamePlayState::Pause:
            CommonTools::Output::Msg("Paused " + m_timelineName);
            break;
        case TimelineGamePlayState::Stop:
            CommonTools::Output::Msg("Stopped playing " + m_timelineName);
            break;
        case TimelineGamePlayState::Play:
            CommonTools::Output::Msg("Started playing " + m_timelineName);
            // Entering Play from Pause or Stop enables the sequence's objects for this timeline
            // again. Continuous owners are left alone.
            if (HasNonContinuousOwner())
                m_currentTimelineInfo.OwningSeq->SetEnableForTimelineObjects(this, true);
            break;
        }
        // The listeners see the new state at the old time.
        Notify(m_playModeChangedCallbacks);
    }
    m_currentTimelineInfo.CurrentTime = newTime;
    // The clock has already moved, so Recording tests the new time against the end time and no
    // capture is set up past it.
    if (m_screenshoter && Recording() && Playing())
        m_screenshoter->InitCapture(m_screenshotBaseFilename, m_screenshotRezScalar);
    return false;
}

bool Timeline::ShouldCheckFinishTimeline(TimelineGamePlayState playState, float newTime) const
{
    // PlayState is the state before the change, so this must be asked before the new state is
    // stored. Pausing and resuming never count as passing an end.
    if (playState == TimelineGamePlayState::Pause || (playState == TimelineGamePlayState::Play && PlayState() == TimelineGamePlayState::Pause))
        return false;
    if (newTime < 0.0f)
        return true;
    // Strict: with an end at 10.0, moving to 10.0 is still inside and 10.01 is past it.
    return OwningSequence() != nullptr && OwningSequence()->sequenceEndTime < newTime;
}

// The new time is stored first, then the sequence's end may change it again, so the listeners get
// the corrected time. While the timeline is paused or stopped the end is not looked at, which lets
// scrubbing go past it.
bool Timeline::SetTime(float newTime)
{
    m_currentTimelineInfo.CurrentTime = newTime;
    GraphManager* graph = Graph();
    const bool ownClock = HasNonContinuousOwner();
    // A timeline with its own clock is measured against its owner, others against the sequence the
    // story graph is in. The latter is null when the graph's current mode is not a sequence.
    PlotloomData::Sequence* sequence = ownClock ? OwningSequence() : (graph != nullptr ? graph->GetCurrentMode<PlotloomData::Sequence>() : nullptr);

    if (sequence != nullptr && Playing() && CurrentTime() >= sequence->sequenceEndTime)
    {
        if (ownClock)
        {
            // A checkpoint fast-forward runs a sequence past its end on purpose: nothing loops or ends.
            if (graph == nullptr || !graph->TraversalSkipping())
            {
                // QueueStop and a non-immediate EndTimeline only clear Loop. This is where they
                // take effect.
                if (!Loop)
                {
                    // Ending resets the clock and drops the owner, so the listeners must not be
                    // called for this tick.
                    TimelineManager::EndTimeline(this, true);
                    return false;
                }
                // The restart drops the overshoot: with a range of 2 to 10, a tick at 10.02 goes
                // back to 2. Loop is still set, so StartTimeline keeps the listeners, and they are
                // told of the start time below.
                StartTimeline(sequence, TimelineGamePlayState::Play, true, sequence->sequenceStartTime);
            }
        }
        else if (graph == nullptr || AsRegistered<BrimorData::GraphObjects::ZenMomentGraphObject>(graph->CurrentGraphNode()) == nullptr)
        {
            // A zen moment loops by its own markers; everything else reacts to the end here.
            const float overshoot = std::min(CurrentTime() - sequence->sequenceContinuousEndTime, QuorvEngine::Time::deltaTime());
            Timeline* continuous = TimelineManager::continuousTimeline();
            if (continuous != nullptr && sequence->isContinuous())
            {
                DataEditor::SceneObject::s_forceFullEvaluate = true;
                // The loop time is used only when it lies beyond the continuous end time. With an
                // end of 20, a clock at 20.01 and a frame of 0.02, the overshoot is 0.01: a loop
                // time of 25 leads to 25.01, a loop time of 5 to 20.01. If both times are
                // negative, the clock stops where it is.
                const float loopTime = sequence->sequenceContinuousLoopTime;
                const float endTime = sequence->sequenceContinuousEndTime;
                if (loopTime >= 0.0f && loopTime > endTime)
                    continuous->UpdateSceneTime(loopTime + overshoot, TimelineGamePlayState::Play);
                else if (endTime >= 0.0f)
                    continuous->UpdateSceneTime(endTime + overshoot, TimelineGamePlayState::Play);
                else
                    continuous->UpdateSceneTime(continuous->CurrentTime(), TimelineGamePlayState::Stop);
                // The manager steps the main timeline before the continuous one, so it has already
                // copied the time from before the jump. In continuous play this extra Update
                // brings it along.
                if (Timeline* main = TimelineManager::GetTimeline(nullptr))
                    main->Update();
            }
            else if (graph == nullptr || !graph->ExitCurrentNode())
            {
                // Nowhere to go: the story stands at its end.
                UpdateSceneTime(CurrentTime(), TimelineGamePlayState::Stop);
                // Returns before the time listeners are called; the play-state listeners have
                // heard of the stop.
                return true;
            }
        }
    }

    // Done ahead of the listeners, so the flag is already up when they run. The manager's late
    // pass lowers it.
    if (!ownClock && sequence != nullptr)
        CheckForceSample(*sequence);

    Notify(m_timeChangedCallbacks);
    // Must come between the two notifications: the first listeners see the span this tick covers,
    // while the later ones see both times equal. If a listener moved the current time, the moved
    // value is taken over.
    m_currentTimelineInfo.PreviousTime = m_currentTimelineInfo.CurrentTime;
    Notify(m_postTimeChangedCallbacks);
    return IsMainTimeline();
}

void Timeline::CheckForceSample(const PlotloomData::Sequence& sequence)
{
    // Before the end only the sequence's own length matters. At or past the end, the node the
    // story will go to next decides.
    if (CurrentTime() < sequence.sequenceEndTime)
    {
        if (IsVeryShort(sequence))
            PlotloomData::ActorInstance::s_ForceSampleThisFrame = true;
        return;
    }
    GraphManager* graph = Graph();
    DataEditor::Graph::EditableDataObjectGraphed* current = graph != nullptr ? graph->CurrentGraphNode() : nullptr;
    if (current == nullptr)
        return;
    // The first node ahead that is not passed through decides. A chain of skippable nodes that comes
    // back on itself leads nowhere.
    s_lookAheadPassed.clear();
    s_lookAheadPassed.push_back(current);
    DataEditor::Graph::EditableDataObjectGraphed* next = current->GetNext(false);
    while (next != nullptr && next->SkipNode())
    {
        // For a chain A, B, C, B with B and C skippable, the second B is found in the list and the
        // walk stops. Without this test it would never end.
        if (std::find(s_lookAheadPassed.begin(), s_lookAheadPassed.end(), next) != s_lookAheadPassed.end())
        {
            next = nullptr;
            break;
        }
        s_lookAheadPassed.push_back(next);
        next = next->GetNext(false);
    }
    // Emptied so that no node pointers are kept between ticks; the storage stays for reuse.
    s_lookAheadPassed.clear();
    if (next == nullptr)
        return;
    if (AsRegistered<PlotloomData::GraphObjects::FreeroamGraphObject>(next) != nullptr)
    {
        PlotloomData::ActorInstance::s_ForceSampleThisFrame = true;
        return;
    }
    const auto* sequenceNode = AsRegistered<PlotloomData::GraphObjects::SequenceGraphObject>(next);
    if (sequenceNode != nullptr && sequenceNode->sequence() != nullptr && IsVeryShort(*sequenceNode->sequence()))
        PlotloomData::ActorInstance::s_ForceSampleThisFrame = true;
}

void Timeline::Notify(CallbackList& list)
{
    // Each listener gets the record as it stands at its own call.
    list.InvokeEach([this](const CallbackList::Callback& callback) { callback(m_currentTimelineInfo); });
}

void Timeline::Update()
{
    if (!m_enabled)
        return;
    if (!IsFollowing())
    {
        // A standing clock is still evaluated each frame, so listeners keep being called with an
        // unchanged time.
        if (!Playing())
            SetTime(CurrentTime());
        else if (!Recording())  // recording moves time itself
            SetTime(CurrentTime() + QuorvEngine::Time::deltaTime());
        return;
    }
    const GraphManager* graph = Graph();
    if (graph != nullptr && graph->m_continuousPlayMode)
    {
        m_currentTimelineInfo.PreviousTime = CurrentTime();
        // The main timeline is stepped before the continuous one, so it adds the frame time
        // itself: with the continuous clock at 5.00 and a frame of 0.02 it takes 5.02, which the
        // other then reaches in the same pass. The listeners are not called here.
        m_currentTimelineInfo.CurrentTime = TimelineManager::continuousTimeline()->CurrentTime() + QuorvEngine::Time::deltaTime();
    }
}

void Timeline::LateUpdate()
{
    if (!m_enabled || IsFollowing())
        return;
    // The late listeners see the time the last tick evaluated, wherever the clock has moved since.
    m_timeChangedLateCallbacks.InvokeEach([this](const CallbackList::Callback& callback) {
        TimelineInfo info = m_currentTimelineInfo;
        info.CurrentTime = info.PreviousTime;
        callback(info);
    });
    if (!Recording())
        return;
    // The capture was queued by an earlier late pass, which also stopped scaled time. Story time
    // moves on by one frame only after the capture call, so the shot shows the frame evaluated
    // before it.
    if (m_recordingQueueCapture)
    {
        m_recordingQueueCapture = false;
        if (m_screenshoter)
            m_screenshoter->CaptureScreenshot();
        m_timeUntilNextScreenshot = c_screenshotFPS;
        m_capturing = true;
        SetTime(CurrentTime() + c_screenshotFPS);
    }
    else if (m_recordingFirstFrame)
    {
        m_recordingFirstFrame = false;
    }
    else
    {
        // Between captures the game runs slowly. A clock at exactly 0 is first moved to 0.1, then
        // a capture's pending write is waited for, and only then does the countdown run until it
        // falls below m_captureDelta and queues the next capture.
        QuorvEngine::Time::SetTimeScale(0.01f);
        if (CurrentTime() == 0.0f)
            SetTime(0.1f);
        else if (m_capturing)
            m_capturing = m_screenshoter && m_screenshoter->m_pendingWrite;
        else
        {
            m_timeUntilNextScreenshot -= QuorvEngine::Time::deltaTime();
            if (m_timeUntilNextScreenshot < m_captureDelta)
            {
                m_recordingQueueCapture = true;
                QuorvEngine::Time::SetTimeScale(0.0f);
            }
        }
    }
}

void Timeline::OnEndTimeline()
{
    // A second end does nothing, so the sequence is not asked to let go twice.
    if (!m_enabled)
        return;
    // Must precede ResetInfo, which forgets the owning sequence.
    if (OwningSequence() != nullptr)
        OwningSequence()->SetEnableForTimelineObjects(this, false);
    ResetInfo();
    m_enabled = false;
    CommonTools::Output::Msg(m_timelineName + " has ended.");
}

void Timeline::RegisterForTimeChange(const TimeChangedFunc& func, DataEditor::SceneObject* sceneObject)
{
    // The flag changes only when the listener was really added; a duplicate registration leaves it
    // alone.
    if (func.AddOnceTo(m_timeChangedCallbacks) && IsMainCharacter(sceneObject))
        m_modifiesMainCharacter = true;
}

void Timeline::UnregisterForTimeChange(const TimeChangedFunc& func, DataEditor::SceneObject* sceneObject)
{
    // Looked up before unsubscribing, because afterwards the key is gone from the list.
    if (m_timeChangedCallbacks.Contains(func.key) && IsMainCharacter(sceneObject))
        m_modifiesMainCharacter = false;
    m_timeChangedCallbacks.Unsubscribe(func.key);
}

void Timeline::ClearCallbacks()
{
    m_timeChangedCallbacks.Clear();
    m_timeChangedLateCallbacks.Clear();
    m_postTimeChangedCallbacks.Clear();
    m_playModeChangedCallbacks.Clear();
    m_modifiesMainCharacter = false;
}

bool Timeline::ScreenShotExists(const std::string& fileName) { return QuorvEngine::FileSystem::FileExists(fileName); }

// Update leaves the clock alone while recording, so this routine moves it: capture, wait for the
// file, advance one story frame, then give the game a frame. The loop's conditions are read again
// after each wait, so stopping or pausing ends the routine.
QuorvEngine::Routine Timeline::WaitForScreenShot()
{
    co_await QuorvEngine::NextFrame{};
    while (Playing() && Recording() && m_screenshoter)
    {
        const std::string fileName = m_screenshoter->CaptureScreenshot();
        while (!ScreenShotExists(fileName))
        {
            // A write that ended without its file failed (and said why): waiting on would never end.
            if (!m_screenshoter || !m_screenshoter->m_pendingWrite)
                co_return;
            co_await QuorvEngine::NextFrame{};
        }
        SetTime(CurrentTime() + c_screenshotFPS);
        co_await QuorvEngine::NextFrame{};
    }
}
