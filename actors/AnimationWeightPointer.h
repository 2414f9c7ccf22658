#pragma once

#include "foundation/data/PrefabData.h"

namespace PlotloomData {

class Animation;

// One pose of an emotion set: the animation that holds it.
class AnimationWeightPointer : public EngineData::PrefabData
{
    QUORV_TYPE(AnimationWeightPointer, EngineData::PrefabData)

public:
    Animation* poseAnim = nullptr;
};

}  // namespace PlotloomData
