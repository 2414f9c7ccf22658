/*
 * Shows the prompt for leaving an area and words it for the current control scheme. Setup stores
 * the text, key, sheet and hotspot, and SetControlType builds the label from them, both at once
 * and again on each scheme change, so the stored words must outlive the Setup call. Leave passes
 * the hotspot's single verb to its record, and Clear empties the label, drops the hotspot and
 * hides the entity.
 */
#include "screens/InteractToLeaveUI.h"

#include "actors/FW_Hotspot.h"
#include "actors/HotspotObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "story/VerbObject.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/eGameInput.h"
#include "ui/text/OmbrelUiLabel.h"

QUORV_REGISTER_TYPE(InteractToLeaveUI, "InteractToLeaveUI", QuorvEngine::Component)
{
    type.Field("m_label", &InteractToLeaveUI::m_label);
    type.Field("m_buttonSprite", &InteractToLeaveUI::m_buttonSprite);
    type.Field("m_buttonParent", &InteractToLeaveUI::m_buttonParent);
    type.Field("m_table", &InteractToLeaveUI::m_table);
}

// The event is static and outlives this component, so OnDestroy has to take the handler off again.
void InteractToLeaveUI::Awake() { QuorvEngine::UICamera::onSchemeChange.SubscribeOnce(this, &InteractToLeaveUI::SetControlType); }

void InteractToLeaveUI::OnDestroy() { QuorvEngine::UICamera::onSchemeChange.Unsubscribe(this, &InteractToLeaveUI::SetControlType); }

void InteractToLeaveUI::Setup(std::string_view text, std::string_view textKey, std::string_view textSheet, FW_Hotspot* hotspot)
{
    m_text = text;
    m_textKey = textKey;
    m_textSheet = textSheet;
    // A hotspot whose scene object has gone leaves the earlier one in place.
    if (hotspot != nullptr && hotspot->entity() != nullptr)
        m_hotspot = QuorvEngine::Ref<FW_Hotspot>(hotspot);
    // No hotspot now and none from before means nothing to leave, so the prompt is hidden. With an
    // earlier one still held, only the words change.
    if (!m_hotspot)
    {
        Clear();
        return;
    }
    entity()->SetActive(true);
    SetControlType();
    // Logged after SetControlType, since shownText reads the label that it has just filled.
    CommonTools::Output::Msg("InteractToLeaveUI: \"" + shownText() + "\" for " + m_hotspot->entity()->name());
}

void InteractToLeaveUI::Clear()
{
    m_text.clear();
    if (OmbrelUiLabel* label = m_label.get())
    {
        label->SetText(std::string());
        label->SetTextSheet(std::string());
        label->SetTextKey(std::string());
    }
    m_hotspot = QuorvEngine::Ref<FW_Hotspot>();
    entity()->SetActive(false);
}

void InteractToLeaveUI::SetLabel(const std::string& text, const std::string& key, const std::string& sheet)
{
    if (OmbrelUiLabel* label = m_label.get())
    {
        label->SetText(text);
        label->SetTextSheet(sheet);
        label->SetTextKey(key);
    }
}

void InteractToLeaveUI::ShowGlyphHolder()
{
    if (m_buttonParent && !m_buttonParent->activeSelf())
        m_buttonParent->SetActive(true);
}

void InteractToLeaveUI::SetControlType()
{
    using Scheme = BrimorUI::ControlScheme;
    switch (BrimorUI::CurrentScheme())
    {
        case Scheme::Controller:
            SetLabel(m_text, m_textKey, m_textSheet);
            ShowGlyphHolder();
            if (m_buttonSprite)
                BrimorUI::SetSprite(m_buttonSprite.get(), eGameInput::kInteractToLeave, true);
            break;
        case Scheme::Touch:
            SetLabel(m_text, m_textKey, m_textSheet);
            ShowGlyphHolder();
            break;
        case Scheme::Mouse:
        {
            // "Tap" and the prompt's own words, localised when the game is.
            // A prompt without a key has only its text to say.
            const std::string text = OmbrelLanguage::s_useLocalization
                                         ? OmbrelLanguage::Get("GLOBAL_CODE_TAP") + " " +
                                               (m_textKey.empty() ? m_text : OmbrelLanguage::Get(m_textKey, m_textSheet))
                                         : "Tap " + m_text;
            // The joined text has no key of its own, so key and sheet are passed empty. Without
            // localisation, a prompt "Leave" reads "Tap Leave".
            SetLabel(text, std::string(), std::string());
            ShowGlyphHolder();
            break;
        }
        default: break;
    }
    // The words differ in width between schemes, so the table is asked to lay out its row again.
    if (m_table)
        m_table->repositionNow = true;
}

const std::string& InteractToLeaveUI::shownText() const
{
    // The function returns a reference, so the empty answer must be a string that lives on after
    // the call.
    static const std::string s_none;
    return m_label ? m_label->text() : s_none;
}

void InteractToLeaveUI::Leave()
{
    FW_Hotspot* hotspot = m_hotspot.get();
    HotspotObject* record = hotspot != nullptr ? hotspot->hotspotObject() : nullptr;
    // With no verb or with several there is no single one to run, so the button does nothing. A
    // null hotspot gives a null record, which ends the test before m_activeVerbs is read.
    if (record == nullptr || hotspot->m_activeVerbs.size() != 1)
        return;
    record->Interact(hotspot->m_activeVerbs.front(), hotspot, true);
}
