/*
 * Turns a shake speed and a per-axis magnitude into position and rotation offsets for the story
 * camera, read from shared noise. The owning CameraInstance calls GenerateShakeOffsets from its
 * UpdateShake and mixes the stored offsets with other shakes. The setters run the other way: they
 * store a value, then have the camera recompute and push its pose. Outside the event's active span
 * the offsets are zeroed.
 */
#include "camera/CameraHandheldEvent.h"

#include "camera/CameraInstance.h"
#include "camera/FractalNoise.h"
#include "engine/core/Time.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "timeline/TimelineManager.h"

namespace PlotloomData {

// The four shake values go in as properties, so a write by name passes through the setter and
// re-runs the shake at once; randomizeShake is a plain field and takes effect at the next shake
// update.
QUORV_REGISTER_TYPE(CameraHandheldEvent, "PlotloomData.CameraHandheldEvent", DataEditor::TimelineDurationEvent)
{
    type.Property("positionShakeSpeed", &CameraHandheldEvent::positionShakeSpeed,
                  &CameraHandheldEvent::SetPositionShakeSpeed);
    type.Property("positionShakeMagnitude", &CameraHandheldEvent::positionShakeMagnitude,
                  &CameraHandheldEvent::SetPositionShakeMagnitude);
    type.Property("rotationShakeSpeed", &CameraHandheldEvent::rotationShakeSpeed,
                  &CameraHandheldEvent::SetRotationShakeSpeed);
    type.Property("rotationShakeMagnitude", &CameraHandheldEvent::rotationShakeMagnitude,
                  &CameraHandheldEvent::SetRotationShakeMagnitude);
    type.Field("randomizeShake", &CameraHandheldEvent::randomizeShake);
}

namespace {

constexpr float c_zeroMagnitude = 0.00001f;

// One sway: zero without speed or magnitude, else the noise per axis scaled by the magnitude and blend.
QuorvEngine::Vector3 Sway(float speed, const QuorvEngine::Vector3& magnitude, float time, float blend)
{
    if (speed == 0.0f || magnitude.magnitude() < c_zeroMagnitude)
        return {};
    // With speed 2 at 5 seconds the noise is read at 2 * 5 * 0.01 = 0.1, so a higher speed walks
    // through the same noise faster.
    const QuorvEngine::Vector3 n = FractalNoise::Shared().Noise3(speed * time * CameraHandheldEvent::c_timeScale);
    return QuorvEngine::Vector3(n.x * magnitude.x, n.y * magnitude.y, n.z * magnitude.z) * blend;
}

}  // namespace

CameraInstance* CameraHandheldEvent::cam() const { return QuorvEngine::AsRegistered<CameraInstance>(owner()); }

void CameraHandheldEvent::RerunCameraShake(const char* poseProperty)
{
    CameraInstance* camera = cam();
    if (camera == nullptr)
        return;
    // Forced, because the time may not have moved since the last shake and UpdateShake would then
    // return early. It comes before the push so that the pose goes out with the new offsets.
    if (const Timeline* timeline = TimelineManager::GetTimeline(mode))
        camera->UpdateShake(timeline->CurrentTime(), true);
    camera->PropertyChanged(poseProperty);
}

void CameraHandheldEvent::SetPositionShakeSpeed(float value)
{
    m_positionShakeSpeed = value;
    RerunCameraShake(DataEditor::SceneObject::c_positionPropertyName);
}

void CameraHandheldEvent::SetPositionShakeMagnitude(QuorvEngine::Vector3 value)
{
    m_positionShakeMagnitude = value;
    RerunCameraShake(DataEditor::SceneObject::c_positionPropertyName);
}

void CameraHandheldEvent::SetRotationShakeSpeed(float value)
{
    m_rotationShakeSpeed = value;
    RerunCameraShake(DataEditor::SceneObject::c_rotationPropertyName);
}

void CameraHandheldEvent::SetRotationShakeMagnitude(QuorvEngine::Vector3 value)
{
    m_rotationShakeMagnitude = value;
    RerunCameraShake(DataEditor::SceneObject::c_rotationPropertyName);
}

void CameraHandheldEvent::GenerateShakeOffsets()
{
    const Timeline* timeline = TimelineManager::GetTimeline(mode);
    if (timeline == nullptr)
        return;
    float time = timeline->CurrentTime();
    if (!Active(time))
    {
        m_positionOffset = {};
        m_rotationOffset = {};
        return;
    }
    if (randomizeShake)
    {
        // The own clock runs while the story plays or is stepped, and stands while it is paused.
        if (timeline->Playing() || timeline->PreviousTime() != timeline->CurrentTime())
            m_interalRandomizedTime += QuorvEngine::Time::deltaTime();
        // Replaces the timeline's time for the noise only; whether the event is active was already
        // settled with the timeline's time.
        time = m_interalRandomizedTime;
    }
    m_positionOffset = Sway(m_positionShakeSpeed, m_positionShakeMagnitude, time, blend());
    m_rotationOffset = Sway(m_rotationShakeSpeed, m_rotationShakeMagnitude, time, blend());
}

void CameraHandheldEvent::UpdateTime(Timeline::TimelineInfo info)
{
    DataEditor::TimelineDurationEvent::UpdateTime(info);
    if (!Active(info.CurrentTime))
    {
        // Clears the sway once time has left the event, so that a later reader does not find the
        // offsets of the last active frame.
        m_positionOffset = {};
        m_rotationOffset = {};
    }
}

void CameraHandheldEvent::TimeChangedNotActive(Timeline::TimelineInfo info)
{
    DataEditor::TimelineDurationEvent::TimeChangedNotActive(info);
    m_positionOffset = {};
    m_rotationOffset = {};
}

}  // namespace PlotloomData
