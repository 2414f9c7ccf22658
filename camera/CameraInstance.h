#pragma once

#include "storydata/SceneObject.h"

#include "engine/reflect/TypeBuilder.h"

#include <cstdint>

namespace PlotloomData {

// A story camera placed in a scene. For now only its blur-sample setting, which the internal-camera
// mode stores; the camera record, its events and its stored members join it with the story cameras.
class CameraInstance : public DataEditor::SceneObject
{
    QUORV_TYPE(CameraInstance, DataEditor::SceneObject)

public:
    enum class eBlurSamples : int32_t
    {
        kOff = 0,
        kCamera_Default = 1,
        k8 = 2,
        k16 = 3,
        k32 = 4,
        k64 = 5,
        k128 = 6,
        k256 = 7,
    };
    QUORV_DECLARE_NESTED_TYPE(eBlurSamples)
};

}  // namespace PlotloomData
