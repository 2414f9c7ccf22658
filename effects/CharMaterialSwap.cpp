/*
 * Picks the material of listed renderer slots from story variables. Initialize takes effect once,
 * from Start or from an Evaluate that comes sooner: it records the slots' present materials,
 * registers for the evaluate event and logs an entry whose callback leads back to Evaluate.
 * Evaluate chooses between the recorded default and the replacement, so the defaults have to be
 * read before any swap is written.
 */
#include "effects/CharMaterialSwap.h"

#include "effects/LevelEffectServices.h"
#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/levels/LevelManager.h"
#include "game/master/GameMaster.h"
#include "story/BrimorRuntimeLevelBasedOperationsManager.h"
#include "story/OmbrelEventManager.h"

using Log = BrimorRuntimeLevelBasedOperationsManager;
namespace Services = LevelEffectServices;

QUORV_REGISTER_RECORD(CharMaterialSwap::MaterialConditions, "CharMaterialSwap+MaterialConditions")
{
    using C = CharMaterialSwap::MaterialConditions;
    type.Field("m_materialIdx", &C::m_materialIdx);
    type.Field("m_variables", &C::m_variables);
    type.Field("m_material", &C::m_material);
}

QUORV_REGISTER_TYPE(CharMaterialSwap, "CharMaterialSwap", QuorvEngine::Component)
{
    type.Field("m_meshToChange", &CharMaterialSwap::m_meshToChange);
    type.Field("m_extraMaterials", &CharMaterialSwap::m_extraMaterials);
}

void CharMaterialSwap::Start() { Initialize(); }

void CharMaterialSwap::Initialize()
{
    QuorvEngine::Renderer* renderer = m_meshToChange.get();
    // The flag is set only after these checks pass, so a call made before the renderer or the
    // entries are there leaves a later call free to try again.
    if (m_inited || m_extraMaterials.empty() || renderer == nullptr)
        return;
    m_inited = true;
    // An index outside the renderer's list leaves the entry's default empty, and Evaluate passes
    // over such an entry.
    for (MaterialConditions& entry : m_extraMaterials)
        if (entry.m_materialIdx >= 0 && static_cast<size_t>(entry.m_materialIdx) < renderer->sharedMaterials.size())
            entry.m_defaultMaterial = renderer->sharedMaterials[static_cast<size_t>(entry.m_materialIdx)];
    if (OmbrelEventManager* events = Services::Events())
    {
        events->RegisterCallback(OmbrelEventManager::c_evaluateEvent,
                                 OmbrelEventManager::EventCallback::Of(this, &CharMaterialSwap::OnEvaluate));
        m_listening = true;
    }
    Log::LogEvent(entity(), Log::LogCallback::Of(this, &CharMaterialSwap::Restore), 0,
                  Services::NodeName(entity()) + "CharacterSwap");
    // Only a rig made while the level loads belongs to the level's starting state.
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->levelManager() != nullptr && master->levelManager()->LoadInProgress())
        Log::PerformCheckpoint();
}

void CharMaterialSwap::Evaluate()
{
    // Lets a caller ask before Start has run; once initialised, this returns at once.
    Initialize();
    QuorvEngine::Renderer* renderer = m_meshToChange.get();
    if (!m_inited || renderer == nullptr)
        return;
    // The changes are collected in a copy and assigned together at the end, and the renderer's
    // list is not written when no entry applies.
    std::vector<QuorvEngine::Ref<QuorvEngine::Material>> slots = renderer->sharedMaterials;
    bool changed = false;
    for (const MaterialConditions& entry : m_extraMaterials)
    {
        // An entry without variables must be skipped here, because the loop below would leave
        // holds true and swap the material for good.
        if (!entry.m_defaultMaterial || entry.m_materialIdx == -1 || entry.m_variables.empty())
            continue;
        // Checked again because the renderer's list may have become shorter since initialisation.
        if (entry.m_materialIdx < 0 || static_cast<size_t>(entry.m_materialIdx) >= slots.size())
            continue;
        bool holds = true;
        // All variables must be nonzero: values 1 and 0 give the default material, 1 and 3 the
        // replacement. After the first zero the rest are not looked up.
        for (const std::string& variable : entry.m_variables)
            holds = holds && Services::StoryValue(variable) != 0;
        // Entries apply in order, so when two name the same slot the later one decides, even if
        // its conditions fail and it puts the default back.
        slots[static_cast<size_t>(entry.m_materialIdx)] = holds ? entry.m_material : entry.m_defaultMaterial;
        changed = true;
    }
    if (changed)
        renderer->sharedMaterials = slots;
}

void CharMaterialSwap::OnEvaluate(const std::string& parameters)
{
    // Case and surrounding blanks do not matter, but any further word makes the event not match.
    if (QuorvEngine::EqualsIgnoreCase(QuorvEngine::TrimInvariant(parameters), c_eventParam))
        Evaluate();
}

// The integer is ignored, since the story variables alone decide the materials.
void CharMaterialSwap::Restore(int32_t) { Evaluate(); }

void CharMaterialSwap::OnDestroy()
{
    if (m_listening)
        if (OmbrelEventManager* events = Services::Events())
            events->RemoveCallback(OmbrelEventManager::c_evaluateEvent,
                                   OmbrelEventManager::EventCallback::Of(this, &CharMaterialSwap::OnEvaluate));
    m_listening = false;
    // The logged entry holds a callback into this object, so it is withdrawn along with the
    // object.
    Log::TryRemoveEventLogs(entity());
    m_extraMaterials.clear();
    m_meshToChange = nullptr;
}
