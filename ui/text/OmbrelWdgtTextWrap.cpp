/*
 * Breaks a text into lines that fit regionWidth, and as many of them as regionHeight and maxLines
 * allow. WrapText walks the characters, copies finished words into s_stringBuilder and, when the
 * width runs out, breaks after the last copied word or, if the line has none, inside the word.
 * BreakLine writes the break and can repeat the open colours on the new line, while TryEllipsis
 * shortens the last line to make room for dots. The builder and mColors are class-wide, so one
 * wrap has to finish before another starts.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Utf8Decode.h"
#include "engine/math/Mathf.h"
#include "ui/text/OmbrelWdgtText.h"
#include "ui/text/TextCursor.h"

using namespace QuorvEngine;

namespace {

// Once a character from here on is met, spaces no longer mark word ends for the rest of the text,
// and a break between characters does not count as a failure to fit.
constexpr char32_t c_easternStart = U'\u3000';

// Whether the builder holds more than one character.
bool HoldsSeveral(const std::string& builder) { return PreviousCharacter(builder, builder.size()) > 0; }

// Replaces a trailing space-like character by a line feed; true when there was one to replace.
bool ReplaceTrailingSpace(std::string& builder)
{
    if (!HoldsSeveral(builder) || !OmbrelWdgtText::IsSpace(CharacterBefore(builder, builder.size())))
        return false;
    // One character replaces one character, though the byte length can shrink: U+2009 takes three
    // bytes, the line feed one.
    builder.resize(PreviousCharacter(builder, builder.size()));
    builder.push_back('\n');
    return true;
}

}  // namespace

void OmbrelWdgtText::EndLine(std::string& builder)
{
    if (!ReplaceTrailingSpace(builder))
        builder.push_back('\n');
}

// Without a trailing space nothing is written, so the number of characters stays the same.
void OmbrelWdgtText::ReplaceSpaceWithNewline(std::string& builder) { ReplaceTrailingSpace(builder); }

void OmbrelWdgtText::CloseAndReopenColors(std::string& builder)
{
    // The colours open at the break are closed before it and opened again on the next line, so each
    // line carries its own colour tags.
    const size_t breakAt = builder.empty() ? 0 : PreviousCharacter(builder, builder.size());
    // The stack itself is not changed. With red and green open, "ab\n" becomes
    // "ab[-][-]\n[FF0000][00FF00]"; writing from bottom to top leaves green on top again.
    for (size_t k = 0; k < mColors.size(); ++k)
        builder.insert(breakAt, "[-]");
    for (const Color& c : mColors)
    {
        builder.push_back('[');
        AppendHex24(builder, c);
        builder.push_back(']');
    }
}

void OmbrelWdgtText::BreakLine(std::string& builder, bool keepCharCount, bool colourLine)
{
    if (keepCharCount)
        ReplaceSpaceWithNewline(builder);
    else
        EndLine(builder);
    // This has to follow the break, because the last character of the builder is taken as the
    // break position.
    if (colourLine)
        CloseAndReopenColors(builder);
}

bool OmbrelWdgtText::TryEllipsis(std::string_view text, size_t i, size_t start, float remaining, float w, int32_t& lineCount)
{
    const float dots = 3.0f * GetGlyphWidth(U'.', U'.');
    if (dots >= static_cast<float>(regionWidth))
        return false;
    // The caller has already subtracted w, so adding it back gives the room before the character
    // that overflowed. With remaining -3 and w 10 the room is 7; if the dots need 12, giving back
    // a character of width 8 makes it 15 and the loop stops.
    float room = remaining + w;
    size_t cut = i;
    size_t removed = 0;
    // Characters are given back from the end of the line until the dots fit; those before start were
    // already copied into the builder and come out of it again.
    while (PreviousCharacter(text, cut) > 0 && room < dots)
    {
        const size_t at = PreviousCharacter(text, cut);
        const char32_t c = CharacterBefore(text, cut);
        const char32_t p = CharacterBefore(text, at);
        if (cut <= start && (room != 0.0f || !IsSpace(c)))
            ++removed;
        room += GetGlyphWidth(c, p);
        cut = at;
    }
    // The builder is still untouched here, so the caller can go on with an ordinary break.
    if (room < dots)
        return false;
    std::string& builder = s_stringBuilder;
    // At most one of these two steps acts: either copied characters come out again, or the kept
    // part of the unfinished word goes in.
    for (; removed > 0 && !builder.empty(); --removed)
        builder.resize(PreviousCharacter(builder, builder.size()));
    if (start < cut)
        builder.append(text.substr(start, cut - start));
    while (!builder.empty() && IsSpace(CharacterBefore(builder, builder.size())))
        builder.resize(PreviousCharacter(builder, builder.size()));
    builder += "...";
    ++lineCount;
    return true;
}

bool OmbrelWdgtText::WrapText(std::string_view text, std::string& finalText, bool keepCharCount, int32_t& lineCount,
                              bool wrapLineColors, bool useEllipsis)
{
    lineCount = 1;
    if (regionWidth < 1 || regionHeight < 1 || finalLineHeight < 1.0f)
    {
        finalText.clear();
        return false;
    }
    const float height = maxLines > 0 ? std::min(static_cast<float>(regionHeight), finalLineHeight * static_cast<float>(maxLines))
                                      : static_cast<float>(regionHeight);
    const float lineLimit = std::min(maxLines > 0 ? static_cast<float>(maxLines) : 1000000.0f, height / finalLineHeight);
    // A region 50 high with lines of 20 gives 2.5 and so 2 lines. The 0.01 keeps a quotient such
    // as 2.999 from losing its third line to float error.
    const auto maxLineCount = static_cast<int32_t>(std::floor(lineLimit + 0.01f));
    if (maxLineCount <= 0)
    {
        finalText.clear();
        return false;
    }

    ResetScratchColors();
    if (text.empty())
        text = " ";
    std::string& builder = s_stringBuilder;
    // text must not view s_stringBuilder, which is emptied here before text is read.
    builder.clear();
    const auto width = static_cast<float>(regionWidth);
    float remaining = width;
    size_t start = 0;
    char32_t prev = 0;
    bool lineIsEmpty = true;
    bool fits = true;
    bool eastern = false;
    int32_t sub = 0;
    bool bold = false, italic = false, underline = false, strike = false, ignoreColor = false;

    const bool colourLine = wrapLineColors && useSymbols;
    if (colourLine)
    {
        mColors.clear();
        mColors.push_back(tint);
        builder.push_back('[');
        AppendHex24(builder, tint);
        builder.push_back(']');
    }

    size_t i = 0;
    bool reachedEnd = true;  // the walk went through the whole text
    bool walkEnded = false;  // a hard break on the last line or the ellipsis ended the walk itself
    bool closed = false;     // that hard break already closed the colours
    while (i < text.size())
    {
        size_t next = i;
        const char32_t ch = NextCodePoint(text, next);
        if (ch >= c_easternStart)
            eastern = true;

        if (ch == U'\n')
        {
            if (lineCount == maxLineCount)
            {
                reachedEnd = false;
                break;
            }
            remaining = width;
            builder.append(text.substr(start, next - start));
            if (colourLine)
                CloseAndReopenColors(builder);
            lineIsEmpty = true;
            ++lineCount;
            start = next;
            prev = 0;
            i = next;
            continue;
        }

        if (encoding)
        {
            size_t tagEnd = i;
            if (ParseSymbol(text, tagEnd, colourLine ? &mColors : &tmpcolors, colourLine && premultiply, sub, bold, italic,
                            underline, strike, ignoreColor))
            {
                if (colourLine)
                {
                    // The tag is copied at once so that the builder and mColors stay in step. It
                    // also moves start behind the tag; otherwise going back to start would push
                    // the same colour twice.
                    builder.append(text.substr(start, tagEnd - start));
                    start = tagEnd;
                }
                i = tagEnd;
                continue;
            }
        }

        float w;
        size_t after = next;
        const BMSymbol* symbol = useSymbols ? GetSymbol(text, i, text.size()) : nullptr;
        if (symbol != nullptr)
        {
            w = finalSpacingX + fontScale * static_cast<float>(symbol->advance);
            after = std::min(text.size(), i + symbol->sequence.size());
        }
        else
        {
            const float g = GetGlyphWidth(ch, prev);
            if (g == 0.0f && !IsSpace(ch))
            {
                i = next;
                continue;
            }
            w = g + finalSpacingX;
        }
        remaining -= w;

        // Copying the word before the width test means that a space which overflows does not drag
        // its word to the next line. At width 50 with characters of 10, "hello world" becomes
        // "hello\nworld".
        if (IsSpace(ch) && !eastern && start < i)
        {
            const bool dropSpace = lineCount == maxLineCount && remaining <= 0.0f;
            builder.append(text.substr(start, (dropSpace ? i : next) - start));
            lineIsEmpty = false;
            start = next;
        }

        if (Mathf::RoundToInt(remaining) < 0)
        {
            if (lineIsEmpty || lineCount == maxLineCount)
            {
                if (useEllipsis && lineCount == maxLineCount && PreviousCharacter(text, i) > 0 &&
                    TryEllipsis(text, i, start, remaining, w, lineCount))
                {
                    reachedEnd = false;
                    walkEnded = true;
                    break;
                }
                if (start < i)
                    builder.append(text.substr(start, i - start));
                if (!IsSpace(ch) && !eastern)
                    fits = false;
                if (colourLine && !mColors.empty())
                    builder += "[-]";
                if (lineCount++ == maxLineCount)
                {
                    reachedEnd = false;
                    walkEnded = true;
                    closed = true;
                    break;
                }
                BreakLine(builder, keepCharCount, colourLine);
                lineIsEmpty = true;
                if (IsSpace(ch))
                {
                    start = after;
                    remaining = width;
                }
                else
                {
                    start = i;
                    remaining = width - w;
                }
                prev = 0;
            }
            else
            {
                // The unfinished word moves to the new line and is walked again there.
                lineIsEmpty = true;
                remaining = width;
                prev = 0;
                ++lineCount;
                BreakLine(builder, keepCharCount, colourLine);
                // This cannot repeat for ever: lineIsEmpty is now true, so another overflow before
                // a word is copied takes the branch above, which moves on.
                i = start;
                continue;
            }
        }
        else
            prev = ch;
        // A symbol's further characters are passed over and kern with nothing.
        if (symbol != nullptr)
            prev = 0;
        i = after;
    }

    if (!walkEnded)
    {
        const size_t stop = reachedEnd ? text.size() : i;
        if (start < stop)
            builder.append(text.substr(start, stop - start));
    }
    if (colourLine && !mColors.empty() && !closed)
        builder += "[-]";
    if (!StringBuilderEquals(builder, finalText))
        finalText = builder;
    mColors.clear();

    if (!fits)
        return false;
    if (reachedEnd)
        return true;
    // Running out of width on the last line, or adding dots, has raised lineCount past
    // maxLineCount and gives false. Stopping at a line feed leaves lineCount equal to it, which
    // gives true unless maxLines is smaller.
    return lineCount <= std::min(maxLines, maxLineCount);
}
