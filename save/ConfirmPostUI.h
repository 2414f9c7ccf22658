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

// The shared popup's panel that confirms a social post: the screenshot to post, the icon of the
// network it goes to, and the actions of posting and cancelling.
class ConfirmPostUI : public QuorvEngine::Component
{
    QUORV_TYPE(ConfirmPostUI, QuorvEngine::Component)

public:
    using PostCallback = std::function<void(const std::string&)>;

    // ---- template ----
    QuorvEngine::Ref<QuorvEngine::UIRawImage> m_preview;
    QuorvEngine::Ref<QuorvEngine::Entity> m_facebookIcon;
    QuorvEngine::Ref<QuorvEngine::Entity> m_otherIcon;
    // Shown while a post uploads; may be absent.
    QuorvEngine::Ref<QuorvEngine::UISpriteAnimation> m_postingWaitAnimation;

    PostCallback m_postCallback;
    std::function<void()> m_cancelCallback;

    // Shows the screenshot, keeps both actions and shows the chosen network's icon only.
    void Setup(QuorvEngine::Object* image, bool isFacebook, PostCallback postCallback, std::function<void()> cancelCallback);
    // Activates the panel.
    void Open();

protected:
    bool TakesFrameSteps() const override { return false; }
};
