#pragma once

#include <cstdint>
#include <string>

#include "foundation/data/PrefabData.h"

namespace PlotloomCommon {

// A behaviour an actor can run: the template that carries it and how its weight fades.
class FWActorBehaviorComponent : public EngineData::PrefabData
{
    QUORV_TYPE(FWActorBehaviorComponent, EngineData::PrefabData)

public:
    std::string name;
    int32_t weightDecay = 0;
    bool updateOnStart = false;
};

}  // namespace PlotloomCommon
