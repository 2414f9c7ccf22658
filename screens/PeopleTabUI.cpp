/*
 * Runs the journal tab of character biographies. The biographies are loaded once into a static
 * table keyed by lower-case name, and page widgets are tied to them by their node names. Each
 * setup of the selection rebuilds the lists of unlocked entries and of their pages; choosing a
 * button then sets m_currentPage, an index into that page list, and SetupPage shows the page and
 * marks it as seen. Because the page list is rebuilt, the index is checked against its size before
 * it is used.
 */
#include "screens/PeopleTabUI.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "screens/JournalPageUIData.h"
#include "screens/JournalWindow.h"
#include "story/CharacterBioObject.h"
#include "ui/widgets/ButtonMenu.h"

QUORV_REGISTER_TYPE(PeopleTabUI, "PeopleTabUI", JournalTabUI) {}

using PlotloomData::CharacterBioObject;

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) { return QuorvEngine::ToLowerInvariant(a) == QuorvEngine::ToLowerInvariant(b); }

}  // namespace

// Searches the loaded biographies without regard to case and unlocks the first match. An unknown
// name changes nothing, and neither does a call made before LoadData has filled the table.
void PeopleTabUI::CharBioUnlocked(std::string_view dataScriptName)
{
    if (CallRecorder::IsRecording())
        CallRecorder::Record("PeopleTabUI.CharBioUnlocked " + std::string(dataScriptName));
    for (const auto& [name, entry] : s_charBioData.m_entries) {
        if (SameIgnoringCase(entry->nodeName, dataScriptName)) {
            entry->SetShouldShow(true);
            return;
        }
    }
}

void PeopleTabUI::LoadData()
{
    // The table is shared by all instances, so later tabs reuse what the first one loaded.
    if (!s_charBioData.empty())
        return;
    std::unique_ptr<DataEditor::ProjectObject> project = LoadJournalProject("CharacterBios.et.bytes");
    // A failed load leaves the table empty, so the next Init tries again.
    if (!project)
        return;
    for (const auto& child : project->m_children) {
        auto* entry = dynamic_cast<CharacterBioObject*>(child.get());
        if (entry == nullptr)
            continue;
        const std::string key = QuorvEngine::ToLowerInvariant(entry->nodeName);
        // Names that differ only in case collide: "Guard" and "GUARD" both become "guard", and the
        // second is skipped with a warning.
        if (s_charBioData.Find(key) != nullptr) {
            CommonTools::Output::WarningMsg("PeopleTabUI - the biography " + entry->nodeName + " repeats a name already loaded; the first is kept");
            continue;
        }
        s_charBioData.m_entries.emplace_back(key, entry);
    }
    // The entries are plain pointers to the project's children. Keeping the project in the table
    // keeps them valid, so it must not be dropped while entries remain.
    s_charBioData.m_projects.push_back(std::move(project));
    CommonTools::Output::Msg("Journal biographies loaded: " + std::to_string(s_charBioData.m_entries.size()));
}

void PeopleTabUI::Init()
{
    JournalTabUI::Init();
    LoadData();
}

// Needs the biographies loaded first, because a page is tied to its entry by a lookup in the
// table.
void PeopleTabUI::AddPage(JournalPageUIData* page)
{
    if (page == nullptr)
        return;
    JournalTabUI::AddPage(page);
    QuorvEngine::Entity* node = page->entity();
    std::string name = node->name();
    constexpr std::string_view marker = "biopage";
    // Removes every occurrence of the marker, so "guardbiopage" becomes "guard". The search is
    // case-sensitive and starts from the front after each removal. The entity is then renamed to
    // the result.
    for (size_t at = name.find(marker); at != std::string::npos; at = name.find(marker))
        name.erase(at, marker.size());
    node->SetName(name);
    CharacterBioObject* entry = s_charBioData.Find(name);
    // The base class already has the page at this point, but without a biography it stays out of
    // m_charBioPages and so is never offered here.
    if (entry == nullptr)
        return;
    page->m_page = entry;
    m_charBioPages.push_back(page);
}

void PeopleTabUI::SetupSelection()
{
    JournalTabUI::SetupSelection();
    m_currentPages.clear();
    m_currentSelections.clear();
    for (const auto& [key, entry] : s_charBioData.m_entries) {
        if (!entry->ShouldShow())
            continue;
        // Added even if no button or page is found below. This list can therefore be longer than
        // m_currentPages, and an index into one does not fit the other.
        m_currentSelections.push_back(key);
        for (JournalSelectionUI* button : m_selections) {
            if (!SameIgnoringCase(button->m_name, key))
                continue;
            // The argument is true for a biography that has not been read yet.
            button->Setup(!entry->Seen());
            const std::string buttonName = QuorvEngine::ToLowerInvariant(button->m_name);
            for (JournalPageUIData* page : m_charBioPages) {
                if (QuorvEngine::ToLowerInvariant(page->Data()->nodeName) == buttonName) {
                    m_currentPages.push_back(page);
                    break;
                }
            }
            break;
        }
    }
    // Counts pages, not unlocked entries: five unlocked biographies of which three have a button
    // and a page give 3. SetupSpecific and the left and right handlers rely on it.
    m_numPages = static_cast<int32_t>(m_currentPages.size());
    if (ButtonMenu* menu = m_selection.get())
        menu->ResetMenu();
    CommonTools::Output::Msg("Journal people: " + std::to_string(m_currentSelections.size()) + " shown, " + std::to_string(m_numPages) +
                             " with pages");
}

