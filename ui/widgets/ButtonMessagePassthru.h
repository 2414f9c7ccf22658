#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/Value.h"

// Sends a named message on a click or press, and can hand the pointer event on to whatever lies under
// its own collider. The window manager's click-catcher behind modal windows carries one, whose
// pass-through flag follows the modal window.
class ButtonMessagePassthru : public QuorvEngine::Component
{
    QUORV_TYPE(ButtonMessagePassthru, QuorvEngine::Component)

public:
    // The numbers are stored in templates.
    enum class Trigger : int32_t
    {
        OnClick = 0,
        OnPress = 1,
        OnRelease = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(Trigger)

    // Receives the message; the own entity when unset.
    QuorvEngine::Ref<QuorvEngine::Entity> target;
    std::string functionName;
    Trigger trigger = Trigger::OnClick;
    // Also every active entity under the target.
    bool includeChildren = false;
    // Hand the pointer event on to what lies underneath.
    bool m_passThru = false;

    void OnClick();
    void OnPress(const QuorvEngine::Value& pressed);
    // Sends the message, with the own entity as its argument.
    void Send();

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    // Switches the own entity off, hit-tests at the pointer and raises the event on the hit entity.
    void PassOn(bool click, bool pressed);
};
