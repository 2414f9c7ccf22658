#include "ui/text/OmbrelWdgtText.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/InvariantText.h"
#include "engine/core/Utf8Decode.h"
#include "engine/math/Mathf.h"

using namespace QuorvEngine;

OmbrelWdgtText::GlyphInfo OmbrelWdgtText::glyph;

namespace {

constexpr char32_t c_thinSpace = U'\u2009';
constexpr char32_t c_narrowNoBreakSpace = U'\u202F';
constexpr char32_t c_noBreakSpace = U'\u00A0';

// The three characters drawn with the font's space glyph.
bool BorrowsSpace(char32_t ch) { return ch == c_noBreakSpace || ch == c_thinSpace || ch == c_narrowNoBreakSpace; }
bool HalvesSpace(char32_t ch) { return ch == c_thinSpace || ch == c_narrowNoBreakSpace; }

const BMGlyph* LookUp(const UIFont& font, char32_t ch) { return font.GetGlyph(BorrowsSpace(ch) ? U' ' : ch); }

int32_t HexValue(std::string_view text, size_t pos)
{
    if (pos >= text.size())
        return 15;
    const int value = QuorvEngine::HexDigitValue(text[pos]);
    return value < 0 ? 15 : value;
}

float HexPair(std::string_view text, size_t pos) { return static_cast<float>(HexValue(text, pos) * 16 + HexValue(text, pos + 1)) / 255.0f; }

bool AllHex(std::string_view text, size_t from, size_t count)
{
    if (from + count > text.size())
        return false;
    for (size_t k = 0; k < count; ++k)
        if (!OmbrelWdgtText::IsHex(static_cast<unsigned char>(text[from + k])))
            return false;
    return true;
}

// A 0..1 value as a byte: clamped, scaled by 255 and rounded to the even neighbour; NaN counts as 0.
uint8_t ToByte(float value)
{
    const float v = value > 0.0f ? std::min(value, 1.0f) : 0.0f;
    return static_cast<uint8_t>(std::nearbyint(v * 255.0f));
}

void AppendByteHex(std::string& out, uint8_t value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    out.push_back(digits[value >> 4]);
    out.push_back(digits[value & 15]);
}

// Index and width of a palette entry, truncated toward zero and clamped; NaN counts as 0.
int32_t ClampedIndex(float value, int32_t top)
{
    if (!(value > 0.0f))
        return 0;
    return value >= static_cast<float>(top) ? top : static_cast<int32_t>(value);
}

}  // namespace

void OmbrelWdgtText::ResetForTests()
{
    bitmapFont = nullptr;
    fontSize = 16;
    fontScale = 1.0f;
    pixelDensity = 1.0f;
    fontStyle = FontStyle::Normal;
    alignment = Alignment::Left;
    tint = Color::white;
    rectWidth = rectHeight = regionWidth = regionHeight = 1000000;
    maxLines = 0;
    insideIndex = 4;
    outlineIndex = 1;
    outlineWidth = 0.0f;
    lossyScale = 1.0f;
    encoding = false;
    spacingX = spacingY = 0.0f;
    premultiply = false;
    symbolStyle = SymbolStyle::None;
    finalSize = 0;
    finalSpacingX = finalLineHeight = 0.0f;
    useSymbols = false;
    mColors.clear();
    tmpcolors.clear();
    mSizes.clear();
}

void OmbrelWdgtText::Update(bool /*request*/)
{
    finalSize = Mathf::RoundToInt(static_cast<float>(fontSize) / pixelDensity);
    finalSpacingX = spacingX * fontScale;
    finalLineHeight = (static_cast<float>(fontSize) + spacingY) * fontScale;
    useSymbols = bitmapFont != nullptr && bitmapFont->hasSymbols() && encoding && symbolStyle != SymbolStyle::None;
}

// --- glyphs

