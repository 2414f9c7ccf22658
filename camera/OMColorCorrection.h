#pragma once

#include "engine/assets/AssetObjects.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture3D.h"

// The game's colour correction: the picture graded through a near and a far 3D colour table, blended
// by depth. The tables are built from authored 2D strips (n slices of n x n side by side: the slice is
// the blue level, the column in it red, the row green), or are identity tables when none is authored.
// A location camera sheds it; other cameras that carry it run it.
class OMColorCorrection : public QuorvEngine::ImageEffect
{
    QUORV_TYPE(OMColorCorrection, QuorvEngine::ImageEffect)

public:
    static constexpr int32_t c_identitySize = 16;

    // The strip as an n-cube; none, with the warning, for a strip of other proportions.
    static QuorvEngine::Texture3D* Convert(const QuorvEngine::Texture2D& strip, const std::string& name);
    static QuorvEngine::Texture3D* Identity();

    QuorvEngine::Ref<QuorvEngine::Shader> shader;
    QuorvEngine::Ref<QuorvEngine::Material> material;
    QuorvEngine::Ref<QuorvEngine::Texture2D> m_nearLut;
    QuorvEngine::Ref<QuorvEngine::Texture2D> m_farLut;
    QuorvEngine::Ref<QuorvEngine::Texture2D> m_debugNearLut;
    QuorvEngine::Ref<QuorvEngine::Texture2D> m_debugFarLut;
    QuorvEngine::Ref<QuorvEngine::Texture3D> near3DLut;
    QuorvEngine::Ref<QuorvEngine::Texture3D> far3DLut;
    bool m_debug = false;
    bool m_convertNear = false;
    bool m_convertFar = false;
    float m_falloffStart = 2.0f;
    float m_falloffWidth = 2.0f;
    float m_weight = 1.0f;
    QuorvEngine::Vector4 m_falloff;
    QuorvEngine::Ref<QuorvEngine::Camera> m_cameraOM;
    bool m_debugCurrent = false;

protected:
    bool TakesImageStep() const override { return true; }
    void OnRenderImage(QuorvEngine::RenderTexture* source, QuorvEngine::RenderTexture* destination) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The table from the strip, or the identity table when none is authored or the strip is refused.
    static QuorvEngine::Texture3D* Build(const QuorvEngine::Texture2D* strip);
};
