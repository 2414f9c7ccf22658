/*
 * Runs the account panel's two forms, log-in and register, and turns service replies into one
 * message line. Setup clears the fields, settles on the log-in form and, for a signed-in device
 * account, asks for the link state. AcceptPressed checks the address, then sends a log-in or
 * submits the address, depending on m_logInState. Replies arrive in callbacks that hold a Ref to
 * the panel, are read into tyrmResult and choose the key given to SetOutput. An answered log-in or
 * submission also restarts the link check, which runs on GameMaster. Update and OnDisable together
 * manage the input block taken while Backspace is down.
 */
#include "frontend/HalvardAccountUI.h"

#include <simdjson.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/ProtectedPrefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "game/master/GameMaster.h"
#include "online/OLSManager.h"
#include "online/client/AuthenticationManager.h"
#include "online/client/OSUtils.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/OmbrelUiInput.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(HalvardAccountUI, "HalvardAccountUI", QuorvEngine::Component)
{
    type.Field("m_emailInput", &HalvardAccountUI::m_emailInput);
    type.Field("m_passwordInput", &HalvardAccountUI::m_passwordInput);
    type.Field("m_passwordLabel", &HalvardAccountUI::m_passwordLabel);
    type.Field("m_outputLabel", &HalvardAccountUI::m_outputLabel);
    type.Field("m_loginStateButtonLabel", &HalvardAccountUI::m_loginStateButtonLabel);
    type.Message("Setup", &HalvardAccountUI::Setup);
    type.Message("ToggleMenuState", &HalvardAccountUI::ToggleMenuState);
    type.Message("AcceptPressed", &HalvardAccountUI::AcceptPressed);
}

