#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "ui/windows/CWindow.h"

class AudioSettingsUI;
class BottomRightButtons;
class ButtonMenu;
class ButtonTweener;
class ControlsSettingsUI;
class KeybindingsUI;
class LanguageSettingsUI;
class OmbrelUiLabel;
class SaveSelectionUI;
class TobiiSettingsUI;
class VideoSettingsUI;

// The overlay that hosts every settings panel. The same template is laid out twice: "SettingsWindow"
// over the main menu and "DarkSettingsWindow" over the pause menu; the game mode at opening decides
// which entries show. A base menu of entries leads to one panel at a time; back leaves the panel and
// then the window.
class SettingsWindow : public COverlayWindow
{
    QUORV_TYPE(SettingsWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "SettingsWindow";
    static constexpr std::string_view c_darkWindowName = "DarkSettingsWindow";

    // The corner buttons by index.
    enum class eSettingsOptions : int32_t
    {
        kDelete = 0,
        kSelect = 1,
        kResetChanges = 2,
        kBack = 3,
        kExit = 4,
        kApply = 5,
    };

    // ---- template ----
    QuorvEngine::Ref<ButtonMenu> m_buttons;
    QuorvEngine::Ref<ButtonTweener> m_saveButton;
    QuorvEngine::Ref<ButtonTweener> m_helpButton;
    QuorvEngine::Ref<ButtonTweener> m_tobiiButton;
    QuorvEngine::Ref<ButtonTweener> m_socialAuthButton;
    QuorvEngine::Ref<ButtonTweener> m_accountSwitchButton;
    QuorvEngine::Ref<BottomRightButtons> m_options;
    QuorvEngine::Ref<OmbrelUiLabel> m_versionLabel;
    QuorvEngine::Ref<VideoSettingsUI> m_videoSettings;
    QuorvEngine::Ref<AudioSettingsUI> m_audioSettings;
    QuorvEngine::Ref<LanguageSettingsUI> m_languageSettings;
    QuorvEngine::Ref<ControlsSettingsUI> m_controlsSettings;
    QuorvEngine::Ref<TobiiSettingsUI> m_tobiiSettings;
    QuorvEngine::Ref<SaveSelectionUI> m_saveSelection;
    // The key-binding panel, reached from the controls panel's entry.
    QuorvEngine::Ref<KeybindingsUI> m_keybindings;

    // ---- window hooks ----
    void OnOpen() override;
    void UpdateAcceptingInput() override;
    void _Close() override;
    void ResetWindow() override;
    void Back() override;
    void HandleControllerUnpause() override;

    // ---- entries ----
    void VideoPressed();
    void AudioPressed();
    void SubtitlePressed();
    void ControlsPressed();
    void SavesPressed();
    // The controls panel's entry: the key-binding panel in its place; back returns to controls.
    void KeybindingsPressed();
    void ResetAudioLanguage();
    void HowToPlayPressed();
    void HandleGooglePlayLogIn();
    void AccountSwitchPressed();
    void TobiiEyetrackingPressed() {}
    void HelpPressed() {}
    void FacebookLogout() {}
    // The save-slot panel chose a slot.
    void SaveSelected();

    // ---- corner strip ----
    // The first two flags have no effect.
    void SetOptions(bool showPrevious, bool showNext, bool showSelect, bool showDelete, bool showReset,
                    std::string_view selectKey, bool showApply);
    void ShowBasicButtons();
    void ShowSpecialButtons();
    void ShowOptions();
    void HideOptions();
    void ExitPressed();
    void SetControlScheme();

    void ShowBaseMenu();

    // Opens the window over the main menu or the pause menu; false without a window manager. The menus
    // call this.
    static bool Open(bool fromPauseMenu);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void HideBaseMenu();
    void SetEntryVisible(const QuorvEngine::Ref<ButtonTweener>& entry, bool visible);
};
