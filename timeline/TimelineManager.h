#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "foundation/files/ScreenshotUtils.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineCallback.h"
#include "timeline/TimelineGamePlayState.h"

namespace DataEditor {
class ModeObject;
}
namespace PlotloomData {
class Sequence;
}

// Owner of every story clock: the main timeline, one timeline per running sequence, the continuous
// timeline, and a pool of ended timelines for reuse. It sits on the entry scene's root beside the game
// master, which calls its two frame passes; story nodes start and end sequence timelines through it.
// All of its state is process-wide; only the first manager created uses it, a later one stays idle.
class TimelineManager : public QuorvEngine::Component
{
    QUORV_TYPE(TimelineManager, QuorvEngine::Component)

public:
    using PostUpdateFunc = TimelineCallback<float>;
    using PostLateUpdateFunc = TimelineCallback<float>;
    using FuncList = QuorvEngine::Event<float>;

    static bool RegisterNewTimeline(Timeline* t);
    static bool UnregisterTimeline(Timeline* t);
    // The timeline bound to a mode object; the main timeline for none or an unbound one.
    static Timeline* GetTimeline(const DataEditor::ModeObject* forObject = nullptr);
    // The bound timelines in binding order, in a list the next call overwrites.
    static const std::vector<Timeline*>& UsedTimelines();
    static const std::vector<Timeline*>& RegisteredTimelines() { return s_registeredTimelines; }

    static Timeline* continuousTimeline() { return s_continuousTimeline; }
    // Replacing the continuous timeline ends the old one at once and clears its sequence's mark.
    static void SetContinuousTimeline(Timeline* value);

    // Post-update and post-late functions, called with the main timeline's time; the same function
    // may be registered more than once.
    static void RegisterPostTimelineUpdate(const PostUpdateFunc& func) { func.AddTo(s_postUpdateFuncs); }
    static void UnRegisterPostTimelineUpdate(const PostUpdateFunc& func) { s_postUpdateFuncs.UnsubscribeFirst(func.key); }
    static void RegisterPostLateTimelineUpdate(const PostLateUpdateFunc& func) { func.AddTo(s_postLateUpdateFuncs); }
    static void UnRegisterPostLateTimelineUpdate(const PostLateUpdateFunc& func) { s_postLateUpdateFuncs.UnsubscribeFirst(func.key); }

    // The per-frame pass: the main timeline, the continuous one while continuous play is on, every
    // other registered timeline, then the post-update functions.
    static void UpdateCurrentTimelinesForFrame();
    // The late pass: the late listeners of the same timelines, then PostLateTimelineUpdates, then the
    // actors' force-sample flag is cleared.
    static void UpdateLateCurrentTimelinesForFrame();
    static void PostTimelineUpdates();
    // Baked animation, the post-late functions, then the pending time jumps.
    static void PostLateTimelineUpdates();
    // Every listener told again without time moving.
    static void ReEvaluateTimelinesForFrame();
    static void PostTimelineUpdatesForTime(float time);
    // Puts the main timeline (and, unless mainOnly, every bound one) into playState; a time of -1 keeps
    // the main timeline's time, and the bound timelines move on by the main timeline's last step.
    static void UpdateTimelines(TimelineGamePlayState playState, float time, bool mainOnly);

    // Binds a timeline (the sequence's own, a pooled one or a new one) to the sequence and starts it.
    static void StartTimelineFor(PlotloomData::Sequence* sceneObj, float entryTime, bool loop, bool isContinouous,
                                 bool isActiveCameraBehavior);
    static void EndTimelineFor(PlotloomData::Sequence* sceneObj, bool immediate);
    // Immediate: unbinds, pools and ends the timeline. Otherwise it ends at its sequence's end.
    static void EndTimeline(Timeline* timeline, bool immediate);
    // Ends every bound timeline, those of camera behaviours only when asked.
    static void EndAllNonMainTimelines(bool immediate, bool terminateCameraBehaviors);
    static void EndCameraBehavior();
    // After a project unload: every timeline pooled and without listeners; the main one keeps its time.
    static void PurgeTimeChangedEventsFromAll();

    // A timeline that goes away leaves every list.
    static void ForgetTimeline(Timeline* t);
    // Back to the state before any manager was created (the timelines go).
    static void ResetForTests();

    static inline TimelineManager* s_instance = nullptr;
    static inline QuorvEngine::Ref<OmbrelDebug::ScreenshotUtils> s_screenShotUtils;
    // Ended timelines, reused last in, first out.
    static inline std::vector<Timeline*> s_availableTimelines;
    // Bound timelines by their owning sequence, in binding order.
    static inline std::vector<std::pair<const DataEditor::ModeObject*, Timeline*>> s_usedTimelines;
    static inline std::vector<Timeline*> s_usedTimelinesReturn;
    static inline FuncList s_postUpdateFuncs;
    static inline FuncList s_postLateUpdateFuncs;
    // Every timeline created but the main one, in creation order; ended ones stay.
    static inline std::vector<Timeline*> s_registeredTimelines;
    static inline Timeline* s_continuousTimeline = nullptr;
    static inline std::vector<Timeline*> s_processList;
    // The owners come last, so that at exit the timelines go while the lists they leave still exist.
    static inline std::unique_ptr<Timeline> s_mainTimeline;
    // The sequence timelines; they live for the whole run.
    static inline std::vector<std::unique_ptr<Timeline>> s_createdTimelines;

protected:
    // The creation step: the first manager makes the screenshot service and the main timeline.
    void Awake() override;
    void OnDestroy() override;
    bool TakesFrameSteps() const override { return false; }

private:
    static Timeline* BoundTimeline(const DataEditor::ModeObject* forObject);
    static void Unbind(const DataEditor::ModeObject* forObject);
    // One step of the main timeline (a missing one is logged, except in a walk test), of the continuous
    // one while continuous play is on, then of every other registered timeline.
    static void RunFramePass(void (Timeline::*step)());
};
