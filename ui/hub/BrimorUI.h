#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/events/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "engine/ui/UICamera.h"
#include "foundation/util/CTimer.h"
#include "game/master/eGameMode.h"
#include "screens/OverlayCookie.h"
#include "storydata/eBTTutorialStep.h"
#include "ui/hub/UIBundleManager.h"
#include "ui/input/InputTypes.h"
#include "ui/input/eGameInput.h"

namespace QuorvEngine {
class UIAtlas;
class UIFont;
class UISprite;
class UISpriteAnimation;
}  // namespace QuorvEngine

namespace PlotloomData::GraphObjects {
class DialogChoiceGraphObject;
}
namespace PlotloomData {
class FreeroamObject;
}

class BurnerSMSWindow;
class FW_Hotspot;

// The UI hub: atlases, fonts, the UI bundles and the per-frame UI checks. Made by the game master.
class BrimorUI
{
public:
    // Starts loading the UI bundles "uiatlases", "splashui" and "otherui".
    BrimorUI();
    ~BrimorUI();
    BrimorUI(const BrimorUI&) = delete;
    BrimorUI& operator=(const BrimorUI&) = delete;

    // Initialises the hub once the UI scene has loaded.
    void Start();
    // Opens the first window, follows the game modes, builds the menu cues and loads the main-menu
    // UI; once.
    void Init();
    bool initialized() const { return m_initialized; }
    // The hub's per-frame step; the first one raises the UI-loaded notice unless it was raised already
    // (or the announcement is switched off).
    void Update();
    // The UI counts as in once the bundle "otherui" has loaded, or from the hub's first step when that
    // comes first (a run without UI bundles). A test that tells the UI's arrival itself switches this
    // off, and then the hub announces nothing.
    static inline bool s_announceUIOnFirstStep = true;
    // The free-roam choice selector offers an interaction: the character stands within a hotspot's
    // range (holding interact then stops walking).
    static inline bool s_inHotspotRange = false;
    // The UI scene is in: raises CWindowManager.s_uiSceneLoaded, which starts the save system.
    void UISceneLoaded();
    // Loads the character UI of the current episode's player character and, outside jukebox mode,
    // unloads the main-menu UI.
    void LoadLevelUI();
    // Loads the main-menu UI and the key art of every episode and level.
    void LoadMainMenuUI();
    // Unloads the main-menu UI and, episode by episode, the key art of the episode and its levels.
    void UnloadMainMenuUI();
    // Episode 1 has loaded from the episode selection: the consequence card, then play.
    void EpisodeStarted();
    QuorvEngine::Routine ExplainConsequences();
    // Resets all windows when a level is unloaded.
    void OnSceneUnloaded();
    // Resets all windows, drops the window stack and re-applies the current mode to the hub.
    void ResetUI();
    // Hands a screen fade value and colour to the transition window.
    void UpdateFade(float fadeValue, const QuorvEngine::Color& fadeColor);
    // Restarts the backtalk tutorial window when it exists.
    void ResetBTTutorial();
    // Resets the windows for a checkpoint reload.
    void ResetWindowsForSceneCheckpoint();
    void ResetWindowsForMidLevelCheckpoint();
    // Refreshes the windows that show user data after the game state was reset.
    void ResetWindowsForUserDataChange();

    // ---- game modes: each change closes the windows of the mode that ends and opens those of the
    // mode that begins ----
    void ModeChanged(eGameMode newMode, eGameMode previousMode);
    void ModeReEnter(eGameMode mode);
    void CheckMode();
    // The touch HUD is up in the play modes below the main menu and closed in every other.
    void RefreshMobileHUDActive(eGameMode mode);
    void ActivateDialogMode();
    void DeactivateDialogMode();
    void ActivateCustomizationMode();
    void DeactivateCustomizationMode() {}
    void ActivateFreeRoamMode();
    void DeactivateFreeRoamMode();
    void ActivateFreeLookMode(PlotloomData::FreeroamObject* freeroam);
    void DeactivateFreeLookMode();
    void ActivatePosterMode();
    void DeactivatePosterMode();
    void ActivateMainMenu();
    void DeactivateMainMenu();
    void ActivateSceneMode() {}
    void DeactivateSceneMode() {}

    // ---- the per-frame checks ----
    // The pause input opens the pause window; with checkTimer, so do 300 s without any input.
    void CheckForPause(bool checkTimer);
    void CheckForJournal();
    void CheckForSkip();
    static constexpr float c_autoPauseTime = 300.0f;
    const CTimer& autoPauseTimer() const { return m_autoPauseTimer; }

