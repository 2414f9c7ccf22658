/*
 * Loads the journal's diary entries from up to three pairs of project files and shows them one
 * page at a time. The entries sit in the class-wide s_journalData, which must be filled before
 * AddPage can tie a page widget to its entry and sort it into the diary or dream list.
 * UpdatePageCount then filters one of these lists into m_currentPages, and m_currentPage is an
 * index into that result, so the list has to be rebuilt before the index is used. In a scene named
 * by a dream entry only that scene's pages appear, and showing them changes neither the saved page
 * nor the seen marks.
 */
#include "screens/DiaryTabUI.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/platform/Application.h"
#include "engine/platform/CultureCompare.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UISprite.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CallRecorder.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "screens/JournalPageUIData.h"
#include "screens/JournalWindow.h"
#include "story/AmbientManager.h"
#include "story/FreeroamObject.h"
#include "story/GameStateManager.h"
#include "story/GraphManager.h"
#include "story/JournalObject.h"
#include "storydata/LevelObject.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(DiaryTabUI, "DiaryTabUI", JournalTabUI)
{
    type.Field("m_pageNum", &DiaryTabUI::m_pageNum);
}

using PlotloomData::JournalObject;

namespace {

GameMaster* Master() { return GameMaster::Instance(); }

float GetFloat(std::string_view name, float fallback)
{
    // Without a state manager, reads give the fallback and writes are dropped, so the tab still
    // works but remembers nothing.
    GameStateManager* states = GameMaster::States();
    return states != nullptr ? states->GetFloatValue(name, fallback) : fallback;
}

void SetFloat(std::string_view name, float value)
{
    if (GameStateManager* states = GameMaster::States())
        states->SetFloatValue(name, value);
}

// Orders pages by the name of their entity under culture rules, so the widget names decide the
// reading order.
bool NameLess(const JournalPageUIData* a, const JournalPageUIData* b)
{
    return QuorvEngine::CultureLess(a->entity()->name(), b->entity()->name());
}

}  // namespace

std::unique_ptr<DataEditor::ProjectObject> LoadJournalProject(const std::string& file)
{
    const std::string path = QuorvEngine::Application::streamingAssetsPath() + "/Data/DataScripts/" + file;
    // The later episodes' projects are not in every package; a missing one is left out quietly.
    if (!std::filesystem::exists(path))
        return nullptr;
    return GameDataManager::LoadDataProject(path, true);
}

// ---- the class-wide operations ----

DiaryTabUI* DiaryTabUI::Find()
{
    JournalWindow* journal = CWindowManager::Find<JournalWindow>();
    // The diary is expected at tab 0; a tab of another type there gives null, which the callers
    // treat as no diary.
    return journal != nullptr ? dynamic_cast<DiaryTabUI*>(journal->Tab(0)) : nullptr;
}

// Marks the entry as one to show. The page list is not rebuilt here, so the page joins the diary
// at the next UpdatePageCount, and an unknown name has no effect.
void DiaryTabUI::JournalPageUnlocked(std::string_view dataScriptName)
{
    // The check avoids building the text when nothing is being recorded.
    if (CallRecorder::IsRecording())
        CallRecorder::Record("DiaryTabUI.JournalPageUnlocked " + std::string(dataScriptName));
    const std::string name = QuorvEngine::ToLowerInvariant(dataScriptName);
    if (JournalObject* entry = s_journalData.Find(name)) {
        entry->SetShouldShow(true);
        CommonTools::Output::Msg("Journal page unlocked: " + entry->nodeName);
    }
}

void DiaryTabUI::PagesAdded()
{
    CallRecorder::Record("DiaryTabUI.PagesAdded");
    if (DiaryTabUI* diary = Find())
        diary->SortPages();
}

// Makes the named entry the current page and saves its index, so that a later ResetTab in the same
// episode returns to it. A name that is not among the pages now available leaves the current page
// as it was.
void DiaryTabUI::SetCurrentPageFromDataScriptName(std::string_view dataScriptName)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("DiaryTabUI.SetCurrentPageFromDataScriptName " + std::string(dataScriptName));
    DiaryTabUI* diary = Find();
    if (dataScriptName.empty() || diary == nullptr)
        return;
    // The index found below is only meaningful against a fresh list, as entries may have been
    // unlocked since the last count.
    diary->UpdatePageCount();
    const std::string name = QuorvEngine::ToLowerInvariant(dataScriptName);
    for (size_t i = 0; i < diary->m_currentPages.size(); ++i) {
        const PlotloomData::JournalBaseObject* entry = diary->m_currentPages[i]->Data();
        if (entry != nullptr && QuorvEngine::ToLowerInvariant(entry->nodeName) == name) {
            diary->m_currentPage = static_cast<int32_t>(i);
            SetFloat(DiaryPageSaveName, static_cast<float>(i));
            return;
        }
    }
}

