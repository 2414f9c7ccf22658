#pragma once

#include "foundation/data/PrefabData.h"

namespace PlotloomData {

// A prop template that prop instances place in the scene.
class PropModel : public EngineData::PrefabData
{
    QUORV_TYPE(PropModel, EngineData::PrefabData)

public:
};

}  // namespace PlotloomData
