#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/Reflected.h"

namespace PlotloomData::Workspace {

// A saved authoring view: where the tool's camera stood, how it was turned, its lens and its orbit pivot.
class WorkspaceCameraSettings : public QuorvEngine::Reflected
{
    QUORV_TYPE(WorkspaceCameraSettings, QuorvEngine::Reflected)

public:
    QuorvEngine::Vector3 Position;
    QuorvEngine::Quaternion Rotation;
    float FocalLength = 0.0f;
    QuorvEngine::Vector3 OrbitPosition;
    QuorvEngine::Quaternion OrbitRotation;
};

}  // namespace PlotloomData::Workspace
