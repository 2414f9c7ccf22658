#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screens/DiaryTabUI.h"
#include "screens/JournalTabUI.h"

// The people tab: a picture for every character whose biography is unlocked and, once one is
// chosen, that character's biography.
class PeopleTabUI : public JournalTabUI
{
    QUORV_TYPE(PeopleTabUI, JournalTabUI)

public:
    static inline JournalEntryTable<PlotloomData::CharacterBioObject> s_charBioData;
    std::vector<JournalPageUIData*> m_charBioPages;
    std::vector<JournalPageUIData*> m_currentPages;

    // Called by the story's show command: unlocks the biography of that node name (any letter case).
    static void CharBioUnlocked(std::string_view dataScriptName);

    void LoadData();

    void Init() override;
    void SetupSelection() override;
    void SetupSpecific() override;
    void SetupPage() override;
    void UpdateUnread() override;
    void SelectInSelection() override;
    void LeftInSpecific() override;
    void RightInSpecific() override;
    void TextTriggered(PlotloomData::EntryObject* entry, const std::string& text, const std::string& textKey) override;
    void AddPage(JournalPageUIData* page) override;
    void ResetTab() override;
};
