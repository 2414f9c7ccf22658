/*
 * Switches one window between several forms by turning child panels on and off and by storing the
 * callbacks of the current question. The message, loading, waiting and terms requests first hide
 * the buttons and restart a timer; Update later reveals the buttons whose labels have text. An
 * answer closes the window first and runs its callback afterwards, so a callback can put up the
 * next popup. A lock flag, m_onlySelfCanClose, makes outside requests to hide or close do nothing,
 * and the button handlers drop it before closing.
 */
#include "ui/windows/ModalPopup.h"

#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISpriteAnimation.h"
#include "engine/ui/UITable.h"
#include "foundation/output/Output.h"
#include "frontend/PrivacyPolicyTermsUI.h"
#include "save/ConfirmPostUI.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(ModalPopup, "ModalPopup", CModalWindow)
{
    type.Field("m_popups", &ModalPopup::m_popups);
    type.Field("m_popupTitle", &ModalPopup::m_popupTitle);
    type.Field("m_popupText", &ModalPopup::m_popupText);
    type.Field("m_confirmPostPopup", &ModalPopup::m_confirmPostPopup);
    type.Field("m_privacyPolicyTermsPopup", &ModalPopup::m_privacyPolicyTermsPopup);
    type.Field("m_buttons", &ModalPopup::m_buttons);
    type.Field("m_buttonTable", &ModalPopup::m_buttonTable);
    type.Field("m_backButton", &ModalPopup::m_backButton);
    type.Field("m_minPanelDepth", &ModalPopup::m_minPanelDepth);
    type.Message("Button1Clicked", &ModalPopup::Button1Clicked);
    type.Message("Button2Clicked", &ModalPopup::Button2Clicked);
    type.Message("BackButtonClicked", &ModalPopup::BackButtonClicked);
}

void ModalPopup::Awake()
{
    CModalWindow::Awake();
    DisableAllPopups(true);
    if (CUIManager* ui = CUIManager::Instance())
        ui->SetPopup(this);
    // EnablePopup and the other forms overwrite m_closeOnBGClicked, so the configured value is
    // kept here and restored for message forms that have a button.
    m_closeOnClickOpt = m_closeOnBGClicked;
    UICamera::onSchemeChange.SubscribeOnce(this, &ModalPopup::SetControlType);
    SetControlType();
    m_buttonDelayTimer.Init(c_buttonDelay);
}

void ModalPopup::OnDestroy()
{
    UICamera::onSchemeChange.Unsubscribe(this, &ModalPopup::SetControlType);
    // Unregisters only if this popup is still the registered one; otherwise destroying an old
    // instance would clear a newer one's registration.
    if (CUIManager* ui = CUIManager::Instance(); ui != nullptr && ui->m_popup.get() == this)
        ui->SetPopup(nullptr);
}

void ModalPopup::Update()
{
    // Buttons are revealed from here rather than by the form methods, so their texts are already
    // set when EnableButtons decides which to show.
    if (m_buttonDelayTimer.Running())
    {
        m_buttonDelayTimer.Update(Time::deltaTime());
        if (m_buttonDelayTimer.IsElapsed())
        {
            EnableButtons(true);
            m_buttonDelayTimer.Reset();
        }
    }
    // A minimum of 0 turns this off. With a minimum of 50 and a panel at 20, the depth becomes 50
    // and the window backgrounds are set up again; on the next frame 50 < 50 fails, so the work is
    // not repeated while the depth holds.
    if (m_minPanelDepth >= 1 && m_panel && m_panel->depth() < m_minPanelDepth)
    {
        m_panel->SetDepth(m_minPanelDepth);
        if (CWindowManager* windows = CWindowManager::Singleton())
            windows->SetupBGForActiveWindows();
    }
}

// ---------------------------------------------------------------------------------------- panels

bool ModalPopup::PanelActive(size_t index) const
{
    // A short list or an empty entry counts as an inactive panel, so a template with only two
    // panels can still be asked about index 3.
    return index < m_popups.size() && m_popups[index] && m_popups[index]->activeSelf();
}

void ModalPopup::ShowPanel(size_t index, bool show)
{
    if (index < m_popups.size() && m_popups[index])
        m_popups[index]->SetActive(show);
}

