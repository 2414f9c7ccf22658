/*
 * Replaces materials in a renderer's slots according to story variables and can hide that renderer
 * by a further variable. Awake registers Restore with the level-operation log; Start then sets up
 * the one trigger that m_swapMode names. Each trigger ends in Swap, which applies the matching
 * entries and then lets EvaluateHide have the last word. OnDestroy takes back whichever
 * subscriptions were made.
 */
#include "effects/MaterialSwap.h"

#include <fmt/format.h>

#include "effects/LevelEffectServices.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "story/BrimorRuntimeLevelBasedOperationsManager.h"
#include "story/GameStateManager.h"
#include "story/GameStateVariableModel.h"
#include "story/OmbrelEventManager.h"

using Log = BrimorRuntimeLevelBasedOperationsManager;
namespace Services = LevelEffectServices;

QUORV_REGISTER_ENUM(MaterialSwap::eSwapConditions, "MaterialSwap+eSwapConditions")
{
    using E = MaterialSwap::eSwapConditions;
    type.Add("kStart", E::kStart).Add("kOnValueChange", E::kOnValueChange).Add("kOnEvent", E::kOnEvent);
}

QUORV_REGISTER_RECORD(MaterialSwap::MaterialConditions, "MaterialSwap+MaterialConditions")
{
    using C = MaterialSwap::MaterialConditions;
    type.Field("m_materialIdx", &C::m_materialIdx);
    type.Field("m_variableValueCondition", &C::m_variableValueCondition);
    type.Field("m_variable", &C::m_variable);
    type.Field("m_material", &C::m_material);
    type.Field("m_defaultMaterial", &C::m_defaultMaterial);
}

QUORV_REGISTER_TYPE(MaterialSwap, "MaterialSwap", QuorvEngine::Component)
{
    type.Field("m_hideRenderer", &MaterialSwap::m_hideRenderer);
    type.Field("m_hideRendererVarValue", &MaterialSwap::m_hideRendererVarValue);
    type.Field("m_hideRendererVariable", &MaterialSwap::m_hideRendererVariable);
    type.Field("m_swapMode", &MaterialSwap::m_swapMode);
    type.Field("m_extraMaterials", &MaterialSwap::m_extraMaterials);
    type.Field("m_meshToChange", &MaterialSwap::m_meshToChange);
}

// The swap's state is what the story variables say, so the record carries no value: a checkpoint
// load only asks for the swap again.
void MaterialSwap::Awake()
{
    Log::LogEvent(entity(), Log::LogCallback::Of(this, &MaterialSwap::Restore), 0,
                  fmt::format("{0}_Material_Swap", Services::NodeName(entity())));
    Log::PerformCheckpoint();
}

void MaterialSwap::Start() { Initialize(); }

void MaterialSwap::Initialize()
{
    if (m_initialized || m_extraMaterials.empty() || !m_meshToChange)
        return;
    // Set before anything is registered, so a second call cannot add the callbacks twice.
    m_initialized = true;
    if (m_swapMode == eSwapConditions::kOnEvent)
        if (OmbrelEventManager* events = Services::Events())
        {
            events->RegisterCallback(OmbrelEventManager::c_evaluateEvent,
                                     OmbrelEventManager::EventCallback::Of(this, &MaterialSwap::OnEvaluate));
            m_listening = true;
        }
    // In this mode Start swaps nothing: the materials stay as they are until a variable changes or
    // the log calls Restore.
    if (m_swapMode == eSwapConditions::kOnValueChange)
        if (GameStateManager* state = Services::GameState())
        {
            state->OnValueChange.Subscribe(this, &MaterialSwap::Swap);
            m_subscribed = true;
        }
    if (m_swapMode == eSwapConditions::kStart)
        Swap(nullptr);
    // Swap has already done this in kStart mode; the other two modes depend on this call to hide
    // the renderer at the start.
    EvaluateHide();
}

void MaterialSwap::Swap(GameStateObjectModel* changed)
{
    QuorvEngine::Renderer* renderer = m_meshToChange.get();
    if (renderer == nullptr)
        return;
    const GameStateVariableModel* variable = Services::AsVariable(changed);
    // A null argument means every entry, while a changed object that is not a variable is ignored.
    // Without this check it would look like null below and run all the entries.
    if (changed != nullptr && variable == nullptr)
        return;
    // The changes gather in this copy of the slots, so entries for different slots add up, and for
    // the same slot the later matching entry wins.
    std::vector<QuorvEngine::Ref<QuorvEngine::Material>> slots = renderer->sharedMaterials;
    for (const MaterialConditions& entry : m_extraMaterials)
    {
        if (variable != nullptr && !QuorvEngine::EqualsIgnoreCase(entry.m_variable, variable->Name()))
            continue;
        // An entry keeps the index -1 until it is given a slot; a renderer with 3 slots accepts 0
        // to 2.
        if (entry.m_materialIdx < 0 || static_cast<size_t>(entry.m_materialIdx) >= slots.size())
            continue;
        if (Services::StoryValue(entry.m_variable) != entry.m_variableValueCondition)
            continue;
        slots[static_cast<size_t>(entry.m_materialIdx)] = entry.m_material;
        renderer->sharedMaterials = slots;
        if (!renderer->enabled())
            renderer->SetEnabled(true);
    }
    // Comes after the loop because a match switches the renderer on, which would undo an earlier
    // hide. It runs even when no entry matched, so a change of the hide variable alone takes
    // effect.
    EvaluateHide();
}

void MaterialSwap::EvaluateHide()
{
    QuorvEngine::Renderer* renderer = m_meshToChange.get();
    if (renderer != nullptr && m_hideRenderer && !m_hideRendererVariable.empty() &&
        Services::StoryValue(m_hideRendererVariable) == m_hideRendererVarValue)
        renderer->SetEnabled(false);
}

void MaterialSwap::OnEvaluate(const std::string& parameters)
{
    // Other parameters of the same event are ignored; surrounding spaces and letter case make no
    // difference.
    if (QuorvEngine::EqualsIgnoreCase(QuorvEngine::TrimInvariant(parameters), c_eventParam))
        Swap(nullptr);
}

void MaterialSwap::Restore(int32_t) { Swap(nullptr); }

void MaterialSwap::OnDestroy()
{
    if (m_subscribed)
        if (GameStateManager* state = Services::GameState())
            state->OnValueChange.Unsubscribe(this, &MaterialSwap::Swap);
    if (m_listening)
        if (OmbrelEventManager* events = Services::Events())
            events->RemoveCallback(OmbrelEventManager::c_evaluateEvent,
                                   OmbrelEventManager::EventCallback::Of(this, &MaterialSwap::OnEvaluate));
    m_subscribed = m_listening = false;
}
