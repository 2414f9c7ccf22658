#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/reflect/TypeBuilder.h"
#include "story/FWConditionalCommand.h"

// Compares a story variable with another variable or a number.
class FWCompareCommand : public FWConditionalCommand
{
    QUORV_TYPE(FWCompareCommand, FWConditionalCommand)

public:
    enum class eCompareOp : int32_t
    {
        kGT = 0,
        kGE = 1,
        kLT = 2,
        kLE = 3,
        kEQ = 4,
        kNE = 5,
    };
    QUORV_DECLARE_NESTED_TYPE(eCompareOp)

    eCompareOp thisOp = eCompareOp::kEQ;
    std::string leftVariable;
    std::string rightVariable;
    // Evaluating with a right variable stores its value into rightVal.
    int32_t rightVal = 0;

    // The left value against the right value or variable; false without a model.
    bool InternalEvaluateThis(GameStateModel* model) override;

private:
    int32_t LeftValue(const GameStateModel& model) const;
    // A graffiti variable of the catalogue or an episode-4 photo variable.
    static bool IsCheckpointIgnoredCollectable(std::string_view name);
};