bool ModalPopup::IsActive() const
{
    return PanelActive(c_loadingPanel) || PanelActive(c_messagePanel) || (m_popups.size() >= 3 && PanelActive(c_spinnerPanel));
}

void ModalPopup::DisableAllPopups(bool forceClose)
{
    // While the lock is set, an unforced call leaves the current panels showing. Loading and
    // waiting forms ask this way; message and terms forms force the change.
    if (!forceClose && m_onlySelfCanClose)
        return;
    for (size_t i = 0; i < m_popups.size(); ++i)
        ShowPanel(i, false);
}

void ModalPopup::RestartButtonDelay()
{
    for (const Ref<ButtonTweener>& button : m_buttons)
        if (button)
            button->SetVisible(false);
    if (m_backButton)
        m_backButton->entity()->SetActive(false);
    m_buttonDelayTimer.Restart();
}

// ----------------------------------------------------------------------------------------- forms

void ModalPopup::SetButton(size_t index, const std::string& text, eGameInput input)
{
    // Missing buttons are skipped. An empty text is how a button is switched off, because
    // EnableButtons shows only buttons with a non-empty label.
    if (index >= m_buttons.size() || !m_buttons[index])
        return;
    ButtonTweener* button = m_buttons[index].get();
    if (OmbrelUiLabel* label = button->m_label.get())
    {
        label->SetTextKey(std::string());
        label->SetText(text);
    }
    button->m_button = input;
}

void ModalPopup::EnablePopup(const std::string& title, const std::string& message, const std::string& button1Text,
                             const std::string& button2Text, Callback callback1, Callback callback2, eGameInput input1,
                             eGameInput input2, bool useBackButton, Callback exitCallback, bool exitCallbackOnClose)
{
    m_useBackButton = useBackButton;
    // The first text decides the form: an empty one gives no buttons, even if a second text was
    // passed. "OK" with "" gives k1Button, and "Yes" with "No" gives k2Buttons.
    if (button1Text.empty())
    {
        // Nothing to press: only DisablePopup ends this form.
        m_useBackButton = false;
        m_mode = PopupMode::kNoButtons;
        SetButton(0, std::string(), eGameInput::kNone);
        SetButton(1, std::string(), eGameInput::kNone);
        m_closeOnBGClicked = false;
    }
    else
    {
        m_mode = button2Text.empty() ? PopupMode::k1Button : PopupMode::k2Buttons;
        SetButton(0, button1Text, input1);
        SetButton(1, button2Text, button2Text.empty() ? eGameInput::kNone : input2);
        m_closeOnBGClicked = m_closeOnClickOpt;
    }
    RestartButtonDelay();
    DisableAllPopups(true);
    if (OmbrelUiLabel* label = m_popupTitle.get())
    {
        label->SetTextKey(std::string());
        label->SetText(title);
    }
    if (OmbrelUiLabel* label = m_popupText.get())
    {
        label->SetTextKey(std::string());
        label->SetText(message);
    }
    // The previous form's callbacks are overwritten here, so AddOnCloseCallback has to be called
    // after this method to have an effect on the new form.
    m_callback1 = std::move(callback1);
    m_callback2 = std::move(callback2);
    m_exitCallback = std::move(exitCallback);
    m_exitCallbackOnClose = exitCallbackOnClose;
    // Starts disarmed: closing the window by other means does not run the exit action. Only
    // CloseForButton arms it, and only if exitCallbackOnClose was requested.
    m_callExitCallbackOnClose = false;
    ShowPanel(c_messagePanel, true);
}

void ModalPopup::EnableLoadingUI()
{
    RestartButtonDelay();
    DisableAllPopups(false);
    // In this mode Back does nothing unless the back button is showing.
    m_mode = PopupMode::kLoading;
    ShowPanel(c_loadingPanel, true);
    m_closeOnBGClicked = false;
}

void ModalPopup::EnableWaitingUI(bool showSpinner)
{
    RestartButtonDelay();
    DisableAllPopups(false);
    m_mode = PopupMode::kLoading;
    ShowPanel(showSpinner ? c_spinnerPanel : c_waitingPanel, true);
    m_closeOnBGClicked = false;
}

