#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "ui/widgets/ButtonTweener.h"

namespace QuorvEngine {
class UIRawImage;
class UISprite;
}  // namespace QuorvEngine

// A button that marks its highlight with a sprite or texture and by the label's inside colour instead
// of a scale tween. The episode buttons, scene rows and song rows build on it.
class HighlightButton : public ButtonTweener
{
    QUORV_TYPE(HighlightButton, ButtonTweener)

public:
    QuorvEngine::Ref<QuorvEngine::UISprite> m_highlight;
    QuorvEngine::Ref<QuorvEngine::UIRawImage> m_highlightTexture;
    // Palette indices of the label's inside colour.
    int32_t m_highlightIndex = 0;
    int32_t m_nonHighlightIndex = 0;

    // The highlight is drawn by the mark, never by tweens.
    bool UseTweens() const override { return false; }
    void SetUseTweens(bool /*use*/) override {}
    void Init() override;
    void Highlight(bool select, bool immediate, bool fromMouse) override;

private:
    void ShowMark(bool visible);
};
