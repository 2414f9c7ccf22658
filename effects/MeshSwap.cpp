/*
 * Sets lists of entities active or inactive by comparing story variables with given values. Awake
 * builds the gates, applies the entries once and then subscribes to value changes, after which a
 * change re-evaluates the entries naming that variable. Restore, called through the
 * level-operation log, applies the whole list again. Entries run in list order, so for an entity
 * in two lists the later one to act decides.
 */
#include "effects/MeshSwap.h"

#include "effects/LevelEffectServices.h"
#include "engine/core/InvariantText.h"
#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "story/BrimorRuntimeLevelBasedOperationsManager.h"
#include "story/GameStateManager.h"
#include "story/GameStateVariableModel.h"

using Log = BrimorRuntimeLevelBasedOperationsManager;
namespace Services = LevelEffectServices;

QUORV_REGISTER_RECORD(MeshSwap::TogglePerameter, "MeshSwap+TogglePerameter")
{
    using P = MeshSwap::TogglePerameter;
    type.Field("m_gameState", &P::m_gameState);
    type.Field("m_gameStateValue", &P::m_gameStateValue);
    type.Field("m_entityList", &P::m_entityList);
    type.Field("m_toggleValue", &P::m_toggleValue);
    type.Field("m_skipFailureEvaluation", &P::m_skipFailureEvaluation);
    type.Field("opVal", &P::opVal);
}

QUORV_REGISTER_TYPE(MeshSwap, "MeshSwap", QuorvEngine::Component)
{
    type.Field("m_togglePerameters", &MeshSwap::m_togglePerameters);
}

void MeshSwap::Awake()
{
    Initialize();
    GameMaster* master = GameMaster::Instance();
    if (master != nullptr && master->m_gameDataManager != nullptr)
        if (GameStateManager* state = Services::GameState())
        {
            state->OnValueChange.Subscribe(this, &MeshSwap::ValueChanged);
            m_subscribed = true;
        }
}

void MeshSwap::Initialize()
{
    if (m_init)
        return;
    m_init = true;
    Log::LogEvent(entity(), Log::LogCallback::Of(this, &MeshSwap::Restore), 0);
    Log::PerformCheckpoint();
    // Gate is not among the registered fields, so it is made here from the entry's variable, value
    // and operator for the evaluation that follows.
    for (TogglePerameter& parameter : m_togglePerameters)
        parameter.Gate = GateObject(parameter.m_gameState, parameter.m_gameStateValue, parameter.opVal);
    EvaluateAll();
}

void MeshSwap::EvaluateAll()
{
    for (const TogglePerameter& parameter : m_togglePerameters)
        Evaluate(parameter);
}

void MeshSwap::Evaluate(const TogglePerameter& parameter)
{
    // Checked ahead of the gate, so an undecided variable can neither pass nor fail it and flip
    // the objects.
    if (Services::Model() == nullptr || Services::StoryValue(parameter.m_gameState) < 0)
        return;
    bool active = parameter.m_toggleValue;
    // A failed gate applies the opposite state unless the entry opts out. With m_toggleValue true,
    // a pass switches the objects on and a fail switches them off; with m_skipFailureEvaluation
    // set, a fail leaves them as they are.
    if (!parameter.Gate.Eval())
    {
        if (parameter.m_skipFailureEvaluation)
            return;
        active = !active;
    }
    for (const QuorvEngine::Ref<QuorvEngine::Entity>& object : parameter.m_entityList)
        if (QuorvEngine::Entity* alive = object.get())
            alive->SetActive(active);
}

void MeshSwap::ValueChanged(GameStateObjectModel* changed)
{
    const GameStateVariableModel* variable = Services::AsVariable(changed);
    if (variable == nullptr)
        return;
    for (const TogglePerameter& parameter : m_togglePerameters)
        if (QuorvEngine::EqualsIgnoreCase(parameter.m_gameState, variable->Name()))
            Evaluate(parameter);
}

void MeshSwap::Restore(int32_t) { EvaluateAll(); }

void MeshSwap::OnDestroy()
{
    if (m_subscribed)
        if (GameStateManager* state = Services::GameState())
            state->OnValueChange.Unsubscribe(this, &MeshSwap::ValueChanged);
    m_subscribed = false;
}
