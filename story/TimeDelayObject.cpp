/*
 * Counts down a delay on a timer that is made on demand: a poll, unpaused update or resume that
 * comes before any trigger starts the full wait first. Once m_hasTimer is set it stays set, so
 * EnsureTimer never restarts a running wait.
 */
#include "story/TimeDelayObject.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(TimeDelayObject, "PlotloomData.TimeDelayObject", TriggerableObject)
{
    type.Field("timeDelay", &TimeDelayObject::timeDelay);
    type.Field("minTime", &TimeDelayObject::minTime);
}

bool TimeDelayObject::Trigger()
{
    m_timer = CTimer();
    m_timer.Init(timeDelay);
    m_timer.Start();
    m_hasTimer = true;
    return true;
}

void TimeDelayObject::EnsureTimer()
{
    if (!m_hasTimer)
        Trigger();
}

bool TimeDelayObject::IsComplete()
{
    EnsureTimer();
    return m_timer.IsElapsed();
}

void TimeDelayObject::OnUpdate(float dt)
{
    // A paused frame returns before EnsureTimer, so it neither creates the timer nor advances it.
    if (const GameMaster* master = GameMaster::Instance(); master != nullptr && master->Paused())
        return;
    EnsureTimer();
    m_timer.Update(dt);
}

void TimeDelayObject::Resume()
{
    CallRecorder::Record("TimeDelayObject.Resume");
    TriggerableObject::Resume();
    EnsureTimer();
    m_timer.Restart(minTime);
}

}  // namespace PlotloomData
