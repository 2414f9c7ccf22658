#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/TypeBuilder.h"
#include "storydata/MarkerEvent.h"

namespace PlotloomData {

// Turns looping environments on or off when the timeline crosses it.
class LoopingEnvironmentActivator : public DataEditor::MarkerEvent
{
    QUORV_TYPE(LoopingEnvironmentActivator, DataEditor::MarkerEvent)

public:
    // What the marker does; kNone activates the named environment.
    enum class eCustomEnvironmentActivatorActionType : int32_t
    {
        kNone = 0,
        kTurnOnSpecific = 1,
        kTurnOffSpecific = 2,
        kTurnOnAll = 3,
        kTurnOffAll = 4,
    };
    QUORV_DECLARE_NESTED_TYPE(eCustomEnvironmentActivatorActionType)

    std::string envName;
    eCustomEnvironmentActivatorActionType customAction = eCustomEnvironmentActivatorActionType::kNone;

    // Asks the looping-environment registry for the action; kNone and any unknown value show envName alone.
    void Started() override;
};

}  // namespace PlotloomData
