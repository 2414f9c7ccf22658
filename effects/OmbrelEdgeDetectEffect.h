#pragma once

#include <cstdint>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Shader.h"

// Edge lines from depth and normals (or luminance) over the picture, in one of five detection modes.
// It keeps its own copy of the image-effect checks, so it runs on a camera without the effect base.
class OmbrelEdgeDetectEffect : public QuorvEngine::Component
{
    QUORV_TYPE(OmbrelEdgeDetectEffect, QuorvEngine::Component)

public:
    enum class EdgeDetectMode : int32_t
    {
        TriangleDepthNormals = 0,
        RobertsCrossDepthNormals = 1,
        SobelDepth = 2,
        SobelDepthThin = 3,
        TriangleLuminance = 4,
    };

    static constexpr const char* c_shaderPath = "Shaders/OmbrelEdgeDetectNormals";

    bool supportHDRTextures = true;
    bool supportDX11 = false;
    bool isSupported = true;
    EdgeDetectMode mode = EdgeDetectMode::SobelDepthThin;
    float sensitivityDepth = 1.0f;
    float sensitivityNormals = 1.0f;
    float lumThreshhold = 0.2f;
    float edgeExp = 1.0f;
    float sampleDistMin = 1.0f;
    float sampleDistMax = 1.0f;
    float distanceClamp = 0.25f;
    float fallOff = 0.5f;
    float edgesOnly = 0.0f;
    QuorvEngine::Color edgesOnlyBgColor = QuorvEngine::Color(1, 1, 1, 1);
    QuorvEngine::Ref<QuorvEngine::Shader> edgeDetectShader;
    QuorvEngine::Ref<QuorvEngine::Material> edgeDetectMaterial;
    EdgeDetectMode oldMode = EdgeDetectMode::SobelDepthThin;

    bool CheckResources();

protected:
    void OnEnable() override;
    void Start() override;
    bool TakesImageStep() const override { return true; }
    void OnRenderImage(QuorvEngine::RenderTexture* source, QuorvEngine::RenderTexture* destination) override;

private:
    bool CheckSupport(bool needDepth);
    QuorvEngine::Material* CheckShaderAndCreateMaterial(QuorvEngine::Shader* shader, QuorvEngine::Material* existing);
    void NotSupported();
    void ReportAutoDisable();
    // Asks the camera for the screen textures the current mode reads.
    void SetCameraFlag();
};
QUORV_DECLARE_TYPE(OmbrelEdgeDetectEffect::EdgeDetectMode)
