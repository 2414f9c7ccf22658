/*
 * Turns a label's text into quads in two stages. The setters raise m_shouldBeProcessed, and
 * ProcessText then wraps the text, settles the font size and measures the block, run by whichever
 * of OnUpdate, OnFill or the layout getters comes first. OnFill prints that stored result and
 * records the character boxes and links that GetUrlAtPosition searches. Effects are added last, as
 * shifted copies of the printed vertices. Both stages take their settings from MakeSettings, so
 * they agree on region, spacing and alignment.
 */
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIColorSpace.h"

namespace QuorvEngine {

QUORV_REGISTER_ENUM(UILabel::Overflow, "QuorvEngine.UILabel+Overflow")
{
    type.Add("ShrinkContent", UILabel::Overflow::ShrinkContent)
        .Add("ClampContent", UILabel::Overflow::ClampContent)
        .Add("ResizeFreely", UILabel::Overflow::ResizeFreely)
        .Add("ResizeHeight", UILabel::Overflow::ResizeHeight);
}

QUORV_REGISTER_ENUM(UILabel::Effect, "QuorvEngine.UILabel+Effect")
{
    type.Add("None", UILabel::Effect::None)
        .Add("Shadow", UILabel::Effect::Shadow)
        .Add("Outline", UILabel::Effect::Outline)
        .Add("Outline8", UILabel::Effect::Outline8);
}

QUORV_REGISTER_ENUM(UILabel::Alignment, "QuorvEngine.UILabel+Alignment")
{
    type.Add("Automatic", UILabel::Alignment::Automatic)
        .Add("Left", UILabel::Alignment::Left)
        .Add("Center", UILabel::Alignment::Center)
        .Add("Right", UILabel::Alignment::Right);
}

QUORV_REGISTER_TYPE(UILabel, "QuorvEngine.UILabel", UIWidget)
{
    type.Property("text", &UILabel::text, &UILabel::SetText);
    // Asset references are set as fields; a label lays itself out anew when it is enabled.
    type.Field("bitmapFont", &UILabel::m_bitmapFont);
    type.Field("trueTypeFont", &UILabel::m_trueTypeFont);
    type.Property("fontSize", &UILabel::fontSize, &UILabel::SetFontSize);
    type.Property("fontStyle", &UILabel::fontStyle, &UILabel::SetFontStyle);
    type.Property("alignment", &UILabel::alignment, &UILabel::SetAlignment);
    type.Property("overflowMethod", &UILabel::overflowMethod, &UILabel::SetOverflowMethod);
    type.Property("maxLineCount", &UILabel::maxLineCount, &UILabel::SetMaxLineCount);
    type.Property("overflowWidth", &UILabel::overflowWidth, &UILabel::SetOverflowWidth);
    type.Property("effectStyle", &UILabel::effectStyle, &UILabel::SetEffectStyle);
    type.Property("effectColor", &UILabel::effectColor, &UILabel::SetEffectColor);
    type.Field("effectDistance", &UILabel::effectDistance);
    type.Field("supportEncoding", &UILabel::supportEncoding);
    type.Field("spacingX", &UILabel::spacingX);
    type.Field("spacingY", &UILabel::spacingY);
}

namespace {

// Sets a field and marks the label changed when the value is new.
template <class T>
void Change(UILabel& label, T& field, const T& value)
{
    // An equal value returns early, so assigning the same text every frame costs a comparison and
    // no new layout.
    if (field == value)
        return;
    field = value;
    label.MarkAsChanged();
}

// The region size used for a side on which the layout has no limit.
constexpr int32_t c_unbounded = 1000000;

}  // namespace

void UILabel::SetText(const std::string& text) { Change(*this, m_text, text); }

// Setting a font of one kind clears the other, so at most one is set through these setters.
// Passing null clears only this kind.
void UILabel::SetBitmapFont(UIFont* font)
{
    if (font == m_bitmapFont.get())
        return;
    m_bitmapFont = font;
    if (font != nullptr)
        m_trueTypeFont = nullptr;
    MarkAsChanged();
}

void UILabel::SetTrueTypeFont(Font* font)
{
    if (font == m_trueTypeFont.get())
        return;
    m_trueTypeFont = font;
    if (font != nullptr)
        m_bitmapFont = nullptr;
    MarkAsChanged();
}

// Sizes below 1 are refused and logged rather than clamped; the old size stays.
void UILabel::SetFontSize(int32_t size)
{
    if (size < 1)
    {
        Debug::LogError("UILabel " + (entity() != nullptr ? entity()->name() : std::string()) + ": a font size of " + std::to_string(size) +
                        " is refused");
        return;
    }
    Change(*this, m_fontSize, size);
}

void UILabel::SetFontStyle(FontStyle style) { Change(*this, m_fontStyle, style); }
void UILabel::SetAlignment(Alignment alignment) { Change(*this, m_alignment, alignment); }
void UILabel::SetOverflowMethod(Overflow overflow) { Change(*this, m_overflow, overflow); }
// Negative counts become 0 before the comparison, so -3 on a label already at 0 changes nothing.
void UILabel::SetMaxLineCount(int32_t lines) { Change(*this, m_maxLineCount, std::max(lines, 0)); }
void UILabel::SetOverflowWidth(int32_t width) { Change(*this, m_overflowWidth, std::max(width, 0)); }
void UILabel::SetEffectStyle(Effect effect) { Change(*this, m_effect, effect); }
void UILabel::SetEffectColor(const Color& color) { Change(*this, m_effectColor, color); }

// Hides nothing of the base behaviour: it raises the layout flag first, then lets the widget mark
// itself.
void UILabel::MarkAsChanged()
{
    m_shouldBeProcessed = true;
    UIWidget::MarkAsChanged();
}

// The bitmap font is asked first, and one that wraps a dynamic font hands over that font's
// material. mainTexture() follows the same order, so material and texture come from the same font.
Material* UILabel::material() const
{
    if (const UIFont* font = m_bitmapFont.get())
        return font->isDynamic() ? font->dynamicFont()->material() : font->material();
    const Font* dynamic = m_trueTypeFont.get();
    return dynamic != nullptr ? dynamic->material() : nullptr;
}

Object* UILabel::mainTexture() const
{
    if (const UIFont* font = m_bitmapFont.get())
        return font->isDynamic() ? font->dynamicFont()->texture() : font->texture();
    const Font* dynamic = m_trueTypeFont.get();
    return dynamic != nullptr ? dynamic->texture() : nullptr;
}

// Counts at the requested font size, not the shrunk one, with the height and line limits lifted.
// The wrapped text goes to the caller's scratch string, leaving the stored layout untouched.
int32_t UILabel::CountWrappedLines(std::string& scratch) const
{
    UIText::Settings s = MakeSettings(m_fontSize);
    s.regionHeight = c_unbounded;
    s.maxLines = 0;
    int32_t lines = 0;
    UIText::WrapText(s, m_text, scratch, lines);
    return lines;
}

// Translates the label's state into layout settings for a given size, which is a parameter so that
// shrinking and printing can use a size other than m_fontSize.
UIText::Settings UILabel::MakeSettings(int32_t size) const
{
    UIText::Settings s;
    const UIFont* font = m_bitmapFont.get();
    s.bitmapFont = font;
    s.dynamicFont = font != nullptr ? font->dynamicFont() : m_trueTypeFont.get();
    s.fontSize = size;
    s.style = m_fontStyle;
    s.spacingX = spacingX;
    s.spacingY = spacingY;
    s.maxLines = m_maxLineCount;
    s.encoding = supportEncoding;
    const bool freeWidth = m_overflow == Overflow::ResizeFreely;
    // ResizeFreely wraps only at overflowWidth, or nowhere when that is 0; the other methods wrap
    // at the widget's width. Height is a limit only for ShrinkContent and ClampContent.
    s.regionWidth = freeWidth ? (m_overflowWidth > 0 ? m_overflowWidth : c_unbounded) : width();
    s.regionHeight = (freeWidth || m_overflow == Overflow::ResizeHeight) ? c_unbounded : height();
    Alignment align = m_alignment;
    if (align == Alignment::Automatic)
    {
        // Automatic follows the pivot: 0 gives left, 0.5 centre and 1 right. Exactly 0.25 and 0.75
        // still count as centre.
        const float side = pivotOffset().x;
        align = side < 0.25f ? Alignment::Left : (side > 0.75f ? Alignment::Right : Alignment::Center);
    }
    s.alignment = align == Alignment::Right ? UIText::Alignment::Right : (align == Alignment::Center ? UIText::Alignment::Center : UIText::Alignment::Left);
    Color tint = color();
    // The tint carries finalAlpha() in place of the colour's own alpha.
    tint.a = finalAlpha();
    s.tint = tint;
    return s;
}

// Without a font the text and printed size are emptied, so OnFill draws nothing.
void UILabel::ProcessText()
{
    m_shouldBeProcessed = false;
    if (m_bitmapFont.get() == nullptr && m_trueTypeFont.get() == nullptr)
    {
        m_processedText.clear();
        m_printedSize = Vector2();
        return;
    }
    int32_t size = m_fontSize;
    int32_t lines = 0;
    UIText::Settings s = MakeSettings(size);
    UIText::Prepare(s, m_text);
    bool fits = UIText::WrapText(s, m_text, m_processedText, lines);
    // Shrinking tries every smaller size until the text fits; at size 1 what fits is kept.
    while (!fits && m_overflow == Overflow::ShrinkContent && size > 1)
    {
        // Only the size changes between tries; the region stays as it was. A label of size 24 that
        // first fits at 21 is laid out four times. m_fontSize is left alone, so the next layout
        // starts from the requested size again.
        s.fontSize = --size;
        UIText::Prepare(s, m_text);
        fits = UIText::WrapText(s, m_text, m_processedText, lines);
    }
    // Kept for OnFill, which must print at the size the text was wrapped for.
    m_finalFontSize = size;
    m_printedSize = UIText::CalculatePrintedSize(s, m_processedText);
    // Rounded up so that the widget is never smaller than its text: a width of 100.2 gives 101.
    const auto w = static_cast<int32_t>(std::ceil(m_printedSize.x));
    const auto h = static_cast<int32_t>(std::ceil(m_printedSize.y));
    if (m_overflow == Overflow::ResizeFreely)
        SetDimensions(w, h);
    else if (m_overflow == Overflow::ResizeHeight)
        SetHeight(h);
    // The resize above marked the label changed; the layout it asked for is this one.
    m_shouldBeProcessed = false;
}

const std::string& UILabel::processedText()
{
    if (m_shouldBeProcessed)
        ProcessText();
    return m_processedText;
}

int32_t UILabel::finalFontSize()
{
    if (m_shouldBeProcessed)
        ProcessText();
    return m_finalFontSize;
}

Vector2 UILabel::printedSize()
{
    if (m_shouldBeProcessed)
        ProcessText();
    return m_printedSize;
}

void UILabel::OnUpdate()
{
    if (m_shouldBeProcessed)
        ProcessText();
}

// Fits the widget to its printed text. ResizeHeight keeps its width, since that is what the text
// wraps against. The size is copied before the setters run, so both sides come from the same
// layout.
void UILabel::MakePixelPerfect()
{
    UIWidget::MakePixelPerfect();
    const Vector2 size = printedSize();
    if (m_overflow != Overflow::ResizeHeight)
        SetWidth(static_cast<int32_t>(std::ceil(size.x)));
    SetHeight(static_cast<int32_t>(std::ceil(size.y)));
}

void UILabel::OnFill(UIGeometry& geometry)
{
    if (m_shouldBeProcessed)
        ProcessText();
    if (m_processedText.empty())
        return;
    const UIText::Settings s = MakeSettings(m_finalFontSize);
    const Vector4 d = drawingDimensions();
    const Vector2 offset = pivotOffset();
    // The block sits at the top, middle or bottom of the rectangle as the pivot does.
    const float spare = static_cast<float>(height()) - m_printedSize.y;
    // With a height of 100 and a printed height of 40, spare is 60: a pivot y of 1 starts at the
    // top edge, 0.5 starts 30 below it and 0 starts 60 below. Rounding keeps the shift a whole
    // number of units.
    const float top = d.w - std::round(spare * (1.0f - offset.y));
    UIText::Print(s, m_processedText, Vector2(d.x, top), d.z - d.x, geometry, m_boxes, m_links);
    // The whole vertex count is passed as glyph vertices, so the geometry must hold nothing but
    // this label's glyphs here.
    if (m_effect != Effect::None)
        ApplyEffect(geometry, geometry.verts.size());
}

void UILabel::ApplyEffect(UIGeometry& geometry, size_t glyphVerts) const
{
    // Shadow uses the first offset, Outline the four diagonals and Outline8 all eight, so the
    // order of the table matters.
    static constexpr Vector2 c_offsets[8] = {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}};
    const size_t copies = m_effect == Effect::Shadow ? 1 : (m_effect == Effect::Outline ? 4 : 8);
    Color c = m_effectColor;
    // The effect fades with the label, since its own alpha is multiplied by the final one.
    c.a *= finalAlpha();
    const Color effectColor = GammaToLinearSpace(c);
    // The copies go first, so that they are drawn under the glyphs.
    geometry.verts.resize(glyphVerts * (copies + 1));
    geometry.uvs.resize(glyphVerts * (copies + 1));
    geometry.cols.resize(glyphVerts * (copies + 1));
    // Moves the glyphs to the end of each list. With 8 glyph vertices and 4 copies the lists grow
    // to 40, the glyphs move to 32 and up, and copy k starts at 8k.
    std::copy_backward(geometry.verts.begin(), geometry.verts.begin() + static_cast<ptrdiff_t>(glyphVerts), geometry.verts.end());
    std::copy_backward(geometry.uvs.begin(), geometry.uvs.begin() + static_cast<ptrdiff_t>(glyphVerts), geometry.uvs.end());
    std::copy_backward(geometry.cols.begin(), geometry.cols.begin() + static_cast<ptrdiff_t>(glyphVerts), geometry.cols.end());
    const size_t source = glyphVerts * copies;
    for (size_t k = 0; k < copies; ++k)
        for (size_t v = 0; v < glyphVerts; ++v)
        {
            // Read from the moved glyphs, because the first block is overwritten by copy 0.
            const Vector3 p = geometry.verts[source + v];
            geometry.verts[k * glyphVerts + v] = Vector3(p.x + c_offsets[k].x * effectDistance.x, p.y + c_offsets[k].y * effectDistance.y, p.z);
            geometry.uvs[k * glyphVerts + v] = geometry.uvs[source + v];
            geometry.cols[k * glyphVerts + v] = effectColor;
        }
}

// Searches the boxes recorded by Print, in the label's local space, and returns the link of the
// first linked box containing the point, or an empty string.
std::string UILabel::GetUrlAtPosition(const Vector3& worldPoint)
{
    if (m_links.empty() || transform() == nullptr)
        return std::string();
    const Vector3 local = transform()->InverseTransformPoint(worldPoint);
    // A negative link marks a character outside any link; it must be tested before the value is
    // used as an index.
    for (const UIText::CharacterBox& box : m_boxes)
        if (box.link >= 0 && box.rect.Contains(Vector2(local.x, local.y)))
            return m_links[static_cast<size_t>(box.link)];
    return std::string();
}

}  // namespace QuorvEngine
