/*
 * Measures characters and builds glyph records from a bitmap or dynamic main font and a dynamic
 * fallback font, and hands markup, wrapping and geometry to the layout template shared through
 * TextLayout. All state is class-wide, so a caller loads the settings first, then calls Update to
 * derive the sizes and baselines, then Prepare to request the text's characters, and only then
 * measures or fetches glyphs. Lookups go through one shared character record and one shared glyph
 * record, so a result holds only until the next lookup.
 */
#include "ui/text/OmbrelDynamicWDGTText.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "ui/text/TextLayout.h"

using namespace QuorvEngine;

OmbrelDynamicWDGTText::GlyphInfo OmbrelDynamicWDGTText::glyph;

namespace {

using Layout = TextLayout<OmbrelDynamicWDGTText>;

constexpr char32_t c_thinSpace = U'\u2009';

}  // namespace

void OmbrelDynamicWDGTText::ResetForTests()
{
    // Covers the settings shared with the other engine; the lines below add this engine's own. The
    // font pointers own nothing, so clearing them frees nothing.
    ResetSettings();
    dynamicFont = fallbackDynamicFont = nullptr;
    isMaster = false;
    gradient = false;
    gradientTop = gradientBottom = Color::white;
    fallbackBaseline = 0.0f;
    mAlpha = 1.0f;
}

// With finalSize 20, maxY 14 and minY -4 the spare height is 20 - 14 - 4 = 2, half of it goes
// above the character, and the baseline is 14 + 1 = 15.
float OmbrelDynamicWDGTText::ComputeBaseline(Font* font)
{
    // The line's glyphs hang from its top: the reference character is centred in the line's height.
    if (finalSize <= 0)
        return 0.0f;
    font->RequestCharactersInTexture(")_-", finalSize, fontStyle);
    // A font without a usable parenthesis is measured by its capital A instead; if that is missing
    // too, the baseline is 0.
    if (!font->GetCharacterInfo(U')', mTempChar, finalSize, fontStyle) || mTempChar.maxY == 0)
    {
        font->RequestCharactersInTexture("A", finalSize, fontStyle);
        if (!font->GetCharacterInfo(U'A', mTempChar, finalSize, fontStyle))
            return 0.0f;
    }
    return Mathf::Round(static_cast<float>(mTempChar.maxY) +
                        static_cast<float>(finalSize - mTempChar.maxY + mTempChar.minY) / 2.0f);
}

void OmbrelDynamicWDGTText::Update(bool request)
{
    // Must come first, since ComputeBaseline works at finalSize.
    Layout::UpdateDerived();
    if (!request)
        return;
    if (dynamicFont != nullptr)
        baseline = ComputeBaseline(dynamicFont);
    if (fallbackDynamicFont != nullptr)
        fallbackBaseline = ComputeBaseline(fallbackDynamicFont);
}

void OmbrelDynamicWDGTText::Prepare(std::string_view text)
{
    // Without a positive size there is nothing to request. Size and style here must match those
    // passed to GetCharacterInfo in the lookups below.
    if (finalSize <= 0)
        return;
    if (dynamicFont != nullptr)
        dynamicFont->RequestCharactersInTexture(text, finalSize, fontStyle);
    // Only the slave draws fallback glyphs, so only it fills the fallback font's texture.
    if (fallbackDynamicFont != nullptr && !isMaster)
        fallbackDynamicFont->RequestCharactersInTexture(text, finalSize, fontStyle);
}

// --- glyphs

const BMSymbol* OmbrelDynamicWDGTText::GetSymbol(std::string_view text, size_t index, size_t textLength)
{
    return Layout::GetSymbol(text, index, textLength);
}

// A missing font or character counts as zero width. An advance of 10 at fontScale 0.5 and
// pixelDensity 2 gives 10.
float OmbrelDynamicWDGTText::DynamicWidth(Font* font, char32_t ch)
{
    if (font == nullptr || !font->GetCharacterInfo(ch, mTempChar, finalSize, fontStyle))
        return 0.0f;
    return fontScale * static_cast<float>(mTempChar.advance) * pixelDensity;
}

// A bitmap font takes precedence: while one is set, dynamicFont is not consulted. The result does
// not depend on isMaster, because master and slave must advance alike.
float OmbrelDynamicWDGTText::GetGlyphWidth(char32_t ch, char32_t prev)
{
    if (bitmapFont != nullptr)
    {
        if (const BMGlyph* bm = bitmapFont->GetGlyph(ch == c_thinSpace ? U' ' : ch))
            return Layout::BitmapWidth(*bm, ch == c_thinSpace, prev);
        return DynamicWidth(fallbackDynamicFont, ch == c_thinSpace ? U' ' : ch);
    }
    // Looked up here rather than through DynamicWidth, whose 0 could mean either a missing
    // character or a real zero advance; only a missing one may go on to the fallback font.
    if (dynamicFont != nullptr && dynamicFont->GetCharacterInfo(ch, mTempChar, finalSize, fontStyle))
        return fontScale * static_cast<float>(mTempChar.advance) * pixelDensity;
    return DynamicWidth(fallbackDynamicFont, ch);
}

