#pragma once

#include "foundation/data/PrefabData.h"

namespace PlotloomData {

class Animation;
class FeatherSet;

// A character: its rig template, the pose it falls back to and how dialogue is laid over the body.
class ActorModel : public EngineData::PrefabData
{
    QUORV_TYPE(ActorModel, EngineData::PrefabData)

public:
    Animation* neutralAnimation = nullptr;
    FeatherSet* dialogFeatherSet = nullptr;
};

}  // namespace PlotloomData
