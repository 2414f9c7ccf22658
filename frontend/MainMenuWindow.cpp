/*
 * Runs one window through two states, the title screen and the main menu, told apart by
 * m_continued. While the flag is false, opening the window resets it to the title;
 * ContinueFromTitle then sets the flag and brings up the menu panel. ResetWindow reads the flag to
 * decide what to show, so the flag has to be changed before it is called. Leaving the title ends
 * either in an initial save or in the memory check and checkpoint load.
 */
#include "frontend/MainMenuWindow.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/reflect/TypeBuilder.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/SaveSelectionUI.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "online/BrimorOmbrelytics.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelPrefs.h"
#include "save/OmbrelUserManager.h"
#include "story/GameStateManager.h"
#include "frontend/PrivacyPolicyTermsUI.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/ModalPopup.h"

QUORV_REGISTER_TYPE(MainMenuWindow, "MainMenuWindow", CWindow)
{
    type.Field("m_titleImage", &MainMenuWindow::m_titleImage);
    type.Field("m_title", &MainMenuWindow::m_title);
    type.Field("m_profileLabel", &MainMenuWindow::m_profileLabel);
    type.Field("m_titleContinue", &MainMenuWindow::m_titleContinue);
    type.Field("m_mainMenu", &MainMenuWindow::m_mainMenu);
    type.Field("m_androidPromo", &MainMenuWindow::m_androidPromo);
    type.Field("m_iosPromo", &MainMenuWindow::m_iosPromo);
    type.Message("ContinueFromTitle", &MainMenuWindow::ContinueFromTitle);
}

namespace {

void SetActive(const QuorvEngine::Ref<QuorvEngine::Entity>& node, bool active)
{
    if (node)
        node->SetActive(active);
}

// Compares before it writes, so a label that already shows the profile is left untouched and
// repeated calls cost little. A null label is accepted, since a layout may leave one out.
void ShowProfile(OmbrelUiLabel* label)
{
    if (label == nullptr)
        return;
    if (label->text() != MainMenuWindow::s_profileLabelText)
        label->SetText(MainMenuWindow::s_profileLabelText);
    if (label->textKey() != MainMenuWindow::s_profileLabelKey)
    {
        label->SetTextKey(std::string());
        label->SetTextKey(MainMenuWindow::s_profileLabelKey);
    }
}

// The terms form is a form of the shared popup with no message panel, so the popup does not count
// as active while it shows; the title still waits until it is answered.
bool TermsFormShowing()
{
    const CUIManager* ui = CUIManager::Instance();
    const CWindowManager* windows = CWindowManager::Singleton();
    if (ui == nullptr || !ui->m_popup || windows == nullptr || !windows->IsWindowOpen(ui->m_popup.get()))
        return false;
    // The form's own active flag does not tell whether the popup around it is open, so the window
    // test above has to pass first.
    const auto& terms = ui->m_popup->m_privacyPolicyTermsPopup;
    return terms && terms->entity()->activeSelf();
}

}  // namespace

void MainMenuWindow::Awake()
{
    CWindow::Awake();
    UpdateProfileName();
    if (m_titleContinue)
        if (auto* prompt = m_titleContinue->GetComponentInChildren<OmbrelUiLabel>(true))
            prompt->SetTextKey(std::string(c_tapAnywhereKey));
    SetActive(m_androidPromo, true);
    SetActive(m_iosPromo, false);
}

void MainMenuWindow::UpdateProfileName()
{
    // The test keeps the string from being built when no recording runs.
    if (CallRecorder::IsRecording())
        CallRecorder::Record("MainMenuWindow.UpdateProfileName " + s_profileLabelText);
    ShowProfile(m_profileLabel.get());
    if (m_mainMenu)
        ShowProfile(m_mainMenu->m_profileLabel.get());
}

// There are three ways in. Before the title is passed, the window is reset to it. After that, if
// this is the current window, ContinueFromTitle runs again and rebuilds the menu; otherwise the
// panel is merely reopened.
void MainMenuWindow::OnOpen()
{
    CWindow::OnOpen();
    UpdateAcceptingInput();
    UpdateProfileName();
    BrimorOmbrelytics::GetScrollText(false);
    if (!m_continued)
    {
        ResetWindow();
        UpdateProfileName();
    }
    else if (CWindowManager* windows = CWindowManager::Singleton(); windows != nullptr && windows->CurrentWindow() == this)
    {
        ContinueFromTitle();
    }
    else if (m_mainMenu)
    {
        m_mainMenu->Reopen();
    }
    // Reached on all three paths, even when ContinueFromTitle returned early because of a popup.
    if (m_mainMenu)
        m_mainMenu->ShowButtons(true);
}

// Hides the parts of both states, then turns on just what the title needs. In the menu state the
// panel is reset but left inactive here; OpenMainMenu calls its Setup afterwards.
void MainMenuWindow::ResetWindow()
{
    CWindow::ResetWindow();
    SetActive(m_titleImage, false);
    SetActive(m_title, false);
    if (m_profileLabel)
        m_profileLabel->entity()->SetActive(false);
    if (m_mainMenu)
        m_mainMenu->entity()->SetActive(false);
    if (m_continued)
    {
        if (m_mainMenu)
            m_mainMenu->ResetView();
    }
    else
    {
        SetActive(m_title, true);
        SetActive(m_titleImage, true);
        if (m_profileLabel)
            m_profileLabel->entity()->SetActive(true);
        // The prompt in the player's language, for the log of a run.
        CommonTools::Output::Msg("MainMenuWindow: the title, \"{0}\"", OmbrelLanguage::Get(c_tapAnywhereKey));
    }
}

