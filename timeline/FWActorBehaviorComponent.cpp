/*
 * Registers a behaviour's name, weight decay and start flag with the reflection system, with
 * PrefabData named as the base type.
 */
#include "timeline/FWActorBehaviorComponent.h"

#include "engine/reflect/TypeRegistry.h"

namespace PlotloomCommon {

QUORV_REGISTER_TYPE(FWActorBehaviorComponent, "PlotloomCommon.FWActorBehaviorComponent", EngineData::PrefabData)
{
    type.Field("name", &FWActorBehaviorComponent::name);
    type.Field("weightDecay", &FWActorBehaviorComponent::weightDecay);
    type.Field("updateOnStart", &FWActorBehaviorComponent::updateOnStart);
}

}  // namespace PlotloomCommon