    // ---- journal and map ----
    // From episode 4 on the treasure map (or the notice that it is not found yet); before, the
    // journal on the tab of what waits, or on the diary page asked for.
    void OpenJournal(std::string_view pageName);
    bool TreasureMapUnlocked() const;
    void OpenBurnerSMS();
    void OpenJournalToSMS();
    void MinorChoiceMade();
    void MajorChoiceStarted();
    void MajorChoiceMade();
    void SaveStarted();
    void SaveFinished();
    void ShowNextBTTutorialStep();
    void EndBTTutorialStep();
    void ShowInteractToLeave(bool show, std::string_view text, std::string_view textKey, std::string_view textSheet,
                             FW_Hotspot* hotspot);
    // Opens the dialogue window on the choice node's options.
    void SetDialogChoices(PlotloomData::GraphObjects::DialogChoiceGraphObject* choiceNode);
    // Shows the new-dialogue notice once per current graph node.
    void NewDialogAvailable(std::string_view message);
    void ShowBurnerNotification();
    // The new-graffiti alert on the free-roam HUD.
    void ShowmGraffitiAlertNotification();
    void HideBurnerNotification();
    // Files a text-message thread with the journal and, unless hidden, shows its sender.
    void ShowSMSNotification(std::string_view dataScriptName, bool hideNotification);
    // Empties the subtitle window.
    void ClearSubtitles();

    // Shows the step on the backtalk tutorial window.
    void ShowBTTutorialStep(BrimorData::TimelineEvents::eBTTutorialStep step);

    // The view overlay (binoculars and the like): the window "OverlayCookie" opens once however often
    // it is asked for, and closes only when open.
    void EnableViewCookie();
    void DisableViewCookie();
    bool viewCookieActive() const { return m_viewCookieActive; }
    OverlayCookie::eCookieChoices currentViewCookie() const { return m_currentViewCookie; }
    // The lock-puzzle window "LockWindow".
    void OpenLockPuzzle();
    void CloseLockPuzzle();

    // The free-roam window is open with its interact prompt showing.
    bool InteractActive() const;
    // The burner phone window, looked up again whenever the cached one is gone.
    BurnerSMSWindow* BurnerWindow();
    // The UI toolkit's screen-resize notice: the cursor is freed and the game master decides again.
    void OnScreenResize();

    // ---- user and profile ----
    void SetupPlayerProfileDisplay();
    // One-shot: opens the splash screen at the first user change.
    void OpenSplashOnGameReady();
    void OpenSplash();
    static constexpr std::string_view c_noProfileText = "No Profile Signed In";
    static constexpr std::string_view c_noProfileKey = "GLOBAL_CODE_PROFILEMISSINGMSG";

    // ---- a lost game pad ----
    void ControllerPause();
    void ControllerUnpause();
    // False while the loading window or the splash screen is open.
    bool CheckControllerPauseableStatus() const;
    void CheckControllerConnectionStatus();
    bool ControllerOpenedPause() const { return m_controllerOpenedPause; }
    bool ControllerDisconnected() const { return controllerDisconnected; }
    bool controllerPauseRoutineRunning() const;
    QuorvEngine::Routine CR_CheckControllerPausableStatus();
    // Presses a key on the virtual keyboard for one frame.
    static QuorvEngine::Routine CR_SimulateKeyCodePress(QuorvEngine::KeyCode key);

    static constexpr std::string_view c_foundMap = "journal_foundmap";
    static constexpr std::string_view c_atlasBundle = "uiatlases";
    static constexpr std::string_view c_splashBundle = "splashui";
    static constexpr std::string_view c_alwaysLoadedBundle = "otherui";
    static constexpr std::string_view c_mainMenuBundle = "mainmenuui";
    static constexpr std::string_view c_quennaBundle = "quennaui";
    static constexpr std::string_view c_tolviBundle = "tolviui";
    static constexpr std::string_view s_psNetwork = "PlayStation\u2122Network";
    static constexpr std::string_view s_xboxNetwork = "Xbox Live";
    static constexpr std::string_view s_pcNetwork = "Steam";
    static std::string_view GetNetworkString() { return s_pcNetwork; }

    // Read by the dialogue-choice screens; nothing changes it.
    static inline int32_t s_currentControlState = 1;
    // The playing menu music and ambience.
    static inline ZaltAudioManager::PlayToken* s_menuMusicToken = nullptr;
    static inline uint32_t s_menuMusicTokenID = 0;
    static inline ZaltAudioManager::PlayToken* s_menuAmbienceToken = nullptr;
    static inline uint32_t s_menuAmbienceTokenID = 0;

    UIBundleManager& bundleManager() { return m_bundles; }

    // Stores the overlay and tells the listeners, every time.
    void SetCurrentViewCookie(OverlayCookie::eCookieChoices cookie);
    QuorvEngine::Event<OverlayCookie::eCookieChoices> ViewCookieChangedEvent;

    // Shows the subtitle of the spoken clip the token's voice plays, while it plays: nothing when
    // the token no longer owns a voice for the id or the voice carries no clip.
    void SetSubtitle(ZaltAudioManager::PlayToken* token, uint32_t tokenID);

    // ---- the control scheme ----
    using ControlScheme = QuorvEngine::UICamera::ControlScheme;
    // The input service's scheme; the toolkit's own before the game master exists.
    static ControlScheme CurrentScheme();

