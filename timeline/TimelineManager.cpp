#include "timeline/TimelineManager.h"

#include <cstdint>
#include <string>

#include "foundation/util/CallRecorder.h"
#include "storydata/SceneObject.h"

void TimelineManager::UpdateCurrentTimelinesForFrame()
{
    CallRecorder::Record(DataEditor::SceneObject::s_forceFullEvaluate ? "TimelineManager.UpdateCurrentTimelinesForFrame full"
                                                                      : "TimelineManager.UpdateCurrentTimelinesForFrame");
}

void TimelineManager::UpdateLateCurrentTimelinesForFrame()
{
    CallRecorder::Record("TimelineManager.UpdateLateCurrentTimelinesForFrame");
}

void TimelineManager::UpdateTimelines(TimelineGamePlayState playState, float time, bool mainOnly)
{
    if (Timeline* main = s_mainTimeline.get())
    {
        main->m_currentTimelineInfo.PlayState = playState;
        if (time >= 0.0f)
            main->m_currentTimelineInfo.CurrentTime = time;
    }
    if (!CallRecorder::IsRecording())
        return;
    CallRecorder::Record("TimelineManager.UpdateTimelines " + std::to_string(static_cast<int32_t>(playState)) + " " +
                         std::to_string(static_cast<int32_t>(time)) + (mainOnly ? " main" : " all"));
}

void TimelineManager::PurgeTimeChangedEventsFromAll()
{
    CallRecorder::Record("TimelineManager.PurgeTimeChangedEventsFromAll");
}

void TimelineManager::EndAllNonMainTimelines(bool immediate, bool terminateCameraBehaviors)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(std::string("TimelineManager.EndAllNonMainTimelines") + (immediate ? " immediate" : "") +
                             (terminateCameraBehaviors ? " cameras" : ""));
}
