#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "audio/ZaltAudioManager.h"
#include "engine/events/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "engine/ui/UICamera.h"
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
    // The hub's per-frame step; the first one raises the UI-loaded notice unless it was raised already
    // (or the announcement is switched off).
    void Update();
    // Until the hub waits for its bundles, the UI counts as in from its first step. A test that tells
    // the UI's arrival itself switches this off.
    static inline bool s_announceUIOnFirstStep = true;
    // The character stands within a hotspot's interaction range (holding interact then stops walking).
    static inline bool s_inHotspotRange = false;
    // The UI scene is in: raises CWindowManager.s_uiSceneLoaded, which starts the save system.
    void UISceneLoaded();
    // Loads the character UI of the current episode's player character and, outside jukebox mode,
    // unloads the main-menu UI.
    void LoadLevelUI();
    // Loads the main-menu UI and the key art of every episode and level.
    void LoadMainMenuUI();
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

    // ---- what story commands ask of the screens; the screens come with the UI framework, and until
    // then each request is only recorded ----
    // Opens the journal on the page's tab; an empty name opens it where it was.
    void OpenJournal(std::string_view pageName);
    void OpenBurnerSMS();
    void OpenJournalToSMS();
    void MinorChoiceMade();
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

    // Stores the overlay and tells the listeners, every time.
    void SetCurrentViewCookie(OverlayCookie::eCookieChoices cookie);
    QuorvEngine::Event<OverlayCookie::eCookieChoices> ViewCookieChangedEvent;

    // Shows the subtitle of the spoken clip the token's voice plays, while it plays. Until the
    // subtitle window joins, the hub keeps the token and its id.
    void SetSubtitle(ZaltAudioManager::PlayToken* token, uint32_t tokenID);

    ZaltAudioManager::PlayToken* m_subtitleToken = nullptr;
    uint32_t m_subtitleTokenID = 0;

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

    // The "FreeRoamWindow" window exists and is active, and its interact prompt shows.
    static bool InteractActive();

private:
    bool m_firstStepTaken = false;
    bool m_viewCookieActive = false;
    OverlayCookie::eCookieChoices m_currentViewCookie = OverlayCookie::eCookieChoices::kNone;
    // The hub's bundle manager; the first one made is UIBundleManager.s_bundleManager.
    UIBundleManager m_bundles{this};
};