namespace {

using State = Kelvane::TyrmAccount::TyrmState;

// Plain ASCII ranges, so the result does not change with the locale and bytes of multi-byte
// characters are refused.
bool IsWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsLocalChar(char c)
{
    if (IsWordChar(c))
        return true;
    for (char allowed : std::string_view("!#$%&'*+-/=?^_`{|}~"))
        if (c == allowed)
            return true;
    return false;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Dot-separated groups, none empty, each character accepted by the test.
template <class CharTest>
bool DottedGroups(std::string_view text, CharTest accepts, size_t minGroupLength, size_t maxGroupLength, size_t groups)
{
    // A groups value of 0 accepts any number of groups; otherwise the count must match exactly.
    size_t count = 0;
    size_t start = 0;
    // The loop runs one step past the last character so that the end of the text closes the final
    // group just as a dot does. For "a..b" the second dot finds start at 2 and i at 2, a length of
    // 0, which a minimum of 1 refuses; an empty text fails the same way at i = 0.
    for (size_t i = 0; i <= text.size(); ++i)
    {
        if (i < text.size() && text[i] != '.')
        {
            if (!accepts(text[i]))
                return false;
            continue;
        }
        const size_t length = i - start;
        if (length < minGroupLength || length > maxGroupLength)
            return false;
        ++count;
        start = i + 1;
    }
    return groups == 0 || count == groups;
}

bool IsHostName(std::string_view domain)
{
    // Groups of word characters or hyphens, each followed by a dot, then 2 to 4 letters: the ending
    // holds no dot, so it is whatever follows the last one.
    const size_t lastDot = domain.rfind('.');
    if (lastDot == std::string_view::npos || lastDot == 0)
        return false;
    // For "ab.cd.efg" the last dot is at 5, so "efg" is tested as the ending and "ab.cd" goes on
    // to the group check. A text that ends in a dot leaves an empty ending and fails the length
    // test.
    const std::string_view ending = domain.substr(lastDot + 1);
    if (ending.size() < 2 || ending.size() > 4)
        return false;
    for (char c : ending)
        if (!IsLetter(c))
            return false;
    return DottedGroups(domain.substr(0, lastDot), [](char c) { return IsWordChar(c) || c == '-'; }, 1, std::string_view::npos, 0);
}

// The answer's body member d.Tyrm_Login, when there is one.
bool LoginRecord(const Kelvane::ResponseContextPtr& response, simdjson::dom::object& record)
{
    // The lookups chain simdjson results, so a missing "d" or a member of another type shows up as
    // an error code in the final get, not as an exception. The record refers into the parsed body
    // and must not be used after the response is gone.
    const simdjson::dom::element* body = response ? response->Body() : nullptr;
    return body != nullptr && (*body)["d"]["Tyrm_Login"].get_object().get(record) == simdjson::SUCCESS;
}

// A status code of 0 counts as no answer, the same as a null response; the handlers then show the
// general error and leave tyrmResult as it was.
bool HasAnswer(const Kelvane::ResponseContextPtr& response) { return response && response->StatusCode != 0; }

}  // namespace

bool HalvardAccountUI::IsValidEmail(std::string_view text)
{
    // Exactly one '@' is accepted. An '@' at either end leaves an empty part, which the group
    // checks below refuse.
    const size_t at = text.find('@');
    if (at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos)
        return false;
    const std::string_view local = text.substr(0, at);
    const std::string_view domain = text.substr(at + 1);
    if (!DottedGroups(local, IsLocalChar, 1, std::string_view::npos, 0))
        return false;
    // The domain may be a host name or four dot-separated groups of one to three digits. The digit
    // form needs its own test because a host name must end in letters.
    return IsHostName(domain) || DottedGroups(domain, IsDigit, 1, 3, 4);
}

void HalvardAccountUI::SetOutput(const char* key)
{
    // A null key clears the message. The key is recorded before the label is looked at, so
    // OutputKey answers correctly even when no label is bound.
    m_outputKey = key != nullptr ? key : "";
    if (OmbrelUiLabel* label = m_outputLabel.get())
    {
        label->SetText(m_outputKey.empty() ? std::string() : OmbrelLanguage::Get(m_outputKey));
        label->SetTextSheet("global");
        label->SetTextKey(m_outputKey);
    }
    // The message only: neither the address nor the password is ever logged.
    if (!m_outputKey.empty())
        CommonTools::Output::Msg("HalvardAccountUI: shows \"{0}\"", OmbrelLanguage::Get(m_outputKey));
}

void HalvardAccountUI::Setup()
{
    if (m_emailInput)
    {
        m_emailInput->SetValue("");
        m_emailInput->RemoveFocus();
    }
    if (m_passwordInput)
        m_passwordInput->SetValue("");
    SetOutput(nullptr);
    // ToggleMenuState flips the flag, so it starts from false here to end on the log-in form, with
    // the button text and password field set by the same code a press uses.
    m_logInState = false;
    ToggleMenuState();
    entity()->SetActive(true);
    const auto& account = Kelvane::AuthenticationManager::Instance().PlayerAccount();
    const bool signedIn = account && account->IsSignedIn();
    CommonTools::Output::Msg(signedIn ? "HalvardAccountUI: open, the link state asked" : "HalvardAccountUI: open, not signed in");
    if (signedIn)
    {
        // The reply may come after the panel is gone, so the callback keeps a Ref and tests it
        // when it runs instead of capturing this.
        QuorvEngine::Ref<HalvardAccountUI> self(this);
        Kelvane::TyrmAccount::LinkUser(account->GetUID(), [self](const Kelvane::ResponseContextPtr& answer) {
            if (HalvardAccountUI* panel = self.get())
                panel->OnAccountLinkStateRecieved(answer);
        });
    }
    m_inputSelected = false;
}

void HalvardAccountUI::ToggleMenuState()
{
    // The form changes even if the button label or password field is missing; the return below
    // skips just the display work.
    m_logInState = !m_logInState;
    if (!m_loginStateButtonLabel || !m_passwordInput)
        return;
    OmbrelUiLabel* label = m_loginStateButtonLabel.get();
    // The button names the form it switches to, not the one on show: in the log-in form it reads
    // as register.
    const char* key = m_logInState ? c_registerKey : c_loginKey;
    label->SetText(OmbrelLanguage::Get(key));
    label->SetTextSheet("global");
    label->SetTextKey(key);
    m_passwordInput->entity()->SetActive(m_logInState);
    if (m_passwordLabel)
        m_passwordLabel->entity()->SetActive(m_logInState);
    CommonTools::Output::Msg("HalvardAccountUI: the {0} form, the switch reads \"{1}\"", m_logInState ? "log-in" : "register",
                             label->text());
}

void HalvardAccountUI::AcceptPressed()
{
    // Requests are kept c_submitSpacing apart. With 30 seconds, a press at 120 after one accepted
    // at 100 is dropped, and one at 130 goes through. A stored time of 0 means nothing has been
    // accepted yet, so the first press is not held back.
    const float now = QuorvEngine::Time::realtimeSinceStartup();
    if (m_timeSinceStartup > 0.0f && now - m_timeSinceStartup < c_submitSpacing)
        return;
    if (!m_emailInput || !m_acceptingInput)
        return;
    const std::string email = m_emailInput->value();
    if (email.empty())
        return;
    if (!IsValidEmail(email))
    {
        // This path returns before the time is stamped, so a corrected address can be sent at
        // once.
        SetOutput(c_formatErrorKey);
        m_inputSelected = false;
        return;
    }
    QuorvEngine::Ref<HalvardAccountUI> self(this);
    if (m_logInState)
    {
        if (m_passwordInput && !m_passwordInput->value().empty())
        {
            CommonTools::Output::Msg("HalvardAccountUI: log-in sent");
            OLSManager::HXLogIn(email, m_passwordInput->value(), [self](const Kelvane::ResponseContextPtr& answer) {
                if (HalvardAccountUI* panel = self.get())
                    panel->OnHXLogin(answer);
            });
        }
    }
    else
    {
        CommonTools::Output::Msg("HalvardAccountUI: e-mail submitted");
        OLSManager::SubmitEmail(email, [self](const Kelvane::ResponseContextPtr& answer) {
            if (HalvardAccountUI* panel = self.get())
                panel->OnSubmitEmail(answer);
        });
    }
    m_inputSelected = false;
    m_timeSinceStartup = now;
}

void HalvardAccountUI::UpdateAcceptingInput(bool accepting)
{
    // The flag is what stops AcceptPressed, whichever way the press arrives; disabling the field
    // just keeps the address from being edited meanwhile.
    m_acceptingInput = accepting;
    if (m_emailInput)
        m_emailInput->SetEnabled(accepting);
}

void HalvardAccountUI::OnAccountLinkStateRecieved(const Kelvane::ResponseContextPtr& response)
{
    if (!HasAnswer(response))
    {
        SetOutput(c_errorKey);
        return;
    }
    // States other than the two below leave the message untouched, so an account without a link
    // keeps the line Setup cleared.
    tyrmResult = Kelvane::TyrmAccount::ProcessLinkUserResult(response, tyrmData);
    if (tyrmResult.state == State::TYRM_UNCONFIRMED_EMAIL)
        SetOutput(c_emailSentKey);
    else if (tyrmResult.state == State::TYRM_OK)
        SetOutput(c_emailLinkedKey);
}

void HalvardAccountUI::OnSubmitEmail(const Kelvane::ResponseContextPtr& response)
{
    if (!HasAnswer(response))
    {
        SetOutput(c_errorKey);
        return;
    }
    // tyrmData is shared by the three reply handlers and handed to the processing call each time,
    // while tyrmResult is replaced by the latest reply.
    tyrmResult = Kelvane::TyrmAccount::ProcessSubmitEmailResult(response, tyrmData);
    switch (tyrmResult.state)
    {
    case State::TYRM_UNCONFIRMED_EMAIL: SetOutput(c_emailSentKey); break;
    case State::TYRM_SERVER_ERROR: SetOutput(c_errorKey); break;
    case State::TYRM_NOT_FOUND: SetOutput(c_emailUnconfirmedKey); break;
    case State::TYRM_EMAIL_ALREADY_REGISTERED: SetOutput(c_emailLinkedKey); break;
    default: break;
    }
    // Reached for any answered submission, including a server error; a reply without an answer has
    // already returned above.
    RestartLinkCheck();
}

void HalvardAccountUI::OnHXLogin(const Kelvane::ResponseContextPtr& response)
{
    if (!HasAnswer(response))
    {
        SetOutput(c_errorKey);
        return;
    }
    tyrmResult = Kelvane::TyrmAccount::ProcessLinkUserResult(response, tyrmData);
    // Stays false when the record is missing or b_confirmed is absent or not a boolean, so success
    // is shown just for an explicit true.
    bool confirmed = false;
    simdjson::dom::object record;
    if (LoginRecord(response, record))
    {
        // The token is a view into the response body, so it is used before this handler returns.
        // It is stored whether or not the account is confirmed yet.
        std::string_view token;
        // A token longer than any the service issues is a damaged reply, never stored.
        if (record["s_longTermToken"].get_string().get(token) == simdjson::SUCCESS && !token.empty() &&
            token.size() <= Kelvane::OSUtils::c_maxServerTextBytes)
            QuorvEngine::ProtectedPrefs::SetString(OLSManager::c_longTermTokenID, token);
        bool flag = false;
        if (record["b_confirmed"].get_bool().get(flag) == simdjson::SUCCESS)
            confirmed = flag;
    }
    // Confirmation outranks the processed state. Wrong credentials get a message of their own, and
    // other outcomes share the general log-in failure.
    if (confirmed)
        SetOutput(c_loggedInKey);
    else if (tyrmResult.state == State::TYRM_INCORRECT_CREDENTIALS)
        SetOutput(c_incorrectKey);
    else
        SetOutput(c_loggedInFailKey);
    RestartLinkCheck();
}

void HalvardAccountUI::RestartLinkCheck()
{
    // The check is started on GameMaster, not on this panel, so the routine is stopped through the
    // same object. The earlier one is stopped first, so repeated replies do not leave several
    // checks from this panel running side by side.
    GameMaster* master = GameMaster::Instance();
    if (master == nullptr)
        return;
    if (m_checkTyrmStateCoroutine)
        master->StopCoroutine(m_checkTyrmStateCoroutine);
    m_checkTyrmStateCoroutine = master->StartCoroutine(OLSManager::CheckTyrmState(4));
}

void HalvardAccountUI::Update()
{
    GameMaster* master = GameMaster::Instance();
    InputManager* input = master != nullptr ? master->m_inputManager.get() : nullptr;
    if (input == nullptr)
        return;
    // Typing corrections must not reach the menus as a back action.
    if (QuorvEngine::Input::GetKey(QuorvEngine::KeyCode::Backspace))
    {
        if (!input->InputBlocked())
        {
            // The block is taken once per hold: on later frames InputBlocked is already true, so
            // neither the call nor the flag is repeated.
            input->BlockInput(true);
            m_blockedInput = true;
        }
    }
    else if (m_blockedInput)
    {
        // The flag is dropped even if the block was lifted elsewhere in the meantime; the test
        // below then avoids lifting it twice.
        m_blockedInput = false;
        if (input->InputBlocked())
            input->BlockInput(false);
    }
}

void HalvardAccountUI::OnEnable()
{
    // The pointer is tinted half grey while the panel is enabled; OnDisable sets it back to white.
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->TintMouse(QuorvEngine::Color(0.5f, 0.5f, 0.5f, 1.0f));
}

void HalvardAccountUI::OnDisable()
{
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->TintMouse(QuorvEngine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // A block held when the panel closes would outlive it.
    if (m_blockedInput)
    {
        m_blockedInput = false;
        GameMaster* master = GameMaster::Instance();
        if (master != nullptr && master->m_inputManager && master->m_inputManager->InputBlocked())
            master->m_inputManager->BlockInput(false);
    }
}
