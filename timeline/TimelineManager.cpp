/*
 * Hands timelines to sequences and steps them through the frame. A started sequence is bound to a
 * timeline from a pool, and ending it breaks the binding and puts the timeline back for reuse.
 * Each frame has an update pass and a late pass, which both step the main timeline, then the
 * continuous one, then the registered rest, and finish with the registered functions. The state is
 * static and shared, so it outlives the component, and apart from the owning pointers its lists
 * hold plain pointers that ForgetTimeline clears when a timeline is destroyed.
 */
#include "timeline/TimelineManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "actors/ActorInstance.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "story/GraphManager.h"
#include "story/Sequence.h"
#include "storydata/SceneObject.h"
#include "storydata/SceneProject.h"
#include "timeline/IBakedAnimDataProvider.h"

QUORV_REGISTER_TYPE(TimelineManager, "TimelineManager", QuorvEngine::Component) {}

namespace {

GraphManager* Graph()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_graphManager.get() : nullptr;
}

bool ContinuousPlay()
{
    const GraphManager* graph = Graph();
    return graph != nullptr && graph->m_continuousPlayMode;
}

// Time 0 stands in when there is no main timeline.
float MainTime()
{
    const Timeline* main = TimelineManager::s_mainTimeline.get();
    return main != nullptr ? main->CurrentTime() : 0.0f;
}

// Takes a function and not a value, so the time is read anew before each call: if one function
// moves the main clock, the next one sees it.
void RunFuncs(TimelineManager::FuncList& funcs, float (*time)())
{
    funcs.InvokeEach([time](const TimelineManager::FuncList::Callback& func) { func(time()); });
}

template <class List>
void Erase(List& list, Timeline* t)
{
    list.erase(std::remove(list.begin(), list.end(), t), list.end());
}

// The bound timelines, copied: ending them changes the map.
std::vector<Timeline*> BoundTimelinesCopy()
{
    std::vector<Timeline*> copy;
    copy.reserve(TimelineManager::s_usedTimelines.size());
    for (const auto& [mode, timeline] : TimelineManager::s_usedTimelines)
        copy.push_back(timeline);
    return copy;
}

}  // namespace

// The first instance wins and later ones do nothing. A main timeline left from an earlier instance
// is reused with its clock reset, but keeps its listeners.
void TimelineManager::Awake()
{
    if (s_instance != nullptr)
        return;
    s_instance = this;
    // Needed first, because the main timeline is constructed with it.
    if (!s_screenShotUtils)
        s_screenShotUtils = entity()->AddComponent<OmbrelDebug::ScreenshotUtils>();
    if (!s_mainTimeline)
        s_mainTimeline = std::make_unique<Timeline>(s_screenShotUtils.get());
    s_mainTimeline->ResetInfo();
    // The constructor registered the main timeline. RunFramePass steps it separately, so leaving
    // it in the list would step it twice a frame.
    UnregisterTimeline(s_mainTimeline.get());
}

void TimelineManager::OnDestroy()
{
    // Only the instance pointer goes. Timelines and bindings stay, and a later Awake can take
    // over.
    if (s_instance == this)
        s_instance = nullptr;
}

bool TimelineManager::RegisterNewTimeline(Timeline* t)
{
    // A timeline listed twice would be stepped twice a frame, so a duplicate is refused with
    // false.
    if (std::find(s_registeredTimelines.begin(), s_registeredTimelines.end(), t) != s_registeredTimelines.end())
        return false;
    s_registeredTimelines.push_back(t);
    return true;
}

bool TimelineManager::UnregisterTimeline(Timeline* t)
{
    // Only the frame walk loses the timeline; bindings and the pool are untouched. ForgetTimeline
    // is the one that clears them all.
    const auto found = std::find(s_registeredTimelines.begin(), s_registeredTimelines.end(), t);
    if (found == s_registeredTimelines.end())
        return false;
    s_registeredTimelines.erase(found);
    return true;
}

