/*
 * Flips the light on the same object when a matching toggle event arrives, and files each new
 * state as 1 or 0 with the level-operation log, along with Restore as the way back. Start
 * registers for the event and files the first state, and OnDestroy undoes both.
 */
#include "effects/LightToggle.h"

#include "effects/LevelEffectServices.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "story/BrimorRuntimeLevelBasedOperationsManager.h"
#include "story/OmbrelEventManager.h"

using Log = BrimorRuntimeLevelBasedOperationsManager;
namespace Services = LevelEffectServices;

QUORV_REGISTER_TYPE(LightToggle, "LightToggle", QuorvEngine::Component) {}

void LightToggle::Start()
{
    if (OmbrelEventManager* events = Services::Events())
    {
        events->RegisterCallback(OmbrelEventManager::c_toggleEvent, OmbrelEventManager::EventCallback::Of(this, &LightToggle::OnToggle));
        // Remembered so that OnDestroy removes the callback only if it was added.
        m_listening = true;
    }
    m_light = GetComponent<QuorvEngine::Light>();
    if (m_light)
        File();
}

// Reads the light unchecked, so callers must have found it first.
void LightToggle::File()
{
    Log::LogEvent(entity(), Log::LogCallback::Of(this, &LightToggle::Restore), m_light->enabled() ? 1 : 0);
}

void LightToggle::OnToggle(const std::string& parameters)
{
    QuorvEngine::Light* light = m_light.get();
    // Spaces around the parameter and its case do not matter: " Lights " matches.
    if (light == nullptr || !QuorvEngine::EqualsIgnoreCase(QuorvEngine::TrimInvariant(parameters), c_eventParam))
        return;
    light->SetEnabled(!light->enabled());
    File();
}

// Sets the state outright instead of flipping it, so a repeated restore changes nothing.
void LightToggle::Restore(int32_t value)
{
    if (QuorvEngine::Light* light = m_light.get())
        light->SetEnabled(value == 1);
}

void LightToggle::OnDestroy()
{
    if (m_listening)
        if (OmbrelEventManager* events = Services::Events())
            events->RemoveCallback(OmbrelEventManager::c_toggleEvent, OmbrelEventManager::EventCallback::Of(this, &LightToggle::OnToggle));
    m_listening = false;
    Log::TryRemoveEventLogs(entity());
}