// ---- loading ----

void DiaryTabUI::SortPages()
{
    // The sort is stable, so pages with equal names keep the order in which they were added.
    std::stable_sort(m_journalPages.begin(), m_journalPages.end(), NameLess);
    std::stable_sort(m_dreamPages.begin(), m_dreamPages.end(), NameLess);
}

void DiaryTabUI::LoadData()
{
    // The entries are shared by the whole class, so a later tab finds them loaded and does not
    // read the files again.
    if (!s_journalData.empty())
        return;
    static constexpr const char* pairs[3][2] = {{"Journals_DIALOG.et.bytes", "Journals.et.bytes"},
                                                {"E2_Journals_DIALOG.et.bytes", "E2_Journals.et.bytes"},
                                                {"E3_Journals_DIALOG.et.bytes", "E3_Journals.et.bytes"}};
    for (const auto& pair : pairs) {
        // The dialogue project only registers what the entries refer to; it is kept for them.
        if (auto dialog = LoadJournalProject(pair[0]))
            s_journalData.m_projects.push_back(std::move(dialog));
        std::unique_ptr<DataEditor::ProjectObject> project = LoadJournalProject(pair[1]);
        if (!project)
            continue;
        for (size_t i = 0; i < project->m_children.size(); ++i) {
            auto* entry = dynamic_cast<JournalObject*>(project->m_children[i].get());
            if (entry == nullptr)
                continue;
            const std::string key = QuorvEngine::ToLowerInvariant(entry->nodeName);
            // A repeated name is skipped before it can affect the start pages or dream scenes
            // below.
            if (s_journalData.Find(key) != nullptr) {
                CommonTools::Output::WarningMsg("DiaryTabUI - the journal entry " + entry->nodeName + " in " + pair[1] +
                                                " repeats a name already loaded; the first is kept");
                continue;
            }
            s_journalData.m_entries.emplace_back(key, entry);
            const int32_t count = static_cast<int32_t>(s_journalData.m_entries.size());
            // The range check keeps the day inside the four start pages. The start is lowered to
            // the entry's place among all loaded entries: if child 5 of the first project is the
            // fifth entry, because one earlier child was of another type, a larger start becomes
            // 4.
            if (entry->day >= 0 && entry->day < 4) {
                int32_t& start = m_startPage[static_cast<size_t>(entry->day)];
                if (static_cast<int32_t>(i) < start)
                    start = std::min(start, count - 1);
            }
            if (!entry->dreamScene.empty()) {
                // Scene names are kept in lower case and once each; DreamJournal lowers the
                // current scene's name to match.
                const std::string dream = QuorvEngine::ToLowerInvariant(entry->dreamScene);
                if (std::find(m_dreamScenes.begin(), m_dreamScenes.end(), dream) == m_dreamScenes.end())
                    m_dreamScenes.push_back(dream);
            }
        }
        // The entry list holds plain pointers into the project's children, so the project must be
        // kept as long as they are used. Moving the unique_ptr does not move the project, and the
        // pointers stay valid.
        s_journalData.m_projects.push_back(std::move(project));
    }
    CommonTools::Output::Msg("Journal diary entries loaded: " + std::to_string(s_journalData.m_entries.size()));
}

void DiaryTabUI::Init()
{
    JournalTabUI::Init();
    LoadData();
}

// True when the current scene is one that a dream entry names. With no game data or no current
// scene it is false, and the ordinary diary is used.
bool DiaryTabUI::DreamJournal() const
{
    const GameMaster* master = Master();
    const GameDataManager* data = master != nullptr ? master->m_gameDataManager.get() : nullptr;
    if (data == nullptr || data->currentScene == nullptr)
        return false;
    const std::string scene = QuorvEngine::ToLowerInvariant(data->currentScene->nodeName);
    return std::find(m_dreamScenes.begin(), m_dreamScenes.end(), scene) != m_dreamScenes.end();
}

