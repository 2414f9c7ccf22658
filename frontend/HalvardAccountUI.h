#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeBuilder.h"
#include "online/client/ResponseContext.h"
#include "online/client/TyrmAccount.h"

class OmbrelUiInput;
class OmbrelUiLabel;

// The panel that links the game to a member account of the publisher's service: log in with e-mail
// and password, or register an e-mail address. It shows the link's state and keeps the long-term
// log-in token, in the protected store only, for the online services' next start. The password is
// read from its field for the one request and kept nowhere else.
class HalvardAccountUI : public QuorvEngine::Component
{
    QUORV_TYPE(HalvardAccountUI, QuorvEngine::Component)

public:
    static constexpr float c_submitSpacing = 30.0f;
    static constexpr const char* c_registerKey = "HX_ACCOUNT_REGISTER";
    static constexpr const char* c_loginKey = "HX_ACCOUNT_LOGIN";
    static constexpr const char* c_formatErrorKey = "MAINMENU_UI_HXA_EMAILFORMATERROR";
    static constexpr const char* c_errorKey = "MAINMENU_UI_HXA_ERROR";
    static constexpr const char* c_emailSentKey = "MAINMENU_UI_HXA_EMAILSENT";
    static constexpr const char* c_emailLinkedKey = "MAINMENU_UI_HXA_EMAILLINKED";
    static constexpr const char* c_emailUnconfirmedKey = "MAINMENU_UI_HXA_EMAILUNCONFIRMED";
    static constexpr const char* c_loggedInKey = "MAINMENU_UI_HXA_LOGGEDINSUCCESS";
    static constexpr const char* c_incorrectKey = "MAINMENU_UI_HXA_INCORRECTINFO";
    static constexpr const char* c_loggedInFailKey = "MAINMENU_UI_HXA_LOGGEDINFAIL";

    // ---- template ----
    QuorvEngine::Ref<OmbrelUiInput> m_emailInput;
    QuorvEngine::Ref<OmbrelUiInput> m_passwordInput;
    QuorvEngine::Ref<OmbrelUiLabel> m_passwordLabel;
    QuorvEngine::Ref<OmbrelUiLabel> m_outputLabel;
    QuorvEngine::Ref<OmbrelUiLabel> m_loginStateButtonLabel;

    bool m_acceptingInput = true;
    bool m_inputSelected = false;
    bool m_logInState = false;
    Kelvane::TyrmAccount::TyrmData tyrmData;
    Kelvane::TyrmAccount::TyrmResult tyrmResult;
    float m_timeSinceStartup = 0.0f;
    QuorvEngine::Coroutine m_checkTyrmStateCoroutine{};

    // Opens the panel in the log-in form with empty fields; asks for the link state only when the
    // device account is signed in.
    void Setup();
    void ToggleMenuState();
    void AcceptPressed();
    void UpdateAcceptingInput(bool accepting);
    void SetControlType() {}

    void OnAccountLinkStateRecieved(const Kelvane::ResponseContextPtr& response);
    void OnSubmitEmail(const Kelvane::ResponseContextPtr& response);
    void OnHXLogin(const Kelvane::ResponseContextPtr& response);

    // The whole text against the address pattern, in one pass over it: no backtracking, so no typed
    // text can stall or overflow the check.
    static bool IsValidEmail(std::string_view text);

    // The message key last shown (empty when the message is cleared).
    const std::string& OutputKey() const { return m_outputKey; }

protected:
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetOutput(const char* key);
    void RestartLinkCheck();

    std::string m_outputKey;
    // Set only while this panel holds the game's input block, so it lifts no block another screen set.
    bool m_blockedInput = false;
};
