#pragma once

#include <memory>
#include <vector>

#include "actors/AnimInfo.h"

namespace QuorvEngine {
class Animation;
class Entity;
}  // namespace QuorvEngine

namespace PlotloomData {

class ActorModel;
class EmotionEvent;

// An actor's face: the emotion poses of its model, weighed by the emotion events of the frame. The
// actor creates one when its model has an emotion set and calls it once per event and once per update.
// This form keeps the weight budget every event takes from its allowance; the face poses themselves
// (their animation-list entries, the sorted weights and the neutral face) join with the face set-up.
class ActorEmotionComponent
{
public:
    ActorEmotionComponent(std::vector<std::unique_ptr<AnimInfo>>& animInfos, QuorvEngine::Entity* rig,
                          QuorvEngine::Animation* animation, ActorModel* model);

    // The event takes crossfade x blend x the allowance it is given; the rest is returned.
    float HandleEmotionEvent(std::vector<std::unique_ptr<AnimInfo>>& animInfos, EmotionEvent* emotionEvent, float currentTime,
                             float allowedWeight);
    void ProcessWeights(std::vector<std::unique_ptr<AnimInfo>>& animInfos, int32_t numImportantAnims);
    void SetNeutralAnimationEnabled(std::vector<std::unique_ptr<AnimInfo>>& animInfos);
    void ResetSortedWeightObjects();

    ActorModel* m_model = nullptr;
    // The weight the last update took from the budget, for the pose weights to come.
    float m_usedWeight = 0.0f;
};

}  // namespace PlotloomData