void DiaryTabUI::AddPage(JournalPageUIData* page)
{
    if (page == nullptr)
        return;
    JournalTabUI::AddPage(page);
    JournalObject* entry = s_journalData.Find(page->entity()->name());
    // A page without an entry goes into neither list. This is what lets the later code cast and
    // use a listed page's data without testing it.
    if (entry == nullptr)
        return;
    page->m_page = entry;
    (entry->dreamScene.empty() ? m_journalPages : m_dreamPages).push_back(page);
}

// ---- showing ----

void DiaryTabUI::UpdatePageCount()
{
    m_currentPages.clear();
    if (DreamJournal()) {
        // DreamJournal has just returned true, which proves that the master, its data manager and
        // the current scene exist.
        const GameMaster* master = Master();
        const std::string scene = QuorvEngine::ToLowerInvariant(master->m_gameDataManager->currentScene->nodeName);
        for (JournalPageUIData* page : m_dreamPages) {
            const auto* entry = static_cast<const JournalObject*>(page->Data());
            if (QuorvEngine::ToLowerInvariant(entry->dreamScene) == scene)
                m_currentPages.push_back(page);
        }
    } else {
        for (JournalPageUIData* page : m_journalPages) {
            const auto* entry = static_cast<const JournalObject*>(page->Data());
            // Ordinary pages need to be unlocked, while dream pages above are listed for their
            // scene whether unlocked or not.
            if (entry->dreamScene.empty() && entry->ShouldShow())
                m_currentPages.push_back(page);
        }
    }
    m_numPages = static_cast<int32_t>(m_currentPages.size());
}

void DiaryTabUI::OpenToTab()
{
    entity()->SetActive(true);
    if (m_activeSprite)
        m_activeSprite->entity()->SetActive(true);
    if (m_inactiveSprite)
        m_inactiveSprite->entity()->SetActive(false);
    SetSelectionShown(false);
    SetSpecificShown(true);
    // The count has to come before SetupSpecific, which uses m_numPages to choose the window's
    // options.
    UpdatePageCount();
    SetupSpecific();
}

void DiaryTabUI::SetupSpecific()
{
    JournalTabUI::SetupSpecific();
    if (m_window != nullptr)
        m_window->ShowOptions(m_numPages > 1, m_numPages > 1, false, true, "Global_UI_Select", true);
}

void DiaryTabUI::SetupPage() { SetupPageAt(0); }

// Shows the current page and writes the page counter. An index out of range is corrected and the
// method calls itself once more; with at least one page, the second pass is always in range.
void DiaryTabUI::SetupPageAt(int32_t depth)
{
    const int32_t count = static_cast<int32_t>(m_currentPages.size());
    if (count == 0) {
        // An empty diary has nothing to show, so the window is sent to the people tab instead.
        if (m_window != nullptr && depth == 0)
            m_window->PeopleTabClicked();
    } else {
        if (m_currentPage >= count || m_currentPage < 0) {
            // With 3 pages, an index of 7 becomes 2 and a negative one becomes 0. The return below
            // keeps the counter from being written twice.
            m_currentPage = m_currentPage >= count ? count - 1 : 0;
            SetupPageAt(depth + 1);
            return;
        }
        JournalPageUIData* page = m_currentPages[static_cast<size_t>(m_currentPage)];
        PlotloomData::JournalBaseObject* entry = page->Data();
        // A page is filled when it is new or its entry is still unseen. Since dream entries are
        // not marked as seen here, they are normally filled afresh each time they are shown.
        if (!page->Initialized() || !entry->Seen()) {
            page->ResetPage();
            GameMaster* master = Master();
            if (master != nullptr && master->m_ambientManager) {
                DataEditor::ModeObject* mode = master->m_graphManager ? master->m_graphManager->currentMode() : nullptr;
                // Only a freeroam mode is passed on with the entry; under another mode the ambient
                // manager gets null.
                if (dynamic_cast<PlotloomData::FreeroamObject*>(mode) == nullptr)
                    mode = nullptr;
                master->m_ambientManager->HandleGenericEntryObject(entry, true, mode);
            }
        }
        page->entity()->SetActive(true);
        if (!DreamJournal()) {
            SetFloat(DiaryPageSaveName, static_cast<float>(m_currentPage));
            entry->SetSeen(true);
        }
        // Runs after the entry is marked as seen, so the page being opened no longer counts as
        // unread.
        UpdateUnread();
        page->LoadPage();
    }
    const std::string counter = OmbrelLanguage::Get("DIARYTAB_CODE_PAGE") + " " + std::to_string(m_currentPage + 1) + "/" +
                                std::to_string(m_numPages);
    if (OmbrelUiLabel* label = m_pageNum.get())
        label->SetText(counter);
    CommonTools::Output::Msg("Journal diary " + counter);
}

