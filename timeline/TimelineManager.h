#pragma once

#include <memory>

#include "timeline/Timeline.h"
#include "timeline/TimelineGamePlayState.h"

// The registry of the running timelines and the two passes that advance them each frame. The game
// master calls the passes in their fixed places in the frame. Only the main timeline is known so far:
// the manager that creates it comes with the timelines.
class TimelineManager
{
public:
    // Advances the main timeline, the continuous one while continuous play is on, every other
    // registered timeline, then runs the post-update callbacks.
    static void UpdateCurrentTimelinesForFrame();
    // The late callbacks of the same timelines, the post-late pass, then clears the actors'
    // force-sample flag.
    static void UpdateLateCurrentTimelinesForFrame();
    // Puts the main timeline (and, unless mainOnly, every mode-bound one) into playState at time;
    // a time of -1 keeps each timeline's current time.
    static void UpdateTimelines(TimelineGamePlayState playState, float time, bool mainOnly);

    // Ends every timeline bound to a mode object, those of active camera behaviours only when asked.
    // Only the main timeline exists so far, so for now the call is only recorded.
    static void EndAllNonMainTimelines(bool immediate, bool terminateCameraBehaviors);

    // Called after every project unload: hands every mode-bound timeline back to the pool and clears
    // every timeline's callback lists and the continuous timeline. The timelines keep no callbacks
    // yet, so for now the call is only recorded.
    static void PurgeTimeChangedEventsFromAll();

    // The main timeline, or none before the manager has made it.
    static Timeline* GetTimeline() { return s_mainTimeline.get(); }

    static inline std::unique_ptr<Timeline> s_mainTimeline;
};
