#include "frontend/MainMenuUI.h"

#include "engine/core/Entity.h"
#include "engine/platform/Application.h"
#include "engine/reflect/TypeBuilder.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/MainMenuWindow.h"
#include "frontend/SceneSelectionWindow.h"
#include "save/OmbrelUserManager.h"
#include "story/GameStateManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(MainMenuUI, "MainMenuUI", QuorvEngine::Component)
{
    type.Field("m_scrollingLabel", &MainMenuUI::m_scrollingLabel);
    type.Field("m_versionLabel", &MainMenuUI::m_versionLabel);
    type.Field("m_profileLabel", &MainMenuUI::m_profileLabel);
    type.Field("m_saveSlotLabel", &MainMenuUI::m_saveSlotLabel);
    type.Field("m_buttons", &MainMenuUI::m_buttons);
    type.Field("m_options", &MainMenuUI::m_options);
    type.Field("m_window", &MainMenuUI::m_window);
    type.Message("OpenEpisodeSelect", &MainMenuUI::OpenEpisodeSelect);
    type.Message("OpenExtras", &MainMenuUI::OpenExtras);
    type.Message("OpenSettings", &MainMenuUI::OpenSettings);
    type.Message("ExitGame", &MainMenuUI::ExitGame);
}

namespace {

MainMenuWindow* OwningWindow(const MainMenuUI& panel)
{
    if (panel.m_window)
        return panel.m_window.get();
    CWindowManager* windows = CWindowManager::Singleton();
    return windows != nullptr ? windows->GetWindow<MainMenuWindow>(MainMenuWindow::c_windowName) : nullptr;
}

void ShowLabel(const QuorvEngine::Ref<OmbrelUiLabel>& label, bool visible)
{
    if (label)
        label->entity()->SetActive(visible);
}

}  // namespace

void MainMenuUI::Update()
{
    if (m_menuToOpen == GameMaster::eReturnToMenuOptions::kEpisodeSelect)
        OpenEpisodeSelect();
}

void MainMenuUI::Setup()
{
    ResetView();
    UseDefaultInfoCastText(!OmbrelUserManager::HasValidUser());
    if (m_versionLabel)
    {
        const GameMaster* master = GameMaster::Instance();
        m_versionLabel->SetText(GameMaster::GAME_VERSION());
        ShowLabel(m_versionLabel, master == nullptr || master->IsAllowDebugOptions());
    }
    UpdateSaveSlotLabel();
    entity()->SetActive(true);
    if (MainMenuWindow* window = OwningWindow(*this))
        window->UpdateProfileName();
}

void MainMenuUI::UpdateSaveSlotLabel()
{
    if (!m_saveSlotLabel)
        return;
    const GameMaster* master = GameMaster::Instance();
    const int32_t slot = master != nullptr && master->m_gameStateManager ? master->m_gameStateManager->currentSlot() : 0;
    const std::string text = OmbrelLanguage::Get(std::string(c_saveSlotKeyPrefix) + std::to_string(slot + 1));
    if (m_saveSlotLabel->text() != text)
        m_saveSlotLabel->SetText(text);
}

void MainMenuUI::Reopen()
{
    ResetView();
    if (m_buttons)
        m_buttons->RepositionTable();
}

void MainMenuUI::ResetView()
{
    ShowLabel(m_profileLabel, false);
    ShowButtons(true);
    entity()->SetActive(true);
}

void MainMenuUI::ShowButtons(bool visible)
{
    if (m_buttons)
        m_buttons->entity()->SetActive(visible);
    if (MainMenuWindow* window = OwningWindow(*this); window != nullptr && window->m_titleImage)
        window->m_titleImage->SetActive(visible);
}

void MainMenuUI::UpdateAcceptingInput(bool accepting)
{
    if (m_buttons)
        m_buttons->UpdateAcceptingInput(accepting);
    if (m_options)
        m_options->UpdateAcceptingInput(accepting);
}

void MainMenuUI::OpenEpisodeSelect()
{
    // The per-frame retry is the same request, recorded once.
    if (m_menuToOpen != GameMaster::eReturnToMenuOptions::kEpisodeSelect)
        CallRecorder::Record("MainMenuUI.OpenEpisodeSelect");
    CWindowManager* windows = CWindowManager::Singleton();
    auto* scenes = windows != nullptr ? windows->GetWindow<SceneSelectionWindow>(SceneSelectionWindow::c_windowName) : nullptr;
    if (scenes == nullptr)
    {
        m_menuToOpen = GameMaster::eReturnToMenuOptions::kEpisodeSelect;
        return;
    }
    ShowButtons(false);
    scenes->OpenWindow(false);
    m_menuToOpen = GameMaster::eReturnToMenuOptions::kNone;
    m_downloading = false;
}

void MainMenuUI::SetupEpisodeSelect()
{
    CallRecorder::Record("MainMenuUI.SetupEpisodeSelect");
    ShowButtons(false);
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->OpenWindow(SceneSelectionWindow::c_windowName, false);
}

void MainMenuUI::OpenExtras()
{
    CallRecorder::Record("MainMenuUI.OpenExtras");
    ShowButtons(false);
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->OpenWindow("ExtrasWindow", false);
}

void MainMenuUI::OpenSettings()
{
    ShowButtons(false);
    if (CWindowManager* windows = CWindowManager::Singleton())
        windows->OpenWindow("SettingsWindow", false);
    if (m_options)
        m_options->Hide();
}

void MainMenuUI::BackPressed()
{
    CWindowManager* windows = CWindowManager::Singleton();
    if (windows != nullptr && windows->IsWindowOpen("SettingsWindow"))
        return;
    if (windows != nullptr && windows->IsWindowOpen("ExtrasWindow"))
    {
        if (CWindow* extras = windows->GetWindow("ExtrasWindow"))
            extras->Back();
        return;
    }
    ExitGame();
}

void MainMenuUI::ExitGame()
{
    CUIManager* ui = CUIManager::Instance();
    if (ui != nullptr)
    {
        if (OmbrelLanguage::s_useLocalization)
            ui->EnableLocalizedPopup("GLOBAL_CODE_QUIT", "GLOBAL_CODE_QUITMSG", "GLOBAL_CODE_CONFIRM", "GLOBAL_CODE_CANCEL",
                                     [this] { ConfirmQuit(); }, [this] { CancelQuit(); }, eGameInput::kMenuSelect,
                                     eGameInput::kMenuBack, false, nullptr, false);
        else
            ui->EnablePopup("Quit?", "Quit game?", "Confirm", "Cancel", [this] { ConfirmQuit(); }, [this] { CancelQuit(); },
                            eGameInput::kMenuSelect, eGameInput::kMenuBack, false, nullptr, false);
    }
    if (m_options)
        m_options->Hide();
}

void MainMenuUI::CancelQuit()
{
    if (m_options)
        m_options->Hide();
}

void MainMenuUI::ConfirmQuit() { QuorvEngine::Application::Quit(); }

void MainMenuUI::UseDefaultInfoCastText(bool useDefault)
{
    CallRecorder::Record(useDefault ? "MainMenuUI.UseDefaultInfoCastText true" : "MainMenuUI.UseDefaultInfoCastText false");
}
