/*
 * Shows the burner phone as one of two views, a list of contacts or one contact's conversation,
 * and pauses the game while open. OnOpen picks the view: a waiting s_newSMS goes straight to its
 * conversation, otherwise SetupSelection builds the list. SelectPressed turns the menu's index
 * into a name from m_currentContacts, and SetupPage fills the conversation from
 * SMSTabUI::s_smsByContact. m_showBack is shared by the buttons, ExitPressed and the journal key,
 * and decides whether the player may leave.
 */
#include "screens/BurnerSMSWindow.h"

#include <fmt/format.h>

#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "foundation/output/Output.h"
#include "foundation/util/CEntityPool.h"
#include "game/master/GameMaster.h"
#include "screens/JournalTabUI.h"
#include "screens/JournalWindow.h"
#include "screens/SMSTabUI.h"
#include "screens/TextMessageUI.h"
#include "story/GameStateManager.h"
#include "story/SMSObject.h"
#include "storydata/BurnerSMSStartEvent.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ContactUI.h"
#include "ui/windows/CUIEventReceiver.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(BurnerSMSWindow, "BurnerSMSWindow", CModalWindow)
{
    type.Field("m_options", &BurnerSMSWindow::m_options);
    type.Field("m_contactMenu", &BurnerSMSWindow::m_contactMenu);
    type.Field("m_messagesParent", &BurnerSMSWindow::m_messagesParent);
    type.Field("m_contact", &BurnerSMSWindow::m_contact);
    type.Field("m_contactGrid", &BurnerSMSWindow::m_contactGrid);
    type.Field("m_contactScrollView", &BurnerSMSWindow::m_contactScrollView);
    type.Field("m_message", &BurnerSMSWindow::m_message);
    type.Field("m_messageTable", &BurnerSMSWindow::m_messageTable);
    type.Field("m_messageScrollView", &BurnerSMSWindow::m_messageScrollView);
    type.Field("m_arrowUp", &BurnerSMSWindow::m_arrowUp);
    type.Field("m_arrowDown", &BurnerSMSWindow::m_arrowDown);
    // The handlers a layout binds to the corner buttons.
    type.Message("SelectPressed", &BurnerSMSWindow::SelectPressed);
    type.Message("Back", &BurnerSMSWindow::Back);
    type.Message("ExitPressed", &BurnerSMSWindow::ExitPressed);
}

using PlotloomData::SMSObject;

namespace {

// Story values are floats, so the result is cut toward zero. The fallback also serves when there
// is no state manager, so callers can tell "not stored" by passing -1.
int32_t IntValue(std::string_view name, float fallback)
{
    const GameStateManager* states = GameMaster::States();
    return static_cast<int32_t>(states != nullptr ? states->GetFloatValue(name, fallback) : fallback);
}

bool ActiveInScene(const QuorvEngine::Entity* entity) { return entity != nullptr && entity->activeInHierarchy(); }

}  // namespace

// ---- creation ----

void BurnerSMSWindow::Awake()
{
    CModalWindow::Awake();
    if (const CWindowManager* windows = CWindowManager::Singleton();
        windows != nullptr && windows->GetCurrentAspectRatio() == eAspectRatioMode::kFourByThree)
        transform()->SetLocalPosition(QuorvEngine::Vector3(0.0f, -125.0f, 0.0f));
    QuorvEngine::UICamera::onSchemeChange.SubscribeOnce(this, &BurnerSMSWindow::SetControlType);
    m_blockPause = true;
    InitThreadView(c_numContacts);
    if (m_contactPool)
        for (const auto& row : m_contactPool->m_freeObjects)
            if (auto* contact = dynamic_cast<ContactUI*>(row.get()))
                contact->m_special = this;
    // Gathers the menu's own selection rows before ResetWindow at the end, which locks every row
    // in m_contacts.
    if (ButtonMenu* menu = m_contactMenu.get()) {
        for (const auto& button : menu->m_buttons)
            if (auto* selection = dynamic_cast<JournalSelectionUI*>(button.get()))
                m_contacts.push_back(selection);
    }
    ResetWindow();
}

void BurnerSMSWindow::OnDestroy()
{
    // The event is static and outlives the window, so a subscription left behind would call into a
    // destroyed object.
    QuorvEngine::UICamera::onSchemeChange.Unsubscribe(this, &BurnerSMSWindow::SetControlType);
    UnsubscribePan();
    CModalWindow::OnDestroy();
}

void BurnerSMSWindow::OnDisable()
{
    CModalWindow::OnDisable();
    StopReveal();
}

bool BurnerSMSWindow::ContactViewActive() const { return m_contactMenu && ActiveInScene(m_contactMenu->entity()); }

bool BurnerSMSWindow::ConversationViewActive() const { return ActiveInScene(m_messagesParent.get()); }

// ---- opening and closing ----