// Null for a null or unbound object. Code that must not touch the main timeline by mistake uses
// this and not GetTimeline.
Timeline* TimelineManager::BoundTimeline(const DataEditor::ModeObject* forObject)
{
    if (forObject != nullptr)
        for (const auto& [mode, timeline] : s_usedTimelines)
            if (mode == forObject)
                return timeline;
    return nullptr;
}

void TimelineManager::Unbind(const DataEditor::ModeObject* forObject)
{
    std::erase_if(s_usedTimelines, [forObject](const auto& binding) { return binding.first == forObject; });
}

// Falls back to the main timeline, so the result does not tell whether the object has a timeline
// of its own. Null comes back only when there is no main timeline either.
Timeline* TimelineManager::GetTimeline(const DataEditor::ModeObject* forObject)
{
    Timeline* bound = BoundTimeline(forObject);
    return bound != nullptr ? bound : s_mainTimeline.get();
}

const std::vector<Timeline*>& TimelineManager::UsedTimelines()
{
    // The returned list is one shared buffer: the next call overwrites it, and later changes to
    // the bindings do not show in it.
    s_usedTimelinesReturn.clear();
    for (const auto& [mode, timeline] : s_usedTimelines)
        s_usedTimelinesReturn.push_back(timeline);
    return s_usedTimelinesReturn;
}

// Setting the current timeline again changes nothing. Passing null ends the current one and leaves
// none.
void TimelineManager::SetContinuousTimeline(Timeline* value)
{
    if (value == s_continuousTimeline)
        return;
    if (s_continuousTimeline != nullptr && s_continuousTimeline->OwningSequence() != nullptr)
    {
        // Must come before EndTimeline, which makes the timeline forget its owning sequence.
        s_continuousTimeline->OwningSequence()->EndContinuous();
        EndTimeline(s_continuousTimeline, true);
    }
    s_continuousTimeline = value;
}

// Both frame passes share this walk, so their order is the same: main, continuous, then the
// others. The main timeline coming first is what Timeline::Update relies on when it adds the frame
// time to the continuous clock.
void TimelineManager::RunFramePass(void (Timeline::*step)())
{
    if (Timeline* main = s_mainTimeline.get())
        (main->*step)();
    else if (GameMaster* master = GameMaster::Instance(); master != nullptr && !master->IsQuorvWalkTestWorld())
        CommonTools::Output::ErrorMsg("TimelineManager.UpdateCurrentTimelinesForFrame(): The main timeline has somehow been destroyed!");
    // The walk below leaves the continuous timeline out, so outside continuous play it is not
    // stepped at all.
    if (s_continuousTimeline != nullptr && ContinuousPlay())
        (s_continuousTimeline->*step)();
    // By index, the count read again: a timeline made by a listener is reached in the same walk.
    for (size_t i = 0; i < s_registeredTimelines.size(); ++i)
        if (Timeline* t = s_registeredTimelines[i]; t != s_continuousTimeline)
            (t->*step)();
}

void TimelineManager::UpdateCurrentTimelinesForFrame()
{
    CallRecorder::Record(DataEditor::SceneObject::s_forceFullEvaluate ? "TimelineManager.UpdateCurrentTimelinesForFrame full"
                                                                      : "TimelineManager.UpdateCurrentTimelinesForFrame");
    RunFramePass(&Timeline::Update);
    PostTimelineUpdates();
}

void TimelineManager::UpdateLateCurrentTimelinesForFrame()
{
    CallRecorder::Record("TimelineManager.UpdateLateCurrentTimelinesForFrame");
    // The late order matters: timelines first, then baked animation and the late functions, and
    // the force-sample flag last. Clearing it sooner would hide it from that work.
    RunFramePass(&Timeline::LateUpdate);
    PostLateTimelineUpdates();
    PlotloomData::ActorInstance::s_ForceSampleThisFrame = false;
}

