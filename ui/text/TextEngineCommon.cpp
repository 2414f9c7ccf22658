/*
 * Holds the helpers both text engines use that depend on no engine setting. The line-break helpers
 * edit the end of a builder, the character searches read the vertex and index lists that the
 * position printers fill, the link functions rewrite plain text into url tags, and the hex
 * functions convert between colours and the digits inside colour tags. Functions that take an
 * index by reference move it behind what they handled, so a caller can loop with it.
 */
#include "ui/text/TextEngineCommon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/InvariantText.h"
#include "engine/math/Mathf.h"
#include "ui/text/TextCursor.h"

using namespace QuorvEngine;

namespace {

int32_t HexValue(std::string_view text, size_t pos)
{
    if (pos >= text.size())
        return 15;
    const int value = QuorvEngine::HexDigitValue(text[pos]);
    return value < 0 ? 15 : value;
}

// A missing or non-hex digit counts as 15, so a lone "8" at the end of the text reads as 8 * 16 +
// 15 = 143, divided by 255.
float HexPair(std::string_view text, size_t pos) { return static_cast<float>(HexValue(text, pos) * 16 + HexValue(text, pos + 1)) / 255.0f; }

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

// Whether the builder holds more than one character.
bool HoldsSeveral(const std::string& builder) { return PreviousCharacter(builder, builder.size()) > 0; }

// Replaces a trailing space-like character by a line feed; true when there was one to replace.
bool ReplaceTrailingSpace(std::string& builder)
{
    // A space that is the builder's only character is left alone, so EndLine then adds a line feed
    // after it.
    if (!HoldsSeveral(builder) || !TextEngineCommon::IsSpace(CharacterBefore(builder, builder.size())))
        return false;
    builder.resize(PreviousCharacter(builder, builder.size()));
    builder.push_back('\n');
    return true;
}

}  // namespace

bool TextEngineCommon::AllHex(std::string_view text, size_t from, size_t count)
{
    // A range reaching past the end is refused, so a tag cut short is not taken for a colour.
    if (from + count > text.size())
        return false;
    for (size_t k = 0; k < count; ++k)
        if (!IsHex(static_cast<unsigned char>(text[from + k])))
            return false;
    return true;
}

void TextEngineCommon::EndLine(std::string& builder)
{
    if (!ReplaceTrailingSpace(builder))
        builder.push_back('\n');
}

void TextEngineCommon::ReplaceSpaceWithNewline(std::string& builder) { ReplaceTrailingSpace(builder); }

int32_t TextEngineCommon::GetExactCharacterIndex(const std::vector<Vector3>& verts, const std::vector<int32_t>& indices, Vector2 point)
{
    // Box k has its low corner at 2k and its high corner at 2k + 1, and belongs to indices[k].
    // Edges count as inside, so on a shared edge the earlier box wins. The 0 returned for a miss
    // looks the same as a hit on index 0.
    for (size_t k = 0; k < indices.size() && 2 * k + 1 < verts.size(); ++k)
    {
        const Vector3& lo = verts[2 * k];
        const Vector3& hi = verts[2 * k + 1];
        if (point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y)
            return indices[k];
    }
    return 0;
}

int32_t TextEngineCommon::GetApproximateCharacterIndex(const std::vector<Vector3>& verts, const std::vector<int32_t>& indices,
                                                       Vector2 point)
{
    size_t best = 0;
    float bestY = 0.0f, bestX = 0.0f;
    const size_t n = std::min(verts.size(), indices.size());
    for (size_t k = 0; k < n; ++k)
    {
        const float dy = std::fabs(point.y - verts[k].y);
        const float dx = std::fabs(point.x - verts[k].x);
        // Height decides first and x only breaks ties, so the nearest line is chosen before the
        // nearest character on it. Positions of one line share the same y, which makes the exact
        // comparison work.
        if (k == 0 || dy < bestY || (dy == bestY && dx < bestX))
        {
            best = k;
            bestY = dy;
            bestX = dx;
        }
    }
    return n > 0 ? indices[best] : 0;
}

// --- links

void TextEngineCommon::ReplaceLinks(std::string& text)
{
    for (std::string_view prefix : {std::string_view("http://"), std::string_view("https://")})
    {
        int32_t index = 0;
        while (ReplaceLink(text, index, prefix) && index >= 0 && static_cast<size_t>(index) < text.size())
        {
        }
    }
}

bool TextEngineCommon::ReplaceLink(std::string& text, int32_t& index, std::string_view prefix)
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
    // A link needs a non-empty domain followed by a slash or a space. Otherwise the text stays as
    // it is and only index moves on.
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
    // Pointing behind the new tags keeps the next search from finding the address inside them
    // again.
    index = static_cast<int32_t>(replaced.size());
    replaced.append(text, end, std::string::npos);
    text = std::move(replaced);
    return true;
}

bool TextEngineCommon::InsertHyperlink(std::string& text, int32_t& index, std::string_view keyword, std::string_view link)
{
    if (index < 0 || keyword.empty() || static_cast<size_t>(index) > text.size())
        return false;
    auto same = [](char a, char b) { return ToLowerAscii(a) == ToLowerAscii(b); };
    const auto it = std::search(text.begin() + index, text.end(), keyword.begin(), keyword.end(), same);
    if (it == text.end())
        return false;
    const auto at = static_cast<size_t>(it - text.begin());
    // The match ignores ASCII case, so the spelling found in the text is kept rather than the
    // keyword's. For keyword "foo" and link "x", "a Foo" becomes "a [url=x][u]Foo[/u][/url]" and
    // index becomes 25.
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

void TextEngineCommon::AppendHex24(std::string& out, const Color& c)
{
    AppendByteHex(out, ToByte(c.r));
    AppendByteHex(out, ToByte(c.g));
    AppendByteHex(out, ToByte(c.b));
}

std::string TextEngineCommon::EncodeColor24(const Color& c)
{
    std::string out;
    AppendHex24(out, c);
    return out;
}

std::string TextEngineCommon::EncodeColor32(const Color& c)
{
    std::string out;
    AppendHex24(out, c);
    AppendByteHex(out, ToByte(c.a));
    return out;
}

std::string TextEngineCommon::EncodeAlpha(float a)
{
    std::string out;
    AppendByteHex(out, ToByte(a));
    return out;
}

std::string TextEngineCommon::EncodeColor(std::string_view text, const Color& c)
{
    std::string out = "[c][";
    AppendHex24(out, c);
    out += "]";
    out.append(text);
    out += "[-][/c]";
    return out;
}

Color TextEngineCommon::ParseColor24(std::string_view text, size_t offset)
{
    // "FF8000" gives red 1, green 128 / 255 and blue 0; alpha is always 1 here.
    return Color(HexPair(text, offset), HexPair(text, offset + 2), HexPair(text, offset + 4), 1.0f);
}

Color TextEngineCommon::ParseColor32(std::string_view text, size_t offset)
{
    return Color(HexPair(text, offset), HexPair(text, offset + 2), HexPair(text, offset + 4), HexPair(text, offset + 6));
}

// index is the position of the opening bracket, so the two digits start one further on.
float TextEngineCommon::ParseAlpha(std::string_view text, size_t index) { return Mathf::Clamp01(HexPair(text, index + 1)); }
