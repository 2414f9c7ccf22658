#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIWidget.h"

namespace QuorvEngine {

// The toolkit's own text label: a text in a bitmap font (scaled to the label's size) or a dynamic font,
// wrapped into the rectangle by the overflow rule, aligned, with an optional shadow or outline, and
// "[url=…]" links that a point can be tested against.
class UILabel : public UIWidget
{
    QUORV_TYPE(UILabel, UIWidget)

public:
    // What happens when the text does not fit. Templates store the numbers.
    enum class Overflow : int32_t
    {
        ShrinkContent = 0,  // a smaller font size until it fits
        ClampContent = 1,   // what does not fit is left out
        ResizeFreely = 2,   // the rectangle takes the printed size (wrapped at overflowWidth when set)
        ResizeHeight = 3,   // the width stays, the height takes the printed height
    };
    QUORV_DECLARE_NESTED_TYPE(Overflow)

    enum class Effect : int32_t
    {
        None = 0,
        Shadow = 1,
        Outline = 2,
        Outline8 = 3,
    };
    QUORV_DECLARE_NESTED_TYPE(Effect)

    // Automatic takes the pivot's side.
    enum class Alignment : int32_t
    {
        Automatic = 0,
        Left = 1,
        Center = 2,
        Right = 3,
    };
    QUORV_DECLARE_NESTED_TYPE(Alignment)

    UILabel() = default;
    UILabel(const UILabel& other) = default;

    const std::string& text() const { return m_text; }
    void SetText(const std::string& text);
    UIFont* bitmapFont() const { return m_bitmapFont.get(); }
    void SetBitmapFont(UIFont* font);
    Font* trueTypeFont() const { return m_trueTypeFont.get(); }
    void SetTrueTypeFont(Font* font);
    int32_t fontSize() const { return m_fontSize; }
    // Sizes below 1 are refused with an engine log line.
    void SetFontSize(int32_t size);
    FontStyle fontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style);
    Alignment alignment() const { return m_alignment; }
    void SetAlignment(Alignment alignment);
    Overflow overflowMethod() const { return m_overflow; }
    void SetOverflowMethod(Overflow overflow);
    int32_t maxLineCount() const { return m_maxLineCount; }
    void SetMaxLineCount(int32_t lines);
    int32_t overflowWidth() const { return m_overflowWidth; }
    void SetOverflowWidth(int32_t width);
    Effect effectStyle() const { return m_effect; }
    void SetEffectStyle(Effect effect);
    const Color& effectColor() const { return m_effectColor; }
    void SetEffectColor(const Color& color);
    Vector2 effectDistance{1, 1};
    bool supportEncoding = true;
    int32_t spacingX = 0;
    int32_t spacingY = 0;

    // The text as laid out (lines broken), the size it was printed at and the printed size; laid out
    // again first when something changed.
    const std::string& processedText();
    int32_t finalFontSize();
    Vector2 printedSize();
    // The link target of the "[url=…]" under a world point; empty when there is none.
    std::string GetUrlAtPosition(const Vector3& worldPoint);

    Material* material() const override;
    Object* mainTexture() const override;
    // The printed size, rounded up to whole units.
    void MakePixelPerfect() override;
    void MarkAsChanged() override;
    void OnUpdate() override;
    // The lines the current text takes wrapped to the label's rectangle, without a height limit (a
    // message box grows to its text); scratch takes the wrapped text.
    int32_t CountWrappedLines(std::string& scratch) const;

protected:
    void OnFill(UIGeometry& geometry) override;

private:
    UIText::Settings MakeSettings(int32_t size) const;
    // Lays the text out by the overflow rule (and resizes the rectangle when the rule says so).
    void ProcessText();
    void ApplyEffect(UIGeometry& geometry, size_t glyphVerts) const;

    std::string m_text;
    Ref<UIFont> m_bitmapFont;
    Ref<Font> m_trueTypeFont;
    int32_t m_fontSize = 16;
    FontStyle m_fontStyle = FontStyle::Normal;
    Alignment m_alignment = Alignment::Automatic;
    Overflow m_overflow = Overflow::ShrinkContent;
    int32_t m_maxLineCount = 0;
    int32_t m_overflowWidth = 0;
    Effect m_effect = Effect::None;
    Color m_effectColor = Color::black;

    bool m_shouldBeProcessed = true;
    std::string m_processedText;
    int32_t m_finalFontSize = 16;
    Vector2 m_printedSize;
    std::vector<UIText::CharacterBox> m_boxes;
    std::vector<std::string> m_links;
};

}  // namespace QuorvEngine
