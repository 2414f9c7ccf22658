#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <optional>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/windows/CWindow.h"
#include "engine/reflect/TypeBuilder.h"
#include "screens/SMSTabUI.h"

class JournalPage;

namespace PlotloomData {
class EntryObject;
}

// The window "JournalWindow": the journal with its tabs. The tabs' layouts come with the journal
// screens; until then the window keeps the current tab, the text story scripts gave it, and the
// message tab.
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

    // A line of an entry's script for that tab; taken only while that tab is the current one.
    void TextTriggered(PlotloomData::EntryObject* entry, const std::string& text, const std::string& textKey, eJournalTab tab);
    // A page a UI bundle brought: biography pages to the people tab, the others to the diary.
    void AddPage(JournalPage* page);
    std::vector<QuorvEngine::Ref<JournalPage>> m_diaryPages;
    std::vector<QuorvEngine::Ref<JournalPage>> m_peoplePages;

    eJournalTab m_currentTab = eJournalTab::kDiary;
    // The lines the current tab shows.
    std::vector<std::string> m_currentTabText;
    SMSTabUI m_smsTab;

    // ---- tabs and text messages ----
    // Deactivates the current tab and records the new one.
    void SetCurrentTab(eJournalTab tab);
    // Shows a tab.
    void ActivateTab(eJournalTab tab);
    // Marks the waiting text message of that data script (any letter case) received and makes it the
    // message tab's new message; its contact's name in lower case, none when no such message waits.
    std::optional<std::string> SetSMSContact(std::string_view dataScriptName);
    // A text message the message tab can receive: its data-script name and its contact.
    void AddWaitingSMS(std::string_view dataScriptName, std::string_view contact);

    // The journal opens on the message tab.
    bool m_forceToSMS = false;
    // The tabs in their order, the diary first.
    std::vector<eJournalTab> m_tabs{eJournalTab::kDiary, eJournalTab::kPeople, eJournalTab::kGraffiti, eJournalTab::kLocations,
                                    eJournalTab::kSMS};
    eJournalTab m_activeTab = eJournalTab::kDiary;
    // The message tab's new message, by data-script name in lower case.
    std::string m_newSMS;
    // The cue of the journal opening on the message tab.
    static inline ZaltAudioManager::ZaltPlayParams s_smsOpenParams;

private:
    struct WaitingSMS
    {
        std::string dataScriptName;
        std::string contact;
        bool received = false;
    };
    std::vector<WaitingSMS> m_waitingSMS;

};
