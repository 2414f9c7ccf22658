/*
 * Runs the panel that confirms a social post. Setup fills it and takes over both actions but does
 * not show it; that needs a separate Open. Post and Cancel each end the panel by running the
 * matching action, if one is stored, and switching the entity off.
 */
#include "save/ConfirmPostUI.h"

#include <utility>

#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UISpriteAnimation.h"
#include "ui/widgets/OmbrelUiInput.h"

QUORV_REGISTER_TYPE(ConfirmPostUI, "ConfirmPostUI", QuorvEngine::Component)
{
    type.Field("m_imagePreview", &ConfirmPostUI::m_imagePreview);
    type.Field("m_inputField", &ConfirmPostUI::m_inputField);
    type.Field("m_postingWaitAnimation", &ConfirmPostUI::m_postingWaitAnimation);
    type.Field("m_twitterIcon", &ConfirmPostUI::m_twitterIcon);
    type.Field("m_facebookIcon", &ConfirmPostUI::m_facebookIcon);
    type.Message("Post", &ConfirmPostUI::Post);
    type.Message("Cancel", &ConfirmPostUI::Cancel);
}

void ConfirmPostUI::Setup(QuorvEngine::Object* image, bool isFacebook, PostCallback postCallback, std::function<void()> cancelCallback)
{
    if (QuorvEngine::UIRawImage* preview = m_imagePreview.get())
        preview->SetMainTexture(image);
    m_postCallback = std::move(postCallback);
    m_cancelCallback = std::move(cancelCallback);
    if (QuorvEngine::Entity* icon = m_facebookIcon.get())
        icon->SetActive(isFacebook);
    if (QuorvEngine::Entity* icon = m_twitterIcon.get())
        icon->SetActive(!isFacebook);
}

void ConfirmPostUI::Open() { entity()->SetActive(true); }

void ConfirmPostUI::Close() { entity()->SetActive(false); }

void ConfirmPostUI::Post()
{
    // Taken out first: the action may set the panel up again.
    PostCallback post = std::move(m_postCallback);
    // A moved-from std::function has unspecified content, so it is emptied explicitly. A second
    // press then finds no action and only closes the panel.
    m_postCallback = nullptr;
    if (post)
    {
        OmbrelUiInput* input = m_inputField.get();
        post(input != nullptr ? input->value() : std::string());
    }
    Close();
}

void ConfirmPostUI::Cancel()
{
    // Closes before the action runs, so an action that opens the panel again is not undone.
    Close();
    std::function<void()> cancel = std::move(m_cancelCallback);
    m_cancelCallback = nullptr;
    m_postCallback = nullptr;
    if (cancel)
        cancel();
}