const BMSymbol* OmbrelWdgtText::GetSymbol(std::string_view text, size_t index, size_t textLength)
{
    if (bitmapFont == nullptr)
        return nullptr;
    return bitmapFont->MatchSymbol(text.substr(0, std::min(textLength, text.size())), index);
}

float OmbrelWdgtText::GetGlyphWidth(char32_t ch, char32_t prev)
{
    if (bitmapFont == nullptr)
        return 0.0f;
    const BMGlyph* bm = LookUp(*bitmapFont, ch);
    if (bm == nullptr)
        return 0.0f;
    int32_t a = HalvesSpace(ch) ? bm->advance / 2 : bm->advance;
    if (prev != 0)
        a += bm->GetKerning(static_cast<int32_t>(prev));
    return fontScale * static_cast<float>(a);
}

bool OmbrelWdgtText::FindGlyph(const UIFont* font, char32_t ch)
{
    if (font == nullptr)
        return false;
    return BorrowsSpace(ch) || font->GetGlyph(ch) != nullptr;
}

OmbrelWdgtText::GlyphInfo* OmbrelWdgtText::GetGlyph(char32_t ch, char32_t prev)
{
    if (bitmapFont == nullptr)
        return nullptr;
    const BMGlyph* bm = LookUp(*bitmapFont, ch);
    if (bm == nullptr)
        return nullptr;
    const auto k = static_cast<float>(prev != 0 ? bm->GetKerning(static_cast<int32_t>(prev)) : 0);
    const auto x = static_cast<float>(bm->x);
    const auto y = static_cast<float>(bm->y);
    const auto w = static_cast<float>(bm->width);
    const auto h = static_cast<float>(bm->height);
    glyph.v0 = Vector2(static_cast<float>(bm->offsetX) + k, static_cast<float>(-bm->offsetY) - h);
    glyph.v1 = Vector2(static_cast<float>(bm->offsetX) + k + w, static_cast<float>(-bm->offsetY));
    glyph.u0 = Vector2(x, y + h);
    glyph.u1 = Vector2(x, y);
    glyph.u2 = Vector2(x + w, y);
    glyph.u3 = Vector2(x + w, y + h);
    glyph.advance = static_cast<float>(HalvesSpace(ch) ? bm->advance / 2 : bm->advance) + k;
    glyph.channel = bm->channel;
    if (fontScale != 1.0f)
    {
        glyph.v0 *= fontScale;
        glyph.v1 *= fontScale;
        glyph.advance *= fontScale;
    }
    return &glyph;
}

// --- markup

bool OmbrelWdgtText::ParseSymbol(std::string_view text, size_t& index, ColorStack* colors)
{
    int32_t sub = 0;
    bool bold = false, italic = false, underline = false, strike = false, ignoreColor = false;
    return ParseSymbol(text, index, colors, false, sub, bold, italic, underline, strike, ignoreColor);
}

