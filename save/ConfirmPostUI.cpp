#include "save/ConfirmPostUI.h"

#include <utility>

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UISpriteAnimation.h"

QUORV_REGISTER_TYPE(ConfirmPostUI, "ConfirmPostUI", QuorvEngine::Component)
{
    type.Field("m_preview", &ConfirmPostUI::m_preview);
    type.Field("m_facebookIcon", &ConfirmPostUI::m_facebookIcon);
    type.Field("m_otherIcon", &ConfirmPostUI::m_otherIcon);
    type.Field("m_postingWaitAnimation", &ConfirmPostUI::m_postingWaitAnimation);
}

void ConfirmPostUI::Setup(QuorvEngine::Object* image, bool isFacebook, PostCallback postCallback, std::function<void()> cancelCallback)
{
    if (QuorvEngine::UIRawImage* preview = m_preview.get())
        preview->SetMainTexture(image);
    m_postCallback = std::move(postCallback);
    m_cancelCallback = std::move(cancelCallback);
    if (QuorvEngine::Entity* icon = m_facebookIcon.get())
        icon->SetActive(isFacebook);
    if (QuorvEngine::Entity* icon = m_otherIcon.get())
        icon->SetActive(!isFacebook);
}

void ConfirmPostUI::Open() { entity()->SetActive(true); }
