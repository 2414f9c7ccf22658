#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace QuorvEngine {

// The root of a UI tree. Its widgets are laid out for a fixed active height in virtual pixels, whatever
// the screen's height: the root scales its entity by 2 / active height, so the UI camera's orthographic
// view (size 1) spans exactly that many virtual pixels. It watches the screen's size once a frame and
// tells listeners when it changed.
class UIRoot : public Component
{
    QUORV_TYPE(UIRoot, Component)

public:
    // The height the UI is laid out for, in virtual pixels; values below 2 count as 2.
    int32_t manualHeight = 720;
    int32_t activeHeight() const;
    // Virtual pixels per screen pixel: active height / screen height (1 for an empty screen).
    float pixelSizeAdjustment() const;
    // The scale the root gives its entity: 2 / active height on every axis.
    float scale() const;
    // Sets the root entity's scale now (the late step does it each frame).
    void UpdateScale();

    // Raised the frame after the screen's size changed (headless: after Screen::width or height is set).
    static inline Event<> onScreenResize;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
};

}  // namespace QuorvEngine
