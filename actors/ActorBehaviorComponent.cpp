#include "actors/ActorBehaviorComponent.h"

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"

QUORV_REGISTER_TYPE(ActorBehaviorComponent, "ActorBehaviorComponent", QuorvEngine::Component)
{
    type.Field("m_weightDecay", &ActorBehaviorComponent::m_weightDecay);
    type.Field("m_updateOnStart", &ActorBehaviorComponent::m_updateOnStart);
}

void ActorBehaviorComponent::SetProperties(int32_t weightDecay, const std::string& name, bool updateOnStart)
{
    m_weightDecay = weightDecay;
    if (QuorvEngine::Entity* node = entity())
        node->SetName(name);
    m_updateOnStart = updateOnStart;
    if (updateOnStart)
        SetEnabled(true);
}

void ActorBehaviorComponent::Disable()
{
    m_timeInBehavior = 0.0f;
    SetEnabled(false);
}

void ActorBehaviorComponent::UpdateTime(float step)
{
    m_timeInBehavior += step;
}
