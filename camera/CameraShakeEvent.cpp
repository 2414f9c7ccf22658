/*
 * Turns a list of random offsets into one smooth offset, currentShake, for the current time of the
 * event's timeline. GenerateShakeOffsets redraws the list when a parameter it was drawn from has
 * changed, then blends two neighbouring samples. Changing the rate or magnitude through its setter
 * has the owning camera work out its shake again at once, and the tick methods set the offset back
 * to zero outside the event.
 */
#include "camera/CameraShakeEvent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "camera/CameraInstance.h"
#include "engine/core/Random.h"
#include "engine/reflect/TypeRegistry.h"
#include "timeline/TimelineManager.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(CameraShakeEvent, "PlotloomData.CameraShakeEvent", DataEditor::TimelineDurationEvent)
{
    type.Property("magnitude", &CameraShakeEvent::magnitude, &CameraShakeEvent::SetMagnitude);
    type.Property("timesPerSecond", &CameraShakeEvent::timesPerSecond, &CameraShakeEvent::SetTimesPerSecond);
    type.Field("xMagnitude", &CameraShakeEvent::xMagnitude);
    type.Field("zMagnitude", &CameraShakeEvent::zMagnitude);
    type.Field("yMagnitude", &CameraShakeEvent::yMagnitude);
}

CameraInstance* CameraShakeEvent::cam() const { return QuorvEngine::AsRegistered<CameraInstance>(owner()); }

// Forced, because the time may not have moved since the last update and the camera would then keep
// its old result. Does nothing when the owner is no story camera or the mode has no timeline.
void CameraShakeEvent::RerunCameraShake()
{
    CameraInstance* camera = cam();
    const Timeline* timeline = TimelineManager::GetTimeline(mode);
    if (camera != nullptr && timeline != nullptr)
        camera->UpdateShake(timeline->CurrentTime(), true);
}

void CameraShakeEvent::SetMagnitude(float value)
{
    m_magnitude = value;
    RerunCameraShake();
}

void CameraShakeEvent::SetTimesPerSecond(int32_t value)
{
    m_timesPerSecond = value;
    RerunCameraShake();
}

void CameraShakeEvent::GenerateSequence()
{
    m_sequence.clear();
    // Set before the early return below, so that a rate of zero, for example, is remembered with
    // its empty list and not tried again.
    m_sequenceGenerated = true;
    m_sequenceDuration = duration;
    m_sequenceXMag = xMagnitude;
    m_sequenceZMag = zMagnitude;
    m_sequenceYMag = yMagnitude;
    m_sequenceTimesPerSecond = static_cast<float>(m_timesPerSecond);
    // Whole seconds only. A negative or endless duration or rate has no samples, and neither has a
    // count past what a list can hold.
    if (!std::isfinite(duration) || duration < 0.0f || m_timesPerSecond <= 0)
        return;
    // Ten per second over 2.7 seconds gives 10 * 2 = 20 samples; a duration under one second gives
    // none.
    const double count = static_cast<double>(m_timesPerSecond) * std::trunc(static_cast<double>(duration));
    if (count < 1.0 || count > static_cast<double>(std::numeric_limits<int32_t>::max()))
        return;
    m_sequence.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < static_cast<int32_t>(count); ++i)
    {
        // Drawn in the order x, z, y; another order would give the axes different numbers from the
        // same random state.
        const float x = QuorvEngine::Random::Range(-xMagnitude / 2.0f, xMagnitude / 2.0f);
        const float z = QuorvEngine::Random::Range(-zMagnitude / 2.0f, zMagnitude / 2.0f);
        const float y = QuorvEngine::Random::Range(-yMagnitude / 2.0f, yMagnitude / 2.0f);
        m_sequence.emplace_back(x, y, z);
    }
}

void CameraShakeEvent::GenerateShakeOffsets()
{
    const Timeline* timeline = TimelineManager::GetTimeline(mode);
    if (timeline == nullptr)
        return;
    if (!m_sequenceGenerated || m_sequenceDuration != duration || m_sequenceXMag != xMagnitude ||
        m_sequenceZMag != zMagnitude || m_sequenceYMag != yMagnitude ||
        m_sequenceTimesPerSecond != static_cast<float>(m_timesPerSecond))
        GenerateSequence();
    if (m_sequence.empty())
        return;
    const float rate = static_cast<float>(m_timesPerSecond);
    const float elapsed = timeline->CurrentTime() - startTime;
    // With rate 10 and 0.25 seconds elapsed the index is 2 and u below is (0.25 - 0.2) * 10 = 0.5,
    // halfway between samples 2 and 3.
    const float index = std::trunc(elapsed * rate);
    // Over the last interval (and the fraction of a second the count dropped) the shake stands still.
    if (!(index >= 0.0f) || index + 1.0f >= static_cast<float>(m_sequence.size()))
        return;
    const auto i = static_cast<size_t>(index);
    const float u = std::clamp((elapsed - index / rate) * rate, 0.0f, 1.0f);
    currentShake = m_sequence[i] + (m_sequence[i + 1] - m_sequence[i]) * u;
}

void CameraShakeEvent::UpdateTime(Timeline::TimelineInfo info)
{
    DataEditor::TimelineDurationEvent::UpdateTime(info);
    if (!Active(info.CurrentTime))
        currentShake = QuorvEngine::Vector3();
}

void CameraShakeEvent::TimeChangedNotActive(Timeline::TimelineInfo info)
{
    DataEditor::TimelineDurationEvent::TimeChangedNotActive(info);
    currentShake = QuorvEngine::Vector3();
}

}  // namespace PlotloomData
