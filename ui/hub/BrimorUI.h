#pragma once

#include <cstdint>
#include <string_view>

#include "audio/ZaltAudioManager.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "screens/OverlayCookie.h"
#include "storydata/eBTTutorialStep.h"
#include "ui/hub/UIBundleManager.h"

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
    // Stores the overlay and tells the listeners, every time.
    void SetCurrentViewCookie(OverlayCookie::eCookieChoices cookie);
    QuorvEngine::Event<OverlayCookie::eCookieChoices> ViewCookieChangedEvent;

    // Shows the subtitle of the spoken clip the token's voice plays, while it plays. Until the
    // subtitle window joins, the hub keeps the token and its id.
    void SetSubtitle(ZaltAudioManager::PlayToken* token, uint32_t tokenID);

    ZaltAudioManager::PlayToken* m_subtitleToken = nullptr;
    uint32_t m_subtitleTokenID = 0;

private:
    bool m_firstStepTaken = false;
    bool m_viewCookieActive = false;
    OverlayCookie::eCookieChoices m_currentViewCookie = OverlayCookie::eCookieChoices::kNone;
    // The bundle registry the hub's loads go through; UIBundleManager.s_bundleManager while the hub lives.
    UIBundleManager m_bundles;
};
