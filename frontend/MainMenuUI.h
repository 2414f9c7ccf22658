#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/master/GameMaster.h"

class BottomRightButtons;
class ButtonMenu;
class MainMenuWindow;
class OmbrelUiLabel;

// The main menu panel inside the main-menu window: the main buttons (play, extras, settings, the
// member account, quit), the option strip, the news ticker and the version, profile and save-slot
// labels. The window sets it up each time the player arrives at the main menu.
class MainMenuUI : public QuorvEngine::Component
{
    QUORV_TYPE(MainMenuUI, QuorvEngine::Component)

public:
    static constexpr std::string_view c_saveSlotKeyPrefix = "SETTINGS_UI_SAVEGAME_";

    // ---- template ----
    QuorvEngine::Ref<OmbrelUiLabel> m_scrollingLabel;
    QuorvEngine::Ref<OmbrelUiLabel> m_versionLabel;
    QuorvEngine::Ref<OmbrelUiLabel> m_profileLabel;
    QuorvEngine::Ref<OmbrelUiLabel> m_saveSlotLabel;
    QuorvEngine::Ref<ButtonMenu> m_buttons;
    QuorvEngine::Ref<BottomRightButtons> m_options;
    QuorvEngine::Ref<MainMenuWindow> m_window;

    // The menu shows a running download: the install resumes when episode selection next opens.
    bool m_downloading = false;
    // A menu to open as soon as its window exists.
    GameMaster::eReturnToMenuOptions m_menuToOpen = GameMaster::eReturnToMenuOptions::kNone;

    // Prepares the panel each time the main menu is entered.
    void Setup();
    void Reopen();
    void ResetView();
    // The button list and the window's title image together.
    void ShowButtons(bool visible);
    void UpdateAcceptingInput(bool accepting);
    // The save-slot label: the localised "SETTINGS_UI_SAVEGAME_" plus the current slot + 1.
    void UpdateSaveSlotLabel();

    // ---- button actions ----
    // Hides the main buttons and opens episode selection; before the window exists it is retried
    // every frame.
    void OpenEpisodeSelect();
    // Hides the main buttons and opens the scene selection window.
    void SetupEpisodeSelect();
    // Hides the main buttons, opens the extras window and shows the select option.
    void OpenExtras();
    void OpenSettings();
    void BackPressed();
    // Asks whether to quit.
    void ExitGame();
    void CancelQuit();
    void ConfirmQuit();

    // The news ticker shows its default text, or today's when online.
    void UseDefaultInfoCastText(bool useDefault);

protected:
    void Update() override;
};
