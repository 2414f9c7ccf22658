/*
 * Samples a path by the event's progress and writes the result to the owner's position and, on
 * request, its rotation. UpdateTime runs on each tick, gets point and tangent from
 * GetPositionAndRotationAtTime and stores them through SetAttribute.
 */
#include "storydata/FollowPathEvent.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/Value.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/Path3D.h"
#include "storydata/SceneObject.h"

namespace PlotloomData {

using QuorvEngine::Vector3;

QUORV_REGISTER_TYPE(FollowPathEvent, "PlotloomData.FollowPathEvent", DataEditor::TimelineDurationEvent)
{
    type.Field("pathToFollow", &FollowPathEvent::pathToFollow).Mark(std::string(DataEditor::EditPointer::c_name));
    type.Field("rotateToTangent", &FollowPathEvent::rotateToTangent);
}

void FollowPathEvent::GetPositionAndRotationAtTime(const Timeline::TimelineInfo& info, Vector3& position,
                                                   Vector3& direction) const
{
    // Zeroed before the checks, so an early return never leaves the caller's old values in place.
    position = {};
    direction = {};
    if (pathToFollow == nullptr || !Active(info.CurrentTime))
        return;
    // A zero-length span would divide by zero and send the owner to the origin.
    const float t = duration == 0.0f ? 1.0f : std::clamp((info.CurrentTime - startTime) / duration, 0.0f, 1.0f);
    // With startTime 2 and duration 4, time 3 gives t 0.25.
    pathToFollow->GetPointPosWorldSpace(t, position, direction);
}

void FollowPathEvent::UpdateTime(Timeline::TimelineInfo info)
{
    DataEditor::TimelineDurationEvent::UpdateTime(info);
    DataEditor::SceneObject* target = ownerAsSceneObject();
    // These repeat the getter's own checks: without them its zeros would be written as the owner's
    // position.
    if (target == nullptr || pathToFollow == nullptr || !Active(info.CurrentTime))
        return;
    Vector3 position;
    Vector3 tangent;
    GetPositionAndRotationAtTime(info, position, tangent);
    target->SetAttribute(DataEditor::SceneObject::c_positionPropertyName, QuorvEngine::Value(position), -1);
    QuorvEngine::Entity* instance = target->Instance();
    // A zero tangent has no direction to face: the rotation stays as it is.
    if (!rotateToTangent || instance == nullptr || tangent.normalized() == Vector3::zero)
        return;
    // The attribute holds the local rotation, so the transform is turned first and the local value
    // is then read back from it.
    instance->transform()->SetRotation(QuorvEngine::Quaternion::LookRotation(tangent));
    target->SetAttribute(DataEditor::SceneObject::c_rotationPropertyName,
                         QuorvEngine::Value(instance->transform()->localRotation()), -1);
}

}  // namespace PlotloomData
