#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"
#include "screens/SMSTabUI.h"

// The window "BurnerSMSWindow": the burner phone, which shows one message thread as the journal's
// message tab does. Closing it silences the voice of the message that opened it.
class BurnerSMSWindow : public QuorvEngine::Component
{
    QUORV_TYPE(BurnerSMSWindow, QuorvEngine::Component)

public:
    static constexpr std::string_view c_windowName = "BurnerSMSWindow";

    void AddMessage(PlotloomData::SMSTextObject* message) { m_thread.AddMessage(message); }

    SMSTabUI m_thread;

    // The window's close step, run when the window manager closes it.
    static void Close();

protected:
    void Awake() override;
    bool TakesFrameSteps() const override { return false; }
};
