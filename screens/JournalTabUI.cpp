/*
 * Gives journal tabs their default behaviour, switching between a selection view and a detail
 * view, and drives the selection buttons. Init collects the buttons from the menu; a chosen button
 * climbs the transform tree to its tab and calls SelectInSelection, which opens the detail view
 * through SetupSpecific. Page steps change m_currentPage and then call SetupPage, an empty hook in
 * the base. The options bar is reached through m_window, which the owner sets.
 */
#include "screens/JournalTabUI.h"

#include <string_view>

#include "engine/core/Entity.h"
#include "engine/core/InvariantText.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "screens/JournalPageUIData.h"
#include "screens/JournalWindow.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonMenu.h"

QUORV_REGISTER_TYPE(JournalSelectionUI, "JournalSelectionUI", MultiNavButton)
{
    type.Field("m_name", &JournalSelectionUI::m_name);
    type.Field("m_image", &JournalSelectionUI::m_image);
    type.Field("m_locked", &JournalSelectionUI::m_locked);
    type.Field("m_unread", &JournalSelectionUI::m_unread);
}

QUORV_REGISTER_TYPE(JournalTabUI, "JournalTabUI", QuorvEngine::Component)
{
    type.Field("m_activeSprite", &JournalTabUI::m_activeSprite);
    type.Field("m_inactiveSprite", &JournalTabUI::m_inactiveSprite);
    type.Field("m_unreadSprite", &JournalTabUI::m_unreadSprite);
    type.Field("m_selection", &JournalTabUI::m_selection);
    type.Field("m_specific", &JournalTabUI::m_specific);
    type.Field("m_accessible", &JournalTabUI::m_accessible);
}

namespace {

template <class T>
void Show(const QuorvEngine::Ref<T>& widget, bool shown)
{
    if (T* w = widget.get())
        w->entity()->SetActive(shown);
}

bool ShownInScene(const QuorvEngine::Entity* node) { return node != nullptr && node->activeInHierarchy(); }

}  // namespace

// ---- selection button ----

void JournalSelectionUI::Setup(bool unread)
{
    Show(m_image, true);
    if (m_locked)
        m_locked->SetActive(false);
    SetEnabled(true);
    Show(m_unread, unread);
    Show(m_label, true);
}

// Counterpart of Setup: both must cover the same parts (picture, locked look, input, marker,
// label), or a button that is locked and set up again would keep traces of its former state.
void JournalSelectionUI::Lock()
{
    Show(m_image, false);
    if (m_locked)
        m_locked->SetActive(true);
    SetEnabled(false);
    Clear();
    Show(m_unread, false);
    Show(m_label, false);
}

void JournalSelectionUI::UpdateUnread(bool unread)
{
    if (m_unread)
        Show(m_unread, unread || m_unread->entity()->activeSelf());
}

void JournalSelectionUI::Chosen()
{
    // Sampled before the base call, so that whatever the base call changes cannot affect the
    // decision below.
    const bool accepting = AcceptingInput();
    MultiNavButton::Chosen();
    if (!accepting)
        return;
    // The button stores no pointer to its tab: the nearest ancestor carrying one gets the choice,
    // and without such an ancestor nothing more happens.
    for (QuorvEngine::Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        if (auto* tab = t->entity()->GetComponent<JournalTabUI>()) {
            tab->SelectInSelection();
            return;
        }
    }
}

bool JournalSelectionUI::UnreadShown() const { return m_unread && m_unread->entity()->activeSelf(); }

// ---- tab ----

void JournalTabUI::SetSelectionShown(bool shown)
{
    if (ButtonMenu* menu = m_selection.get())
        menu->entity()->SetActive(shown);
}

void JournalTabUI::SetSpecificShown(bool shown)
{
    if (m_specific)
        m_specific->SetActive(shown);
}

void JournalTabUI::ShowUnread(bool shown) { Show(m_unreadSprite, shown); }

bool JournalTabUI::UnreadShown() const { return m_unreadSprite && m_unreadSprite->entity()->activeSelf(); }

bool JournalTabUI::SelectionShownInScene() const { return m_selection && ShownInScene(m_selection->entity()); }

bool JournalTabUI::SpecificShownInScene() const { return ShownInScene(m_specific.get()); }