bool OmbrelWdgtText::ParseSymbol(std::string_view text, size_t& index, ColorStack* colors, bool premultiply, int32_t& sub,
                                 bool& bold, bool& italic, bool& underline, bool& strike, bool& ignoreColor)
{
    const size_t length = text.size();
    if (index >= length || index + 3 > length || text[index] != '[')
        return false;
    const std::string_view at = text.substr(index);
    auto setFlag = [&](char c, bool value) {
        switch (c)
        {
        case 'b': bold = value; return true;
        case 'i': italic = value; return true;
        case 'u': underline = value; return true;
        case 's': strike = value; return true;
        case 'c': ignoreColor = value; return true;
        case '*': return true;
        default: return false;
        }
    };
    if (at[2] == ']')
    {
        if (at[1] == '-')
        {
            if (colors != nullptr && colors->size() > 1)
                colors->pop_back();
            index += 3;
            return true;
        }
        if (setFlag(at[1], true))
        {
            index += 3;
            return true;
        }
    }
    if (at.size() >= 4 && at[3] == ']')
    {
        if (at[1] == '/' && setFlag(at[2], false))
        {
            index += 4;
            return true;
        }
        if (AllHex(at, 1, 2))
        {
            index += 4;
            return true;
        }
    }
    if (at.size() >= 5 && at[4] == ']')
    {
        const std::string_view tag = at.substr(0, 5);
        if (tag == "[sub]" || tag == "[sup]")
        {
            sub = tag == "[sub]" ? 1 : 2;
            index += 5;
            return true;
        }
    }
    if (at.size() >= 6 && at[5] == ']')
    {
        const std::string_view tag = at.substr(0, 6);
        if (tag == "[/sub]" || tag == "[/sup]")
        {
            sub = 0;
            index += 6;
            return true;
        }
        if (tag == "[/url]" || tag == "[find]")
        {
            index += 6;
            return true;
        }
    }
    if (at.size() >= 6 && at.substr(0, 5) == "[url=")
    {
        const size_t close = at.find(']', 5);
        index = close == std::string_view::npos ? length : index + close + 1;
        return true;
    }
    auto push = [&](Color c) {
        if (colors == nullptr)
            return;
        if (premultiply && c.a != 1.0f)
        {
            const float a = Mathf::Clamp01(c.a);
            c = Color(c.r * a, c.g * a, c.b * a, c.a * a);
        }
        colors->push_back(c);
    };
    if (at.size() >= 8 && at[7] == ']')
    {
        // A palette tag is read only when it is the whole eight characters.
        size_t palette = 0;
        if (ParseForColor(at.substr(0, 8), palette, &tmpcolors))
        {
            index += palette;
            return true;
        }
        if (AllHex(at, 1, 6))
        {
            Color c = ParseColor24(at, 1);
            c.a = colors != nullptr && !colors->empty() ? colors->back().a : 1.0f;
            push(c);
            index += 8;
            return true;
        }
    }
    if (at.size() >= 10 && at[9] == ']' && AllHex(at, 1, 8))
    {
        push(ParseColor32(at, 1));
        index += 10;
        return true;
    }
    return false;
}

bool OmbrelWdgtText::ParseForColor(std::string_view text, size_t& index, ColorStack* colors)
{
    if (index >= text.size() || text[index] != '[')
        return false;
    if (text.substr(index, 3) == "[-]")
    {
        if (colors != nullptr && colors->size() > 1)
            colors->pop_back();
        index += 3;
        return true;
    }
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
    for (; index < text.size() && text[index] >= '0' && text[index] <= '9'; ++index)
        value = std::min<int64_t>(value * 10 + (text[index] - '0'), std::numeric_limits<int32_t>::max());
    return static_cast<int32_t>(value);
}

void OmbrelWdgtText::ResetScratchColors()
{
    tmpcolors.clear();
    tmpcolors.push_back(BaseEntry());
}

std::string OmbrelWdgtText::StripSymbols(std::string_view text)
{
    // Palette tags read while stripping land on the scratch stack; nothing reads them afterwards, so
    // it starts each strip afresh instead of growing with every call.
    ResetScratchColors();
    std::string out(text);
    for (size_t i = 0; i < out.size();)
    {
        if (out[i] != '[')
        {
            ++i;
            continue;
        }
        size_t end = i;
        if (ParseSymbol(out, end, nullptr) || ParseForColor(out, end, &tmpcolors))
            out.erase(i, end - i);
        else
            ++i;
    }
    return out;
}

// --- measuring

