#include "actors/EmotionSet.h"

#include "actors/AnimationWeightPointer.h"
#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

EmotionSet::EmotionSet() = default;
EmotionSet::~EmotionSet() = default;

QUORV_REGISTER_TYPE(EmotionSet, "PlotloomData.EmotionSet", EngineData::PrefabData)
{
    type.Array("poseAnimations", &EmotionSet::poseAnimations);
}

}  // namespace PlotloomData
