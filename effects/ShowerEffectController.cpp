/*
 * Start looks up the body's material by shader name, and Update feeds it the current splash
 * values, so a setter call shows at the next update.
 */
#include "effects/ShowerEffectController.h"

#include "effects/CharacterShaderMaterial.h"
#include "engine/math/Vector4.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(ShowerEffectController, "ShowerEffectController", QuorvEngine::Component)
{
    type.Field("m_body", &ShowerEffectController::m_body);
    type.Field("m_splashSpeed", &ShowerEffectController::m_splashSpeed);
    type.Field("m_splashStrength", &ShowerEffectController::m_splashStrength);
    type.Field("m_bodyMaterial", &ShowerEffectController::m_bodyMaterial);
}

void ShowerEffectController::Start()
{
    // The lookup replaces whatever the registered field held before.
    m_bodyMaterial = FirstMaterialWithShader(m_body.get(), {"Custom/VMRCharacterShower"});
}

// Strength goes into x and speed into y, the reverse of their order in the class.
void ShowerEffectController::Update()
{
    // The shower shader reads the same vector as the crying one.
    if (QuorvEngine::Material* body = m_bodyMaterial.get())
        body->SetVector("_TearsStrength", QuorvEngine::Vector4(m_splashStrength, m_splashSpeed, 0.0f, 0.0f));
}
