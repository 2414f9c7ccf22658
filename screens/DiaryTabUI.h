#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/data/ProjectObject.h"
#include "screens/JournalTabUI.h"

class OmbrelUiLabel;

namespace PlotloomData {
class JournalObject;
class CharacterBioObject;
}  // namespace PlotloomData

// A journal data project of the packaged data folder; none when it is missing or cannot be read.
std::unique_ptr<DataEditor::ProjectObject> LoadJournalProject(const std::string& file);

// The entries of the journal data projects, kept for the whole run: loaded once by the first tab
// that needs them, keyed by lower-case node name in load order. A name met twice keeps its first
// entry.
template <class T>
struct JournalEntryTable
{
    std::vector<std::pair<std::string, T*>> m_entries;
    std::vector<std::unique_ptr<DataEditor::ProjectObject>> m_projects;

    T* Find(std::string_view lowerName) const
    {
        for (const auto& [name, entry] : m_entries) {
            if (name == lowerName)
                return entry;
        }
        return nullptr;
    }
    bool empty() const { return m_entries.empty(); }
    void Clear()
    {
        m_entries.clear();
        m_projects.clear();
    }
};

// The diary: the story's pages, one at a time, or in a dream scene that scene's own dream pages. It
// remembers, in the game state, the episode it was last reset for and the page last shown.
class DiaryTabUI : public JournalTabUI
{
    QUORV_TYPE(DiaryTabUI, JournalTabUI)

public:
    static constexpr std::string_view DiaryEpisodeSaveName = "DiaryEpisode";
    static constexpr std::string_view DiaryPageSaveName = "DiaryPage";
    static constexpr int32_t c_noStartPage = 999;

    QuorvEngine::Ref<OmbrelUiLabel> m_pageNum;
    static inline JournalEntryTable<PlotloomData::JournalObject> s_journalData;
    std::vector<JournalPageUIData*> m_journalPages;
    std::vector<JournalPageUIData*> m_dreamPages;
    std::vector<JournalPageUIData*> m_currentPages;
    std::array<int32_t, 4> m_startPage{c_noStartPage, c_noStartPage, c_noStartPage, c_noStartPage};
    std::vector<std::string> m_dreamScenes;

    bool DreamJournal() const;

    // Called by the story's show command: unlocks the entry of that node name (any letter case).
    static void JournalPageUnlocked(std::string_view dataScriptName);
    // Called by the UI bundle manager after a bundle's pages arrived: both page lists re-sorted by name.
    static void PagesAdded();
    // Called by the UI hub before it opens the journal on a diary page.
    static void SetCurrentPageFromDataScriptName(std::string_view dataScriptName);

    void SortPages();
    void UpdatePageCount();
    void LoadData();

    void Init() override;
    void OpenToTab() override;
    void SetupSelection() override { OpenToTab(); }
    void SetupSpecific() override;
    void SetupPage() override;
    void UpdateUnread() override;
    void SelectInSelection() override {}
    void BackInSpecific() override;
    void LeftInSpecific() override;
    void RightInSpecific() override;
    void TextTriggered(PlotloomData::EntryObject* entry, const std::string& text, const std::string& textKey) override;
    void AddPage(JournalPageUIData* page) override;
    void ResetTab() override;

    // The diary tab of the journal window, when there is one.
    static DiaryTabUI* Find();

private:
    void SetupPageAt(int32_t depth);
};