void ModalPopup::EnablePrivacyPolicyTerms()
{
    m_useBackButton = false;
    m_closeOnBGClicked = false;
    RestartButtonDelay();
    DisableAllPopups(true);
    // Keeps _Close from running an exit action left over from an earlier message form.
    m_callExitCallbackOnClose = false;
    if (PrivacyPolicyTermsUI* terms = m_privacyPolicyTermsPopup.get())
    {
        terms->entity()->SetActive(true);
        terms->Init();
    }
}

void ModalPopup::EnableConfirmPostPopup(Object* image, bool isFacebook, std::function<void(const std::string&)> confirmCB,
                                        Callback cancelCB)
{
    ConfirmPostUI* panel = m_confirmPostPopup.get();
    if (panel == nullptr)
        return;
    panel->Setup(image, isFacebook, std::move(confirmCB), std::move(cancelCB));
    panel->Open();
}

void ModalPopup::EnableConfirmPostUploadingUI()
{
    const ConfirmPostUI* panel = m_confirmPostPopup.get();
    UISpriteAnimation* wait = panel != nullptr ? panel->m_postingWaitAnimation.get() : nullptr;
    if (wait == nullptr)
        return;
    wait->entity()->SetActive(true);
    // Rewound before it is enabled, so each upload shows the animation from its first frame.
    wait->ResetToBeginning();
    wait->SetEnabled(true);
}

void ModalPopup::DisableConfirmPostUploadingUI()
{
    const ConfirmPostUI* panel = m_confirmPostPopup.get();
    UISpriteAnimation* wait = panel != nullptr ? panel->m_postingWaitAnimation.get() : nullptr;
    if (wait == nullptr)
        return;
    wait->SetEnabled(false);
    wait->entity()->SetActive(false);
}

void ModalPopup::DisableWaitingUI()
{
    if (m_onlySelfCanClose)
        return;
    // With no message showing, the indicator is all there is and the whole window closes. If a
    // message is up, only the loading and spinner panels are hidden and the question stays.
    if (!PanelActive(c_messagePanel))
    {
        CloseWindow();
        return;
    }
    if (PanelActive(c_loadingPanel) || PanelActive(c_spinnerPanel))
    {
        ShowPanel(c_loadingPanel, false);
        ShowPanel(c_spinnerPanel, false);
    }
}

void ModalPopup::EnableButtons(bool enabled)
{
    for (const Ref<ButtonTweener>& ref : m_buttons)
    {
        ButtonTweener* button = ref.get();
        if (button == nullptr)
            continue;
        button->SetControlType();
        const OmbrelUiLabel* label = button->m_label.get();
        // Visibility follows the label text, so a one-button form shows only its first button
        // although both exist.
        button->SetVisible(enabled && label != nullptr && !label->text().empty());
    }
    // The layout runs after the loop, once every button's visibility is settled.
    if (UITable* table = m_buttonTable.get())
        table->Reposition();
    if (ButtonTweener* back = m_backButton.get())
        back->entity()->SetActive(enabled && m_useBackButton);
}

void ModalPopup::SetControlType()
{
    for (const Ref<ButtonTweener>& button : m_buttons)
        if (button)
            button->SetControlType();
    if (UITable* table = m_buttonTable.get())
        table->Reposition();
}

// ------------------------------------------------------------------------------ buttons, closing

void ModalPopup::AddOnCloseCallback(Callback callback)
{
    // Adding an empty function would make the combined call throw, so it is ignored.
    if (!callback)
        return;
    const auto append = [&callback](Callback& slot) {
        if (!slot)
        {
            slot = callback;
            return;
        }
        // The old callback moves into a wrapper that calls it before the new one, so additions run
        // in the order they were made: A, then B, then C. Each of the three slots gets its own
        // copy.
        slot = [first = std::move(slot), then = callback] {
            first();
            then();
        };
    };
    append(m_callback1);
    append(m_callback2);
    append(m_exitCallback);
}

void ModalPopup::RunAndClear(Callback& chosen)
{
    // The argument refers to one of the three members, so it must be moved out before they are
    // cleared. Running it last matters too: clearing afterwards would wipe the callbacks of a
    // popup it opens.
    Callback run = std::move(chosen);
    m_callback1 = nullptr;
    m_callback2 = nullptr;
    m_exitCallback = nullptr;
    if (run)
        run();
}