void BurnerSMSWindow::OnOpen()
{
    CModalWindow::OnOpen();
    if (GameMaster* master = GameMaster::Instance())
        master->PauseAndBlur(true);
    SubscribePan();
    if (s_newSMS != nullptr) {
        if (m_contactMenu)
            m_contactMenu->entity()->SetActive(false);
        if (m_messagesParent)
            m_messagesParent->SetActive(true);
        // Contact names are looked up in lower case, so the name is converted here just as it is
        // for m_currentContacts.
        m_currentContact = QuorvEngine::ToLowerInvariant(s_newSMS->contact);
        CommonTools::Output::Msg("Burner phone opened on " + s_newSMS->nodeName);
        SetupPage();
        return;
    }
    // Leaving from the list is allowed only once the stored index is above 0. A missing value
    // reads as -1 and keeps the player in.
    m_showBack = IntValue(SMSTabUI::c_burnerSMSIndex, -1.0f) > 0;
    CommonTools::Output::Msg(fmt::format("Burner phone opened on its list, back {}", m_showBack ? "allowed" : "not allowed"));
    SetupSelection();
}

void BurnerSMSWindow::_Close()
{
    CModalWindow::_Close();
    ResetWindow();
    // Cleared so the next opening shows the list unless a new message has been set by then.
    s_newSMS = nullptr;
    if (GameMaster* master = GameMaster::Instance())
        master->PauseAndBlur(false);
    BrimorData::TimelineEvents::BurnerSMSStartEvent::Stop();
    CommonTools::Output::Msg("Burner phone closed");
}

void BurnerSMSWindow::ResetWindow()
{
    CModalWindow::ResetWindow();
    m_currentContacts.clear();
    for (JournalSelectionUI* contact : m_contacts)
        contact->Lock();
    ResetObjects();
    UnsubscribePan();
    StopReveal();
}

// Rows, buttons and contact names go together: a menu index is used to look up m_currentContacts,
// so leaving one of them behind would pair a button with the wrong contact.
void BurnerSMSWindow::ResetObjects()
{
    ReleaseRows();
    ReleaseBubbles();
    if (ButtonMenu* menu = m_contactMenu.get())
        menu->ClearButtons();
    m_currentContacts.clear();
}

// ---- views ----

void BurnerSMSWindow::SetupSelection()
{
    if (m_contactMenu)
        m_contactMenu->entity()->SetActive(true);
    if (m_messagesParent)
        m_messagesParent->SetActive(false);
    ResetObjects();
    for (const auto& [contact, threads] : SMSTabUI::s_smsByContact) {
        int32_t newMessages = 0;
        const SMSObject* last = nullptr;
        for (const auto& [name, thread] : threads) {
            // Only special threads that may be shown count here. A contact with none of them
            // leaves last null and gets no row.
            if (!thread->specialSMS() || !thread->ShouldShow())
                continue;
            last = thread;
            if (!thread->Seen())
                ++newMessages;
        }
        if (last == nullptr)
            continue;
        if (ContactUI* row = AddContact(last->contact, newMessages))
            row->m_special = this;
    }
    ButtonMenu* menu = m_contactMenu.get();
    int32_t index = 0;
    // Rows of m_newContacts come first and the index runs on through both lists: after 2 new rows,
    // the first old one gets 2. Its name lands at the same position in m_currentContacts, and
    // SelectPressed depends on that match.
    for (std::vector<ContactUI*>* list : {&m_newContacts, &m_oldContacts}) {
        for (ContactUI* row : *list) {
            row->m_index = index++;
            if (menu != nullptr && row->m_button)
                menu->AddButton(row->m_button.get(), -1);
            m_currentContacts.push_back(QuorvEngine::ToLowerInvariant(row->m_contact));
        }
    }
    if (m_contactGrid)
        m_contactGrid->Reposition();
    ShowOptions(true, true, false);
    ResetContactScroll();
    QuorvEngine::UICamera::SetSelectedObject(nullptr);
    if (menu != nullptr)
        menu->ResetMenu();
    CommonTools::Output::Msg(fmt::format("Burner contacts {}", m_currentContacts.size()));
}

void BurnerSMSWindow::SelectPressed()
{
    const ButtonMenu* menu = m_contactMenu.get();
    m_currentContactIndex = menu != nullptr ? menu->SelectedButtonIndex() : 0;
    SetupSpecific();
    ReleaseRows();
    JournalWindow::PlayCue(BrimorUI::GetCurrentSelectSound());
}

void BurnerSMSWindow::SetupSpecific()
{
    // An index out of range, such as -1 for no selection, gives an empty name, and SetupPage then
    // shows only the buttons.
    m_currentContact = m_currentContactIndex >= 0 && m_currentContactIndex < static_cast<int32_t>(m_currentContacts.size())
                           ? m_currentContacts[static_cast<size_t>(m_currentContactIndex)]
                           : std::string();
    if (m_contactMenu)
        m_contactMenu->entity()->SetActive(false);
    if (m_messagesParent)
        m_messagesParent->SetActive(true);
    SetupPage();
    if (m_messageScrollView)
        QuorvEngine::UICamera::SetSelectedObject(m_messageScrollView->entity());
}

