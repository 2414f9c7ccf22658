#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {
class Entity;
}

// A tick box: a click flips it, shows or hides the tick and tells the listeners.
class UICheckBox : public QuorvEngine::Component
{
    QUORV_TYPE(UICheckBox, QuorvEngine::Component)

public:
    // ---- template ----
    QuorvEngine::Ref<QuorvEngine::Entity> _selectedUI;
    bool IsOn = false;

    QuorvEngine::Event<> OnClickAction;

    void OnClick();
    // Shows the tick exactly while the box is on.
    void Refresh();

protected:
    bool TakesFrameSteps() const override { return false; }
    void OnEnable() override { Refresh(); }
};
