/*
 * Registers the navigation component and picks the entity that a directional step leads to from
 * its four references.
 */
#include "engine/ui/UIKeyNavigation.h"

#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(UIKeyNavigation::Step, "QuorvEngine.UIKeyNavigation+Step")
{
    type.Add("Up", UIKeyNavigation::Step::Up)
        .Add("Down", UIKeyNavigation::Step::Down)
        .Add("Left", UIKeyNavigation::Step::Left)
        .Add("Right", UIKeyNavigation::Step::Right);
}

QUORV_REGISTER_TYPE(UIKeyNavigation, "QuorvEngine.UIKeyNavigation", Component)
{
    type.Field("onUp", &UIKeyNavigation::onUp);
    type.Field("onDown", &UIKeyNavigation::onDown);
    type.Field("onLeft", &UIKeyNavigation::onLeft);
    type.Field("onRight", &UIKeyNavigation::onRight);
}

Entity* UIKeyNavigation::GetNext(Step step) const
{
    // Stays null for an unset reference or a step value outside the enum.
    Entity* next = nullptr;
    switch (step)
    {
        case Step::Up: next = onUp.get(); break;
        case Step::Down: next = onDown.get(); break;
        case Step::Left: next = onLeft.get(); break;
        case Step::Right: next = onRight.get(); break;
    }
    // Tests the whole hierarchy, so a target under an inactive parent is not returned either.
    return next != nullptr && next->activeInHierarchy() ? next : nullptr;
}

}  // namespace QuorvEngine