void PeopleTabUI::SelectInSelection()
{
    const ButtonMenu* menu = m_selection.get();
    const auto* chosen = menu != nullptr ? dynamic_cast<const JournalSelectionUI*>(menu->SelectedButton()) : nullptr;
    m_currentSelection = chosen != nullptr ? chosen->m_name : std::string();
    const std::string lower = QuorvEngine::ToLowerInvariant(m_currentSelection);
    // Also covers a missing menu: the name is then empty and the method returns before menu is
    // used below.
    if (lower.empty() || std::find(m_currentSelections.begin(), m_currentSelections.end(), lower) == m_currentSelections.end())
        return;
    m_currentSelectionIndex = menu->SelectedButtonIndex();
    // The old page is hidden while m_currentPage still points to it.
    if (m_currentPage >= 0 && m_currentPage < static_cast<int32_t>(m_currentPages.size()))
        m_currentPages[static_cast<size_t>(m_currentPage)]->entity()->SetActive(false);
    for (size_t i = 0; i < m_currentPages.size(); ++i) {
        // The page is found by name and not by the button's index, since m_currentPages leaves out
        // entries that have no page.
        if (QuorvEngine::ToLowerInvariant(m_currentPages[i]->Data()->nodeName) == lower)
            m_currentPage = static_cast<int32_t>(i);
    }
    CommonTools::Output::Msg("Journal biography " + m_currentSelection);
    JournalTabUI::SelectInSelection();
}

void PeopleTabUI::SetupSpecific()
{
    JournalTabUI::SetupSpecific();
    // The first two options are on only when there is more than one page to turn to.
    if (m_window != nullptr)
        m_window->ShowOptions(m_numPages > 1, m_numPages > 1, false, true, "Global_UI_Select", true);
    SetupPage();
}

void PeopleTabUI::SetupPage()
{
    if (m_currentPage < 0 || m_currentPage >= static_cast<int32_t>(m_currentPages.size()))
        return;
    JournalPageUIData* page = m_currentPages[static_cast<size_t>(m_currentPage)];
    PlotloomData::JournalBaseObject* entry = page->Data();
    // The reset and the traversal are done only for a page that is not initialized yet, not on
    // each visit.
    if (!page->Initialized()) {
        page->ResetPage();
        entry->InstantTraversal();
    }
    page->entity()->SetActive(true);
    // Marked as seen before UpdateUnread runs, otherwise the biography being opened would itself
    // keep the unread mark on.
    entry->SetSeen(true);
    UpdateUnread();
    page->LoadPage();
}

// Only ever raises the mark, at the first unlocked and unseen entry; it does not clear it when
// none is found.
void PeopleTabUI::UpdateUnread()
{
    JournalTabUI::UpdateUnread();
    for (const auto& [key, entry] : s_charBioData.m_entries) {
        if (entry->ShouldShow() && !entry->Seen()) {
            ShowUnread(true);
            return;
        }
    }
}

void PeopleTabUI::LeftInSpecific()
{
    // Hides the page being left before the base class handles the move. A single page stays
    // visible, since there is no other to turn to.
    if (m_currentPage >= 0 && m_currentPage < static_cast<int32_t>(m_currentPages.size()) && m_numPages > 1)
        m_currentPages[static_cast<size_t>(m_currentPage)]->entity()->SetActive(false);
    JournalTabUI::LeftInSpecific();
}

void PeopleTabUI::RightInSpecific()
{
    if (m_currentPage >= 0 && m_currentPage < static_cast<int32_t>(m_currentPages.size()) && m_numPages > 1)
        m_currentPages[static_cast<size_t>(m_currentPage)]->entity()->SetActive(false);
    JournalTabUI::RightInSpecific();
}

void PeopleTabUI::TextTriggered(PlotloomData::EntryObject* entry, const std::string& text, const std::string& textKey)
{
    if (m_currentPage < 0 || m_currentPage >= static_cast<int32_t>(m_currentPages.size()))
        return;
    JournalPageUIData* page = m_currentPages[static_cast<size_t>(m_currentPage)];
    // Text for any entry other than the one on the current page is ignored.
    if (page->Data() == entry)
        page->TextTriggered(text, textKey);
}

void PeopleTabUI::ResetTab()
{
    JournalTabUI::ResetTab();
    // Goes through all linked pages instead of m_currentPages, so pages missing from the latest
    // selection are hidden too.
    for (JournalPageUIData* page : m_charBioPages)
        page->entity()->SetActive(false);
}
