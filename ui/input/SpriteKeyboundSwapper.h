#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/input/eGameInput.h"

namespace QuorvEngine {
class UISprite;
class UISpriteAnimation;
}  // namespace QuorvEngine

// Shows on the sprite beside it the glyph of whatever triggers one game input under the control
// scheme in use, and swaps it whenever the scheme changes. Input prompt icons carry it.
class SpriteKeyboundSwapper : public QuorvEngine::Component
{
    QUORV_TYPE(SpriteKeyboundSwapper, QuorvEngine::Component)

public:
    eGameInput m_BindingToSwap = eGameInput::kNone;
    QuorvEngine::Ref<QuorvEngine::UISprite> m_sprite;
    QuorvEngine::Ref<QuorvEngine::UISpriteAnimation> m_spriteAnim;
    // A still glyph's long side, in the toolkit's pixels.
    int32_t m_size = 64;
    // Frames per second of an animated glyph.
    int32_t m_frameRate = 3;
    bool m_useEnable = true;
    bool m_useAnimation = false;

    // Finds the sprite and, for animated glyphs, the animation; without a sprite the swapper goes.
    void init();
    // Shows the input's current glyph.
    void SwapSprite();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool TakesFrameSteps() const override { return false; }

private:
    bool m_swapping = false;
};
