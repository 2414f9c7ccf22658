#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "story/FWExecutableCommand.h"

// Gives a story item to a character or takes it away.
class FWInventoryCommand : public FWExecutableCommand
{
    QUORV_TYPE(FWInventoryCommand, FWExecutableCommand)

public:
    enum class eItemOp : int32_t
    {
        kGive = 0,
        kDrop = 1,
        kGiveHero = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(eItemOp)

    eItemOp thisOp = eItemOp::kGive;
    std::string giveTarget;
    std::string giveObject;

    void Do(GameStateModel* model) override;
};