bool JournalTabUI::SpecificActiveSelf() const { return m_specific && m_specific->activeSelf(); }

void JournalTabUI::PlayPageCue() const { JournalWindow::PlayCue(JournalWindow::s_pageParams); }

void JournalTabUI::Init()
{
    DeactivateTab();
    ShowUnread(false);
    if (ButtonMenu* menu = m_selection.get()) {
        // Empty slots and buttons of other types cast to null and are skipped. A nameless button
        // joins m_selections but not m_selectionNames, so an index into one list need not fit the
        // other. Both lists are appended to without being cleared, so a second Init would double
        // them.
        for (const auto& button : menu->m_buttons) {
            auto* selection = dynamic_cast<JournalSelectionUI*>(button.get());
            if (selection == nullptr)
                continue;
            m_selections.push_back(selection);
            if (!selection->m_name.empty())
                m_selectionNames.push_back(selection->m_name);
        }
    }
}

void JournalTabUI::OpenToTab() { ActivateTab(); }

void JournalTabUI::ActivateTab()
{
    entity()->SetActive(true);
    Show(m_activeSprite, true);
    Show(m_inactiveSprite, false);
    SetupSelection();
}

void JournalTabUI::UpdateAcceptingInput(bool acceptingInput)
{
    if (ButtonMenu* menu = m_selection.get())
        menu->UpdateAcceptingInput(acceptingInput);
}

void JournalTabUI::SetupSelection()
{
    SetSelectionShown(true);
    SetSpecificShown(false);
    if (m_window != nullptr)
        m_window->ShowOptions(false, false, true, true, "Global_UI_Select", true);
    UpdateUnread();
}

void JournalTabUI::SetupSpecific()
{
    SetSelectionShown(false);
    SetSpecificShown(true);
    SetupPage();
    UpdateUnread();
}

void JournalTabUI::UpdateUnread() { ShowUnread(false); }

void JournalTabUI::SelectInSelection()
{
    SetupSpecific();
    // Read after SetupSpecific, because the SetupPage it runs may be where a derived tab sets the
    // page count.
    if (m_numPages > 0)
        PlayPageCue();
}

void JournalTabUI::BackInSpecific()
{
    SetupSelection();
    PlayPageCue();
}

void JournalTabUI::LeftInSpecific()
{
    if (m_numPages < 2)
        return;
    // Wraps around: with three pages, page 0 steps back to page 2.
    m_currentPage = m_currentPage <= 0 ? m_numPages - 1 : m_currentPage - 1;
    SetupPage();
    PlayPageCue();
}

void JournalTabUI::RightInSpecific()
{
    if (m_numPages < 2)
        return;
    m_currentPage = (m_currentPage + 1) % m_numPages;
    SetupPage();
    PlayPageCue();
}

void JournalTabUI::AddPage(JournalPageUIData* page)
{
    if (page == nullptr)
        return;
    QuorvEngine::Entity* node = page->entity();
    std::string name = QuorvEngine::ToLowerInvariant(node->name());
    constexpr std::string_view clone = "(clone)";
    // The name is already lower-case, so the marker matches in any spelling. Each pass removes
    // one: "Page1(Clone)(Clone)" ends as "page1".
    for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone))
        name.erase(at, clone.size());
    node->SetName(name);
    QuorvEngine::Transform* t = node->transform();
    t->SetParent(m_specific ? m_specific->transform() : transform(), false);
    t->SetLocalPosition(QuorvEngine::Vector3::zero);
    t->SetLocalRotation(QuorvEngine::Quaternion::identity);
    t->SetLocalScale(QuorvEngine::Vector3::one);
    // The page waits switched off. If it was active, this also runs its OnDisable, which drops its
    // art and queued texts.
    node->SetActive(false);
}

void JournalTabUI::DeactivateTab()
{
    entity()->SetActive(false);
    Show(m_activeSprite, false);
    Show(m_inactiveSprite, true);
}

void JournalTabUI::ResetTab()
{
    DeactivateTab();
    // DeactivateTab has just shown the inactive sprite regardless of access, so this must come
    // after it to hide the sprite of an inaccessible tab.
    Show(m_inactiveSprite, m_accessible);
    ShowUnread(false);
    m_currentSelections.clear();
    for (JournalSelectionUI* selection : m_selections)
        selection->Lock();
}
