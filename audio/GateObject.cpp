/*
 * Registers the gate's operators and fields by name and evaluates the gate: each call reads the
 * story variable from the current game-state model and compares it with the fixed number. No
 * result is kept, so a later call sees a changed story.
 */
#include "audio/GateObject.h"

#include "engine/reflect/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/master/GameMaster.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"

QUORV_REGISTER_ENUM(GateObject::eOperator, "GateObject+eOperator")
{
    using E = GateObject::eOperator;
    type.Add("Equals", E::Equals)
        .Add("LessThanEqualTo", E::LessThanEqualTo)
        .Add("LessThan", E::LessThan)
        .Add("GreaterThanEqualTo", E::GreaterThanEqualTo)
        .Add("GreaterThan", E::GreaterThan)
        .Add("Truth", E::Truth)
        .Add("NotEqual", E::NotEqual);
}

QUORV_REGISTER_RECORD(GateObject, "GateObject")
{
    type.Field("m_left", &GateObject::m_left);
    type.Field("m_right", &GateObject::m_right);
    type.Field("opVal", &GateObject::opVal);
}

bool GateObject::Eval() const
{
    // Tested before anything else, so a default gate passes even without a variable name or a game
    // master.
    if (opVal == eOperator::Truth)
        return true;
    if (m_left.empty())
        return false;
    GameMaster* master = GameMaster::Instance();
    GameStateManager* state = master != nullptr ? master->m_gameStateManager.get() : nullptr;
    const GameStateModel* model = state != nullptr ? state->GetCurrentModel() : nullptr;
    if (model == nullptr)
        return false;
    // The variable is the left operand: with a value of 3 and m_right at 5, LessThan gives true
    // and GreaterThan false.
    const int32_t v = model->GetVal(m_left);
    switch (opVal)
    {
    case eOperator::Equals: return v == m_right;
    case eOperator::LessThanEqualTo: return v <= m_right;
    case eOperator::LessThan: return v < m_right;
    case eOperator::GreaterThanEqualTo: return v >= m_right;
    case eOperator::GreaterThan: return v > m_right;
    case eOperator::NotEqual: return v != m_right;
    case eOperator::Truth: return true;
    }
    // Reached only with an operator number outside the enum, such as 7.
    return false;
}
