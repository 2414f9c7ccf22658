#pragma once

#include <string>
#include <vector>

#include "effects/LoopingEnvironmentActivator.h"
#include "effects/LoopingEnvironmentController.h"
#include "engine/core/Ref.h"
namespace PlotloomData {
class LocationInstance;
}

// The registry of looping-environment activators and controllers of the loaded level: exactly one
// environment is meant to show and animate at a time. Names compare exactly.
class LoopingEnvironmentManager
{
public:
    // Empties the lists of current activators and controllers.
    static void Clear();
    // Stop and restart the active looping environment (its controller's speed 0 and 1), when one is
    // active.
    static void PauseActiveEnvironment();
    static void ResumeActiveEnvironment();

    // Every controller under the location's scene root, inactive ones included; the last whose object
    // is active becomes the active controller.
    static void UpdateCurrentControllers(PlotloomData::LocationInstance* location);
    // Every activator under the location's scene root; checks their names and that the active one
    // agrees with the active controller.
    static void UpdateCurrentActivators(PlotloomData::LocationInstance* location);
    // Shows only the named environment and drives its controller; false (the names listed) when no
    // activator bears the name.
    static bool ActivateEnvironment(const std::string& name);
    static void TurnOnSpecificEnvironment(const std::string& name);
    static void TurnOffSpecificEnvironment(const std::string& name);
    static void TurnOnAllEnvironments();
    // Also clears the active controller.
    static void TurnOffAllEnvironments();
    // Queues a normalised time on the active controller for this frame; false (reported) when there is
    // none or it is disabled.
    static bool SetNTimeOnCurrent(float normalizedTime);

    static LoopingEnvironmentController* ActiveController() { return s_activeController.get(); }

    static inline std::vector<QuorvEngine::Ref<LoopingEnvironmentActivator>> s_currentActivators;
    static inline std::vector<QuorvEngine::Ref<LoopingEnvironmentController>> s_currentControllers;
    static inline QuorvEngine::Ref<LoopingEnvironmentController> s_activeController;

private:
    static LoopingEnvironmentActivator* Find(const std::string& name);
    static void SetAllActive(bool active);
};
