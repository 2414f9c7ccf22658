/*
 * Start looks up one material on the head and one on the eyes by shader name, replacing whatever
 * the material fields held, and Update writes the strengths into them. Each material is tested on
 * its own, so one that is gone does not stop the other.
 */
#include "effects/CryController.h"

#include <algorithm>

#include "effects/CharacterShaderMaterial.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(CryController, "CryController", QuorvEngine::Component)
{
    type.Field("m_headMaterial", &CryController::m_headMaterial);
    type.Field("m_eyeMaterial", &CryController::m_eyeMaterial);
    type.Field("m_head", &CryController::m_head);
    type.Field("m_eyes", &CryController::m_eyes);
    type.Field("m_tearFade", &CryController::m_tearFade);
    type.Field("m_wetFade", &CryController::m_wetFade);
    type.Field("m_redFade", &CryController::m_redFade);
    type.Field("m_redEyeWell", &CryController::m_redEyeWell);
}

void CryController::Start()
{
    m_headMaterial = FirstMaterialWithShader(m_head.get(), {"Custom/VMRCharacterCrying"});
    m_eyeMaterial = FirstMaterialWithShader(m_eyes.get(), {"Custom/RedEyeShader", "Brimor/VMRRedEyeShader"});
}

void CryController::Update()
{
    if (QuorvEngine::Material* head = m_headMaterial.get())
        head->SetVector("_TearsStrength", QuorvEngine::Vector4(m_tearFade, m_wetFade, m_redFade, 0.0f));
    // Eye redness rises three times as fast as m_redFade and is capped: 0.2 gives 0.6, 0.5 gives
    // 1.5 and becomes 1.
    if (QuorvEngine::Material* eyes = m_eyeMaterial.get())
        eyes->SetVector("_RedStrength", QuorvEngine::Vector4(std::clamp(m_redEyeWell, 0.0f, 1.0f),
                                                             std::clamp(3.0f * m_redFade, 0.0f, 1.0f), 0.0f, 0.0f));
}
