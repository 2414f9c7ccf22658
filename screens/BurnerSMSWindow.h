#pragma once

#include <cstdint>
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

    // The contact row last highlighted by key or pad; the list scrolls it into view.
    int32_t m_highlightedContact = -1;
    void ContactHighlighted(int32_t index) { m_highlightedContact = index; }

protected:
    bool TakesFrameSteps() const override { return false; }
};
