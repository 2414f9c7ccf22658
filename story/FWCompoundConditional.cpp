/*
 * Joins two owned conditions with "and" or "or". Each side is tested through its InternalEvaluate,
 * so earlier links of a side's own chain are honoured, while Consume and PostLoadLate reach both
 * sides whatever the operator.
 */
#include "story/FWCompoundConditional.h"

#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_ENUM(FWCompoundConditional::eCompoundOp, "FWCompoundConditional+eCompoundOp")
{
    type
        .Add("kAnd", FWCompoundConditional::eCompoundOp::kAnd)
        .Add("kOr", FWCompoundConditional::eCompoundOp::kOr);
}

QUORV_REGISTER_TYPE(FWCompoundConditional, "FWCompoundConditional", FWConditionalCommand)
{
    type.Field("lhs", &FWCompoundConditional::lhs);
    type.Field("rhs", &FWCompoundConditional::rhs);
    type.Field("compoundOp", &FWCompoundConditional::compoundOp);
}

bool FWCompoundConditional::InternalEvaluateThis(GameStateModel* model)
{
    const bool left = lhs != nullptr && lhs->InternalEvaluate(model);
    // With lhs missing, kOr leaves the answer to rhs, while kAnd is false without testing rhs. An
    // operator other than kOr is treated as kAnd.
    if (compoundOp == eCompoundOp::kOr)
        return left || (rhs != nullptr && rhs->InternalEvaluate(model));
    return left && rhs != nullptr && rhs->InternalEvaluate(model);
}

void FWCompoundConditional::Consume()
{
    if (lhs)
        lhs->Consume();
    if (rhs)
        rhs->Consume();
}

void FWCompoundConditional::PostLoadLate()
{
    FWConditionalCommand::PostLoadLate();
    for (FWConditionalCommand* side : {lhs.get(), rhs.get()})
        if (side != nullptr)
        {
            // The project must be set before the side's PostLoadLate, because a nested compound
            // hands its own m_owningProject down to its sides there.
            side->m_owningProject = m_owningProject;
            side->PostLoadLate();
        }
}