void TimelineManager::PostTimelineUpdates() { RunFuncs(s_postUpdateFuncs, MainTime); }

void TimelineManager::PostLateTimelineUpdates()
{
    const PlotloomData::SceneProject* project = PlotloomData::SceneProject::s_activeProject;
    if (BakedAnims::IBakedAnimDataProvider* baked = project != nullptr ? project->m_bakedAnimDataProvider.get() : nullptr)
    {
        // Each registered timeline passes its own sequence and clock. The sequence is null for one
        // that has ended and waits in the pool.
        for (size_t i = 0; i < s_registeredTimelines.size(); ++i)
            baked->ApplyBakedAnimData(s_registeredTimelines[i]->OwningSequence(), s_registeredTimelines[i]->CurrentTime());
        const GraphManager* graph = Graph();
        // The graph's current sequence runs on the main clock, so it is applied separately. If the
        // current mode is something else, this step is skipped.
        if (auto* sequence = graph != nullptr ? QuorvEngine::AsRegistered<PlotloomData::Sequence>(graph->m_currentMode) : nullptr)
            baked->ApplyBakedAnimData(sequence, MainTime());
    }
    RunFuncs(s_postLateUpdateFuncs, MainTime);
    // Pending jumps are applied after the late functions, so those still see the time this frame
    // was evaluated at. The new time is evaluated by a later tick.
    if (Timeline* main = s_mainTimeline.get())
        main->CheckChangeTimeAfterSet();
    for (size_t i = 0; i < s_registeredTimelines.size(); ++i)
        s_registeredTimelines[i]->CheckChangeTimeAfterSet();
}

// Evaluates the same time again without advancing. If nothing has moved a clock since its last
// tick, its previous and current times are equal, so crossing tests cover no markers. A playing
// timeline that stands at its end can still loop or end here.
void TimelineManager::ReEvaluateTimelinesForFrame()
{
    if (Timeline* main = s_mainTimeline.get())
        main->SetTime(main->CurrentTime());
    // An ended timeline is not told: its listeners belong to a sequence that has let go of it.
    for (size_t i = 0; i < s_registeredTimelines.size(); ++i)
        if (Timeline* t = s_registeredTimelines[i]; t != s_continuousTimeline && t->Enabled())
            t->SetTime(t->CurrentTime());
    PostTimelineUpdates();
}

void TimelineManager::PostTimelineUpdatesForTime(float time)
{
    // All functions get the given time, whatever the main clock says.
    s_postUpdateFuncs.InvokeEach([time](const FuncList::Callback& func) { func(time); });
}

void TimelineManager::UpdateTimelines(TimelineGamePlayState playState, float time, bool mainOnly)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("TimelineManager.UpdateTimelines " + std::to_string(static_cast<int32_t>(playState)) + " " +
                             std::to_string(static_cast<int32_t>(time)) + (mainOnly ? " main" : " all"));
    Timeline* main = s_mainTimeline.get();
    // A time of -1 asks for a change of state at the current main time.
    if (time == -1.0f && main != nullptr)
        time = main->CurrentTime();
    if (main != nullptr)
        main->UpdateSceneTime(time, playState);
    if (mainOnly)
        return;
    // Copied before the walk because UpdateSceneTime calls play-state listeners, and one that
    // starts or ends a timeline would change the bindings being walked.
    for (const auto& [mode, timeline] : s_usedTimelines)
        s_processList.push_back(timeline);
    // UpdateSceneTime leaves the previous time alone, so this is how far the main clock has just
    // moved since its last tick. A move from 4.0 to 4.5 gives 0.5, and a bound timeline at 1.0
    // goes to 1.5.
    const float mainStep = main != nullptr ? main->CurrentTime() - main->PreviousTime() : 0.0f;
    for (Timeline* t : s_processList)
    {
        float newTime = t->CurrentTime();
        // The continuous timeline takes the new play state but keeps its own time.
        if (time > -1.0f && t != s_continuousTimeline)
            newTime += mainStep;
        t->UpdateSceneTime(newTime, playState);
    }
    s_processList.clear();
}