OmbrelDynamicWDGTText::GlyphInfo* OmbrelDynamicWDGTText::DynamicGlyph(Font* font, char32_t ch)
{
    if (font == nullptr || !font->GetCharacterInfo(ch, mTempChar, finalSize, fontStyle))
        return nullptr;
    const CharacterInfo& c = mTempChar;
    // Top-left and bottom-right, so the texture corners follow the print's vertex order.
    glyph.v0 = Vector2(Mathf::Round(static_cast<float>(c.minX)), Mathf::Round(static_cast<float>(c.maxY) - baseline));
    // With baseline 15, maxY 14 and minY -4 the quad runs from -1 down to -19. The main font's
    // baseline is used for fallback glyphs as well.
    glyph.v1 = Vector2(Mathf::Round(static_cast<float>(c.maxX)), Mathf::Round(static_cast<float>(c.minY) - baseline));
    glyph.u0 = c.uvTopLeft;
    glyph.u1 = c.uvBottomLeft;
    glyph.u2 = c.uvBottomRight;
    glyph.u3 = c.uvTopRight;
    glyph.advance = static_cast<float>(c.advance);
    // The record is reused, so the channel is written too instead of being left over from an
    // earlier glyph.
    glyph.channel = 0;
    const float scale = fontScale * pixelDensity;
    // Scaling follows the rounding, so corners are whole numbers in font units but may be
    // fractional afterwards: -19 at scale 0.5 becomes -9.5. Texture corners are not scaled.
    if (scale != 1.0f)
    {
        glyph.v0 *= scale;
        glyph.v1 *= scale;
        glyph.advance *= scale;
    }
    return &glyph;
}

// Unlike GetGlyphWidth, this does not turn to the fallback font: null leaves it to the caller to
// ask GetDynamicFallbackGlyph.
OmbrelDynamicWDGTText::GlyphInfo* OmbrelDynamicWDGTText::GetGlyph(char32_t ch, char32_t prev)
{
    if (bitmapFont == nullptr)
        return DynamicGlyph(dynamicFont, ch);
    // Only the thin space borrows the space glyph here; the other narrow spaces are looked up as
    // themselves and fall back to the fallback font.
    const BMGlyph* bm = bitmapFont->GetGlyph(ch == c_thinSpace ? U' ' : ch);
    return bm != nullptr ? Layout::BitmapGlyph(*bm, ch == c_thinSpace, prev) : nullptr;
}

OmbrelDynamicWDGTText::GlyphInfo* OmbrelDynamicWDGTText::GetDynamicFallbackGlyph(char32_t ch, char32_t /*prev*/)
{
    return DynamicGlyph(fallbackDynamicFont, ch);
}

// --- markup

bool OmbrelDynamicWDGTText::ParseSymbol(std::string_view text, size_t& index) { return Layout::ParseSymbol(text, index, nullptr); }

bool OmbrelDynamicWDGTText::ParseSymbol(std::string_view text, size_t& index, ColorStack* colors, bool premultiply, int32_t& sub,
                                        bool& bold, bool& italic, bool& underline, bool& strike, bool& ignoreColor)
{
    return Layout::ParseSymbol(text, index, colors, premultiply, sub, bold, italic, underline, strike, ignoreColor);
}

std::string OmbrelDynamicWDGTText::StripSymbols(std::string_view text) { return Layout::StripSymbols(text); }

// --- measuring and wrapping

Vector2 OmbrelDynamicWDGTText::CalculatePrintedSize(std::string_view text) { return Layout::CalculatePrintedSize(text); }

int32_t OmbrelDynamicWDGTText::CalculateOffsetToFit(std::string_view text) { return Layout::CalculateOffsetToFit(text); }

// Returns the tail of the text from the computed offset: an offset of 3 in "abcdef" gives "def".
// The offset must lie between 0 and the text's length, or substr throws.
std::string OmbrelDynamicWDGTText::GetEndOfLineThatFits(std::string_view text)
{
    return std::string(text.substr(static_cast<size_t>(CalculateOffsetToFit(text))));
}

bool OmbrelDynamicWDGTText::WrapText(std::string_view text, std::string& finalText, bool keepCharCount, bool wrapLineColors,
                                     bool useEllipsis)
{
    // The layout call takes a line count that this signature does not report, so it is dropped.
    int32_t lineCount = 0;
    return Layout::WrapText(text, finalText, keepCharCount, lineCount, wrapLineColors, useEllipsis);
}

// --- geometry

void OmbrelDynamicWDGTText::Align(std::vector<Vector3>& verts, size_t first, float printedWidth, int32_t per)
{
    Layout::Align(verts, first, printedWidth, per);
}

void OmbrelDynamicWDGTText::PrintApproximateCharacterPositions(std::string_view text, std::vector<Vector3>& verts,
                                                                std::vector<int32_t>& indices)
{
    Layout::PrintApproximateCharacterPositions(text, verts, indices);
}

void OmbrelDynamicWDGTText::PrintExactCharacterPositions(std::string_view text, std::vector<Vector3>& verts,
                                                          std::vector<int32_t>& indices)
{
    Layout::PrintExactCharacterPositions(text, verts, indices);
}

// No font or size is passed in, so the class-wide settings must still be those of the label whose
// caret is drawn.
void OmbrelDynamicWDGTText::PrintCaretAndSelection(std::string_view text, int32_t start, int32_t end, std::vector<Vector3>* caret,
                                                   std::vector<Vector3>* highlight)
{
    Layout::PrintCaretAndSelection(text, start, end, caret, highlight);
}
