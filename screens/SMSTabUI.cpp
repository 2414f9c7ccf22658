/*
 * Shows text message threads grouped by contact: first a list of contacts, then one contact's
 * conversation. LoadData fills the shared store, keyed by lower-cased contact and thread name, and
 * Visible decides which threads may appear. SetupSelection builds the rows and the matching
 * m_currentSelections; choosing a row sets m_currentSelection, from which SetupPage replays the
 * visible threads and starts the reveal. SetSMSContact delivers a thread and can preselect its
 * contact for OpenToTab. A running reveal is stopped before the bubbles are released.
 */
#include "screens/SMSTabUI.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/platform/Application.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "foundation/output/Output.h"
#include "foundation/util/CEntityPool.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "screens/BurnerSMSWindow.h"
#include "screens/JournalWindow.h"
#include "screens/TextMessageUI.h"
#include "story/GameStateManager.h"
#include "story/SMSObject.h"
#include "storydata/LevelObject.h"
#include "ui/hub/BrimorUI.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ContactUI.h"
#include "ui/windows/CUIEventReceiver.h"

QUORV_REGISTER_TYPE(SMSTabUI, "SMSTabUI", JournalTabUI)
{
    type.Field("m_contact", &SMSTabUI::m_contact);
    type.Field("m_contactGrid", &SMSTabUI::m_contactGrid);
    type.Field("m_contactScrollView", &SMSTabUI::m_contactScrollView);
    type.Field("m_message", &SMSTabUI::m_message);
    type.Field("m_messageTable", &SMSTabUI::m_messageTable);
    type.Field("m_messageScrollView", &SMSTabUI::m_messageScrollView);
    type.Field("m_arrowUp", &SMSTabUI::m_arrowUp);
    type.Field("m_arrowDown", &SMSTabUI::m_arrowDown);
    // What a contact row's button runs when chosen.
    type.Message("SelectInSelection", &SMSTabUI::SelectInSelection);
}

using PlotloomData::SMSObject;

namespace {

std::string CurrentLevel()
{
    const GameMaster* master = GameMaster::Instance();
    const GameDataManager* data = master != nullptr ? master->m_gameDataManager.get() : nullptr;
    if (data == nullptr || data->currentScene == nullptr)
        return {};
    return QuorvEngine::ToLowerInvariant(data->currentScene->nodeName);
}

}  // namespace

// The contact map holds plain pointers into the projects, so it is emptied before they are
// destroyed. An empty map is also what lets LoadData run again.
void SMSTabUI::ClearStore()
{
    s_smsByContact.clear();
    s_projects.clear();
    m_dreamScenes.clear();
}

// ---- the store ----

void SMSTabUI::LoadData()
{
    if (!s_smsByContact.empty())
        return;
    const std::string folder = QuorvEngine::Application::streamingAssetsPath() + "/Data/DataScripts/";
    static constexpr const char* pairs[3][2] = {
        {"SMSs_DIALOG.et.bytes", "SMS.et.bytes"}, {"E2_SMSs_DIALOG.et.bytes", "E2_SMS.et.bytes"}, {"E3_SMSs_DIALOG.et.bytes", "E3_SMS.et.bytes"}};
    for (const auto& pair : pairs)
        TryLoadSMSProject(folder + pair[0], folder + pair[1]);
    size_t threads = 0;
    for (const auto& [contact, map] : s_smsByContact)
        threads += map.size();
    CommonTools::Output::Msg(fmt::format("SMS threads loaded: {} contacts, {} threads", s_smsByContact.size(), threads));
}

// Loads one pair of projects. The first is only kept alive; the second is searched for threads,
// and those without a contact are skipped. Contact, dream scene and node name are lower-cased
// here, so lookups must do the same.
void SMSTabUI::TryLoadSMSProject(const std::string& audioPath, const std::string& path)
{
    // The later episodes' pairs are not in every package; a missing one is left out quietly.
    if (std::filesystem::exists(audioPath)) {
        if (auto dialog = GameDataManager::LoadDataProject(audioPath, true))
            s_projects.push_back(std::move(dialog));
    }
    if (!std::filesystem::exists(path))
        return;
    std::unique_ptr<DataEditor::ProjectObject> project = GameDataManager::LoadDataProject(path, true);
    if (!project)
        return;
    for (const auto& child : project->m_children) {
        auto* thread = dynamic_cast<SMSObject*>(child.get());
        if (thread == nullptr || thread->contact.empty())
            continue;
        ThreadMap& threads = s_smsByContact[QuorvEngine::ToLowerInvariant(thread->contact)];
        if (!thread->dreamScene.empty()) {
            const std::string dream = QuorvEngine::ToLowerInvariant(thread->dreamScene);
            if (std::find(m_dreamScenes.begin(), m_dreamScenes.end(), dream) == m_dreamScenes.end())
                m_dreamScenes.push_back(dream);
        }
        // The stored pointer stays valid because keeping the project below moves its owner, not
        // its nodes.
        if (!threads.try_emplace(QuorvEngine::ToLowerInvariant(thread->nodeName), thread).second)
            CommonTools::Output::WarningMsg("SMSTabUI - the thread " + thread->nodeName + " of " + thread->contact +
                                            " repeats a name already loaded; the first is kept");
    }
    s_projects.push_back(std::move(project));
}

