#include "camera/CameraLookAtFollowPathEvent.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/EditMarkings.h"
#include "storydata/Path3D.h"

namespace PlotloomData {

QUORV_REGISTER_TYPE(CameraLookAtFollowPathEvent, "PlotloomData.CameraLookAtFollowPathEvent",
                    DataEditor::TimelineDurationEvent)
{
    type.Field("pathToFollow", &CameraLookAtFollowPathEvent::pathToFollow)
        .Mark(std::string(DataEditor::EditPointer::c_name));
}

float CameraLookAtFollowPathEvent::PathParameter(float sceneTime) const
{
    if (duration == 0.0f)
        return 1.0f;
    return (sceneTime - startTime) / duration;
}

QuorvEngine::Vector3 CameraLookAtFollowPathEvent::GetPositionAtTime(float sceneTime) const
{
    QuorvEngine::Vector3 position;
    QuorvEngine::Vector3 direction;
    GetPositionAndDirectionAtTime(sceneTime, position, direction);
    return position;
}

bool CameraLookAtFollowPathEvent::GetPositionAndDirectionAtTime(float sceneTime, QuorvEngine::Vector3& position,
                                                                 QuorvEngine::Vector3& direction) const
{
    position = {};
    direction = {};
    if (pathToFollow == nullptr || pathToFollow->bezier == nullptr)
        return false;
    pathToFollow->GetPointPosWorldSpace(PathParameter(sceneTime), position, direction);
    return true;
}

void CameraLookAtFollowPathEvent::UpdateTime(Timeline::TimelineInfo info)
{
    // The story camera's look-at update does nothing, so an active event with a path has nothing to
    // send it; the path stays authored data for the position and direction queries above.
    DataEditor::TimelineDurationEvent::UpdateTime(info);
}

}  // namespace PlotloomData
