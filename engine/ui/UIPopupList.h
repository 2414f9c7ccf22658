#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/EventDelegate.h"

namespace QuorvEngine {

// A choice among items. Setting a new value runs the change list once, with the list as current()
// while it runs; a localised list's items are localisation keys that its labels look up.
class UIPopupList : public Component
{
    QUORV_TYPE(UIPopupList, Component)

public:
    std::vector<std::string> items;
    bool isLocalized = false;
    std::vector<EventDelegate> onChange;

    const std::string& value() const { return m_value; }
    void SetValue(const std::string& value);

    static UIPopupList* current() { return s_current; }

protected:
    bool TakesFrameSteps() const override { return false; }

private:
    std::string m_value;
    static inline UIPopupList* s_current = nullptr;
};

}  // namespace QuorvEngine