void BurnerSMSWindow::SetupPage()
{
    // Opening any conversation permits leaving, and this still holds when the player returns to
    // the list.
    m_showBack = true;
    auto found = m_currentContact.empty() ? SMSTabUI::s_smsByContact.end() : SMSTabUI::s_smsByContact.find(m_currentContact);
    if (found == SMSTabUI::s_smsByContact.end()) {
        ShowOptions(false, true, true);
        return;
    }
    // A reveal still under way from the previous conversation is stopped before its bubbles are
    // released.
    StopReveal();
    ReleaseBubbles();
    m_currentIndex = 0;
    // Held at 0 or more, because a negative count turned into size_t would ask for an enormous
    // vector. With nothing stored, one slot is assumed.
    const int32_t slots = std::max(IntValue(SMSTabUI::c_burnerSMSIndex, 1.0f), 0);
    // Delivered threads sit at their delivery positions, which count over every burner contact.
    std::vector<SMSObject*> positions(static_cast<size_t>(slots), nullptr);
    std::vector<SMSObject*> early;
    for (auto& [name, thread] : found->second) {
        if (!thread->specialSMS() || !thread->ShouldShow())
            continue;
        // Each thread's position is stored under a prefix plus its name. With 3 slots, positions 0
        // to 2 are accepted. A thread without a valid one is used only if it was unlocked from the
        // start, and otherwise stays out of the conversation.
        const int32_t p = IntValue(std::string(SMSTabUI::c_burnerSMSSeen) + name, -1.0f);
        if (p >= 0 && p < slots)
            positions[static_cast<size_t>(p)] = thread;
        else if (thread->unlockedAtStart)
            early.push_back(thread);
    }
    CommonTools::Output::Msg("Burner conversation " + m_currentContact);
    for (SMSObject* thread : early) {
        thread->InstantTraversal();
        // Marking the thread as seen here is what lowers the new-message count when SetupSelection
        // next builds the list.
        thread->SetSeen(true);
    }
    for (SMSObject* thread : positions) {
        if (thread == nullptr)
            break;
        thread->InstantTraversal();
        thread->SetSeen(true);
    }
    SetupMessageScrollView();
    UpdateArrows();
    if (m_arrowDown)
        m_arrowDown->entity()->SetActive(false);
    StartReveal();
    ShowOptions(false, true, true);
}

void BurnerSMSWindow::ShowOptions(bool showSelect, bool showBack, bool showExit)
{
    BottomRightButtons* options = m_options.get();
    if (options == nullptr)
        return;
    options->SetVisible(static_cast<int32_t>(eSMSOption::kSelect), showSelect, true);
    // Back needs both the view's request and m_showBack; the other two buttons follow the view
    // alone.
    options->SetVisible(static_cast<int32_t>(eSMSOption::kBack), showBack && m_showBack, true);
    options->SetVisible(static_cast<int32_t>(eSMSOption::kExit), showExit, true);
}

// ---- leaving ----

void BurnerSMSWindow::Back()
{
    // The open view decides: a conversation steps back to the list, while the list closes the
    // window.
    if (ActiveInScene(m_messagesParent.get()))
        BackInSpecific();
    else
        CModalWindow::Back();
}

void BurnerSMSWindow::BackInSpecific()
{
    // The message that opened the phone is dropped, since the player has now moved on to the list.
    s_newSMS = nullptr;
    StopReveal();
    SetupSelection();
    ReleaseBubbles();
    JournalWindow::PlayCue(BrimorUI::GetCurrentBackSound());
}

void BurnerSMSWindow::ExitPressed()
{
    // Calls the base Back directly, because this class's own Back would only return from a
    // conversation to the list.
    if (m_showBack)
        CModalWindow::Back();
}

// Enabling is refused while the window is inactive and a new message is waiting; disabling always
// works.
void BurnerSMSWindow::EnableBack(bool enable) { m_showBack = enable && (entity()->activeInHierarchy() || s_newSMS == nullptr); }

void BurnerSMSWindow::Update()
{
    GameMaster* master = GameMaster::Instance();
    const InputManager* input = master != nullptr ? master->m_inputManager.get() : nullptr;
    // The journal key closes the phone from either view, under the same permission as the exit
    // button.
    if (input != nullptr && m_showBack && input->GetInputState(eGameInput::kOpenJournal) == eInputState::kDown)
        CModalWindow::Back();
}

// ---- input ----

void BurnerSMSWindow::UpdateAcceptingInput()
{
    // The base runs first, so the state read next is current; the same answer then goes to the
    // menu and the open view.
    CModalWindow::UpdateAcceptingInput();
    const bool accepting = AcceptingInput();
    if (ButtonMenu* menu = m_contactMenu.get())
        menu->UpdateAcceptingInput(accepting);
    UpdateViewAcceptingInput(accepting);
}

void BurnerSMSWindow::SetControlType() { SelectForControlScheme(); }
