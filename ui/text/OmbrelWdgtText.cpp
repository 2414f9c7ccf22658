/*
 * Answers glyph lookups, parses palette colour tags and packs vertex colours for bitmap-font text,
 * and hands measuring, wrapping and geometry to the shared TextLayout template instantiated on
 * this class. The link runs both ways: the layout gets its glyph data and colour entries through
 * this class, whose hooks it calls. All state is static, so a call works with whatever settings
 * were loaded last, and two labels must not interleave their calls. After changing settings, a
 * caller runs Update so that the values the layout derives from them match.
 */
#include "ui/text/OmbrelWdgtText.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Utf8Decode.h"
#include "engine/math/Mathf.h"
#include "ui/text/TextLayout.h"

using namespace QuorvEngine;

OmbrelWdgtText::GlyphInfo OmbrelWdgtText::glyph;

namespace {

using Layout = TextLayout<OmbrelWdgtText>;

constexpr char32_t c_thinSpace = U'\u2009';
constexpr char32_t c_narrowNoBreakSpace = U'\u202F';
constexpr char32_t c_noBreakSpace = U'\u00A0';

// The three characters drawn with the font's space glyph.
bool BorrowsSpace(char32_t ch) { return ch == c_noBreakSpace || ch == c_thinSpace || ch == c_narrowNoBreakSpace; }
// The no-break space is left out on purpose: it borrows the space glyph too, but without the
// halving flag that the glyph functions pass to the layout.
bool HalvesSpace(char32_t ch) { return ch == c_thinSpace || ch == c_narrowNoBreakSpace; }

const BMGlyph* LookUp(const UIFont& font, char32_t ch) { return font.GetGlyph(BorrowsSpace(ch) ? U' ' : ch); }

// A 0..1 value as a byte: clamped, scaled by 255 and rounded to the even neighbour; NaN counts as 0.
uint8_t ToByte(float value)
{
    // The comparison is false for NaN, which is how NaN becomes 0. As an example, 0.5 gives 127.5,
    // which rounds to the even 128.
    const float v = value > 0.0f ? std::min(value, 1.0f) : 0.0f;
    return static_cast<uint8_t>(std::nearbyint(v * 255.0f));
}

// Index and width of a palette entry, truncated toward zero and clamped; NaN counts as 0.
int32_t ClampedIndex(float value, int32_t top)
{
    // Written as a negated test so that NaN is caught along with zero and negatives. Both limits
    // are checked before the cast, because converting an out-of-range float to an integer is
    // undefined.
    if (!(value > 0.0f))
        return 0;
    return value >= static_cast<float>(top) ? top : static_cast<int32_t>(value);
}

}  // namespace

void OmbrelWdgtText::ResetForTests()
{
    ResetSettings();
    // These literals repeat the in-class initialisers in the header; change both together.
    insideIndex = 4;
    outlineIndex = 1;
    outlineWidth = 0.0f;
    lossyScale = 1.0f;
    tmpcolors.clear();
}

void OmbrelWdgtText::Update(bool /*request*/)
{
    Layout::UpdateDerived();
}

// --- glyphs

const BMSymbol* OmbrelWdgtText::GetSymbol(std::string_view text, size_t index, size_t textLength)
{
    return Layout::GetSymbol(text, index, textLength);
}

float OmbrelWdgtText::GetGlyphWidth(char32_t ch, char32_t prev)
{
    if (bitmapFont == nullptr)
        return 0.0f;
    const BMGlyph* bm = LookUp(*bitmapFont, ch);
    return bm != nullptr ? Layout::BitmapWidth(*bm, HalvesSpace(ch), prev) : 0.0f;
}

bool OmbrelWdgtText::FindGlyph(const UIFont* font, char32_t ch)
{
    if (font == nullptr)
        return false;
    // The borrowed spaces count as found without a lookup, so they never make a text look
    // incomplete in a non-null font.
    return BorrowsSpace(ch) || font->GetGlyph(ch) != nullptr;
}

OmbrelWdgtText::GlyphInfo* OmbrelWdgtText::GetGlyph(char32_t ch, char32_t prev)
{
    if (bitmapFont == nullptr)
        return nullptr;
    const BMGlyph* bm = LookUp(*bitmapFont, ch);
    return bm != nullptr ? Layout::BitmapGlyph(*bm, HalvesSpace(ch), prev) : nullptr;
}

// --- markup

bool OmbrelWdgtText::ParseSymbol(std::string_view text, size_t& index, ColorStack* colors)
{
    return Layout::ParseSymbol(text, index, colors);
}

bool OmbrelWdgtText::ParseSymbol(std::string_view text, size_t& index, ColorStack* colors, bool premultiply, int32_t& sub,
                                 bool& bold, bool& italic, bool& underline, bool& strike, bool& ignoreColor)
{
    return Layout::ParseSymbol(text, index, colors, premultiply, sub, bold, italic, underline, strike, ignoreColor);
}

