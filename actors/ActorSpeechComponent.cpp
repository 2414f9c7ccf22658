#include "actors/ActorSpeechComponent.h"

#include <algorithm>

#include "actors/ActorModel.h"
#include "actors/VisemeSet.h"

namespace PlotloomData {

ActorSpeechComponent::ActorSpeechComponent(std::vector<std::unique_ptr<AnimInfo>>& /*animInfos*/, QuorvEngine::Entity* /*rig*/,
                                           QuorvEngine::Animation* /*animation*/, ActorModel* model)
    : m_model(model)
{
    std::vector<VisemeSet*> sets;
    if (model != nullptr)
        model->GetChildrenOfType(sets);
    size_t count = 0;
    for (VisemeSet* set : sets)
        count = std::max(count, set->Visemes.size());
    m_weights.assign(count, 0.0f);
}

void ActorSpeechComponent::HandleDialog(std::vector<std::unique_ptr<AnimInfo>>& /*animInfos*/, float& /*featherSetMod*/,
                                        GetWeights getWeights, float currentTime)
{
    getWeights(currentTime, std::span<float>(m_weights));
    ++m_sourcesHandled;
}

}  // namespace PlotloomData
