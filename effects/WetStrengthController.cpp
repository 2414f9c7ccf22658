/*
 * Start picks the first of the body's materials that uses either of two shaders, and Update writes
 * the wet strength to it when the value has changed.
 */
#include "effects/WetStrengthController.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(WetStrengthController, "WetStrengthController", QuorvEngine::Component)
{
    type.Field("m_body", &WetStrengthController::m_body);
    type.Field("wetStrength", &WetStrengthController::m_wetStrength);
}

void WetStrengthController::Start()
{
    QuorvEngine::SkinnedMeshRenderer* body = m_body.get();
    if (body == nullptr)
        return;
    // Stays null when no shader matches, and Update then does nothing.
    m_material = nullptr;
    for (const QuorvEngine::Ref<QuorvEngine::Material>& material : body->materials())
        if (material && (material->shader == "Custom/VMRCharacterWetmap" || material->shader == "Custom/VMRCharacterBloodmap"))
        {
            m_material = material;
            break;
        }
}

void WetStrengthController::Update()
{
    QuorvEngine::Material* material = m_material.get();
    // m_written forces the first write: a starting strength of 0 already equals m_writtenStrength
    // and would otherwise be skipped.
    if (material == nullptr || (m_written && m_wetStrength == m_writtenStrength))
        return;
    material->SetFloat("_WetStrength", m_wetStrength);
    m_writtenStrength = m_wetStrength;
    m_written = true;
}