bool SMSTabUI::DreamSMS() const
{
    const std::string level = CurrentLevel();
    return !level.empty() && std::find(m_dreamScenes.begin(), m_dreamScenes.end(), level) != m_dreamScenes.end();
}

// Special threads stay out of this tab. In a dream level only that level's threads show, delivered
// or not; elsewhere only delivered threads without a dream scene do. DreamSMS is false for an
// empty level name, so a thread with no dream scene cannot match in the dream branch.
bool SMSTabUI::Visible(const SMSObject* thread) const
{
    if (thread == nullptr || thread->specialSMS())
        return false;
    if (DreamSMS())
        return QuorvEngine::ToLowerInvariant(thread->dreamScene) == CurrentLevel();
    return thread->dreamScene.empty() && thread->ShouldShow();
}

// Marks the first undelivered thread of that name as delivered and returns its contact's key.
// Threads already shown are passed over, so a second call with the same name returns nullopt
// unless another contact has a thread so named.
std::optional<std::string> SMSTabUI::SetSMSContact(std::string_view dataScriptName)
{
    const std::string name = QuorvEngine::ToLowerInvariant(dataScriptName);
    for (auto& [contact, threads] : s_smsByContact) {
        auto found = threads.find(name);
        if (found == threads.end() || found->second->ShouldShow())
            continue;
        SMSObject* thread = found->second;
        thread->SetShouldShow(true);
        if (thread->specialSMS()) {
            GameStateManager* states = GameMaster::States();
            const std::string order = std::string(c_burnerSMSSeen) + name;
            // An order below zero, the default, means the thread has not been counted yet.
            // Starting from an unset index, the first delivery stores order 0 and raises the index
            // to 1, and the next stores 1 and raises it to 2.
            if (states != nullptr && states->GetFloatValue(order, -1.0f) < 0.0f) {
                BurnerSMSWindow::s_newSMS = thread;
                const auto k = static_cast<int32_t>(states->GetFloatValue(c_burnerSMSIndex, 0.0f));
                states->SetFloatValue(order, static_cast<float>(k));
                states->SetFloatValue(c_burnerSMSIndex, static_cast<float>(k + 1));
                CommonTools::Output::Msg(fmt::format("SMS burner thread {} delivered at {}", thread->nodeName, k));
            }
        } else {
            m_newSMS = thread;
            // Aims the tab at this contact; OpenToTab goes by this name, not by a row index.
            m_currentSelection = contact;
            CommonTools::Output::Msg("SMS thread " + thread->nodeName + " delivered from " + contact);
        }
        return contact;
    }
    return std::nullopt;
}

// ---- lifecycle ----

void SMSTabUI::Init()
{
    if (m_initialized)
        return;
    InitThreadView(c_numContacts);
    LoadData();
    JournalTabUI::Init();
    m_initialized = true;
}

bool SMSTabUI::ContactViewActive() const { return SelectionShownInScene(); }

bool SMSTabUI::ConversationViewActive() const { return SpecificShownInScene(); }

// Rows and bubbles are released only once Init has prepared the thread view. The new and old lists
// are emptied as well, since they point at those rows.
void SMSTabUI::ResetObjects()
{
    if (m_initialized) {
        ReleaseRows();
        ReleaseBubbles();
    }
    if (ButtonMenu* menu = m_selection.get())
        menu->ClearButtons();
    m_currentSelections.clear();
    m_newContacts.clear();
    m_oldContacts.clear();
}

// Gives a row to each contact with a visible thread. The last such thread supplies the name in its
// own spelling, since the map key is lower-cased.
void SMSTabUI::SetupSelection()
{
    JournalTabUI::SetupSelection();
    ResetObjects();
    for (const auto& [contact, threads] : s_smsByContact) {
        int32_t newMessages = 0;
        const SMSObject* last = nullptr;
        for (const auto& [name, thread] : threads) {
            if (!Visible(thread))
                continue;
            last = thread;
            if (!thread->Seen())
                ++newMessages;
        }
        if (last != nullptr)
            AddContact(last->contact, newMessages);
    }
    ButtonMenu* menu = m_selection.get();
    int32_t index = 0;
    for (std::vector<ContactUI*>* list : {&m_newContacts, &m_oldContacts}) {
        for (ContactUI* row : *list) {
            // The row index must match the position in m_currentSelections, where SetupSpecific
            // looks up the chosen row. With two new rows and three old ones, the new take 0 and 1
            // and the old 2 to 4.
            row->m_index = index++;
            if (menu != nullptr && row->m_button)
                menu->AddButton(row->m_button.get(), -1);
            m_currentSelections.push_back(QuorvEngine::ToLowerInvariant(row->m_contact));
        }
    }
    if (m_contactGrid)
        m_contactGrid->Reposition();
    m_newSMS = nullptr;
    if (m_window != nullptr)
        m_window->ShowOptions(false, false, true, false, "Global_UI_Select", true);
    ResetContactScroll();
    QuorvEngine::UICamera::SetSelectedObject(nullptr);
    if (menu != nullptr)
        menu->ResetMenu();
    CommonTools::Output::Msg(fmt::format("SMS contacts {} ({} new)", m_currentSelections.size(), m_newContacts.size()));
}

