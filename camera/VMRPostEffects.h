#pragma once

#include "engine/assets/AssetObjects.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture3D.h"

// The game's own post effects: a lens pass (a lens cube map over an environment cube map) and two
// coloured light strokes over the picture. A location camera sheds it; other cameras that carry it run it.
class VMRPostEffects : public QuorvEngine::ImageEffect
{
    QUORV_TYPE(VMRPostEffects, QuorvEngine::ImageEffect)

public:
    QuorvEngine::Ref<QuorvEngine::Shader> m_shader;
    QuorvEngine::Ref<QuorvEngine::Cubemap> m_lensWhackCubemap;
    QuorvEngine::Ref<QuorvEngine::Cubemap> m_lwEnvCubemap;
    QuorvEngine::Color m_lwTintColor = QuorvEngine::Color(0.9f, 0.0f, 0.0f, 0.57f);
    QuorvEngine::Vector3 m_lwRaotateEnv;
    float m_lwEnvBlur = 8.0f;
    float m_lwMaskBlur = 0.2f;
    float m_lwEnvMultiply = 0.1f;
    float m_lwMaskAdd = 0.4f;
    QuorvEngine::Vector4 m_KZXColorStrokesLightSrcPos0 = QuorvEngine::Vector4(0.0f, 1.6f, 0.8f, 0.0f);
    QuorvEngine::Vector4 m_KZXColorStrokesLightSrcSize0 = QuorvEngine::Vector4(3.0f, 3.0f, 0.0f, 0.0f);
    QuorvEngine::Color m_KZXColorStrokesLightSrcColor0 = QuorvEngine::Color(1.0f, 0.6f, 0.45f, 0.01f);
    QuorvEngine::Vector4 m_KZXColorStrokesLightSrcPos1 = QuorvEngine::Vector4(0.0f, -1.0f, 0.4f, 0.0f);
    QuorvEngine::Vector4 m_KZXColorStrokesLightSrcSize1 = QuorvEngine::Vector4(3.0f, 1.5f, 0.0f, 0.0f);
    QuorvEngine::Color m_KZXColorStrokesLightSrcColor1 = QuorvEngine::Color(0.02f, 0.02f, 0.09f, -0.005f);
    QuorvEngine::Vector4 m_KZXColorStrokesBackBlendDistances = QuorvEngine::Vector4(0.01f, 0.04f, 0.0f, 0.0f);
    QuorvEngine::Ref<QuorvEngine::Camera> m_cameraVMR;
    QuorvEngine::Ref<QuorvEngine::Material> m_material;

protected:
    bool TakesImageStep() const override { return true; }
    void OnRenderImage(QuorvEngine::RenderTexture* source, QuorvEngine::RenderTexture* destination) override;
    void OnDisable() override;
};

// The sun wash: the far frustum corners in world space, the camera and the sun, for the wash shader.
class VMRSunWashEffect : public QuorvEngine::ImageEffect
{
    QUORV_TYPE(VMRSunWashEffect, QuorvEngine::ImageEffect)

public:
    QuorvEngine::Ref<QuorvEngine::Shader> m_shader;
    QuorvEngine::Color m_lightColor = QuorvEngine::Color(0.9f, 0.0f, 0.0f, 0.0f);
    QuorvEngine::Ref<QuorvEngine::Transform> m_sunPosition;
    QuorvEngine::Ref<QuorvEngine::Camera> m_cameraVMR;
    QuorvEngine::Ref<QuorvEngine::Material> m_material;
    float m_lightDepth = 0.1f;

protected:
    bool TakesImageStep() const override { return true; }
    void OnRenderImage(QuorvEngine::RenderTexture* source, QuorvEngine::RenderTexture* destination) override;
    void OnDisable() override;
};

// Publishes the skin, hair and eye lighting values that the character shaders read. The authored
// values give way to fixed ones on the first frame, and the eye positions stay fixed after.
class VMRDeferredSetup : public QuorvEngine::Component
{
    QUORV_TYPE(VMRDeferredSetup, QuorvEngine::Component)

public:
    QuorvEngine::Ref<QuorvEngine::Texture2D> m_globalLightRamp;
    QuorvEngine::Color m_skinSSS;
    QuorvEngine::Color m_skinSpec;
    QuorvEngine::Color m_hairSpec;
    QuorvEngine::Vector3 m_eyeSpecPositionWorld;
    QuorvEngine::Vector3 m_eyeSpecPositionLocal;

protected:
    void Start() override;
    void Update() override;
};

// Marks a camera whose effects are swapped; it has no behaviour of its own.
class CameraEffectsSwapper : public QuorvEngine::Component
{
    QUORV_TYPE(CameraEffectsSwapper, QuorvEngine::Component)

protected:
    bool TakesFrameSteps() const override { return false; }
};
