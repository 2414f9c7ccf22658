/*
 * Carries out one looping-environment action when the timeline reaches the marker, and registers
 * the marker's stored fields and action names for reflection. Started runs the base step first,
 * then makes a single static call on LoopingEnvironmentManager chosen by customAction. The marker
 * keeps no record of what it switched.
 */
#include "storydata/LoopingEnvironmentActivator.h"

#include "effects/LoopingEnvironmentManager.h"
#include "engine/reflect/TypeRegistry.h"

namespace PlotloomData {

QUORV_REGISTER_ENUM(LoopingEnvironmentActivator::eCustomEnvironmentActivatorActionType,
                    "PlotloomData.LoopingEnvironmentActivator+eCustomEnvironmentActivatorActionType")
{
    using E = LoopingEnvironmentActivator::eCustomEnvironmentActivatorActionType;
    type
        .Add("kNone", E::kNone)
        .Add("kTurnOnSpecific", E::kTurnOnSpecific)
        .Add("kTurnOffSpecific", E::kTurnOffSpecific)
        .Add("kTurnOnAll", E::kTurnOnAll)
        .Add("kTurnOffAll", E::kTurnOffAll);
}

QUORV_REGISTER_TYPE(LoopingEnvironmentActivator, "PlotloomData.LoopingEnvironmentActivator", DataEditor::MarkerEvent)
{
    type.Field("envName", &LoopingEnvironmentActivator::envName);
    type.Field("customAction", &LoopingEnvironmentActivator::customAction);
}

void LoopingEnvironmentActivator::Started()
{
    DataEditor::MarkerEvent::Started();
    switch (customAction)
    {
        case eCustomEnvironmentActivatorActionType::kTurnOnSpecific:
            LoopingEnvironmentManager::TurnOnSpecificEnvironment(envName);
            break;
        case eCustomEnvironmentActivatorActionType::kTurnOffSpecific:
            LoopingEnvironmentManager::TurnOffSpecificEnvironment(envName);
            break;
        // The two all-environment actions ignore envName, so it may stay empty for them.
        case eCustomEnvironmentActivatorActionType::kTurnOnAll:
            LoopingEnvironmentManager::TurnOnAllEnvironments();
            break;
        case eCustomEnvironmentActivatorActionType::kTurnOffAll:
            LoopingEnvironmentManager::TurnOffAllEnvironments();
            break;
        // A marker with only envName filled in lands here, since customAction starts as kNone; so
        // does a stored number such as 7 that no enumerator has.
        default:
            LoopingEnvironmentManager::ActivateEnvironment(envName);
            break;
    }
}

}  // namespace PlotloomData
