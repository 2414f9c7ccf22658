#pragma once

#include <cstdint>

#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/reflect/TypeBuilder.h"
#include "storydata/SceneObject.h"

namespace PlotloomData {

// A story camera placed in a scene: lens, depth of field, clipping, vignette, fog and colour strokes.
// Several stored values are kept for the authoring tool only; the ones between the listed ids were
// dropped from the data long ago and are passed over when old files still carry them.
class CameraInstance : public DataEditor::SceneObject
{
    QUORV_TYPE(CameraInstance, DataEditor::SceneObject)

public:
    // Depth-of-field blur samples; kept with the camera, not pushed to rendering.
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

    QuorvEngine::Vector3 m_internalOrbitPosition;
    float focalLength = 0.0f;
    bool useDepthOfField = false;
    float focalDistance = 0.0f;
    float focalSize = 0.0f;
    float aperture = 0.0f;
    float maxBlurDistance = 0.0f;
    bool nearBlur = false;
    float nearBlurOverlapSize = 0.0f;
    bool renderBeforeAlpha = false;
    float colorCorrectionFalloffStart = 0.0f;
    float colorCorrectionFalloffWidth = 0.0f;
    float colorCorrectionWeight = 0.0f;
    float clippingNear = 0.0f;
    float clippingFar = 0.0f;
    eBlurSamples blurSamples = eBlurSamples::kOff;
    bool orthographic = false;
    float m_orthoSize = 5.0f;
    bool useCustomVignette = false;
    float vignetting = 0.0f;
    float blurredCorners = 0.0f;
    float blurDistance = 0.0f;
    float chromaticAberration = 0.0f;
    bool useCustomGlobalFog = false;
    QuorvEngine::Color32 globalFogColor;
    float globalFogMinDistance = 0.0f;
    float globalFogMaxDistance = 0.0f;
    float dofFocalLength = 0.0f;
    int32_t kernelSize = 0;
    bool useColorStrokes = false;
    QuorvEngine::Color32 m_colorStroke0Color{4, 23, 187, 206};
    QuorvEngine::Color32 m_colorStroke1Color{0, 82, 29, 15};
    float smoothness = 0.0f;
    QuorvEngine::Vector3 m_colorStroke0Position{0.0f, 1.2f, 0.2f};
    QuorvEngine::Vector3 m_colorStroke0Size{2.4f, 1.24f, 0.2f};
    QuorvEngine::Vector3 m_colorStroke1Position{0.0f, -1.2f, 0.4f};
    QuorvEngine::Vector3 m_colorStroke1Size{3.0f, 1.0f, 0.5f};
    // Set by a mode that builds its own camera record; not part of a placed camera's stored data.
    bool dofVisualize = false;
    bool colorCorrectionDebug = false;
};

}  // namespace PlotloomData
