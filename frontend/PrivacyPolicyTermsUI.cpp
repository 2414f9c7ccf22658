#include "frontend/PrivacyPolicyTermsUI.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/text/OmbrelLanguage.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"

QUORV_REGISTER_TYPE(PrivacyPolicyTermsUI, "PrivacyPolicyTermsUI", QuorvEngine::Component)
{
    type.Field("m_message", &PrivacyPolicyTermsUI::m_message);
    type.Field("m_privacyPolicyButton", &PrivacyPolicyTermsUI::m_privacyPolicyButton);
    type.Field("m_termsOfServiceButton", &PrivacyPolicyTermsUI::m_termsOfServiceButton);
    type.Field("m_acceptButton", &PrivacyPolicyTermsUI::m_acceptButton);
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