void SMSTabUI::SelectInSelection()
{
    const ButtonMenu* menu = m_selection.get();
    m_currentSelectionIndex = menu != nullptr ? menu->SelectedButtonIndex() : 0;
    SetupSpecific();
    ReleaseRows();
    JournalWindow::PlayCue(BrimorUI::GetCurrentSelectSound());
}

void SMSTabUI::SetupSpecific()
{
    // An index out of range leaves the former contact selected.
    if (m_currentSelectionIndex >= 0 && m_currentSelectionIndex < static_cast<int32_t>(m_currentSelections.size()))
        m_currentSelection = m_currentSelections[static_cast<size_t>(m_currentSelectionIndex)];
    JournalTabUI::SetupSpecific();
    if (m_window != nullptr)
        m_window->ShowOptions(false, false, false, true, "Global_UI_Select", true);
    if (m_messageScrollView)
        QuorvEngine::UICamera::SetSelectedObject(m_messageScrollView->entity());
}

void SMSTabUI::OpenToTab()
{
    entity()->SetActive(true);
    if (m_activeSprite)
        m_activeSprite->entity()->SetActive(true);
    if (m_inactiveSprite)
        m_inactiveSprite->entity()->SetActive(false);
    if (m_window != nullptr)
        m_window->ShowOptions(false, false, false, true, "Global_UI_Select", true);
    SubscribePan();
    // The base version is called directly because this class's SetupSpecific would replace the
    // contact set by SetSMSContact with the one at the last row index.
    JournalTabUI::SetupSpecific();
}

void SMSTabUI::ActivateTab()
{
    JournalTabUI::ActivateTab();
    SubscribePan();
}

// A contact not in the store returns before the reveal is stopped or a bubble released.
void SMSTabUI::SetupPage()
{
    JournalTabUI::SetupPage();
    auto found = s_smsByContact.find(m_currentSelection);
    if (found == s_smsByContact.end())
        return;
    // A conversation set up again starts its reveal over.
    StopReveal();
    ReleaseBubbles();
    m_currentIndex = 0;
    CommonTools::Output::Msg("SMS conversation " + m_currentSelection);
    for (auto& [name, thread] : found->second) {
        if (!Visible(thread))
            continue;
        // Only visible threads are replayed and marked seen, so a hidden thread of the same
        // contact can still count as new once it shows.
        thread->InstantTraversal();
        thread->SetSeen(true);
    }
    SetupMessageScrollView();
    UpdateArrows();
    if (m_arrowDown)
        m_arrowDown->entity()->SetActive(false);
    StartReveal();
}

// Only raises the mark; with nothing unread, the state left by the base call stands.
void SMSTabUI::UpdateUnread()
{
    JournalTabUI::UpdateUnread();
    for (const auto& [contact, threads] : s_smsByContact) {
        for (const auto& [name, thread] : threads) {
            if (Visible(thread) && !thread->Seen()) {
                ShowUnread(true);
                return;
            }
        }
    }
}

// The list is rebuilt, so the count of new messages for the contact just read is worked out again.
void SMSTabUI::BackInSpecific()
{
    StopReveal();
    SetupSelection();
    ReleaseBubbles();
    JournalWindow::PlayCue(BrimorUI::GetCurrentBackSound());
}

void SMSTabUI::UpdateAcceptingInput(bool acceptingInput)
{
    JournalTabUI::UpdateAcceptingInput(acceptingInput);
    UpdateViewAcceptingInput(acceptingInput);
}

void SMSTabUI::UpdateControlType() { SelectForControlScheme(); }

// Ends the pan subscription that ActivateTab or OpenToTab began.
void SMSTabUI::DeactivateTab()
{
    StopReveal();
    JournalTabUI::DeactivateTab();
    UnsubscribePan();
}

void SMSTabUI::OnDisable()
{
    JournalTabUI::OnDisable();
    // The engine ends the reveal with the tab; its time scale goes back as at the reveal's end.
    StopReveal();
}

// The reveal stops first because ResetObjects gives the bubbles back. Several exits call
// StopReveal, possibly one after another, so it must tolerate having no reveal to stop.
void SMSTabUI::ResetTab()
{
    StopReveal();
    JournalTabUI::ResetTab();
    ResetObjects();
}
