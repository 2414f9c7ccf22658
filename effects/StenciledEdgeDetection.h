#pragma once

#include <cstdint>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/Shader.h"

// The outline, hatch and paper looks of highlighted objects, drawn from the stencil the highlight pass
// leaves. The highlight manager hands it its textures, its jitter and hatch scale, and picks the pass
// (the highlight mode, or 5 for semi-transparent parts).
class StenciledEdgeDetection : public QuorvEngine::ImageEffect
{
    QUORV_TYPE(StenciledEdgeDetection, QuorvEngine::ImageEffect)

public:
    float sensitivityNormals = 1.0f;
    QuorvEngine::Ref<QuorvEngine::Shader> edgeDetectShader;
    QuorvEngine::Ref<QuorvEngine::Material> edgeDetectMaterial;
    float m_outlineJitter = 1.8f;
    int32_t m_activePass = 0;
    QuorvEngine::Vector2 m_hatchScale = QuorvEngine::Vector2(1.0f, 1.0f);
    QuorvEngine::Ref<QuorvEngine::Texture2D> m_hash;
    QuorvEngine::Ref<QuorvEngine::Texture2D> m_noise;
    QuorvEngine::Ref<QuorvEngine::Texture2D> m_outlineNoise;

    void SetTextures(QuorvEngine::Texture2D* hash, QuorvEngine::Texture2D* noise, QuorvEngine::Texture2D* outlineNoise);
    void SetActivePass(int32_t pass) { m_activePass = pass; }

protected:
    bool TakesImageStep() const override { return true; }
    void OnRenderImage(QuorvEngine::RenderTexture* source, QuorvEngine::RenderTexture* destination) override;

private:
    // Passes at once once the material exists; else the device checks and the material are made.
    bool CheckResources();
};
