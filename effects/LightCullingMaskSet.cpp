/*
 * Sets a light's culling mask from a list, driven by two callbacks: the story event picks an entry
 * by index, and a change to free roam picks the default entry. Start finds the light on its own
 * node and registers both callbacks; OnDestroy removes them. Both paths end in Apply, which
 * ignores an index outside the list, so a bad index leaves the current mask in place.
 */
#include "effects/LightCullingMaskSet.h"

#include <vector>

#include "effects/LevelEffectServices.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "story/OmbrelEventManager.h"

namespace Services = LevelEffectServices;

QUORV_REGISTER_TYPE(LightCullingMaskSet, "LightCullingMaskSet", QuorvEngine::Component)
{
    type.Field("m_maskSets", &LightCullingMaskSet::m_maskSets);
    type.Field("m_setName", &LightCullingMaskSet::m_setName);
    type.Field("m_freeroamDefaultIndex", &LightCullingMaskSet::m_freeroamDefaultIndex);
}

void LightCullingMaskSet::Start()
{
    m_light = GetComponent<QuorvEngine::Light>();
    if (GameMaster::Instance() == nullptr)
        return;
    if (OmbrelEventManager* events = Services::Events())
        events->RegisterCallback(c_eventKey, OmbrelEventManager::EventCallback::Of(this, &LightCullingMaskSet::OnMaskEvent));
    if (GameModeManager* modes = Services::Modes())
        modes->RegisterOnModeChanged(this, &LightCullingMaskSet::ModeChanged);
    m_listening = true;
}

void LightCullingMaskSet::OnMaskEvent(const std::string& parameters)
{
    if (m_maskSets.empty() || !m_light)
        return;
    std::vector<std::string_view> words;
    Services::SplitWords(parameters, words);
    // Stays -1 for no words, for three or more and for an unreadable number; Apply then changes
    // nothing.
    int32_t index = -1;
    std::string_view setName;
    // The index is the last word and the optional set name the first: "Hall 1" reaches only
    // components whose set is Hall and picks entry 1, while "1" alone reaches components of
    // whatever set name.
    if (words.size() == 1 || words.size() == 2)
    {
        if (words.size() == 2)
            setName = QuorvEngine::TrimInvariant(words[0]);
        if (!Services::ParseInt(words.back(), index))
            index = -1;
    }
    // Set names are matched exactly: "Hall" is not "hall".
    if (!setName.empty() && setName != m_setName)
        return;
    Apply(index);
}

// Needs m_light to be set; both callers test it first.
void LightCullingMaskSet::Apply(int32_t index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_maskSets.size())
        m_light->cullingMask = m_maskSets[static_cast<size_t>(index)];
}

void LightCullingMaskSet::ModeChanged(eGameMode newMode, eGameMode)
{
    if (newMode == eGameMode::kFreeRoam && m_light && !m_maskSets.empty())
        Apply(m_freeroamDefaultIndex);
}

void LightCullingMaskSet::OnDestroy()
{
    // Nothing was registered if Start never ran or found no game master.
    if (!m_listening)
        return;
    m_listening = false;
    if (OmbrelEventManager* events = Services::Events())
        events->RemoveCallback(c_eventKey, OmbrelEventManager::EventCallback::Of(this, &LightCullingMaskSet::OnMaskEvent));
    if (GameModeManager* modes = Services::Modes())
        modes->UnregisterOnModeChanged(this, &LightCullingMaskSet::ModeChanged);
}
