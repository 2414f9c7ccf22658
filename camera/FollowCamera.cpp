#include "camera/FollowCamera.h"

#include <fmt/format.h>

#include "camera/CameraInstance.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"

QUORV_REGISTER_TYPE(FollowCamera, "FollowCamera", QuorvEngine::Component) {}

namespace {

std::string Text(const QuorvEngine::Vector3& v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }

}  // namespace

void FollowCamera::SetTargetPlayer(CharController* player)
{
    CallRecorder::Record(player != nullptr ? "FollowCamera.SetTargetPlayer" : "FollowCamera.SetTargetPlayer none");
}

void FollowCamera::UnlockCamera()
{
    m_isPositionHeadLocked = false;
    CallRecorder::Record("FollowCamera.UnlockCamera");
}

void FollowCamera::AimCamera(const QuorvEngine::Vector3& direction)
{
    m_aimDirection = direction;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FollowCamera.AimCamera " + Text(direction));
}

void FollowCamera::LockCameraToPoint(const QuorvEngine::Vector3& point)
{
    m_lockPoint = point;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FollowCamera.LockCameraToPoint " + Text(point));
}

void FollowCamera::SetDrivenCam(PlotloomData::CameraInstance* camera)
{
    m_drivenCam = camera;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FollowCamera.SetDrivenCam " + (camera != nullptr ? camera->nodeName : std::string("none")));
}

void FollowCamera::SetDrivableValues(float mouseX, float mouseY, float stickX, float stickY, float momentumCarrythrough, float momentumMax)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record(
            fmt::format("FollowCamera.SetDrivableValues {} {} {} {} {} {}", mouseX, mouseY, stickX, stickY, momentumCarrythrough, momentumMax));
}

void FollowCamera::RevertDrivableValues() { CallRecorder::Record("FollowCamera.RevertDrivableValues"); }

void FollowCamera::PutCameraInPlace() { CallRecorder::Record("FollowCamera.PutCameraInPlace"); }

void FollowCamera::StopPointingAt(QuorvEngine::Entity* target)
{
    CallRecorder::Record(target != nullptr ? "FollowCamera.StopPointingAt" : "FollowCamera.StopPointingAt none");
}

void FollowCamera::SetRotationPivotLimit(const QuorvEngine::Vector4& limit)
{
    m_rotationPivotLimit = limit;
    if (CallRecorder::IsRecording())
        CallRecorder::Record(fmt::format("FollowCamera.rotationPivotLimit ({}, {}, {}, {})", limit.x, limit.y, limit.z, limit.w));
}

void FollowCamera::SetCenteredAimDirection(const QuorvEngine::Vector3& direction)
{
    m_centeredAimDirection = direction;
    if (CallRecorder::IsRecording())
        CallRecorder::Record("FollowCamera.centeredAimDirection " + Text(direction));
}

void FollowCamera::SetSpecificTween(int32_t tween) { m_specificTween = tween; }

void FollowCamera::SetIsFreeroamStart(bool start) { m_isFreeroamStart = start; }
