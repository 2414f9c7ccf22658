/*
 * Shows a running download with a cancel button and, if the caller supplies an action for it, a
 * play button. The caller's actions and the play button's state are static, so they can be set
 * before a window exists, and Awake and OnEnable apply them later. Update polls the progress
 * action each frame and closes the window when there is none. Pressing play hides the panel and
 * asks for confirmation, which either runs the play action and closes the window or brings the
 * panel back.
 */
#include "frontend/DownloadPopup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "foundation/util/CallRecorder.h"
#include "foundation/output/Output.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(DownloadPopup, "DownloadPopup", CModalWindow)
{
    type.Field("m_popupText", &DownloadPopup::m_popupText);
    type.Field("m_cancelButton", &DownloadPopup::m_cancelButton);
    type.Field("m_progressSprite", &DownloadPopup::m_progressSprite);
    type.Field("m_percent", &DownloadPopup::m_percent);
    type.Field("m_playButton", &DownloadPopup::m_playButton);
    type.Field("m_buttonTable", &DownloadPopup::m_buttonTable);
    type.Message("CancelButtonClicked", &DownloadPopup::CancelButtonClicked);
    type.Message("PlayButtonClicked", &DownloadPopup::PlayButtonClicked);
    type.Message("Back", &DownloadPopup::Back);
}

namespace {

// Null while there is no window manager or no registered popup; callers then rely on the static
// state alone.
DownloadPopup* RegisteredWindow()
{
    CWindowManager* windows = CWindowManager::WindowManager();
    return windows != nullptr ? windows->GetWindow<DownloadPopup>(DownloadPopup::c_windowName) : nullptr;
}

}  // namespace

void DownloadPopup::ShowDownloadPopup(std::function<void()> cancelCallback, std::function<float()> progressCheck,
                                      std::function<void()> playCallback)
{
    CallRecorder::Record("DownloadPopup.ShowDownloadPopup");
    CommonTools::Output::Msg("DownloadPopup: shown");
    // The actions must be in place before the window opens, because an Update without a progress
    // action closes it.
    s_cancelCallback = std::move(cancelCallback);
    s_progressCheck = std::move(progressCheck);
    s_playCallback = std::move(playCallback);
    s_playEnabled = false;
    if (DownloadPopup* popup = RegisteredWindow())
    {
        // An earlier press of play may have left the panel at alpha 0.
        popup->SetPanelAlpha(1.0f);
        popup->SetupPlayButton(false);
    }
    // Opened by name even before the window registers: the manager brings it up with the actions
    // already in place.
    if (CWindowManager* windows = CWindowManager::WindowManager())
        windows->OpenWindow(c_windowName, false);
}

// The flag is stored even when no window is registered, so one that awakes later starts with the
// right button state.
void DownloadPopup::EnablePlayButton(bool enable)
{
    CallRecorder::Record(enable ? "DownloadPopup.EnablePlayButton true" : "DownloadPopup.EnablePlayButton false");
    s_playEnabled = enable;
    if (DownloadPopup* popup = RegisteredWindow())
        popup->SetupPlayButton(enable);
}

// Rounds up and stays within 0 to 99: 0.423 gives 43, a negative value 0, and 1.0 gives 99, so the
// label does not reach 100. NaN and infinity are caught first, as clamping and casting NaN has no
// defined result.
int32_t DownloadPopup::PercentFor(float progress)
{
    if (!std::isfinite(progress))
        return 0;
    const float rounded = std::ceil(progress * 100.0f);
    return static_cast<int32_t>(std::clamp(rounded, 0.0f, 99.0f));
}

void DownloadPopup::SetupPlayButton(bool enable)
{
    ButtonTweener* play = m_playButton.get();
    if (play == nullptr)
        return;
    // Without a play action the button is hidden altogether, whatever enable says.
    if (!s_playCallback)
    {
        play->entity()->SetActive(false);
        return;
    }
    play->entity()->SetActive(true);
    play->SetAcceptingInput(enable);
    if (OmbrelUiLabel* label = play->m_label.get())
        label->SetInsideColorIndex(enable ? 1 : 3);
    // A disabled button returns to normal size, whatever scale it had when it stopped taking
    // input.
    if (!enable)
        play->entity()->transform()->SetLocalScale(QuorvEngine::Vector3::one);
}

void DownloadPopup::CancelButtonClicked()
{
    CallRecorder::Record("DownloadPopup.CancelButtonClicked");
    if (s_cancelCallback)
    {
        // The action may show the popup again; run a copy.
        const std::function<void()> cancel = s_cancelCallback;
        cancel();
    }
    CloseWindow();
}

