#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {
class Material;
class RenderTexture;
}  // namespace QuorvEngine

// The calibration image on the main camera: while enabled (only while the brightness panel is open),
// every render of the camera goes to the screen through the material, one full-screen pass, so the
// player judges the brightness on a neutral picture rather than the scene.
class CalibrationScreen : public QuorvEngine::Component
{
    QUORV_TYPE(CalibrationScreen, QuorvEngine::Component)

public:
    // ---- template ----
    QuorvEngine::Ref<QuorvEngine::Material> m_material;

    // What the passes drew with, for anyone looking at the frame (nothing is drawn headless).
    int32_t passesDrawn() const { return m_passesDrawn; }
    const QuorvEngine::Material* lastPassMaterial() const { return m_lastPassMaterial.get(); }

    void OnRenderImage(QuorvEngine::RenderTexture* source, QuorvEngine::RenderTexture* destination) override;

protected:
    bool TakesFrameSteps() const override { return false; }
    bool TakesImageStep() const override { return true; }

private:
    int32_t m_passesDrawn = 0;
    QuorvEngine::Ref<QuorvEngine::Material> m_lastPassMaterial;
};