Vector2 OmbrelWdgtText::CalculatePrintedSize(std::string_view text)
{
    if (text.empty())
        return Vector2(0.0f, 0.0f);
    std::string stripped;
    if (encoding)
    {
        stripped = StripSymbols(text);
        text = stripped;
    }
    float x = 0.0f, y = 0.0f, maxX = 0.0f;
    char32_t prev = 0;
    auto place = [&](float w) {
        if (static_cast<float>(Mathf::RoundToInt(x + w)) > static_cast<float>(regionWidth))
        {
            if (x > maxX)
                maxX = x - finalSpacingX;
            y += finalLineHeight;
            x = w;
        }
        else
            x += w;
    };
    for (size_t i = 0; i < text.size();)
    {
        size_t next = i;
        const char32_t ch = NextCodePoint(text, next);
        if (ch == U'\n')
        {
            maxX = std::max(maxX, x);
            x = 0.0f;
            y += finalLineHeight;
        }
        else if (ch < U' ')
        {
        }
        else if (const BMSymbol* symbol = useSymbols ? GetSymbol(text, i, text.size()) : nullptr)
        {
            place(finalSpacingX + fontScale * static_cast<float>(symbol->advance));
            next = i + symbol->sequence.size();
            prev = 0;
        }
        else if (const float g = GetGlyphWidth(ch, prev); g != 0.0f)
        {
            place(g + finalSpacingX);
            prev = ch;
        }
        i = next;
    }
    if (x > maxX)
        maxX = x - finalSpacingX;
    return Vector2(maxX, y + finalLineHeight);
}

int32_t OmbrelWdgtText::CalculateOffsetToFit(std::string_view text)
{
    if (text.empty() || regionWidth <= 0)
        return 0;
    char32_t prev = 0;
    for (size_t i = 0; i < text.size();)
    {
        size_t next = i;
        const char32_t ch = NextCodePoint(text, next);
        if (const BMSymbol* symbol = useSymbols ? GetSymbol(text, i, text.size()) : nullptr)
        {
            mSizes.push_back(finalSpacingX + fontScale * static_cast<float>(symbol->advance));
            const size_t end = std::min(text.size(), i + symbol->sequence.size());
            while (next < end)
            {
                NextCodePoint(text, next);
                mSizes.push_back(0.0f);
            }
            next = end;
            prev = 0;
        }
        else
        {
            const float g = GetGlyphWidth(ch, prev);
            mSizes.push_back(g != 0.0f ? g + finalSpacingX : 0.0f);
            prev = ch;
        }
        i = next;
    }
    auto remaining = static_cast<float>(regionWidth);
    size_t n = mSizes.size();
    while (n > 0)
    {
        remaining -= mSizes[--n];
        if (remaining <= 0.0f)
            break;
    }
    if (remaining < 0.0f)
        ++n;
    mSizes.clear();
    // n counts characters; the caller indexes the text by bytes.
    size_t offset = 0;
    for (; n > 0 && offset < text.size(); --n)
        NextCodePoint(text, offset);
    return static_cast<int32_t>(offset);
}

std::string OmbrelWdgtText::GetEndOfLineThatFits(std::string_view text)
{
    return std::string(text.substr(static_cast<size_t>(CalculateOffsetToFit(text))));
}

bool OmbrelWdgtText::HasMissingCharacters(const UIFont* font, std::string_view text)
{
    if (text.empty())
        return false;
    std::string stripped;
    if (encoding)
    {
        stripped = StripSymbols(text);
        text = stripped;
    }
    for (size_t i = 0; i < text.size();)
    {
        const char32_t ch = NextCodePoint(text, i);
        if (ch != U'\t' && ch != U'\n' && ch != U'\r' && ch != U' ' && !FindGlyph(font, ch))
            return true;
    }
    return false;
}

Color32 OmbrelWdgtText::PackColor(float fillIndex, float outlineIndex, float outlineWidth, float alpha)
{
    const auto packed = static_cast<uint8_t>(ClampedIndex(outlineIndex, 7) + 8 * ClampedIndex(fillIndex, 31));
    s_packedColor = Color32(packed, ToByte(outlineWidth), 0, ToByte(alpha));
    return s_packedColor;
}

// --- links

