#include "actors/ActorEmotionComponent.h"

#include "actors/EmotionEvent.h"

namespace PlotloomData {

ActorEmotionComponent::ActorEmotionComponent(std::vector<std::unique_ptr<AnimInfo>>& /*animInfos*/, QuorvEngine::Entity* /*rig*/,
                                             QuorvEngine::Animation* /*animation*/, ActorModel* model)
    : m_model(model)
{
}

float ActorEmotionComponent::HandleEmotionEvent(std::vector<std::unique_ptr<AnimInfo>>& /*animInfos*/, EmotionEvent* emotionEvent,
                                                float currentTime, float allowedWeight)
{
    if (emotionEvent == nullptr || !emotionEvent->Active(currentTime))
        return allowedWeight;
    const float taken = emotionEvent->crossFade() * emotionEvent->blend() * allowedWeight;
    if (taken <= 0.0f)
        return allowedWeight;
    m_usedWeight += taken;
    return allowedWeight - taken;
}

void ActorEmotionComponent::ProcessWeights(std::vector<std::unique_ptr<AnimInfo>>& /*animInfos*/, int32_t /*numImportantAnims*/) {}

void ActorEmotionComponent::SetNeutralAnimationEnabled(std::vector<std::unique_ptr<AnimInfo>>& /*animInfos*/) {}

void ActorEmotionComponent::ResetSortedWeightObjects() { m_usedWeight = 0.0f; }

}  // namespace PlotloomData
