#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/util/CTimer.h"
#include "ui/input/eGameInput.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindow.h"

class ButtonTweener;
class ConfirmPostUI;
class OmbrelUiLabel;
class PrivacyPolicyTermsUI;

namespace QuorvEngine {
class Entity;
class Object;
class UITable;
}  // namespace QuorvEngine

// The shared popup, the window "ModalPopup": loading and waiting indicators, message boxes with zero,
// one or two buttons, the terms-and-privacy form and the confirmation of a social post. Everything that
// asks the player something goes through CUIManager, which opens it. A second request while it is open
// replaces the form in place; the earlier callbacks are dropped without running.
class ModalPopup : public CModalWindow
{
    QUORV_TYPE(ModalPopup, CModalWindow)

public:
    using Callback = std::function<void()>;

    enum class PopupMode : int32_t
    {
        kLoading = 0,  // the loading and waiting forms
        kNoButtons = 1,
        k1Button = 2,
        k2Buttons = 3,
        kNumModes = 4,
    };

    static constexpr std::string_view c_windowName = "ModalPopup";
    // Seconds before a freshly shown form's buttons appear: they come the next frame.
    static constexpr float c_buttonDelay = 0.0f;
    // The panels by index.
    static constexpr size_t c_loadingPanel = 0;
    static constexpr size_t c_messagePanel = 1;
    static constexpr size_t c_spinnerPanel = 2;
    static constexpr size_t c_waitingPanel = 3;

    // ---- template ----
    std::vector<QuorvEngine::Ref<QuorvEngine::Entity>> m_popups;
    QuorvEngine::Ref<OmbrelUiLabel> m_popupTitle;
    // The video settings' apply countdown rewrites it while the popup shows.
    QuorvEngine::Ref<OmbrelUiLabel> m_popupText;
    QuorvEngine::Ref<ConfirmPostUI> m_confirmPostPopup;
    QuorvEngine::Ref<PrivacyPolicyTermsUI> m_privacyPolicyTermsPopup;
    std::vector<QuorvEngine::Ref<ButtonTweener>> m_buttons;
    QuorvEngine::Ref<QuorvEngine::UITable> m_buttonTable;
    QuorvEngine::Ref<ButtonTweener> m_backButton;
    // The lowest panel depth the popup accepts; 0 for none.
    int32_t m_minPanelDepth = 0;

    // ---- state ----
    Callback m_callback1;
    Callback m_callback2;
    Callback m_exitCallback;
    bool m_callExitCallbackOnClose = false;
    bool m_exitCallbackOnClose = false;
    bool m_useBackButton = false;
    bool m_closeOnClickOpt = false;
    CTimer m_buttonDelayTimer;

    PopupMode Mode() const { return m_mode; }
    void SetMode(PopupMode mode) { m_mode = mode; }

    bool DarkenBackground() const override { return false; }
    bool ColliderEnabled() const override { return false; }
    // The game's one message box: whatever opens while it asks the player waits under it for the answer.
    bool KeepsTopOfSet() const override { return true; }
    void _Close() override;
    void CloseWindow() override;
    void Back() override;

    // The message form.
    virtual void EnablePopup(const std::string& title, const std::string& message, const std::string& button1Text,
                             const std::string& button2Text, Callback callback1, Callback callback2, eGameInput input1,
                             eGameInput input2, bool useBackButton, Callback exitCallback, bool exitCallbackOnClose);
    void EnableLoadingUI();
    void EnableWaitingUI(bool showSpinner);
    void EnablePrivacyPolicyTerms();
    void EnableConfirmPostPopup(QuorvEngine::Object* image, bool isFacebook, std::function<void(const std::string&)> confirmCB,
                                Callback cancelCB);
    void EnableConfirmPostUploadingUI();
    void DisableConfirmPostUploadingUI();
    void DisableWaitingUI();
    // Appended to both button actions and the exit action: runs once whichever way the popup is left.
    void AddOnCloseCallback(Callback callback);
    void Button1Clicked();
    void Button2Clicked();
    void BackButtonClicked();
    void EnableButtons(bool enabled);
    void DisableAllPopups(bool forceClose);
    void SetControlType();

    bool IsPopupActive() const { return PanelActive(c_messagePanel); }
    bool IsLoadingActive() const { return PanelActive(c_loadingPanel); }
    bool IsWaitingActive() const { return PanelActive(c_spinnerPanel); }
    // The loading or message panel, or the spinner panel; the plain waiting panel alone does not count.
    bool IsActive() const;

    // The texts, inputs and callbacks of the message form as they stand.
    CUIManager::PopupContent ShownContent() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool PanelActive(size_t index) const;
    void ShowPanel(size_t index, bool show);
    // Hides the buttons and restarts the delay after which they show.
    void RestartButtonDelay();
    void SetButton(size_t index, const std::string& text, eGameInput input);
    // Takes a button's callback, clears all three and runs it, so the callback may show a new popup.
    void RunAndClear(Callback& chosen);
    // A button's close: the popup goes (through the UI root when there is one), then its callback runs.
    void CloseForButton(Callback& chosen);

    PopupMode m_mode = PopupMode::kLoading;
};
