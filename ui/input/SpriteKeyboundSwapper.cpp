/*
 * Keeps one prompt icon in step with the control scheme by asking BrimorUI for the glyph of a
 * bound input and fitting the sprite to it. Awake looks up the components, swaps once and
 * subscribes SwapSprite to the scheme change; OnEnable can swap as well. SwapSprite switches its
 * own component on, so m_swapping keeps it from running inside itself. The subscription lasts
 * until OnDestroy, not merely while the component is enabled.
 */
#include "ui/input/SpriteKeyboundSwapper.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "ui/hub/BrimorUI.h"

using QuorvEngine::UICamera;
using QuorvEngine::UISprite;
using QuorvEngine::UISpriteAnimation;
using QuorvEngine::UIWidget;

QUORV_REGISTER_TYPE(SpriteKeyboundSwapper, "SpriteKeyboundSwapper", QuorvEngine::Component)
{
    type.Field("m_BindingToSwap", &SpriteKeyboundSwapper::m_BindingToSwap);
    type.Field("m_size", &SpriteKeyboundSwapper::m_size);
    type.Field("m_frameRate", &SpriteKeyboundSwapper::m_frameRate);
    type.Field("m_useEnable", &SpriteKeyboundSwapper::m_useEnable);
    type.Field("m_useAnimation", &SpriteKeyboundSwapper::m_useAnimation);
}

void SpriteKeyboundSwapper::init()
{
    m_sprite = entity()->GetComponent<UISprite>();
    if (!m_sprite)
    {
        // Only the component goes, not its entity. Callers have to test m_sprite after init, as
        // Awake and SwapSprite do.
        QuorvEngine::Engine::Destroy(this);
        return;
    }
    // An animation already held is kept, so a repeated call neither looks for one again nor resets
    // its frame rate.
    if (m_useAnimation && !m_spriteAnim)
    {
        UISpriteAnimation* animation = entity()->GetComponent<UISpriteAnimation>();
        if (animation == nullptr)
            animation = entity()->AddComponent<UISpriteAnimation>();
        animation->framesPerSecond = m_frameRate;
        m_spriteAnim = animation;
    }
}

void SpriteKeyboundSwapper::SwapSprite()
{
    // Enabling below runs the enable step, which swaps again: once is enough.
    if (m_swapping)
        return;
    // Covers a call that comes before Awake has filled the references.
    if (!m_sprite || (m_useAnimation && !m_spriteAnim))
        init();
    if (!m_sprite)
        return;
    m_swapping = true;
    SetEnabled(true);
    entity()->SetActive(true);

    UISprite* sprite = m_sprite.get();
    UISpriteAnimation* animation = m_spriteAnim.get();
    sprite->SetSpriteName(BrimorUI::GetSpriteName(m_BindingToSwap));
    const QuorvEngine::UISpriteData* entry = sprite->GetAtlasSprite();
    // Without an atlas entry there is no size to fit. The flag has to be dropped on this way out
    // too, or later swaps would return at once.
    if (entry == nullptr)
    {
        if (animation != nullptr)
            animation->SetEnabled(false);
        m_swapping = false;
        return;
    }
    if (!m_useAnimation)
    {
        // The ratio is freed first so that both sides can take the atlas size; the ratio fixed
        // next is then the new glyph's. With m_size 64, a 128 by 64 glyph ends at 64 by 32. A
        // square one takes the height branch.
        sprite->SetKeepAspectRatio(UIWidget::AspectRatioSource::Free);
        sprite->SetDimensions(entry->width, entry->height);
        if (entry->height < entry->width)
        {
            sprite->SetKeepAspectRatio(UIWidget::AspectRatioSource::BasedOnWidth);
            sprite->SetWidth(m_size);
        }
        else
        {
            sprite->SetKeepAspectRatio(UIWidget::AspectRatioSource::BasedOnHeight);
            sprite->SetHeight(m_size);
        }
        if (animation != nullptr)
            animation->SetEnabled(false);
    }
    else if (animation != nullptr)
    {
        if (BrimorUI::CanAnimate(m_BindingToSwap))
        {
            animation->SetEnabled(true);
            sprite->SetWidth(entry->width);
            sprite->SetHeight(entry->width);
            animation->SetNamePrefix(BrimorUI::GetSpritePrefix(m_BindingToSwap));
        }
        else
            animation->SetEnabled(false);
    }
    m_swapping = false;
}

void SpriteKeyboundSwapper::Awake()
{
    // A copy of another swapper starts from its own entity's sprite and animation.
    m_sprite = nullptr;
    m_spriteAnim = nullptr;
    init();
    if (!m_sprite)
        return;
    SwapSprite();
    UICamera::onSchemeChange.SubscribeOnce(this, &SpriteKeyboundSwapper::SwapSprite);
}

void SpriteKeyboundSwapper::OnEnable()
{
    // With m_useEnable off, enabling changes nothing and the glyph comes from Awake and scheme
    // changes alone.
    if (!m_useEnable)
        return;
    if (!m_sprite)
        init();
    SwapSprite();
}

void SpriteKeyboundSwapper::OnDestroy()
{
    m_sprite = nullptr;
    m_spriteAnim = nullptr;
    UICamera::onSchemeChange.Unsubscribe(this, &SpriteKeyboundSwapper::SwapSprite);
}
