#pragma once

#include "foundation/data/SceneData.h"

namespace PlotloomData {

// A location: the scene that holds its set.
class LocationModel : public EngineData::SceneData
{
    QUORV_TYPE(LocationModel, EngineData::SceneData)

public:
};

}  // namespace PlotloomData
