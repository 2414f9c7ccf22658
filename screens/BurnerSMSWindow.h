#pragma once

#include <string_view>

#include "engine/core/Component.h"

// The window "BurnerSMSWindow": the burner phone's text messages. Closing it silences the voice of the
// message that opened it. The message rows come with the in-game screens.
class BurnerSMSWindow : public QuorvEngine::Component
{
    QUORV_TYPE(BurnerSMSWindow, QuorvEngine::Component)

public:
    static constexpr std::string_view c_windowName = "BurnerSMSWindow";

    // The window's close step, run when the window manager closes it.
    static void Close();

protected:
    void Awake() override;
    bool TakesFrameSteps() const override { return false; }
};
