#pragma once

#include <memory>
#include <string>

#include "camera/CameraInstance.h"
#include "storydata/ModeObject.h"

namespace DataEditor {

// A story mode that carries its own camera settings and builds a camera record from them when the
// mode is enabled. The record is plain data: it is neither loaded, placed nor registered.
class ModeObjectInternalCamera : public ModeObject
{
    QUORV_TYPE(ModeObjectInternalCamera, ModeObject)

public:
    static constexpr float c_clippingNear = 0.01f;
    static constexpr float c_minFocalLength = 0.1f;
    static constexpr float c_minClippingFar = 1.0f;

    ModeObjectInternalCamera();
    ~ModeObjectInternalCamera() override;

    std::unique_ptr<PlotloomData::CameraInstance> m_cam;
    float focalLength = 0.0f;
    bool useDepthOfField = false;
    bool dofVisualize = false;
    float focalDistance = 0.0f;
    float dofFocalLength = 0.0f;
    float aperture = 0.0f;
    int32_t kernelSize = 0;
    bool renderBeforeAlpha = false;
    bool colorCorrectionDebug = false;
    float colorCorrectionFalloffStart = 0.0f;
    float colorCorrectionFalloffWidth = 0.0f;
    float colorCorrectionWeight = 0.0f;
    float clippingFar = 0.0f;
    PlotloomData::CameraInstance::eBlurSamples m_blurSamples = PlotloomData::CameraInstance::eBlurSamples::kOff;

    float clippingNear() const { return c_clippingNear; }

    // A new record from the settings, with focal length and far clip kept at their least values.
    void SetupCamera();
    // While this is the story graph's current camera mode and a record exists, copies the named
    // setting into it as it stands (live edits skip the limits); any other name rebuilds the record.
    void UpdatePropertyFromString(const std::string& propertyName);

    void Enable(bool enable, Timeline* forTimeline) override;
    void PropertyChanged(const std::string& propertyName) override;
};

}  // namespace DataEditor
