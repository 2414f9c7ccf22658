#pragma once

#include "camera/CameraInstance.h"
#include "storydata/ModeObject.h"

namespace DataEditor {

// A story mode that carries its own camera settings. The camera record it builds from them when the
// mode is enabled joins it with the mode objects.
class ModeObjectInternalCamera : public ModeObject
{
    QUORV_TYPE(ModeObjectInternalCamera, ModeObject)

public:
    float focalLength = 0.0f;
    bool useDepthOfField = false;
    bool dofVisualize = false;
    float focalDistance = 0.0f;
    float dofFocalLength = 0.0f;
    float aperture = 0.0f;
    bool renderBeforeAlpha = false;
    bool colorCorrectionDebug = false;
    float colorCorrectionFalloffStart = 0.0f;
    float colorCorrectionFalloffWidth = 0.0f;
    float colorCorrectionWeight = 0.0f;
    float clippingFar = 0.0f;
    PlotloomData::CameraInstance::eBlurSamples m_blurSamples = PlotloomData::CameraInstance::eBlurSamples::kOff;
};

}  // namespace DataEditor
