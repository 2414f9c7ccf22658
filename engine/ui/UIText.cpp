/*
 * Lays out UTF-8 text in passes that share one tag reader and one glyph lookup. Wrap inserts line
 * breaks, CalculatePrintedSize measures the broken text, and Print turns it into quads, character
 * boxes and link targets. The latter two start a line just at a newline, so text that must fit a
 * region is wrapped first. The passes agree on widths as long as they get the same settings. The
 * pen runs right in x and down in negative y from the top of the first line.
 */
#include "engine/ui/UIText.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/InvariantText.h"
#include "engine/core/Utf8Append.h"
#include "engine/core/Utf8Decode.h"
#include "engine/ui/UIColorSpace.h"
#include "engine/ui/UIFont.h"

namespace QuorvEngine {

namespace {

// link is a view into the parsed text, so a Tag must not outlive that text; Print copies it into a
// string.
struct Tag
{
    enum class Kind
    {
        kOther,
        kPushColor,
        kPopColor,
        kLinkStart,
        kLinkEnd,
    };
    Kind kind = Kind::kOther;
    Color color;
    std::string_view link;
};

// n hex pairs at text[at] as 0..1 values; false when any digit is not hex.
bool HexPairs(std::string_view text, size_t at, int pairs, float* out)
{
    // The caller has checked that 2 * pairs characters exist from at on. "80" gives (8 * 16 + 0) /
    // 255, about 0.5. On failure, earlier pairs may already be written to out.
    for (int p = 0; p < pairs; ++p)
    {
        const int hi = HexDigitValue(text[at + 2 * static_cast<size_t>(p)]);
        const int lo = HexDigitValue(text[at + 2 * static_cast<size_t>(p) + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out[p] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return true;
}

// index moves only on success, so a '[' that starts no known tag is left for the caller to treat
// as ordinary text. For "[ff0000]" close is 7, body is the six digits and index moves on by 8.
bool ReadTag(std::string_view text, size_t& index, Tag& tag)
{
    if (index >= text.size() || text[index] != '[')
        return false;
    const std::string_view rest = text.substr(index);
    const size_t close = rest.find(']');
    if (close == std::string_view::npos)
        return false;
    const std::string_view body = rest.substr(1, close - 1);
    static constexpr std::array<std::string_view, 16> c_plain = {"b", "i", "u", "s", "c", "/b", "/i", "/u", "/s", "/c",
                                                                 "sub", "sup", "/sub", "/sup", "*", "/*"};
    tag = Tag{};
    // Alpha starts at 1, so a six-digit colour, which fills just three values, is opaque.
    float v[4] = {0, 0, 0, 1};
    if (body == "-")
        tag.kind = Tag::Kind::kPopColor;
    else if (body == "/url")
        tag.kind = Tag::Kind::kLinkEnd;
    else if (body.substr(0, 4) == "url=")
    {
        tag.kind = Tag::Kind::kLinkStart;
        tag.link = body.substr(4);
    }
    else if (std::find(c_plain.begin(), c_plain.end(), body) != c_plain.end())
        tag.kind = Tag::Kind::kOther;
    else if (body.size() == 2 && HexPairs(body, 0, 1, v))
        tag.kind = Tag::Kind::kOther;  // an alpha tag: read, no effect here
    else if ((body.size() == 6 && HexPairs(body, 0, 3, v)) || (body.size() == 8 && HexPairs(body, 0, 4, v)))
    {
        tag.kind = Tag::Kind::kPushColor;
        tag.color = Color(v[0], v[1], v[2], v[3]);
    }
    else
        return false;
    index += close + 1;
    return true;
}

bool IsSpace(char32_t ch) { return ch == U' ' || ch == U'\u2009' || ch == U'\u200A' || ch == U'\u200B'; }

}  // namespace

void UIText::Prepare(const Settings& settings, std::string_view text)
{
    if (settings.dynamicFont != nullptr)
        settings.dynamicFont->RequestCharactersInTexture(text, settings.fontSize, settings.style);
}

bool UIText::ParseSymbol(std::string_view text, size_t& index)
{
    Tag tag;
    return ReadTag(text, index, tag);
}

std::string UIText::StripSymbols(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Copying byte by byte keeps UTF-8 intact, since no byte of a multi-byte character equals '['.
    // "a[b]c" becomes "ac".
    for (size_t i = 0; i < text.size();)
        if (!ParseSymbol(text, i))
            out.push_back(text[i++]);
    return out;
}

bool UIText::GetGlyph(const Settings& s, char32_t ch, char32_t prev, Glyph& g)
{
    g = Glyph{};
    if (s.bitmapFont != nullptr && !s.bitmapFont->isDynamic())
    {
        const UIFont& font = *s.bitmapFont;
        const BMGlyph* bm = font.GetGlyph(ch);
        if (bm == nullptr || font.size() <= 0)
            return false;
        const float scale = static_cast<float>(s.fontSize) / static_cast<float>(font.size());
        const float k = prev != 0 ? static_cast<float>(bm->GetKerning(static_cast<int32_t>(prev))) : 0.0f;
        // offsetY counts down from the line's top while y here grows upwards, hence the minus
        // signs: at scale 0.5, offsetY 4 and height 20 put the top at -2 and the bottom at -12.
        // Kerning moves the glyph and, below, the pen by the same amount.
        g.v0 = Vector2((static_cast<float>(bm->offsetX) + k) * scale, -static_cast<float>(bm->offsetY + bm->height) * scale);
        g.v1 = Vector2((static_cast<float>(bm->offsetX + bm->width) + k) * scale, -static_cast<float>(bm->offsetY) * scale);
        const Rect region = font.uvRect();
        const float tw = static_cast<float>(std::max(font.texWidth(), 1));
        const float th = static_cast<float>(std::max(font.texHeight(), 1));
        // Glyph rows count from the region's top but v from the bottom, so they are taken off
        // yMax.
        g.uv0 = Vector2(region.x + static_cast<float>(bm->x) / tw, region.yMax() - static_cast<float>(bm->y + bm->height) / th);
        g.uv1 = Vector2(region.x + static_cast<float>(bm->x + bm->width) / tw, region.yMax() - static_cast<float>(bm->y) / th);
        g.advance = (static_cast<float>(bm->advance) + k) * scale + static_cast<float>(s.spacingX);
        g.found = true;
        return true;
    }
    Font* dynamic = s.dynamicFont;
    CharacterInfo info;
    if (dynamic == nullptr || !dynamic->GetCharacterInfo(ch, info, s.fontSize, s.style))
        return false;
    const auto ascent = static_cast<float>(dynamic->GetAscent(s.fontSize));
    // minY and maxY are relative to the baseline; taking off the ascent makes them relative to the
    // line's top. With ascent 12, a glyph from -3 to 10 spans -15 to -2.
    g.v0 = Vector2(static_cast<float>(info.minX), static_cast<float>(info.minY) - ascent);
    g.v1 = Vector2(static_cast<float>(info.maxX), static_cast<float>(info.maxY) - ascent);
    g.uv0 = info.uvBottomLeft;
    g.uv1 = info.uvTopRight;
    g.advance = static_cast<float>(info.advance + s.spacingX);
    g.found = true;
    return true;
}

float UIText::GetGlyphWidth(const Settings& settings, char32_t ch, char32_t prev)
{
    Glyph g;
    return GetGlyph(settings, ch, prev, g) ? g.advance : 0.0f;
}

bool UIText::WrapText(const Settings& s, std::string_view text, std::string& finalText, int32_t& lineCount)
{
    const bool fits = Wrap(s, text, finalText, lineCount);
    // A line cut short keeps no spaces at its end.
    while (!fits && !finalText.empty() && finalText.back() == ' ')
        finalText.pop_back();
    return fits;
}

bool UIText::Wrap(const Settings& s, std::string_view text, std::string& finalText, int32_t& lineCount)
{
    finalText.clear();
    lineCount = 1;
    const auto maxWidth = static_cast<float>(s.regionWidth);
    // The last line needs no spacing below it, so one spacingY is added before dividing: height 56
    // with size 16 and spacing 4 gives (56 + 4) / 20 = 3 lines, and 3 * 16 + 2 * 4 is 56.
    const auto maxLinesByHeight = static_cast<int32_t>(std::floor((static_cast<float>(s.regionHeight) + static_cast<float>(s.spacingY)) / std::max(s.lineHeight(), 1.0f)));
    int32_t maxLines = std::max(maxLinesByHeight, 1);
    if (s.maxLines > 0)
        maxLines = std::min(maxLines, s.maxLines);
    float x = 0;
    char32_t prev = 0;
    size_t breakAt = std::string::npos;  // the last space of the line in finalText
    float xAfterBreak = 0;
    for (size_t i = 0; i < text.size();)
    {
        const size_t start = i;
        if (s.encoding && ParseSymbol(text, i))
        {
            // A tag is kept in the output without moving x or prev, so it takes no width and
            // kerning works across it.
            finalText.append(text.substr(start, i - start));
            continue;
        }
        const char32_t ch = NextCodePoint(text, i);
        if (ch == U'\n')
        {
            if (lineCount == maxLines)
                return false;
            finalText.push_back('\n');
            ++lineCount;
            x = 0;
            prev = 0;
            breakAt = std::string::npos;
            continue;
        }
        float w = GetGlyphWidth(s, ch, prev);
        // Spaces are not tested against the width; they may hang over the edge, and the next
        // visible character causes the break.
        if (IsSpace(ch))
        {
            AppendUtf8(finalText, ch);
            x += w;
            prev = ch;
            breakAt = finalText.size() - 1;
            xAfterBreak = x;
            continue;
        }
        // The trailing spacingX inside w is not visible and does not count. x > 0 lets a character
        // in at the line's start however narrow the region is, so the text still moves on.
        if (x + w - static_cast<float>(s.spacingX) > maxWidth && x > 0)
        {
            if (lineCount == maxLines)
                return false;
            ++lineCount;
            // Only a one-byte space can be overwritten in place; otherwise a newline is added
            // before this character.
            if (breakAt != std::string::npos && finalText[breakAt] == ' ')
            {
                // The word so far moves to the new line.
                finalText[breakAt] = '\n';
                // What remains is the width of the word part moved down: with advances of 10 and a
                // limit of 40, the second b of "aa bb" overflows at 50, and x becomes 40 - 30 =
                // 10.
                x -= xAfterBreak;
                breakAt = std::string::npos;
            }
            else
            {
                finalText.push_back('\n');
                x = 0;
                prev = 0;
            }
            // A word longer than the line is broken between characters.
            if (x + w - static_cast<float>(s.spacingX) > maxWidth && x > 0)
            {
                if (lineCount == maxLines)
                    return false;
                ++lineCount;
                finalText.push_back('\n');
                x = 0;
                prev = 0;
            }
            // prev may have been cleared, and kerning against the line above must not count, so
            // the advance is measured again.
            w = GetGlyphWidth(s, ch, prev);
        }
        AppendUtf8(finalText, ch);
        x += w;
        prev = ch;
    }
    return true;
}

Vector2 UIText::CalculatePrintedSize(const Settings& s, std::string_view text)
{
    if (text.empty())
        return Vector2();
    float x = 0, widest = 0;
    int32_t lines = 1;
    char32_t prev = 0;
    for (size_t i = 0; i < text.size();)
    {
        if (s.encoding && ParseSymbol(text, i))
            continue;
        const char32_t ch = NextCodePoint(text, i);
        if (ch == U'\n')
        {
            widest = std::max(widest, x - (x > 0 ? static_cast<float>(s.spacingX) : 0.0f));
            x = 0;
            prev = 0;
            ++lines;
            continue;
        }
        x += GetGlyphWidth(s, ch, prev);
        prev = ch;
    }
    widest = std::max(widest, x - (x > 0 ? static_cast<float>(s.spacingX) : 0.0f));
    // Three lines of size 16 with spacing 4 are 3 * 20 - 4 = 56 high, the same sum Wrap uses for
    // its line limit.
    return Vector2(widest, static_cast<float>(lines) * s.lineHeight() - static_cast<float>(s.spacingY));
}

void UIText::Print(const Settings& s, std::string_view text, Vector2 origin, float width, UIGeometry& geometry,
                   std::vector<CharacterBox>& boxes, std::vector<std::string>& links)
{
    geometry.Clear();
    boxes.clear();
    links.clear();
    // A colour stack of the tint and up to seven pushed colours; slot 0 is never popped.
    std::array<Color, 8> colors;
    size_t colorCount = 1;
    colors[0] = s.tint;
    int32_t link = -1;
    float x = 0;
    float lineTop = 0;
    char32_t prev = 0;
    size_t lineStartVert = 0, lineStartBox = 0;
    // A line's width is known once its last character is placed, so its quads and boxes are moved
    // afterwards. Width 100 and a centred line of 61 give 19.5, rounded to 20 to shift by whole
    // units.
    auto alignLine = [&] {
        if (s.alignment == Alignment::Left)
            return;
        const float lineWidth = x - (x > 0 ? static_cast<float>(s.spacingX) : 0.0f);
        float shift = width - lineWidth;
        if (s.alignment == Alignment::Center)
            shift *= 0.5f;
        shift = std::round(shift);
        for (size_t v = lineStartVert; v < geometry.verts.size(); ++v)
            geometry.verts[v].x += shift;
        for (size_t b = lineStartBox; b < boxes.size(); ++b)
            boxes[b].rect.x += shift;
    };
    for (size_t i = 0; i < text.size();)
    {
        Tag tag;
        if (s.encoding && ReadTag(text, i, tag))
        {
            switch (tag.kind)
            {
                case Tag::Kind::kPushColor:
                    if (colorCount < colors.size())
                    {
                        Color c = tag.color;
                        c.a *= s.tint.a;
                        colors[colorCount++] = Color(c.r * s.tint.r, c.g * s.tint.g, c.b * s.tint.b, c.a);
                    }
                    break;
                case Tag::Kind::kPopColor:
                    if (colorCount > 1)
                        --colorCount;
                    break;
                case Tag::Kind::kLinkStart:
                    links.emplace_back(tag.link);
                    // Boxes refer to a link by this index, which stays in force across line breaks
                    // until a closing tag or another link.
                    link = static_cast<int32_t>(links.size()) - 1;
                    break;
                case Tag::Kind::kLinkEnd: link = -1; break;
                case Tag::Kind::kOther: break;
            }
            continue;
        }
        const char32_t ch = NextCodePoint(text, i);
        if (ch == U'\n')
        {
            // Must run before x and the line starts are reset, since it reads them.
            alignLine();
            x = 0;
            prev = 0;
            lineTop -= s.lineHeight();
            lineStartVert = geometry.verts.size();
            lineStartBox = boxes.size();
            continue;
        }
        Glyph g;
        if (!GetGlyph(s, ch, prev, g))
            continue;  // no font has it: no quad, no advance
        if (!IsSpace(ch))
        {
            const Vector2 v0(origin.x + x + g.v0.x, origin.y + lineTop + g.v0.y);
            const Vector2 v1(origin.x + x + g.v1.x, origin.y + lineTop + g.v1.y);
            geometry.AddQuad(v0, v1, g.uv0, g.uv1, GammaToLinearSpace(colors[colorCount - 1]));
        }
        // Every character, spaces included, owns the box from its pen position over the line's height.
        boxes.push_back({Rect(origin.x + x, origin.y + lineTop - s.lineHeight(), g.advance, s.lineHeight()), link});
        x += g.advance;
        prev = ch;
    }
    // The last line has no newline after it, so it is aligned here.
    alignLine();
}

}  // namespace QuorvEngine
