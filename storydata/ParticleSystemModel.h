#pragma once

#include "foundation/data/PrefabData.h"

namespace PlotloomData {

// A particle effect template that particle events place in the scene.
class ParticleSystemModel : public EngineData::PrefabData
{
    QUORV_TYPE(ParticleSystemModel, EngineData::PrefabData)

public:
};

}  // namespace PlotloomData
