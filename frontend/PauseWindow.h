#pragma once

#include <cstdint>
#include <string_view>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/windows/CWindow.h"

class SettingsWindow;

// The pause menu "PauseWindow", shown over the running story. It pauses the game while open, plays
// the pause music and offers resume, the settings, how to play, a reload of the last checkpoint, the
// main menu and quitting. Entries that would discard or reload state are refused while a save is
// being written.
class PauseWindow : public CModalWindow
{
    QUORV_TYPE(PauseWindow, CModalWindow)

public:
    static constexpr std::string_view c_windowName = "PauseWindow";
    // The entries refused while a save runs: reload, main menu, quit.
    static constexpr int32_t c_reloadEntry = 2;
    static constexpr int32_t c_mainMenuEntry = 3;
    static constexpr int32_t c_quitEntry = 4;
    static constexpr float c_blockedAlpha = 0.5f;
    // Real seconds after which a save that never ends no longer blocks the entries.
    static constexpr float c_saveBlockTimeout = 10.0f;
    static constexpr float c_musicFade = 0.3f;

    // The corner strip of context buttons; may be absent.
    QuorvEngine::Ref<BottomRightButtons> m_options;
    // The entries by index; may be absent.
    QuorvEngine::Ref<ButtonMenu> m_buttons;
    // "DarkSettingsWindow", looked up on the first open.
    QuorvEngine::Ref<SettingsWindow> m_settings;
    bool m_blockFunctionsForSave = false;
    QuorvEngine::Coroutine m_reEnableButtonsCoroutine;

    static inline ZaltAudioManager::ZaltPlayParams s_pauseMenuMusic;
    ZaltAudioManager::PlayToken* m_pauseMenuToken = nullptr;
    static inline uint32_t s_pauseMenuTokenID = 0;

    // ---- entries and corner buttons ----
    void Resume();
    void ShowHowTo();
    void OpenSettings();
    void ReloadCheckpoint();
    void OpenMainMenu();
    void ExitGamePressed();
    void ExitPressed();
    void BackPressed() { Back(); }
    // Quits to the main menu, cancelling a running download first.
    void ConfirmQuit();

    // ---- window hooks ----
    void OnOpen() override;
    void _Close() override;
    void Back() override;
    void HandleControllerUnpause() override;
    void UpdateAcceptingInput() override;

    // Shows the entries by mode, blocks the saving ones while a save runs, and pauses the game. Also
    // called by the settings window when its back returns here.
    void ShowMenu();

    // The pause music request of an episode: "FPauseMusic" in the bonus episode, else "PauseMusic".
    static ZaltAudioManager::ZaltPlayParams MusicRequest(int32_t episodeNumber);

    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetEntryVisible(int32_t index, bool visible);
    void SetBlockedAlpha(float alpha);
    void LiftSaveBlock();
    static QuorvEngine::Routine CR_ReEnableButtons(QuorvEngine::Ref<PauseWindow> self);
    void ControlSchemeChanged() {}
};
