#include "audio/GateObject.h"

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
    if (opVal == eOperator::Truth)
        return true;
    GameMaster* master = GameMaster::Instance();
    if (m_left.empty() || master == nullptr || !master->m_gameStateManager)
        return false;
    const GameStateModel* model = master->m_gameStateManager->GetCurrentModel();
    if (model == nullptr)
        return false;
    const int32_t value = model->GetVal(m_left);
    switch (opVal)
    {
        case eOperator::Equals: return value == m_right;
        case eOperator::LessThanEqualTo: return value <= m_right;
        case eOperator::LessThan: return value < m_right;
        case eOperator::GreaterThanEqualTo: return value >= m_right;
        case eOperator::GreaterThan: return value > m_right;
        case eOperator::NotEqual: return value != m_right;
        case eOperator::Truth: break;
    }
    // Authored data may carry any number; only the table's operators pass.
    return false;
}