void TimelineManager::StartTimelineFor(PlotloomData::Sequence* sceneObj, float entryTime, bool loop, bool isContinouous,
                                       bool isActiveCameraBehavior)
{
    if (sceneObj == nullptr)
    {
        CommonTools::Output::ErrorMsg("StartTimelineFor() : No sequence to start timeline with!");
        return;
    }
    // A sequence that already has a timeline is restarted on it, so one sequence never holds two.
    Timeline* timeline = BoundTimeline(sceneObj);
    if (timeline == nullptr)
    {
        if (!s_availableTimelines.empty())
        {
            // A pooled timeline is still registered but disabled, and StartTimeline enables it
            // again.
            timeline = s_availableTimelines.back();
            s_availableTimelines.pop_back();
        }
        else
        {
            // This list owns the timeline; the other lists only point to it. The constructor adds
            // it to the frame walk.
            s_createdTimelines.push_back(std::make_unique<Timeline>(s_screenShotUtils.get()));
            timeline = s_createdTimelines.back().get();
        }
        // Bound before it is started, so a lookup for this sequence made during StartTimeline
        // finds this timeline and not the main one.
        s_usedTimelines.emplace_back(sceneObj, timeline);
    }
    if (isContinouous)
    {
        // The continuous timeline is replaced without ending the one before.
        s_continuousTimeline = timeline;
        // Started without Loop, because Timeline::SetTime carries a continuous sequence back by
        // the sequence's own loop and end times.
        timeline->StartTimeline(sceneObj, TimelineGamePlayState::Play, false, entryTime);
        return;
    }
    // A sequence started while the story is paused starts paused.
    const Timeline* main = s_mainTimeline.get();
    timeline->StartTimeline(sceneObj, main != nullptr ? main->PlayState() : TimelineGamePlayState::Play, loop, entryTime);
    // Written at each start of this kind because a pooled timeline still has the value from its
    // last use; ending it does not reset the flag.
    timeline->IsForActiveCameraBehavior = isActiveCameraBehavior;
}

void TimelineManager::EndTimelineFor(PlotloomData::Sequence* sceneObj, bool immediate)
{
    if (sceneObj == nullptr)
    {
        CommonTools::Output::ErrorMsg("EndTimelineFor() : Trying to end with null sceneObj.");
        return;
    }
    // An unbound sequence is ignored. GetTimeline would return the main timeline here, and that
    // one would be ended instead.
    if (Timeline* timeline = BoundTimeline(sceneObj))
        EndTimeline(timeline, immediate);
}

// An immediate end pools the timeline, removes its binding, then disables it. It stays registered,
// so ending one from inside a tick does not shift the list the frame walk is going through.
void TimelineManager::EndTimeline(Timeline* timeline, bool immediate)
{
    if (timeline == nullptr)
    {
        CommonTools::Output::ErrorMsg("EndTimeline() : Trying to end with null timeline.");
        return;
    }
    if (!immediate)
    {
        // The timeline plays on, and Timeline::SetTime ends it when it next reaches the end of its
        // sequence.
        timeline->Loop = false;
        return;
    }
    // Ending a pooled timeline again must not pool it twice: two sequences would share it.
    if (std::find(s_availableTimelines.begin(), s_availableTimelines.end(), timeline) == s_availableTimelines.end())
        s_availableTimelines.push_back(timeline);
    // The binding is found through the owning sequence, so this must run before OnEndTimeline
    // clears that.
    if (timeline->OwningSequence() != nullptr)
        Unbind(timeline->OwningSequence());
    else if (const auto bound = std::find_if(s_usedTimelines.begin(), s_usedTimelines.end(),
                                             [timeline](const auto& binding) { return binding.second == timeline; });
             bound != s_usedTimelines.end())
    {
        CommonTools::Output::ErrorMsg("Timeline was ended but somehow already had a null sequence");
        s_usedTimelines.erase(bound);
    }
    // Listeners are not cleared here; that happens when the timeline is next started without a
    // loop in progress.
    timeline->OnEndTimeline();
}

