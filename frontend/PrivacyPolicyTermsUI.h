#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

class ButtonTweener;
class OmbrelUiLabel;

// The shared popup's terms-and-privacy panel: its message and three buttons (privacy policy, terms of
// service, accept), which only the pointer presses.
class PrivacyPolicyTermsUI : public QuorvEngine::Component
{
    QUORV_TYPE(PrivacyPolicyTermsUI, QuorvEngine::Component)

public:
    // The texts' localisation keys, in the "global" sheet.
    static constexpr const char* c_messageKey = "GLOBAL_CODE_PRIVACYTERMSMSG";
    static constexpr const char* c_privacyKey = "GLOBAL_CODE_PRIVACYPOLICY";
    static constexpr const char* c_termsKey = "GLOBAL_CODE_TERMSOFSERVICE";
    static constexpr const char* c_acceptKey = "GLOBAL_CODE_ACCEPT";

    // ---- template ----
    QuorvEngine::Ref<OmbrelUiLabel> m_message;
    QuorvEngine::Ref<ButtonTweener> m_privacyPolicyButton;
    QuorvEngine::Ref<ButtonTweener> m_termsOfServiceButton;
    QuorvEngine::Ref<ButtonTweener> m_acceptButton;

    // Fills the message and the three button labels and clears the buttons' input bindings.
    void Init();

protected:
    bool TakesFrameSteps() const override { return false; }
};