void DownloadPopup::Back() { CancelButtonClicked(); }

void DownloadPopup::PlayButtonClicked()
{
    CallRecorder::Record("DownloadPopup.PlayButtonClicked");
    // The popup is made invisible instead of being closed, since closing would drop the cancel and
    // progress actions while the question is up.
    SetPanelAlpha(0.0f);
    if (CUIManager* ui = CUIManager::Instance())
    {
        // The answer comes later, when the popup may be gone; the callbacks go through this
        // reference and do nothing if it yields null.
        QuorvEngine::Ref<DownloadPopup> self(this);
        ui->EnableLocalizedPopup(
            "", "GLOBAL_CODE_DOWNLOAD_BG", "GLOBAL_CODE_CONFIRM", "GLOBAL_CODE_CANCEL",
            [self] {
                if (DownloadPopup* popup = self.get())
                    popup->PlayNowConfirmed();
            },
            [self] {
                if (DownloadPopup* popup = self.get())
                    popup->PlayNowCanceled();
            },
            eGameInput::kMenuSelect, eGameInput::kMenuBack, false, {}, false);
    }
}

void DownloadPopup::PlayNowCanceled()
{
    CallRecorder::Record("DownloadPopup.PlayNowCanceled");
    SetPanelAlpha(1.0f);
}

void DownloadPopup::PlayNowConfirmed()
{
    CallRecorder::Record("DownloadPopup.PlayNowConfirmed");
    // Restored before closing, so the panel is not left invisible for the next opening.
    SetPanelAlpha(1.0f);
    if (s_playCallback)
    {
        // The action may call ShowDownloadPopup and replace the stored function while it runs; the
        // copy keeps it alive until it returns.
        const std::function<void()> play = s_playCallback;
        play();
    }
    CloseWindow();
}

void DownloadPopup::SetControlType()
{
    if (ButtonTweener* cancel = m_cancelButton.get())
        cancel->SetControlType();
    if (ButtonTweener* play = m_playButton.get())
        play->SetControlType();
}

// Drops the cancel and progress actions but keeps the play action until the next
// ShowDownloadPopup. The shown percentage goes to -1, which PercentFor cannot return, so the next
// opening is sure to write the label.
void DownloadPopup::_Close()
{
    s_cancelCallback = {};
    s_progressCheck = {};
    m_shownPercent = -1;
    CModalWindow::_Close();
}

void DownloadPopup::Awake()
{
    CModalWindow::Awake();
    QuorvEngine::UICamera::onSchemeChange.SubscribeOnce(this, &DownloadPopup::SetControlType);
    // The event reports only later changes, so the current control scheme is applied here once.
    SetControlType();
    SetupPlayButton(s_playEnabled);
}

void DownloadPopup::OnDestroy()
{
    QuorvEngine::UICamera::onSchemeChange.Unsubscribe(this, &DownloadPopup::SetControlType);
    CModalWindow::OnDestroy();
}

void DownloadPopup::OnEnable()
{
    CModalWindow::OnEnable();
    SetupPlayButton(s_playEnabled);
    // The play button may just have been shown or hidden, so the table has to lay out its buttons
    // again.
    if (QuorvEngine::UITable* table = m_buttonTable.get())
        table->repositionNow = true;
}

void DownloadPopup::Update()
{
    if (!s_progressCheck)
    {
        CloseWindow();
        return;
    }
    const float progress = s_progressCheck();
    // The bar takes the fraction itself, without the label's limit: at 1.0 it is given 1.0 while
    // the label says 99.
    if (QuorvEngine::UISprite* bar = m_progressSprite.get())
        bar->SetFillAmount(std::isfinite(progress) ? progress : 0.0f);
    OmbrelUiLabel* label = m_percent.get();
    if (label == nullptr)
        return;
    // The label is written only when the whole percentage changes, so a steady download costs no text.
    const int32_t percent = PercentFor(progress);
    if (percent == m_shownPercent)
        return;
    m_shownPercent = percent;
    label->SetText(fmt::format(fmt::runtime(c_percentFormat), percent));
}

void DownloadPopup::SetPanelAlpha(float alpha)
{
    if (QuorvEngine::UIPanel* panel = m_panel.get())
        panel->SetAlpha(alpha);
}

// Also clears the play action and its flag, which _Close leaves, so no state passes from one test
// to the next.
void DownloadPopup::ResetForTests()
{
    s_cancelCallback = {};
    s_progressCheck = {};
    s_playCallback = {};
    s_playEnabled = false;
}