void ModalPopup::Button1Clicked() { CloseForButton(m_callback1); }

void ModalPopup::Button2Clicked() { CloseForButton(m_callback2); }

void ModalPopup::CloseForButton(Callback& chosen)
{
    // The argument is a reference to the member itself, so comparing addresses tells which button
    // was pressed.
    CommonTools::Output::Msg("ModalPopup: answered with {0}", &chosen == &m_callback1 ? "button 1" : "button 2");
    // Armed before the close because _Close reads the flag. The exit action then runs during the
    // close, ahead of the button's own callback.
    if (m_exitCallbackOnClose)
        m_callExitCallbackOnClose = true;
    // Must come before the close, since CloseWindow returns at once while the lock is set.
    m_onlySelfCanClose = false;
    if (CUIManager* ui = CUIManager::Instance())
        ui->DisablePopup();
    else
        CloseWindow();
    RunAndClear(chosen);
}

// Leaves the exit-on-close flag unarmed, because the exit action is run directly after the close;
// arming it as well would let _Close take the action first.
void ModalPopup::BackButtonClicked()
{
    m_onlySelfCanClose = false;
    if (CUIManager* ui = CUIManager::Instance())
        ui->DisablePopup();
    else
        CloseWindow();
    RunAndClear(m_exitCallback);
}

void ModalPopup::CloseWindow()
{
    if (m_onlySelfCanClose)
        return;
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->CloseWindow(this);
    m_onlySelfCanClose = false;
}

void ModalPopup::_Close()
{
    CModalWindow::_Close();
    DisableAllPopups(true);
    if (m_exitCallback && m_callExitCallbackOnClose)
    {
        // Taken out and cleared before it runs, so a RunAndClear that follows cannot run it again
        // and an exit action that opens a new form does not have its callbacks cleared here. The
        // explicit null is needed because a moved-from std::function has an unspecified state.
        Callback exit = std::move(m_exitCallback);
        m_exitCallback = nullptr;
        exit();
    }
}

// A visible back button takes priority and acts as if clicked. Otherwise the mode decides whether
// Back can stand for an answer.
void ModalPopup::Back()
{
    if (m_backButton && m_backButton->entity()->activeSelf())
    {
        BackButtonClicked();
        return;
    }
    switch (m_mode)
    {
        case PopupMode::k1Button: Button1Clicked(); break;
        // With two buttons, Back picks the one without a callback, trying button 1 first, as that
        // answer merely dismisses the popup. If both have callbacks, Back is ignored and the
        // player must choose.
        case PopupMode::k2Buttons:
            if (!m_callback1)
                Button1Clicked();
            else if (!m_callback2)
                Button2Clicked();
            break;
        case PopupMode::kLoading:
        case PopupMode::kNoButtons:
        case PopupMode::kNumModes: break;
    }
}

// Reads the texts back from the labels, so a message rewritten while the popup shows is returned
// as it now reads. Missing labels give empty strings. The callbacks are copied, so the popup keeps
// its own and can still be answered.
CUIManager::PopupContent ModalPopup::ShownContent() const
{
    CUIManager::PopupContent content;
    content.title = m_popupTitle ? m_popupTitle->text() : std::string();
    content.message = m_popupText ? m_popupText->text() : std::string();
    const auto button = [this](size_t index) -> const ButtonTweener* {
        return index < m_buttons.size() ? m_buttons[index].get() : nullptr;
    };
    if (const ButtonTweener* first = button(0))
    {
        content.button1 = first->m_label ? first->m_label->text() : std::string();
        content.input1 = first->m_button;
    }
    if (const ButtonTweener* second = button(1))
    {
        content.button2 = second->m_label ? second->m_label->text() : std::string();
        content.input2 = second->m_button;
    }
    content.action1 = m_callback1;
    content.action2 = m_callback2;
    content.useBackButton = m_useBackButton;
    content.exitAction = m_exitCallback;
    content.exitActionOnClose = m_exitCallbackOnClose;
    return content;
}
