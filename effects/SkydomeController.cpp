/*
 * Pushes the blend value into the current skybox material, skipping frames in which neither has
 * changed.
 */
#include "effects/SkydomeController.h"

#include "engine/assets/AssetObjects.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderSettings.h"

QUORV_REGISTER_TYPE(SkydomeController, "SkydomeController", QuorvEngine::Component)
{
    type.Field("textureFade", &SkydomeController::m_textureFade);
}

void SkydomeController::Update()
{
    QuorvEngine::Material* sky = QuorvEngine::RenderSettings::skybox();
    if (sky == nullptr)
        return;
    // A new skybox takes the fade even when the value stayed.
    if (m_textureFade == m_writtenFade && sky == m_writtenSky)
        return;
    sky->SetFloat("_Blend", m_textureFade);
    // The remembered pair starts at -1 and null, so the first skybox gets even a fade of 0.
    m_writtenFade = m_textureFade;
    m_writtenSky = sky;
}