void MainMenuWindow::Back()
{
    CWindow::Back();
    if (m_mainMenu)
        m_mainMenu->BackPressed();
}

void MainMenuWindow::UpdateAcceptingInput()
{
    // AcceptingInput() is read after the base call, so the prompt and the panel both get the state
    // as it stands once the base has run.
    CWindow::UpdateAcceptingInput();
    // The prompt's box covers the whole screen: under a popup it must let the popup have the tap.
    if (m_titleContinue)
        if (auto* prompt = m_titleContinue->GetComponent<ButtonTweener>())
            prompt->SetAcceptingInput(AcceptingInput());
    if (m_mainMenu)
        m_mainMenu->UpdateAcceptingInput(AcceptingInput());
}

void MainMenuWindow::HandleControllerUnpause() { SetActive(m_titleContinue, true); }

void MainMenuWindow::OpenTitle()
{
    CallRecorder::Record("MainMenuWindow.OpenTitle");
    // Cleared before the reset; with the flag still true, ResetWindow would take the menu branch
    // and leave the title hidden.
    m_continued = false;
    ResetWindow();
    UpdateProfileName();
}

// Expects m_continued to be true already. Otherwise ResetWindow would show the title and Setup
// would then run on top of it.
void MainMenuWindow::OpenMainMenu()
{
    ResetWindow();
    if (m_mainMenu)
        m_mainMenu->Setup();
}

void MainMenuWindow::ContinueFromTitle()
{
    CUIManager* ui = CUIManager::Instance();
    // A tap is dropped while a popup, the terms form or a sign-in request is pending. Nothing has
    // changed by then, so a later tap can try again.
    if ((ui != nullptr && ui->IsModalActive()) || TermsFormShowing() || OmbrelUserManager::s_requestingSignIn)
        return;
    m_continued = true;
    OpenMainMenu();

    GameMaster* master = GameMaster::Instance();
    GameDataSaveManager* saves = master != nullptr ? master->m_saveManager.get() : nullptr;
    if (saves != nullptr && saves->m_needsSaveOnTitleScreen)
    {
        OmbrelPrefs::onPrefsInitialized.Subscribe(&SaveSelectionUI::SetupInitialSaveHeaders);
        OmbrelPrefs::Save();
        saves->onSaveOperationsComplete.Subscribe(&OmbrelPrefs::PrefsInitializedOnSave);
        // Clearing the flag keeps the next call off this path unless it is set again. The return
        // below skips the memory check, the episode choice and the checkpoint load for this call.
        saves->m_needsSaveOnTitleScreen = false;
        UpdateProfileName();
        return;
    }

    // CheckGPU may raise a popup of its own, so with one already open the check waits until that
    // one closes.
    CWindowManager* windows = CWindowManager::Singleton();
    if (windows != nullptr && windows->IsWindowOpen("ModalPopup") && ui != nullptr && ui->m_popup)
        ui->m_popup->AddOnCloseCallback([this] { CheckGPU(); });
    else
        CheckGPU();
    // front() needs a non-empty list; without episodes, currentEpisode keeps its value.
    if (master != nullptr && master->m_gameDataManager && !master->m_gameDataManager->episodes().empty())
        master->m_gameDataManager->currentEpisode = master->m_gameDataManager->episodes().front();
    if (master != nullptr && master->m_gameStateManager)
        master->m_gameStateManager->LoadLastCheckpoint(true);
    UpdateProfileName();
}

// Lower-cases the model so that case does not matter: "SM-G960" becomes "sm-g960", which contains
// "sm-g96" and gives true. The unsigned char parameter matters because std::tolower is undefined
// for negative values.
bool MainMenuWindow::IgnoreMemorySize()
{
    std::string model = QuorvEngine::SystemInfo::deviceModel();
    std::transform(model.begin(), model.end(), model.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return model.find("sm-g96") != std::string::npos;
}

// Looks at system memory, not at the graphics chip. The limit itself passes: 1800 MB returns
// early, 1799 MB gets the warning.
void MainMenuWindow::CheckGPU()
{
    if (IgnoreMemorySize() || QuorvEngine::SystemInfo::systemMemorySize() >= c_minMemoryMB)
        return;
    if (CUIManager* ui = CUIManager::Instance())
        ui->EnableLocalizedPopup("", "GLOBAL_CODE_MOBILE_UNSUPPORTED", "GLOBAL_CODE_OKAY", "", nullptr, nullptr,
                                 eGameInput::kMenuSelect, eGameInput::kMenuBack, false, nullptr, false);
}

void MainMenuWindow::OpenMetricsPopup()
{
    if (CUIManager* ui = CUIManager::Instance())
        ui->EnablePrivacyPolicyTermsUI();
}

void MainMenuWindow::MetricsPopupViewLinkCB()
{
    OmbrelPrefs::WriteNumber(c_metricsPopupShownPrefString, 1.0f);
    QuorvEngine::Application::OpenURL(PrivacyPolicyTermsUI::s_privacyPolicyURL);
}

void MainMenuWindow::MetricsPopupClosed()
{
    OmbrelPrefs::WriteNumber(c_metricsPopupShownPrefString, 1.0f);
    OmbrelPrefs::Save();
}
