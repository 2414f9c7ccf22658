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

void SetLabel(OmbrelUiLabel* label, const char* key)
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
    SetLabel(button->m_label.get(), key);
    button->m_button = eGameInput::kNone;
}

}  // namespace

void PrivacyPolicyTermsUI::Init()
{
    SetLabel(m_message.get(), c_messageKey);
    FillButton(m_privacyPolicyButton.get(), c_privacyKey);
    FillButton(m_termsOfServiceButton.get(), c_termsKey);
    FillButton(m_acceptButton.get(), c_acceptKey);
}

void PrivacyPolicyTermsUI::OnEnable()
{
    for (UICheckBox* box : {m_privacyPolicyCheckBox.get(), m_termsOfServiceCheckBox.get()})
        if (box != nullptr)
            box->OnClickAction.SubscribeOnce(this, &PrivacyPolicyTermsUI::OnClickUpdate);
}

void PrivacyPolicyTermsUI::OnDisable()
{
    for (UICheckBox* box : {m_privacyPolicyCheckBox.get(), m_termsOfServiceCheckBox.get()})
        if (box != nullptr)
            box->OnClickAction.Unsubscribe(this, &PrivacyPolicyTermsUI::OnClickUpdate);
}

void PrivacyPolicyTermsUI::OnClickUpdate()
{
    const bool both = m_privacyPolicyCheckBox && m_termsOfServiceCheckBox && m_privacyPolicyCheckBox->IsOn && m_termsOfServiceCheckBox->IsOn;
    if (m_acceptButton)
        SetLabel(m_acceptButton->m_label.get(), both ? c_confirmKey : c_acceptKey);
}

void PrivacyPolicyTermsUI::PrivacyPolicyLinkPressed()
{
    OmbrelPrefs::WriteNumber(MainMenuWindow::c_metricsPopupShownPrefString, 1.0f);
    QuorvEngine::Application::OpenURL(s_privacyPolicyURL);
}

void PrivacyPolicyTermsUI::TermsOfServiceLinkPressed()
{
    OmbrelPrefs::WriteNumber(MainMenuWindow::c_metricsPopupShownPrefString, 1.0f);
    QuorvEngine::Application::OpenURL(s_termsOfServiceURL);
}

void PrivacyPolicyTermsUI::MetricsPopupClosed()
{
    OmbrelPrefs::WriteNumber(MainMenuWindow::c_metricsPopupShownPrefString, 1.0f);
    OmbrelPrefs::Save();
}

void PrivacyPolicyTermsUI::ClosePressed()
{
    if (!m_privacyPolicyCheckBox || !m_termsOfServiceCheckBox || !m_privacyPolicyCheckBox->IsOn || !m_termsOfServiceCheckBox->IsOn)
        return;
    CommonTools::Output::Msg("PrivacyPolicyTermsUI: the terms were accepted");
    if (CUIManager* ui = CUIManager::Instance())
        ui->DisablePopup();
    MetricsPopupClosed();
}
