#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/UISprite.h"
#include "foundation/util/CEntityPoolObject.h"
#include "screens/BurnerSMSWindow.h"
#include "screens/SMSThreadView.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonTweener.h"

// One row of a contact list of text messages: the contact's name, portrait and count of new
// messages, with plain and highlighted labels. A highlight by key or pad scrolls the owning list to it.
class ContactUI : public CEntityPoolObject
{
    QUORV_TYPE(ContactUI, CEntityPoolObject)

public:
    static constexpr float c_dimmedEnvelopeAlpha = 0.75f;

    QuorvEngine::Ref<OmbrelUiLabel> m_name;
    QuorvEngine::Ref<OmbrelUiLabel> m_highlightedName;
    QuorvEngine::Ref<OmbrelUiLabel> m_newMessage;
    QuorvEngine::Ref<OmbrelUiLabel> m_highlightedNewMessage;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_contactSprite;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_envelope;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_notification;
    QuorvEngine::Ref<ButtonTweener> m_button;
    // Not owned: the phone screen (journal tab or burner phone) that owns the row.
    SMSThreadView* m_tab = nullptr;
    QuorvEngine::Ref<BurnerSMSWindow> m_special;
    int32_t m_index = -1;
    std::string m_contact;
    bool m_showNew = false;

    void Setup(const std::string& contact, int32_t newMessages);
    void Highlight(bool highlighted, bool fromMouse);
    void Release() override;

protected:
    void Awake() override;
};
