/*
 * Holds one change to a story variable as data, which Do applies to a given model.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "story/FWExecutableCommand.h"

// Sets, adds to or subtracts from a story variable.
class FWValueChangeCommand : public FWExecutableCommand
{
    QUORV_TYPE(FWValueChangeCommand, FWExecutableCommand)

public:
    enum class eValueOp : int32_t
    {
        // Explicit numbers keep each operation's value the same when entries are reordered.
        kSet = 0,
        kAdd = 1,
        kSub = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(eValueOp)

    eValueOp thisOp = eValueOp::kSet;
    int32_t opVal = 0;
    std::string variable;

    void Do(GameStateModel* model) override;
};
