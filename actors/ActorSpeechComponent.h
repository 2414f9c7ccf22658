#pragma once

#include <memory>
#include <span>
#include <vector>

#include "actors/AnimInfo.h"
#include "engine/core/FunctionRef.h"

namespace QuorvEngine {
class Animation;
class Entity;
}  // namespace QuorvEngine

namespace PlotloomData {

class ActorModel;

// An actor's lip sync: the visemes of its model, weighed each update by the lines that speak. The actor
// creates one when its model has a viseme set and hands it every speaking source of the update. This
// form reads each source's viseme weights into its buffer; driving the viseme clips joins with the
// mouth set-up.
class ActorSpeechComponent
{
public:
    // Fills the weights (one per viseme) for a time.
    using GetWeights = QuorvEngine::FunctionRef<void(float time, std::span<float> weights)>;

    ActorSpeechComponent(std::vector<std::unique_ptr<AnimInfo>>& animInfos, QuorvEngine::Entity* rig,
                         QuorvEngine::Animation* animation, ActorModel* model);

    void HandleDialog(std::vector<std::unique_ptr<AnimInfo>>& animInfos, float& featherSetMod, GetWeights getWeights,
                      float currentTime);

    ActorModel* m_model = nullptr;
    std::vector<float> m_weights;
    // Speaking sources handed over so far.
    int32_t m_sourcesHandled = 0;
};

}  // namespace PlotloomData
