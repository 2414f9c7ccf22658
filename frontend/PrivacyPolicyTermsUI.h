#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

class ButtonTweener;
class OmbrelUiLabel;
class UICheckBox;

// The shared popup's terms-and-privacy panel: its message, three buttons (privacy policy, terms of
// service, accept), which only the pointer presses, and a tick box for each of the two documents. The
// form stays up until both are ticked and accept is pressed.
class PrivacyPolicyTermsUI : public QuorvEngine::Component
{
    QUORV_TYPE(PrivacyPolicyTermsUI, QuorvEngine::Component)

public:
    // The texts' localisation keys, in the "global" sheet.
    static constexpr const char* c_messageKey = "GLOBAL_CODE_PRIVACYTERMSMSG";
    static constexpr const char* c_privacyKey = "GLOBAL_CODE_PRIVACYPOLICY";
    static constexpr const char* c_termsKey = "GLOBAL_CODE_TERMSOFSERVICE";
    static constexpr const char* c_acceptKey = "GLOBAL_CODE_ACCEPT";
    static constexpr const char* c_confirmKey = "GLOBAL_CODE_CONFIRM";
    // The two documents' pages, opened in the system browser: settings of the build, here with the
    // sample studio's addresses.
    static inline std::string s_privacyPolicyURL = "https://www.lanternfold.example/privacy";
    static inline std::string s_termsOfServiceURL = "https://www.lanternfold.example/terms";

    // ---- template ----
    QuorvEngine::Ref<OmbrelUiLabel> m_message;
    QuorvEngine::Ref<ButtonTweener> m_privacyPolicyButton;
    QuorvEngine::Ref<ButtonTweener> m_termsOfServiceButton;
    QuorvEngine::Ref<ButtonTweener> m_acceptButton;
    QuorvEngine::Ref<UICheckBox> m_privacyPolicyCheckBox;
    QuorvEngine::Ref<UICheckBox> m_termsOfServiceCheckBox;

    // Fills the message and the three button labels and clears the buttons' input bindings.
    void Init();
    // Accept: with both boxes ticked the form closes, the answer is stored ("MetricsPopupShown" 1) and
    // the preferences are saved; otherwise nothing happens.
    void ClosePressed();
    // The accept button reads "Confirm" once both boxes are ticked, "Accept" otherwise.
    void OnClickUpdate();
    // Each link records the answer in memory ("MetricsPopupShown" 1, saved with the next save) and
    // opens its page.
    void PrivacyPolicyLinkPressed();
    void TermsOfServiceLinkPressed();

protected:
    bool TakesFrameSteps() const override { return false; }
    // While shown, the boxes' clicks update the accept button.
    void OnEnable() override;
    void OnDisable() override;

private:
    bool BothTicked() const;
    static void OpenPage(const std::string& url);
};