bool OmbrelWdgtText::ParseForColor(std::string_view text, size_t& index, ColorStack* colors)
{
    if (index >= text.size() || text[index] != '[')
        return false;
    // Closing a tag pops one entry but keeps the bottom one, so the base colour survives surplus
    // closers. The tag is consumed even when nothing is popped.
    if (text.substr(index, 3) == "[-]")
    {
        if (colors != nullptr && colors->size() > 1)
            colors->pop_back();
        index += 3;
        return true;
    }
    // Starts from the current top entry, so a tag changes only the keys it names. With base (4, 1,
    // 0, 1), "[i:9 w:51]" pushes (9, 1, 0.2, 1).
    Color entry = colors != nullptr && !colors->empty() ? colors->back() : BaseEntry();
    bool any = false;
    size_t pos = index + 1;
    while (pos < text.size() && text[pos] != ']')
    {
        if (pos + 1 < text.size() && text[pos + 1] == ':')
        {
            const char key = text[pos];
            if (key == 'i' || key == 'o' || key == 'w' || key == 'a')
            {
                pos += 2;
                // GetInt moves pos behind the digits. With no digits it yields 0, so "[i:]"
                // selects fill 0 and still counts as a palette tag.
                const auto value = static_cast<float>(GetInt(text, pos));
                switch (key)
                {
                case 'i': entry.r = value; break;
                case 'o': entry.g = value; break;
                case 'w': entry.b = value / 255.0f; break;
                default: entry.a = value / 255.0f; break;
                }
                any = true;
            }
            else
                pos += 2;
        }
        else
            ++pos;
    }
    // An unclosed bracket or one without a known key is rejected with index and stack untouched,
    // so the caller can treat it as something else.
    if (pos >= text.size() || !any)
        return false;
    if (colors != nullptr)
        colors->push_back(entry);
    index = pos + 1;
    return true;
}

int32_t OmbrelWdgtText::GetInt(std::string_view text, size_t& index)
{
    int64_t value = 0;
    // Clamping at every digit keeps the 64-bit product from overflowing however long the run is,
    // while index still passes all of it.
    for (; index < text.size() && text[index] >= '0' && text[index] <= '9'; ++index)
        value = std::min<int64_t>(value * 10 + (text[index] - '0'), std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(value);
}

void OmbrelWdgtText::ResetScratchColors()
{
    // The base entry is built from the current settings, so they must be loaded first. It becomes
    // the bottom entry that ParseForColor refuses to pop.
    tmpcolors.clear();
    tmpcolors.push_back(BaseEntry());
}

std::string OmbrelWdgtText::StripSymbols(std::string_view text) { return Layout::StripSymbols(text); }

// --- measuring and wrapping

Vector2 OmbrelWdgtText::CalculatePrintedSize(std::string_view text) { return Layout::CalculatePrintedSize(text); }

int32_t OmbrelWdgtText::CalculateOffsetToFit(std::string_view text) { return Layout::CalculateOffsetToFit(text); }

std::string OmbrelWdgtText::GetEndOfLineThatFits(std::string_view text)
{
    // The offset counts bytes and must lie within the text, since substr throws when it starts
    // beyond the end.
    return std::string(text.substr(static_cast<size_t>(CalculateOffsetToFit(text))));
}

bool OmbrelWdgtText::WrapText(std::string_view text, std::string& finalText, bool keepCharCount, int32_t& lineCount,
                              bool wrapLineColors, bool useEllipsis)
{
    return Layout::WrapText(text, finalText, keepCharCount, lineCount, wrapLineColors, useEllipsis);
}

bool OmbrelWdgtText::HasMissingCharacters(const UIFont* font, std::string_view text)
{
    if (text.empty())
        return false;
    if (encoding)
    {
        // Asked each time a text is set; the stripped copy lives in one buffer kept for it.
        static std::string stripped;
        Layout::StripSymbolsInto(text, stripped);
        // The view now points into the static buffer, which the next call overwrites; this makes
        // the function unsuitable for concurrent use.
        text = stripped;
    }
    for (size_t i = 0; i < text.size();)
    {
        const char32_t ch = NextCodePoint(text, i);
        // Whitespace controls and the plain space need no glyph. With a null font, any other
        // character counts as missing.
        if (ch != U'\t' && ch != U'\n' && ch != U'\r' && ch != U' ' && !FindGlyph(font, ch))
            return true;
    }
    return false;
}

Color32 OmbrelWdgtText::PackColor(float fillIndex, float outlineIndex, float outlineWidth, float alpha)
{
    // Outline takes the low three bits and fill the upper five, so the largest sum is 7 + 8 * 31 =
    // 255 and fits the byte. Fill 4 with outline 1 packs to 33. The parameters hide the settings
    // of the same name, so only the arguments count here.
    const auto packed = static_cast<uint8_t>(ClampedIndex(outlineIndex, 7) + 8 * ClampedIndex(fillIndex, 31));
    s_packedColor = Color32(packed, ToByte(outlineWidth), 0, ToByte(alpha));
    return s_packedColor;
}

// --- geometry

void OmbrelWdgtText::Align(std::vector<Vector3>& verts, size_t first, float printedWidth, int32_t per)
{
    Layout::Align(verts, first, printedWidth, per);
}

void OmbrelWdgtText::PrintApproximateCharacterPositions(std::string_view text, std::vector<Vector3>& verts,
                                                         std::vector<int32_t>& indices)
{
    Layout::PrintApproximateCharacterPositions(text, verts, indices);
}

void OmbrelWdgtText::PrintExactCharacterPositions(std::string_view text, std::vector<Vector3>& verts, std::vector<int32_t>& indices)
{
    Layout::PrintExactCharacterPositions(text, verts, indices);
}

void OmbrelWdgtText::PrintCaretAndSelection(std::string_view text, int32_t start, int32_t end, std::vector<Vector3>* caret,
                                            std::vector<Vector3>* highlight)
{
    Layout::PrintCaretAndSelection(text, start, end, caret, highlight);
}
