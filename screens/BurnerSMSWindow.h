#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/reflect/TypeBuilder.h"
#include "screens/SMSTabUI.h"

// The window "BurnerSMSWindow": the burner phone, which shows one message thread as the journal's
// message tab does.
class BurnerSMSWindow : public QuorvEngine::Component
{
    QUORV_TYPE(BurnerSMSWindow, QuorvEngine::Component)

public:
    static constexpr std::string_view c_windowName = "BurnerSMSWindow";

    void AddMessage(PlotloomData::SMSTextObject* message) { m_thread.AddMessage(message); }

    SMSTabUI m_thread;

protected:
    void Awake() override;
};
