/*
 * Keeps static lists of the environments gathered from a location, and the one controller that
 * pausing, resuming and driven time act on. UpdateCurrentControllers picks that controller from
 * the active objects. UpdateCurrentActivators belongs after it, since it compares its own finding
 * with that pick and overrules it on a mismatch. ActivateEnvironment then moves the pick to a
 * named environment. The lists hold references, which are tested before use because their objects
 * may be gone.
 */
#include "effects/LoopingEnvironmentManager.h"

#include <unordered_set>

#include "effects/LoopingEnvironmentActivator.h"
#include "effects/LoopingEnvironmentController.h"
#include "engine/core/Entity.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "storydata/LocationInstance.h"

using Output = CommonTools::Output;

namespace {

// The list is emptied first, so a null location or one without an instance leaves nothing over
// from the previous call. Inactive components are asked for as well, because an environment that
// is switched off must still be found by name.
template <class T>
void Gather(PlotloomData::LocationInstance* location, std::vector<QuorvEngine::Ref<T>>& out)
{
    out.clear();
    QuorvEngine::Entity* root = location != nullptr ? location->Instance() : nullptr;
    if (root == nullptr)
        return;
    for (T* found : root->GetComponentsInChildren<T>(true))
        out.emplace_back(found);
}

// A component under a switched-off parent counts as inactive too, even if its own object is
// switched on.
bool ObjectActive(const QuorvEngine::Component& component)
{
    return component.entity() != nullptr && component.entity()->activeInHierarchy();
}

}  // namespace

// Only the references are dropped; the objects keep their active state and their animators keep
// their speed.
void LoopingEnvironmentManager::Clear()
{
    CallRecorder::Record("LoopingEnvironmentManager.Clear");
    s_currentActivators.clear();
    s_currentControllers.clear();
    s_activeController = nullptr;
}

// Whichever controller is active at the moment; one that stops being active keeps its speed.
void LoopingEnvironmentManager::PauseActiveEnvironment()
{
    CallRecorder::Record("LoopingEnvironmentManager.PauseActiveEnvironment");
    if (LoopingEnvironmentController* controller = s_activeController.get())
        controller->SetSpeed(0.0f);
}

void LoopingEnvironmentManager::ResumeActiveEnvironment()
{
    CallRecorder::Record("LoopingEnvironmentManager.ResumeActiveEnvironment");
    if (LoopingEnvironmentController* controller = s_activeController.get())
        controller->SetSpeed(1.0f);
}

void LoopingEnvironmentManager::UpdateCurrentControllers(PlotloomData::LocationInstance* location)
{
    Gather(location, s_currentControllers);
    // Reset before the scan, so a location with no active controller leaves none selected.
    s_activeController = nullptr;
    for (const auto& controller : s_currentControllers)
        if (controller && ObjectActive(*controller))
            s_activeController = controller;
}

void LoopingEnvironmentManager::UpdateCurrentActivators(PlotloomData::LocationInstance* location)
{
    Gather(location, s_currentActivators);
    LoopingEnvironmentController* found = nullptr;
    bool foundAny = false;
    // Activators without a primary control are passed over. If two qualify, the second raises the
    // warning and its controller is taken, the same last-one-wins rule as in the controller scan.
    for (const auto& activator : s_currentActivators)
        if (activator && ObjectActive(*activator) && activator->m_primaryControl)
        {
            if (foundAny)
                Output::WarningMsg(
                    "Looping Environment Manager: Multiple Looping Environment Activators were found to be currently active in the Quorv Scene.");
            found = activator->m_primaryControl.get();
            foundAny = true;
        }
    // Inactive activators are checked too, since Find reaches just the first bearer of a shared
    // name. For the names A, B, A the error comes once, at the third.
    std::unordered_set<std::string> names;
    for (const auto& activator : s_currentActivators)
        if (activator && !names.insert(activator->m_environmentName).second)
            Output::ErrorMsg("Multiple Activators in the current scene share the same Environment Name: {0}",
                             activator->m_environmentName);
    // The activator's word counts. If no active activator has a control, the finding is null and a
    // controller picked earlier is dropped here.
    if (found != s_activeController.get())
    {
        Output::WarningMsg(
            "Looping Environment Manager: Dissonance detected between found active Controller and found active Activator. "
            "Please check the bundled Quorv Scene.");
        s_activeController = found;
    }
}

