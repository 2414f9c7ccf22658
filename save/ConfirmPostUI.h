#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {
class Entity;
class Object;
class UIRawImage;
class UISpriteAnimation;
}  // namespace QuorvEngine

class OmbrelUiInput;

// The shared popup's panel that confirms a social post: the screenshot to post, the player's text, the
// icon of the network it goes to, and the post and cancel buttons.
class ConfirmPostUI : public QuorvEngine::Component
{
    QUORV_TYPE(ConfirmPostUI, QuorvEngine::Component)

public:
    using PostCallback = std::function<void(const std::string&)>;

    // ---- template ----
    QuorvEngine::Ref<QuorvEngine::UIRawImage> m_imagePreview;
    QuorvEngine::Ref<OmbrelUiInput> m_inputField;
    // Shown while a post uploads; may be absent.
    QuorvEngine::Ref<QuorvEngine::UISpriteAnimation> m_postingWaitAnimation;
    QuorvEngine::Ref<QuorvEngine::Entity> m_twitterIcon;
    QuorvEngine::Ref<QuorvEngine::Entity> m_facebookIcon;

    PostCallback m_postCallback;
    std::function<void()> m_cancelCallback;

    // Shows the screenshot, keeps both actions and shows the chosen network's icon only.
    void Setup(QuorvEngine::Object* image, bool isFacebook, PostCallback postCallback, std::function<void()> cancelCallback);
    void Open();
    void Close();
    // The post button: the text goes to the post action, which is then forgotten; the cancel action
    // stays, so a later cancel still reaches it.
    void Post();
    // The cancel button: closes, calls the cancel action and forgets both actions.
    void Cancel();

protected:
    bool TakesFrameSteps() const override { return false; }
};
