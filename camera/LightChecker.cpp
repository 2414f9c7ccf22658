/*
 * Scans the scene's lights once per request. Start works out the mask of required layers, and
 * Update, when m_checkLights is set, clears the request and logs a warning for lights that fail
 * the mask.
 */
#include "camera/LightChecker.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/LayerMask.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Light.h"
#include "foundation/output/Output.h"

QUORV_REGISTER_TYPE(LightChecker, "LightChecker", QuorvEngine::Component)
{
    type.Field("m_checkLights", &LightChecker::m_checkLights);
    type.Field("m_okMask", &LightChecker::m_okMask);
}

void LightChecker::Start()
{
    m_okMask = ~static_cast<uint32_t>(QuorvEngine::LayerMask::GetMask({"Default", "Environment", "Character", "MainCharacter"}));
}

void LightChecker::Update()
{
    QuorvEngine::Engine* engine = QuorvEngine::Engine::Current();
    if (!m_checkLights || engine == nullptr)
        return;
    m_checkLights = false;
    for (const QuorvEngine::Light* light : engine->FindObjectsOfType<QuorvEngine::Light>(true))
    {
        if (light->bakingOutput.isBaked)
            continue;
        // A light passes only with all required bits set: required 1100 and culling 0100 leave
        // 0100, so it is reported.
        if ((static_cast<uint32_t>(light->cullingMask) & m_okMask) != m_okMask)
            CommonTools::Output::WarningMsg("Warning, light " + light->entity()->name() + " excludes some invalid light layers");
    }
}
