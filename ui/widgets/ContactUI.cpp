/*
 * Fills a row from a contact name and a count of new messages, and swaps its plain and highlighted
 * labels as the button reports highlight changes. Setup records in m_showNew whether there is a
 * count to show; Highlight reads it, so both agree on which labels are visible.
 */
#include "ui/widgets/ContactUI.h"

#include <fmt/format.h>

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/text/OmbrelLanguage.h"
#include "foundation/util/CUtilFunctions.h"
#include "ui/hub/BrimorUI.h"

using namespace QuorvEngine;

QUORV_REGISTER_TYPE(ContactUI, "ContactUI", CEntityPoolObject)
{
    type.Field("m_name", &ContactUI::m_name);
    type.Field("m_highlightedName", &ContactUI::m_highlightedName);
    type.Field("m_newMessage", &ContactUI::m_newMessage);
    type.Field("m_highlightedNewMessage", &ContactUI::m_highlightedNewMessage);
    type.Field("m_contactSprite", &ContactUI::m_contactSprite);
    type.Field("m_envelope", &ContactUI::m_envelope);
    type.Field("m_notification", &ContactUI::m_notification);
    type.Field("m_button", &ContactUI::m_button);
    type.Field("m_special", &ContactUI::m_special);
}

namespace {
template <class W>
void Show(const Ref<W>& widget, bool shown)
{
    if (widget)
        widget->entity()->SetActive(shown);
}
}  // namespace

void ContactUI::Awake()
{
    // The callback holds a plain pointer to this row, so the button must not call it once the row
    // is gone.
    if (m_button)
        m_button->m_highlightCallback = [this](bool highlighted, bool fromMouse) { Highlight(highlighted, fromMouse); };
}

void ContactUI::Setup(const std::string& contact, int32_t newMessages)
{
    m_contact = contact;
    // Both names get the text whether visible or not, so a later highlight only has to switch
    // visibility.
    for (const Ref<OmbrelUiLabel>& name : {m_name, m_highlightedName})
        if (name)
        {
            name->SetText(contact);
            name->SetTextKey(contact);
        }
    if (m_contactSprite)
        CUtilFunctions::SetSprite(m_contactSprite.get(), BrimorUI::GetContactSprite(contact), false);

    // A negative count is treated like zero: the count labels and the notification are hidden and
    // the envelope is dimmed.
    if (newMessages <= 0)
    {
        m_showNew = false;
        Show(m_notification, false);
        Show(m_newMessage, false);
        Show(m_highlightedNewMessage, false);
        if (m_envelope)
            m_envelope->SetAlpha(c_dimmedEnvelopeAlpha);
        return;
    }
    m_showNew = true;
    Show(m_notification, true);
    // A row can be filled while its button is already selected, so the current state decides which
    // count label shows. Without a button it is the plain one.
    const bool selected = m_button && m_button->Selected();
    Show(m_newMessage, !selected);
    Show(m_highlightedNewMessage, selected);
    // The singular has its own text key: 1 gives "1" and the singular text, 3 gives "3" and the
    // plural text.
    const std::string count = newMessages == 1 ? "1 " + OmbrelLanguage::Get("JOURNAL_CODE_NEW_MESSAGE", "global")
                                               : fmt::format("{} {}", newMessages, OmbrelLanguage::Get("JOURNAL_CODE_NEW_MESSAGES", "global"));
    for (const Ref<OmbrelUiLabel>& label : {m_newMessage, m_highlightedNewMessage})
        if (label)
            label->SetText(count);
    if (m_envelope)
        m_envelope->SetAlpha(1.0f);
}

void ContactUI::Highlight(bool highlighted, bool fromMouse)
{
    Show(m_name, !highlighted);
    Show(m_highlightedName, highlighted);
    Show(m_newMessage, !highlighted && m_showNew);
    Show(m_highlightedNewMessage, highlighted && m_showNew);
    if (!highlighted || fromMouse)
        return;
    // m_tab takes precedence when both owners are set. The index is passed on as it stands, which
    // is -1 until an owner assigns one.
    if (m_tab != nullptr)
        m_tab->ContactHighlighted(m_index);
    else if (m_special)
        m_special->ContactHighlighted(m_index);
}

void ContactUI::Release()
{
    // m_index, m_tab and m_showNew are not reset here; m_showNew is decided again by the next
    // Setup.
    m_contact.clear();
    CEntityPoolObject::Release();
}
