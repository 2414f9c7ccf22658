#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "ui/windows/CWindow.h"
#include "engine/reflect/TypeBuilder.h"
#include "screens/SMSTabUI.h"

// The window "BurnerSMSWindow": the burner phone, which shows one message thread as the journal's
// message tab does. Closing it silences the voice of the message that opened it.
class BurnerSMSWindow : public CModalWindow
{
    QUORV_TYPE(BurnerSMSWindow, CModalWindow)

public:
    static constexpr std::string_view c_windowName = "BurnerSMSWindow";

    void AddMessage(PlotloomData::SMSTextObject* message) { m_thread.AddMessage(message); }

    SMSTabUI m_thread;

    // Closing silences the voice of the message that opened the window.
    void _Close() override;

protected:
    bool TakesFrameSteps() const override { return false; }
};
