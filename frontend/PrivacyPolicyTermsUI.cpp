/*
 * Keeps the player on a consent form until both documents are ticked and accept is pressed. Init
 * fills the texts, and while the panel is enabled each click on a box runs OnClickUpdate, which
 * switches the accept button's label. The label is only a hint: ClosePressed tests the boxes again
 * before it closes the popup and saves the answer. The link buttons write the same preference but
 * leave saving it to a later save.
 */
#include "frontend/PrivacyPolicyTermsUI.h"

#include "engine/platform/Application.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/MainMenuWindow.h"
#include "save/OmbrelPrefs.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/widgets/UICheckBox.h"
#include "ui/windows/CUIManager.h"

QUORV_REGISTER_TYPE(PrivacyPolicyTermsUI, "PrivacyPolicyTermsUI", QuorvEngine::Component)
{
    type.Field("m_message", &PrivacyPolicyTermsUI::m_message);
    type.Field("m_privacyPolicyButton", &PrivacyPolicyTermsUI::m_privacyPolicyButton);
    type.Field("m_termsOfServiceButton", &PrivacyPolicyTermsUI::m_termsOfServiceButton);
    type.Field("m_acceptButton", &PrivacyPolicyTermsUI::m_acceptButton);
    type.Field("m_privacyPolicyCheckBox", &PrivacyPolicyTermsUI::m_privacyPolicyCheckBox);
    type.Field("m_termsOfServiceCheckBox", &PrivacyPolicyTermsUI::m_termsOfServiceCheckBox);
    type.Message("ClosePressed", &PrivacyPolicyTermsUI::ClosePressed);
    type.Message("OnClickUpdate", &PrivacyPolicyTermsUI::OnClickUpdate);
    type.Message("PrivacyPolicyLinkPressed", &PrivacyPolicyTermsUI::PrivacyPolicyLinkPressed);
    type.Message("TermsOfServiceLinkPressed", &PrivacyPolicyTermsUI::TermsOfServiceLinkPressed);
}

namespace {

// Stores the sheet and key along with the text, because OnClickUpdate reads the key back to tell
// which wording the label shows.
void SetGlobalLabel(OmbrelUiLabel* label, const char* key)
{
    if (label == nullptr)
        return;
    label->SetText(OmbrelLanguage::Get(key));
    label->SetTextSheet("global");
    label->SetTextKey(key);
}

void FillButton(ButtonTweener* button, const char* key)
{
    if (button == nullptr)
        return;
    SetGlobalLabel(button->m_label.get(), key);
    button->m_button = eGameInput::kNone;
}

}  // namespace

// The accept button is first given its unticked wording, so OnClickUpdate has to come last; run
// earlier, its "Confirm" would be overwritten.
void PrivacyPolicyTermsUI::Init()
{
    SetGlobalLabel(m_message.get(), c_messageKey);
    FillButton(m_privacyPolicyButton.get(), c_privacyKey);
    FillButton(m_termsOfServiceButton.get(), c_termsKey);
    FillButton(m_acceptButton.get(), c_acceptKey);
    // Boxes ticked at an earlier showing stay ticked.
    OnClickUpdate();
}

// A missing box counts as unticked, so a panel lacking either one cannot be accepted.
bool PrivacyPolicyTermsUI::BothTicked() const
{
    return m_privacyPolicyCheckBox && m_termsOfServiceCheckBox && m_privacyPolicyCheckBox->IsOn && m_termsOfServiceCheckBox->IsOn;
}

// Each subscription is matched by one removal in OnDisable. Without that, hiding and showing the
// panel again could leave a box with the handler attached twice.
void PrivacyPolicyTermsUI::OnEnable()
{
    for (UICheckBox* box : {m_privacyPolicyCheckBox.get(), m_termsOfServiceCheckBox.get()})
        if (box != nullptr)
            box->OnClickAction.Subscribe(this, &PrivacyPolicyTermsUI::OnClickUpdate);
}

void PrivacyPolicyTermsUI::OnDisable()
{
    for (UICheckBox* box : {m_privacyPolicyCheckBox.get(), m_termsOfServiceCheckBox.get()})
        if (box != nullptr)
            box->OnClickAction.Unsubscribe(this, &PrivacyPolicyTermsUI::OnClickUpdate);
}

void PrivacyPolicyTermsUI::OnClickUpdate()
{
    ButtonTweener* accept = m_acceptButton.get();
    OmbrelUiLabel* label = accept != nullptr ? accept->m_label.get() : nullptr;
    const char* key = BothTicked() ? c_confirmKey : c_acceptKey;
    // Only a change gets through. Ticking the first box keeps the accept key and ends here;
    // ticking the second selects the confirm key and rewrites the label.
    if (label == nullptr || label->textKey() == key)
        return;
    SetGlobalLabel(label, key);
    CommonTools::Output::Msg("PrivacyPolicyTermsUI: the accept button reads \"{0}\"", label->text());
}

// Neither ticks a box nor closes the panel, so the player comes back to the form as it was.
void PrivacyPolicyTermsUI::OpenPage(const std::string& url)
{
    // Answered, in memory only: the next save of the preferences keeps it.
    OmbrelPrefs::WriteNumber(MainMenuWindow::c_metricsPopupShownPrefString, 1.0f);
    CommonTools::Output::Msg("PrivacyPolicyTermsUI: opening {0}", url);
    QuorvEngine::Application::OpenURL(url);
}

void PrivacyPolicyTermsUI::PrivacyPolicyLinkPressed() { OpenPage(s_privacyPolicyURL); }

void PrivacyPolicyTermsUI::TermsOfServiceLinkPressed() { OpenPage(s_termsOfServiceURL); }

void PrivacyPolicyTermsUI::ClosePressed()
{
    // The button stays pressable with boxes unticked, so this test is what holds the form open.
    if (!BothTicked())
        return;
    CommonTools::Output::Msg("PrivacyPolicyTermsUI: the terms were accepted");
    if (CUIManager* ui = CUIManager::Instance())
        ui->DisablePopup();
    OmbrelPrefs::WriteNumber(MainMenuWindow::c_metricsPopupShownPrefString, 1.0f);
    // WriteNumber changes only the value in memory; saving after it makes the answer last. Both
    // happen even when there is no CUIManager to close the popup.
    OmbrelPrefs::Save();
}