// Returns the first match in the order gathered, or null.
LoopingEnvironmentActivator* LoopingEnvironmentManager::Find(const std::string& name)
{
    for (const auto& activator : s_currentActivators)
        if (activator && activator->m_environmentName == name)
            return activator.get();
    return nullptr;
}

// Leaves the active controller alone; callers that need it changed do so themselves.
void LoopingEnvironmentManager::SetAllActive(bool active)
{
    for (const auto& activator : s_currentActivators)
        if (activator && activator->entity() != nullptr)
            activator->entity()->SetActive(active);
}

bool LoopingEnvironmentManager::ActivateEnvironment(const std::string& name)
{
    LoopingEnvironmentActivator* target = Find(name);
    // The name is looked up before anything is switched off, so an unknown one leaves the scene as
    // it was.
    if (target == nullptr)
    {
        Output::ErrorMsg("Looping Environment Manager: Attempted to activate Looping Environment Activator that does not exist: {0}", name);
        Output::Msg("Valid Environment Activator Names");
        for (const auto& activator : s_currentActivators)
            if (activator)
                Output::Msg(activator->m_environmentName);
        return false;
    }
    // Everything goes off before the target goes on, so a target that was already showing is
    // switched off and on again.
    SetAllActive(false);
    if (target->entity() != nullptr)
        target->entity()->SetActive(true);
    if (target->m_primaryControl)
        s_activeController = target->m_primaryControl;
    else
        Output::WarningMsg("Looping Environment Manager: There is no primary control set on the activated Activator: {0}", name);
    return true;
}

// Touches just this object's active state: other environments stay as they are and the active
// controller does not move. Use ActivateEnvironment to change which one is driven.
void LoopingEnvironmentManager::TurnOnSpecificEnvironment(const std::string& name)
{
    if (LoopingEnvironmentActivator* target = Find(name); target != nullptr && target->entity() != nullptr)
        target->entity()->SetActive(true);
    else
        Output::ErrorMsg("Looping Environment Manager: Attempted to turn on a Looping Environment Activator that does not exist: {0}", name);
}

void LoopingEnvironmentManager::TurnOffSpecificEnvironment(const std::string& name)
{
    if (LoopingEnvironmentActivator* target = Find(name); target != nullptr && target->entity() != nullptr)
        target->entity()->SetActive(false);
    else
        Output::ErrorMsg("Looping Environment Manager: Attempted to turn off a Looping Environment Activator that does not exist: {0}", name);
}

void LoopingEnvironmentManager::TurnOnAllEnvironments() { SetAllActive(true); }

void LoopingEnvironmentManager::TurnOffAllEnvironments()
{
    SetAllActive(false);
    // With no controller selected, pausing and resuming do nothing and SetNTimeOnCurrent reports
    // an error until one is selected again.
    s_activeController = nullptr;
}

bool LoopingEnvironmentManager::SetNTimeOnCurrent(float normalizedTime)
{
    LoopingEnvironmentController* controller = s_activeController.get();
    if (controller == nullptr || !controller->enabled())
    {
        Output::ErrorMsg(
            "Looping Environment Manager: Attempted to set normalized time on Looping Environment that Doesn't Exist or is Disabled");
        return false;
    }
    // This only queues the time; the controller applies it in its LateUpdate, so true means
    // accepted, not yet shown.
    controller->SetDrivenValue(normalizedTime);
    return true;
}
