#pragma once

#include "foundation/data/PrefabData.h"

namespace PlotloomData {

// A variant template of a character (another outfit or rig).
class ActorVariation : public EngineData::PrefabData
{
    QUORV_TYPE(ActorVariation, EngineData::PrefabData)

public:
};

}  // namespace PlotloomData
