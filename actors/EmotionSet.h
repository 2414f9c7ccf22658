#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/data/PrefabData.h"

namespace PlotloomData {

class AnimationWeightPointer;

// A named facial pose set: each pose an animation with the weight it is blended at. The stored data
// gives it the tree node as its parent; in code it is a template record like the other actor assets.
class EmotionSet : public EngineData::PrefabData
{
    QUORV_TYPE(EmotionSet, EngineData::PrefabData)

public:
    EmotionSet();
    ~EmotionSet() override;

    void PostLoadLate() override;
    // "EmotionSet - num animations: N" and one tabbed "name: clip" line per pose.
    std::string ToString() const;


    std::vector<std::unique_ptr<AnimationWeightPointer>> poseAnimations;
};

}  // namespace PlotloomData
