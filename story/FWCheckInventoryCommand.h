/*
 * Declares an inventory condition whose fields pick the item, the person and whether having or
 * lacking the item makes the test true.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "story/FWConditionalCommand.h"

// Holds when a character has (or lacks) a story item.
class FWCheckInventoryCommand : public FWConditionalCommand
{
    QUORV_TYPE(FWCheckInventoryCommand, FWConditionalCommand)

public:
    enum class eInventoryOp : int32_t
    {
        kHas = 0,
        kDoesntHave = 1,
    };
    QUORV_DECLARE_NESTED_TYPE(eInventoryOp)

    eInventoryOp thisOp = eInventoryOp::kHas;
    std::string item;
    std::string person;

    // This link's test only; earlier links are weighed by the base's InternalEvaluate.
    bool InternalEvaluateThis(GameStateModel* model) override;
};
