#pragma once

#include <cstdint>
#include <memory>

#include "engine/reflect/TypeBuilder.h"
#include "story/FWConditionalCommand.h"

// Two conditions joined by "and" or "or"; it owns both sides.
class FWCompoundConditional : public FWConditionalCommand
{
    QUORV_TYPE(FWCompoundConditional, FWConditionalCommand)

public:
    enum class eCompoundOp : int32_t
    {
        kAnd = 0,
        kOr = 1,
    };
    QUORV_DECLARE_NESTED_TYPE(eCompoundOp)

    std::unique_ptr<FWConditionalCommand> lhs;
    std::unique_ptr<FWConditionalCommand> rhs;
    eCompoundOp compoundOp = eCompoundOp::kAnd;

    // The chained tests of both sides, short-circuited; a missing side counts as false.
    bool InternalEvaluateThis(GameStateModel* model) override;
    // Both sides, whichever one decided.
    void Consume() override;
    // Both sides resolve their names in this condition's project.
    void PostLoadLate() override;
};
