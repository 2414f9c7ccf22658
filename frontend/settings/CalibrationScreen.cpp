/*
 * Draws the camera's image to its destination through one material and records each pass for later
 * inspection.
 */
#include "frontend/settings/CalibrationScreen.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Graphics.h"
#include "engine/assets/AssetObjects.h"
#include "engine/render/RenderTexture.h"

QUORV_REGISTER_TYPE(CalibrationScreen, "CalibrationScreen", QuorvEngine::Component)
{
    type.Field("m_material", &CalibrationScreen::m_material);
}

void CalibrationScreen::OnRenderImage(QuorvEngine::RenderTexture* source, QuorvEngine::RenderTexture* destination)
{
    QuorvEngine::Graphics::Blit(source, destination, m_material.get());
    ++m_passesDrawn;
    // Kept as its own reference, so reassigning m_material later leaves this record unchanged.
    m_lastPassMaterial = m_material;
}