void OmbrelWdgtText::ReplaceLinks(std::string& text)
{
    for (std::string_view prefix : {std::string_view("http://"), std::string_view("https://")})
    {
        int32_t index = 0;
        while (ReplaceLink(text, index, prefix) && index >= 0 && static_cast<size_t>(index) < text.size())
        {
        }
    }
}

bool OmbrelWdgtText::ReplaceLink(std::string& text, int32_t& index, std::string_view prefix)
{
    if (index < 0)
        return false;
    const size_t found = text.find(prefix, static_cast<size_t>(index));
    if (found == std::string::npos)
    {
        index = -1;
        return false;
    }
    index = static_cast<int32_t>(found);
    const size_t domainStart = found + prefix.size();
    size_t end = text.find(' ', domainStart);
    if (end == std::string::npos)
        end = text.size();
    const size_t domainEnd = text.find_first_of("/ ", domainStart);
    if (domainEnd == std::string::npos || domainEnd == domainStart)
    {
        index += 7;
        return true;
    }
    std::string replaced;
    replaced.reserve(text.size() + 32 + (domainEnd - domainStart));
    replaced.append(text, 0, found);
    replaced += "[url=";
    replaced.append(text, found, end - found);
    replaced += "][u]";
    replaced.append(text, domainStart, domainEnd - domainStart);
    replaced += "[/u][/url]";
    index = static_cast<int32_t>(replaced.size());
    replaced.append(text, end, std::string::npos);
    text = std::move(replaced);
    return true;
}

bool OmbrelWdgtText::InsertHyperlink(std::string& text, int32_t& index, std::string_view keyword, std::string_view link)
{
    if (index < 0 || keyword.empty() || static_cast<size_t>(index) > text.size())
        return false;
    auto same = [](char a, char b) { return ToLowerAscii(a) == ToLowerAscii(b); };
    const auto it = std::search(text.begin() + index, text.end(), keyword.begin(), keyword.end(), same);
    if (it == text.end())
        return false;
    const auto at = static_cast<size_t>(it - text.begin());
    const std::string written = text.substr(at, keyword.size());
    std::string inserted = "[url=";
    inserted.append(link);
    inserted += "][u]";
    inserted += written;
    inserted += "[/u][/url]";
    text.replace(at, keyword.size(), inserted);
    index = static_cast<int32_t>(at + inserted.size());
    return true;
}

// --- hex helpers

void OmbrelWdgtText::AppendHex24(std::string& out, const Color& c)
{
    AppendByteHex(out, ToByte(c.r));
    AppendByteHex(out, ToByte(c.g));
    AppendByteHex(out, ToByte(c.b));
}

std::string OmbrelWdgtText::EncodeColor24(const Color& c)
{
    std::string out;
    AppendHex24(out, c);
    return out;
}

std::string OmbrelWdgtText::EncodeColor32(const Color& c)
{
    std::string out;
    AppendHex24(out, c);
    AppendByteHex(out, ToByte(c.a));
    return out;
}

std::string OmbrelWdgtText::EncodeAlpha(float a)
{
    std::string out;
    AppendByteHex(out, ToByte(a));
    return out;
}

std::string OmbrelWdgtText::EncodeColor(std::string_view text, const Color& c)
{
    std::string out = "[c][";
    AppendHex24(out, c);
    out += "]";
    out.append(text);
    out += "[-][/c]";
    return out;
}

Color OmbrelWdgtText::ParseColor24(std::string_view text, size_t offset)
{
    return Color(HexPair(text, offset), HexPair(text, offset + 2), HexPair(text, offset + 4), 1.0f);
}

Color OmbrelWdgtText::ParseColor32(std::string_view text, size_t offset)
{
    return Color(HexPair(text, offset), HexPair(text, offset + 2), HexPair(text, offset + 4), HexPair(text, offset + 6));
}

float OmbrelWdgtText::ParseAlpha(std::string_view text, size_t index) { return Mathf::Clamp01(HexPair(text, index + 1)); }
