#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "foundation/util/CTimer.h"
#include "ui/windows/CWindow.h"

class BottomRightButtons;
class JournalPageUIData;
class JournalTabUI;
class SMSTabUI;

namespace PlotloomData {
class EntryObject;
}

// The window "JournalWindow": the player's notebook with five tabs (diary, people, graffiti,
// locations, text messages). While it is open the game is paused for the journal and the pause
// music plays. The window routes the tab inputs, header clicks, options-bar buttons, cues and the
// story's journal text to the current tab.
class JournalWindow : public CModalWindow
{
    QUORV_TYPE(JournalWindow, CModalWindow)

public:
    enum class eJournalTab : int32_t
    {
        kDiary = 0,
        kPeople = 1,
        kGraffiti = 2,
        kLocations = 3,
        kSMS = 4,
    };
    QUORV_DECLARE_NESTED_TYPE(eJournalTab)

    static constexpr std::string_view c_windowName = "JournalWindow";
    static constexpr float c_delayTime = 0.5f;
    static constexpr std::string_view c_smsDisabledVariable = "sms_disabled";
    static constexpr int32_t c_numTabs = 5;

    // The five tabs in tab order; a layout without them gets plain ones of each kind.
    std::vector<QuorvEngine::Ref<JournalTabUI>> m_tabs;
    QuorvEngine::Ref<BottomRightButtons> m_options;
    eJournalTab m_currentTab = eJournalTab::kDiary;
    bool m_forceToSMS = false;
    CTimer m_moveTimer;
    bool a_viewingSMS = false;
    int32_t a_pagesSeen = 0;
    float a_timeSpentInJournal = 0.0f;
    float a_timeSpentInSMS = 0.0f;

    // The lines the current tab took, in order (what the statistics and the log read).
    std::vector<std::string> m_currentTabText;

    static inline ZaltAudioManager::ZaltPlayParams s_openParams;
    static inline ZaltAudioManager::ZaltPlayParams s_pageParams;
    static inline ZaltAudioManager::ZaltPlayParams s_closeParams;
    static inline ZaltAudioManager::ZaltPlayParams s_smsOpenParams;
    static inline ZaltAudioManager::ZaltPlayParams s_smsCloseParams;
    static inline ZaltAudioManager::ZaltPlayParams s_journalMusic;
    static inline ZaltAudioManager::ZaltPlayParams s_TypingParams;
    static inline ZaltAudioManager::ZaltPlayParams s_SendPerams;
    static inline ZaltAudioManager::ZaltPlayParams s_RecievedPerams;
    static inline ZaltAudioManager::PlayToken* s_journalMusicToken = nullptr;
    static inline uint32_t s_journalMusicTokenID = 0;

    static void BuildCueParams();
    // Plays a journal cue (and names it in the log).
    static void PlayCue(const ZaltAudioManager::ZaltPlayParams& params);

    JournalTabUI* Tab(int32_t index) const;
    JournalTabUI* CurrentTab() const { return Tab(static_cast<int32_t>(m_currentTab)); }

    void SetCurrentTab(eJournalTab newTab);
    void ActivateTab(eJournalTab newTab);
    void ActivateTab(int32_t newTab) { ActivateTab(static_cast<eJournalTab>(newTab)); }
    void AddPage(JournalPageUIData* page);
    void ShowOptions(bool showPrevious, bool showNext, bool showSelect, bool showExit, const std::string& selectTextKey,
                     bool hideSelectOnPC);
    void TextTriggered(PlotloomData::EntryObject* entry, const std::string& text, const std::string& textKey, eJournalTab tab);

    // The text-message tab, when the layout's fifth tab is one.
    SMSTabUI* SMSTab() const;
    // Files a delivered thread through the text-message tab: its contact in lower case, none when
    // nothing new shows.
    std::optional<std::string> SetSMSContact(std::string_view dataScriptName);

    void OnOpen() override;
    void _Close() override;
    void ResetWindow() override;
    void Back() override;
    void UpdateAcceptingInput() override;
    void SetControlType();

    void PreviousTab();
    void NextTab();
    void DiaryTabClicked();
    void PeopleTabClicked();
    void GraffitiTabClicked();
    void LocationTabClicked();
    void SMSTabClicked();
    void SelectPressed();
    void PreviousPressed();
    void NextPressed();
    void ExitPressed();
    void BackPressed();

    // The window's input handling and time counting, each frame while it is open.
    void Update() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void MakeDefaultTabs();
    void ChangeTab(int32_t from, int32_t to);
    void HeaderClicked();
    void LogTab() const;
};