    // ---- menu cues: hover, select and back for ordinary menus and phone screens, and the menu
    // music and ambience by episode ----
    enum class eMenuSounds : int32_t
    {
        kMenu = 0,
        kSMS = 1,
    };
    using ZaltPlayParams = ZaltAudioManager::ZaltPlayParams;
    // Builds the five cue lists, replacing any earlier ones.
    static void InitSoundParams();
    // Selects the hover, select and back set, clamped to the sets there are; nothing before the
    // lists exist or while there is only one set.
    static void SetCurrentMenuSounds(eMenuSounds sounds);
    static const ZaltPlayParams& GetCurrentHoverSound();
    static const ZaltPlayParams& GetCurrentSelectSound();
    static const ZaltPlayParams& GetCurrentBackSound();
    // The entry of the current menu level's episode: n - 1 for episode n, n on its finished-episode
    // menu, clamped to the list; the first entry without a menu level in an episode.
    static const ZaltPlayParams& GetCurrentMenuMusic();
    static const ZaltPlayParams& GetCurrentAmbientSound();
    // Forgets the lists (tests and a fresh run).
    static void ResetMenuSounds();

    static inline std::vector<ZaltPlayParams> s_menuHoverOptionList;
    static inline std::vector<ZaltPlayParams> s_menuSelectOptionList;
    static inline std::vector<ZaltPlayParams> s_menuBackOptionList;
    static inline std::vector<ZaltPlayParams> s_menuAmbienceList;
    static inline std::vector<ZaltPlayParams> s_menuMusicList;
    static inline eMenuSounds s_MenuSounds = eMenuSounds::kMenu;

    // The portrait sprite of a text-message contact: "SMS_CHARACTER_mom" gives "Merrow".
    static std::string GetContactSprite(std::string_view contactName);

    // ---- input glyphs: the sprite, sprite-animation prefix or inline text token that shows what
    // triggers a game input under the current control scheme. Unbound inputs give empty texts. ----
    // The first pad sprite of the input's pad buttons, whatever the scheme.
    static std::string GetSpriteName(eGameInput input);
    static std::string GetSpriteName(QuorvEngine::KeyCode key);
    static std::string GetSpriteName(eMouseInput mouse);
    static std::string GetSpriteName(eJoystickKey key, eControlType family);
    static std::string GetSpritePrefix(eGameInput input);
    static std::string GetSpritePrefix(QuorvEngine::KeyCode key);
    static std::string GetSpritePrefix(eMouseInput mouse);
    static std::string GetSpritePrefix(eJoystickKey key, eControlType family);
    static std::string GetInlineString(eGameInput input);
    static std::string GetInlineString(QuorvEngine::KeyCode key);
    static std::string GetInlineString(eMouseInput mouse);
    static std::string GetInlineString(eJoystickKey key, eControlType family);
    // The input's first key is A, D, S, W or mouse button 0, which have animated glyphs.
    static bool CanAnimate(eGameInput input);
    // Shows the input's sprite (pixel-perfect with resizeSprite), or hides the sprite when it has none.
    static void SetSprite(QuorvEngine::UISprite* sprite, eGameInput input, bool resizeSprite);
    // Sets the animation's prefix; an empty one switches the animation off.
    static void SetSpriteAnimation(QuorvEngine::UISpriteAnimation* animation, eGameInput input);
    static void SetAnimatedSprite(QuorvEngine::UISprite* sprite, QuorvEngine::UISpriteAnimation* animation, eGameInput input,
                                  bool resizeSprite);

    // Filled as the UI bundles load: atlas slot 0 the buttons, 1 the menu, 2 the backtalk atlas; the
    // font slots by font family, slot 0 the one other screens take for their headers.
    std::array<QuorvEngine::Ref<QuorvEngine::UIAtlas>, 3> m_atlases;
    std::array<QuorvEngine::Ref<QuorvEngine::UIFont>, 6> m_fonts;
    // Set when the 3D UI camera was switched off with its parent; the next frame re-roots it.
    bool m_reset3DCam = false;

private:
    // A registered window of that name, or none.
    static CWindow* Window(std::string_view name);
    template <class T>
    static T* Window()
    {
        return dynamic_cast<T*>(Window(T::c_windowName));
    }
    static bool IsOpen(std::string_view name);
    static void Open(std::string_view name, bool reopen = false);
    static void Close(std::string_view name);

    bool m_firstStepTaken = false;
    bool m_initialized = false;
    // The splash was asked for before its bundle had brought it.
    bool m_splashPending = false;
    CTimer m_autoPauseTimer;
    bool m_controllerOpenedPause = false;
    bool controllerDisconnected = false;
    QuorvEngine::Coroutine m_controllerPauseRoutine;
    QuorvEngine::Ref<BurnerSMSWindow> m_burnerWindow;
    bool m_viewCookieActive = false;
    OverlayCookie::eCookieChoices m_currentViewCookie = OverlayCookie::eCookieChoices::kNone;
    // The hub's bundle manager; the first one made is UIBundleManager.s_bundleManager.
    UIBundleManager m_bundles{this};
};