void TimelineManager::EndAllNonMainTimelines(bool immediate, bool terminateCameraBehaviors)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(std::string("TimelineManager.EndAllNonMainTimelines") + (immediate ? " immediate" : "") +
                             (terminateCameraBehaviors ? " cameras" : ""));
    // Works on the bindings, so a continuous timeline started through StartTimelineFor is ended
    // too. Camera timelines are spared unless asked for.
    for (Timeline* timeline : BoundTimelinesCopy())
        if (!timeline->IsForActiveCameraBehavior || terminateCameraBehaviors)
            EndTimeline(timeline, immediate);
}

void TimelineManager::EndCameraBehavior()
{
    for (Timeline* timeline : BoundTimelinesCopy())
    {
        const PlotloomData::Sequence* sequence = timeline->OwningSequence();
        // Timelines without a sequence or with a continuous one are passed over, whatever their
        // camera flag says.
        if (sequence != nullptr && !sequence->isContinuous() && timeline->IsForActiveCameraBehavior)
            EndTimeline(timeline, true);
    }
}

void TimelineManager::PurgeTimeChangedEventsFromAll()
{
    CallRecorder::Record("TimelineManager.PurgeTimeChangedEventsFromAll");
    for (const auto& [mode, timeline] : s_usedTimelines)
    {
        // Resetting first drops the owning sequence, so OnEndTimeline below only disables these
        // timelines and does not call into their sequences.
        timeline->ResetInfo();
        if (std::find(s_availableTimelines.begin(), s_availableTimelines.end(), timeline) == s_availableTimelines.end())
            s_availableTimelines.push_back(timeline);
    }
    for (size_t i = 0; i < s_registeredTimelines.size(); ++i)
    {
        Timeline* timeline = s_registeredTimelines[i];
        timeline->ClearCallbacks();
        if (timeline->Enabled())
            timeline->OnEndTimeline();
    }
    // Emptied only now, because the first loop needs the bindings to return their timelines to the
    // pool.
    s_usedTimelines.clear();
    s_continuousTimeline = nullptr;
    s_postUpdateFuncs.Clear();
    s_postLateUpdateFuncs.Clear();
    // The main timeline is not in the registered list, so it needs its own call. Its clock is left
    // running.
    if (Timeline* main = s_mainTimeline.get())
        main->ClearCallbacks();
}

// Called from the Timeline destructor. A list left out here would keep a dangling pointer.
void TimelineManager::ForgetTimeline(Timeline* t)
{
    Erase(s_registeredTimelines, t);
    Erase(s_availableTimelines, t);
    Erase(s_usedTimelinesReturn, t);
    Erase(s_processList, t);
    std::erase_if(s_usedTimelines, [t](const auto& binding) { return binding.second == t; });
    if (s_continuousTimeline == t)
        s_continuousTimeline = nullptr;
}

void TimelineManager::ResetForTests()
{
    s_instance = nullptr;
    s_screenShotUtils.Reset();
    // Destroying a timeline calls ForgetTimeline, which edits the lists below. They are cleared
    // afterwards to drop whatever is left.
    s_mainTimeline.reset();
    s_createdTimelines.clear();
    s_availableTimelines.clear();
    s_usedTimelines.clear();
    s_usedTimelinesReturn.clear();
    s_registeredTimelines.clear();
    s_processList.clear();
    s_continuousTimeline = nullptr;
    s_postUpdateFuncs.Clear();
    s_postLateUpdateFuncs.Clear();
}