// Looks for the first unread entry of the kind now on show: dream entries of any scene in a dream,
// otherwise unlocked diary entries. This part only turns the marker on.
void DiaryTabUI::UpdateUnread()
{
    JournalTabUI::UpdateUnread();
    const bool dream = DreamJournal();
    for (const auto& [name, entry] : s_journalData.m_entries) {
        const bool unread = dream ? (!entry->dreamScene.empty() && !entry->Seen())
                                  : (entry->dreamScene.empty() && entry->ShouldShow() && !entry->Seen());
        if (unread) {
            ShowUnread(true);
            return;
        }
    }
}

void DiaryTabUI::BackInSpecific()
{
    if (m_window != nullptr)
        m_window->Back();
}

void DiaryTabUI::LeftInSpecific()
{
    // The page is hidden before the base class handles the step, while the index still points at
    // it. A single page stays visible, as there is no other to turn to.
    if (m_currentPage >= 0 && m_currentPage < static_cast<int32_t>(m_currentPages.size()) && m_numPages > 1)
        m_currentPages[static_cast<size_t>(m_currentPage)]->entity()->SetActive(false);
    JournalTabUI::LeftInSpecific();
}

void DiaryTabUI::RightInSpecific()
{
    if (m_currentPage >= 0 && m_currentPage < static_cast<int32_t>(m_currentPages.size()) && m_numPages > 1)
        m_currentPages[static_cast<size_t>(m_currentPage)]->entity()->SetActive(false);
    JournalTabUI::RightInSpecific();
}

void DiaryTabUI::TextTriggered(PlotloomData::EntryObject* entry, const std::string& text, const std::string& textKey)
{
    if (m_currentPage < 0 || m_currentPage >= static_cast<int32_t>(m_currentPages.size()))
        return;
    JournalPageUIData* page = m_currentPages[static_cast<size_t>(m_currentPage)];
    // Text for an entry other than the one on the current page is dropped.
    if (page->Data() == entry)
        page->TextTriggered(text, textKey);
}

// Hides the pages of both lists and picks the page to open next: the first in a dream, the
// episode's start page when the episode has changed, otherwise the saved one.
void DiaryTabUI::ResetTab()
{
    JournalTabUI::ResetTab();
    for (JournalPageUIData* page : m_dreamPages)
        page->entity()->SetActive(false);
    for (JournalPageUIData* page : m_journalPages)
        page->entity()->SetActive(false);
    if (DreamJournal()) {
        // The saved diary page is not overwritten, so it is still there after the dream.
        m_currentPage = 0;
        return;
    }
    const GameMaster* master = Master();
    const int32_t episode = master != nullptr && master->m_gameDataManager ? master->m_gameDataManager->currentEpisodeNumber() : -1;
    const int32_t stored = static_cast<int32_t>(GetFloat(DiaryEpisodeSaveName, 0.0f));
    // With episode 2 current and 1 stored, 2 is stored and m_startPage[2] becomes the saved page;
    // the next reset in that episode takes the other branch. Episodes from 4 up have no start page
    // and use the saved one.
    if (episode < 4 && episode != stored) {
        SetFloat(DiaryEpisodeSaveName, static_cast<float>(episode));
        // The episode is -1 when there is no game data, and the floor of 0 keeps that from
        // indexing before the array.
        m_currentPage = m_startPage[static_cast<size_t>(std::max(episode, 0))];
        SetFloat(DiaryPageSaveName, static_cast<float>(m_currentPage));
    } else {
        // The saved index may no longer fit the list; SetupPageAt brings it into range when the
        // page is shown.
        m_currentPage = static_cast<int32_t>(GetFloat(DiaryPageSaveName, 0.0f));
    }
}
