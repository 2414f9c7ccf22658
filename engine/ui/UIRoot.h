#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace QuorvEngine {

// The root of a UI tree. It watches the screen's size once a frame and tells listeners when it changed.
class UIRoot : public Component
{
    QUORV_TYPE(UIRoot, Component)

public:
    // Raised the frame after the screen's size changed (headless: after Screen::width or height is set).
    static inline Event<> onScreenResize;

protected:
    void Start() override;
    void Update() override;

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
};

}  // namespace QuorvEngine
