/*
 * Lays out text for whichever engine class E is, reading and writing that engine's static
 * settings, derived values and scratch lists. UpdateDerived has to run after a setting changes and
 * before anything measures, since spacing, line height and symbol use come from it. The walks over
 * text share one pattern: decode a character, pass over tags through ParseSymbol, take the width
 * of a symbol or glyph, and compare the pen with regionWidth. Finished lines go through AlignLine,
 * which shifts the vertices added since the line began. Because the scratch lists are shared,
 * calls for one engine must not overlap.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Utf8Decode.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UIFont.h"
#include "ui/text/TextCursor.h"

// The layout operations both text engines share, written once over the engine's class-wide settings:
// markup reading, symbols, measuring, fitting, wrapping, line alignment, character positions and the
// caret and selection quads. E is OmbrelWdgtText or OmbrelDynamicWDGTText; where they differ it asks
// the engine: Prepare (request the text's characters), GetGlyphWidth, ParsePalette (a palette tag),
// OnAlphaTag, ResetScratchColors / WrapScratchColors (the stack tags land on outside colour-line
// wrapping) and c_findTag.
template <class E>
struct TextLayout
{
    using Color = QuorvEngine::Color;
    using Vector2 = QuorvEngine::Vector2;
    using Vector3 = QuorvEngine::Vector3;
    using ColorStack = typename E::ColorStack;
    using Alignment = typename E::Alignment;

    // The values every operation derives from the size, scale and spacing settings.
    static void UpdateDerived()
    {
        // pixelDensity is a divisor and must not be zero. A font size of 32 at density 2 gives 16.
        E::finalSize = QuorvEngine::Mathf::RoundToInt(static_cast<float>(E::fontSize) / E::pixelDensity);
        E::finalSpacingX = E::spacingX * E::fontScale;
        E::finalLineHeight = (static_cast<float>(E::fontSize) + E::spacingY) * E::fontScale;
        // Symbols need encoding to be on, so wherever useSymbols is true, tags are being read as
        // well.
        E::useSymbols = E::bitmapFont != nullptr && E::bitmapFont->hasSymbols() && E::encoding &&
                        E::symbolStyle != E::SymbolStyle::None;
    }

    // A bitmap font glyph's scaled advance after prev, kerning included; halve for the narrow spaces.
    static float BitmapWidth(const QuorvEngine::BMGlyph& bm, bool halve, char32_t prev)
    {
        // Only the advance is halved, in whole numbers, and kerning is added in full afterwards:
        // advance 7 with kerning -1 gives 3 - 1 = 2 before scaling.
        int32_t a = halve ? bm.advance / 2 : bm.advance;
        if (prev != 0)
            a += bm.GetKerning(static_cast<int32_t>(prev));
        return E::fontScale * static_cast<float>(a);
    }

    // Fills the engine's shared glyph record from a bitmap font glyph: bottom-left and top-right
    // corners, atlas corners in pixels, advance with kerning, all scaled by fontScale.
    static typename E::GlyphInfo* BitmapGlyph(const QuorvEngine::BMGlyph& bm, bool halve, char32_t prev)
    {
        // There is one record per engine and each call overwrites it, so a caller has to take what
        // it needs before looking up the next glyph.
        typename E::GlyphInfo& glyph = E::glyph;
        const auto k = static_cast<float>(prev != 0 ? bm.GetKerning(static_cast<int32_t>(prev)) : 0);
        const auto x = static_cast<float>(bm.x);
        const auto y = static_cast<float>(bm.y);
        const auto w = static_cast<float>(bm.width);
        const auto h = static_cast<float>(bm.height);
        // y points up while offsetY counts down from the top of the line. With offsetY 2 and
        // height 10 the glyph reaches from -12 to -2. Kerning shifts both corners as well as the
        // advance.
        glyph.v0 = Vector2(static_cast<float>(bm.offsetX) + k, static_cast<float>(-bm.offsetY) - h);
        glyph.v1 = Vector2(static_cast<float>(bm.offsetX) + k + w, static_cast<float>(-bm.offsetY));
        // Atlas rows count downwards, so the bottom corners take y + h. These values stay in
        // unscaled atlas pixels; AtlasMap turns them into texture coordinates.
        glyph.u0 = Vector2(x, y + h);
        glyph.u1 = Vector2(x, y);
        glyph.u2 = Vector2(x + w, y);
        glyph.u3 = Vector2(x + w, y + h);
        glyph.advance = static_cast<float>(halve ? bm.advance / 2 : bm.advance) + k;
        glyph.channel = bm.channel;
        if (E::fontScale != 1.0f)
        {
            glyph.v0 *= E::fontScale;
            glyph.v1 *= E::fontScale;
            glyph.advance *= E::fontScale;
        }
        return &glyph;
    }

    // Turns a bitmap font's atlas pixels into texture coordinates within its atlas region.
    struct AtlasMap
    {
        float sx = 0.0f, sy = 0.0f, left = 0.0f, top = 0.0f;

        explicit AtlasMap(const QuorvEngine::UIFont* font)
        {
            // Without a font the factors stay zero and the map sends any pixel to (0, 0), so it is
            // of use only when a font is set.
            if (font == nullptr)
                return;
            const QuorvEngine::Rect region = font->uvRect();
            // The lower bound of 1 prevents a division by zero when the font reports no texture
            // size.
            sx = region.width / static_cast<float>(std::max(font->texWidth(), 1));
            sy = region.height / static_cast<float>(std::max(font->texHeight(), 1));
            left = region.xMin();
            top = region.yMax();
        }
        // Pixel y runs down from the top of the region and texture y runs up, hence the
        // subtraction. For a region 0.5 wide on a texture of 256, pixel 128 lies 0.25 right of
        // left.
        Vector2 operator()(Vector2 px) const { return Vector2(left + sx * px.x, top - sy * px.y); }
    };

    // Rounding forgives small float errors: with a region of 100, an x of 100.4 still fits.
    static bool Overflows(float x) { return QuorvEngine::Mathf::RoundToInt(x) > E::regionWidth; }

    static void AlignLine(std::vector<Vector3>& verts, size_t& lineStart, float x, int32_t per)
    {
        // x includes the spacing behind the last glyph, which is not part of the visible width and
        // is taken off first.
        if (E::alignment != Alignment::Left && lineStart < verts.size())
            Align(verts, lineStart, x - E::finalSpacingX, per);
        // This moves on for left alignment too, so the next call touches only vertices added from
        // now on.
        lineStart = verts.size();
    }

    static void AddQuad(std::vector<Vector3>& list, float left, float bottom, float right, float top)
    {
        // Align depends on this order: the first two vertices are the left edge and the last two
        // the right edge.
        list.emplace_back(left, bottom, 0.0f);
        list.emplace_back(left, top, 0.0f);
        list.emplace_back(right, top, 0.0f);
        list.emplace_back(right, bottom, 0.0f);
    }

    static const QuorvEngine::BMSymbol* GetSymbol(std::string_view text, size_t index, size_t textLength)
    {
        if (E::bitmapFont == nullptr)
            return nullptr;
        return E::bitmapFont->MatchSymbol(text.substr(0, std::min(textLength, text.size())), index);
    }

    // --- markup

    static bool ParseSymbol(std::string_view text, size_t& index, ColorStack* colors, bool premultiply, int32_t& sub, bool& bold,
                            bool& italic, bool& underline, bool& strike, bool& ignoreColor)
    {
        const size_t length = text.size();
        // The shortest tag, such as "[b]", has three characters. Whenever the result is false,
        // index is left unchanged, so callers can treat the bracket as an ordinary character.
        if (index >= length || index + 3 > length || text[index] != '[')
            return false;
        const std::string_view at = text.substr(index);
        // Opening and closing tags share this switch and differ only in the value passed. "[*]" is
        // accepted but changes nothing.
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
                // The bottom colour stays, so surplus "[-]" tags cannot empty the stack.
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
            if (E::AllHex(at, 1, 2))
            {
                E::OnAlphaTag(E::ParseAlpha(at, 0));
                index += 4;
                return true;
            }
        }
        if (at.size() >= 5 && at[4] == ']')
        {
            const std::string_view tag = at.substr(0, 5);
            if (tag == "[sub]" || tag == "[sup]")
            {
                // sub is 1 for subscript, 2 for superscript and 0 for neither; either closing tag
                // resets it, whichever one was opened.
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
            if (tag == "[/url]" || (E::c_findTag && tag == "[find]"))
            {
                index += 6;
                return true;
            }
        }
        if (at.size() >= 6 && at.substr(0, 5) == "[url=")
        {
            // The address runs to the first closing bracket. Without one, the rest of the text
            // counts as part of the tag and is passed over.
            const size_t close = at.find(']', 5);
            index = close == std::string_view::npos ? length : index + close + 1;
            return true;
        }
        auto push = [&](Color c) {
            if (colors == nullptr)
                return;
            // The colour is faded towards transparent black by its alpha, alpha included: (1, 0.5,
            // 0, 0.5) is pushed as (0.5, 0.25, 0, 0.25).
            if (premultiply && c.a != 1.0f)
            {
                const float a = QuorvEngine::Mathf::Clamp01(c.a);
                c = Color(c.r * a, c.g * a, c.b * a, c.a * a);
            }
            colors->push_back(c);
        };
        if (at.size() >= 8 && at[7] == ']')
        {
            // A palette tag is read only when it is the whole eight characters.
            size_t palette = 0;
            // The palette is asked before the six-digit form, so it wins where both would accept
            // the same eight characters.
            if (E::ParsePalette(at.substr(0, 8), palette))
            {
                index += palette;
                return true;
            }
            if (E::AllHex(at, 1, 6))
            {
                Color c = E::ParseColor24(at, 1);
                // Six digits carry no alpha, so the new colour takes over that of the colour below
                // it, or 1 when there is none.
                c.a = colors != nullptr && !colors->empty() ? colors->back().a : 1.0f;
                push(c);
                index += 8;
                return true;
            }
        }
        if (at.size() >= 10 && at[9] == ']' && E::AllHex(at, 1, 8))
        {
            push(E::ParseColor32(at, 1));
            index += 10;
            return true;
        }
        return false;
    }

    // For callers that need just the tag's length and its effect on the colour stack; the style
    // flags are dropped and colours are not premultiplied.
    static bool ParseSymbol(std::string_view text, size_t& index, ColorStack* colors)
    {
        int32_t sub = 0;
        bool bold = false, italic = false, underline = false, strike = false, ignoreColor = false;
        return ParseSymbol(text, index, colors, false, sub, bold, italic, underline, strike, ignoreColor);
    }

    static std::string StripSymbols(std::string_view text)
    {
        std::string out;
        StripSymbolsInto(text, out);
        return out;
    }

    // The same into a caller's buffer, which keeps its capacity from one strip to the next.
    static void StripSymbolsInto(std::string_view text, std::string& out)
    {
        // Palette tags read while stripping land on the scratch stack; nothing reads them afterwards, so
        // it starts each strip afresh instead of growing with every call.
        E::ResetScratchColors();
        out.assign(text);
        for (size_t i = 0; i < out.size();)
        {
            if (out[i] != '[')
            {
                ++i;
                continue;
            }
            size_t end = i;
            // After an erase i stays where it is, because the text behind the tag has moved there.
            // That way both tags of "[b][i]x" go, leaving "x", while a bracket that opens no tag
            // is kept.
            if (ParseSymbol(out, end, nullptr) || E::ParsePalette(out, end))
                out.erase(i, end - i);
            else
                ++i;
        }
    }

    // --- measuring

    static Vector2 CalculatePrintedSize(std::string_view text)
    {
        if (text.empty())
            return Vector2(0.0f, 0.0f);
        if (E::encoding)
        {
            // Measuring runs with every layout; the stripped copy lives in one buffer kept for it.
            static std::string stripped;
            // Stripping comes before Prepare, so the engine is asked only for characters that will
            // be measured. Text made up of tags alone becomes empty here and still measures one
            // line high.
            StripSymbolsInto(text, stripped);
            text = stripped;
        }
        E::Prepare(text);
        float x = 0.0f, y = 0.0f, maxX = 0.0f;
        char32_t prev = 0;
        // This breaks between any two characters and knows nothing of words. With a region of 100,
        // no spacing and cells of 12, eight cells reach 96 and the ninth starts a new line at x
        // 12.
        auto place = [&](float w) {
            if (Overflows(x + w))
            {
                if (x > maxX)
                    maxX = x - E::finalSpacingX;
                y += E::finalLineHeight;
                x = w;
            }
            else
                x += w;
        };
        for (size_t i = 0; i < text.size();)
        {
            size_t next = i;
            const char32_t ch = QuorvEngine::NextCodePoint(text, next);
            if (ch == U'\n')
            {
                maxX = std::max(maxX, x);
                x = 0.0f;
                y += E::finalLineHeight;
            }
            else if (ch < U' ')
            {
            }
            else if (const QuorvEngine::BMSymbol* symbol = E::useSymbols ? GetSymbol(text, i, text.size()) : nullptr)
            {
                place(E::finalSpacingX + E::fontScale * static_cast<float>(symbol->advance));
                // The walk steps over the whole symbol sequence, so its characters are not
                // measured a second time as glyphs.
                next = i + symbol->sequence.size();
                prev = 0;
            }
            else if (const float g = E::GetGlyphWidth(ch, prev); g != 0.0f)
            {
                place(g + E::finalSpacingX);
                prev = ch;
            }
            i = next;
        }
        if (x > maxX)
            maxX = x - E::finalSpacingX;
        // y counts line changes, so the height of the last line still has to be added.
        return Vector2(maxX, y + E::finalLineHeight);
    }

    // Finds the byte offset from which the end of the text fits on one line of regionWidth, by
    // summing character widths from the back.
    static int32_t CalculateOffsetToFit(std::string_view text)
    {
        if (text.empty() || E::regionWidth <= 0)
            return 0;
        E::Prepare(text);
        std::vector<float>& sizes = E::mSizes;
        char32_t prev = 0;
        for (size_t i = 0; i < text.size();)
        {
            size_t next = i;
            const char32_t ch = QuorvEngine::NextCodePoint(text, next);
            if (const QuorvEngine::BMSymbol* symbol = E::useSymbols ? GetSymbol(text, i, text.size()) : nullptr)
            {
                sizes.push_back(E::finalSpacingX + E::fontScale * static_cast<float>(symbol->advance));
                const size_t end = std::min(text.size(), i + symbol->sequence.size());
                while (next < end)
                {
                    QuorvEngine::NextCodePoint(text, next);
                    // The further characters of a symbol get a zero, so the list has one entry per
                    // character and a position in it can be used as a character count.
                    sizes.push_back(0.0f);
                }
                next = end;
                prev = 0;
            }
            else
            {
                const float g = E::GetGlyphWidth(ch, prev);
                sizes.push_back(g != 0.0f ? g + E::finalSpacingX : 0.0f);
                prev = ch;
            }
            i = next;
        }
        auto remaining = static_cast<float>(E::regionWidth);
        size_t n = sizes.size();
        while (n > 0)
        {
            remaining -= sizes[--n];
            if (remaining <= 0.0f)
                break;
        }
        // A negative rest means the last character taken did not fit and must be skipped too. With
        // a region of 25 and four characters of 10 the rest runs 15, 5, -5 at n 1, so n becomes 2
        // and the last two characters remain. A rest of exactly 0 still fits.
        if (remaining < 0.0f)
            ++n;
        // The shared list must be left empty, because the next call appends without clearing it
        // first.
        sizes.clear();
        // n counts characters; the caller indexes the text by bytes.
        size_t offset = 0;
        for (; n > 0 && offset < text.size(); --n)
            QuorvEngine::NextCodePoint(text, offset);
        return static_cast<int32_t>(offset);
    }

    // --- wrapping

    static void CloseAndReopenColors(std::string& builder)
    {
        // The colours open at the break are closed before it and opened again on the next line, so each
        // line carries its own colour tags.
        const size_t breakAt = builder.empty() ? 0 : PreviousCharacter(builder, builder.size());
        for (size_t k = 0; k < E::mColors.size(); ++k)
            builder.insert(breakAt, "[-]");
        for (const Color& c : E::mColors)
        {
            builder.push_back('[');
            // Only red, green and blue are written; an alpha held on the stack does not get into
            // the tag.
            E::AppendHex24(builder, c);
            builder.push_back(']');
        }
    }

    static void BreakLine(std::string& builder, bool keepCharCount, bool colourLine)
    {
        // With keepCharCount a break may only take the place of a trailing space; otherwise a line
        // feed is added where there is no space to replace.
        if (keepCharCount)
            E::ReplaceSpaceWithNewline(builder);
        else
            E::EndLine(builder);
        if (colourLine)
            CloseAndReopenColors(builder);
    }

    static bool TryEllipsis(std::string_view text, size_t i, size_t start, float remaining, float w, int32_t& lineCount)
    {
        const float dots = 3.0f * E::GetGlyphWidth(U'.', U'.');
        // Dots as wide as the region or wider can never fit, so nothing is tried.
        if (dots >= static_cast<float>(E::regionWidth))
            return false;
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
            // On the last line WrapText leaves out a space that uses up the width exactly. Such a
            // space, met here with room 0, is not in the builder and must not be counted for
            // removal.
            if (cut <= start && (room != 0.0f || !E::IsSpace(c)))
                ++removed;
            room += E::GetGlyphWidth(c, p);
            cut = at;
        }
        if (room < dots)
            return false;
        std::string& builder = E::s_stringBuilder;
        // removed counts characters, so whole characters are cut from the builder and no
        // multi-byte sequence is split.
        for (; removed > 0 && !builder.empty(); --removed)
            builder.resize(PreviousCharacter(builder, builder.size()));
        if (start < cut)
            builder.append(text.substr(start, cut - start));
        // Spaces at the cut are dropped so that the dots follow directly on the last word.
        while (!builder.empty() && E::IsSpace(CharacterBefore(builder, builder.size())))
            builder.resize(PreviousCharacter(builder, builder.size()));
        builder += "...";
        // This lifts lineCount above maxLineCount, which makes WrapText report that the text did
        // not fit although the dots did.
        ++lineCount;
        return true;
    }

    // Writes the broken text to finalText and returns whether it fitted. lineCount can end one
    // above the number of lines allowed, which marks a text cut short. When the region or line
    // height is too small for even one line, finalText is emptied and the result is false.
    static bool WrapText(std::string_view text, std::string& finalText, bool keepCharCount, int32_t& lineCount, bool wrapLineColors,
                         bool useEllipsis)
    {
        using QuorvEngine::Mathf;
        lineCount = 1;
        if (E::regionWidth < 1 || E::regionHeight < 1 || E::finalLineHeight < 1.0f)
        {
            finalText.clear();
            return false;
        }
        const float height = E::maxLines > 0
                                 ? std::min(static_cast<float>(E::regionHeight), E::finalLineHeight * static_cast<float>(E::maxLines))
                                 : static_cast<float>(E::regionHeight);
        const float lineLimit = std::min(E::maxLines > 0 ? static_cast<float>(E::maxLines) : 1000000.0f, height / E::finalLineHeight);
        // With lines of 20, a region 100 high and maxLines 3, height is 60 and the limit 3. The
        // added 0.01 absorbs float error just below a whole number.
        const auto maxLineCount = static_cast<int32_t>(std::floor(lineLimit + 0.01f));
        if (maxLineCount <= 0)
        {
            finalText.clear();
            return false;
        }

        ColorStack* scratch = E::WrapScratchColors();
        if (text.empty())
            text = " ";
        E::Prepare(text);
        std::string& builder = E::s_stringBuilder;
        builder.clear();
        const auto width = static_cast<float>(E::regionWidth);
        float remaining = width;
        size_t start = 0;
        char32_t prev = 0;
        bool lineIsEmpty = true;
        bool fits = true;
        bool eastern = false;
        int32_t sub = 0;
        bool bold = false, italic = false, underline = false, strike = false, ignoreColor = false;

        const bool colourLine = wrapLineColors && E::useSymbols;
        if (colourLine)
        {
            E::mColors.clear();
            // The tint is the bottom colour of the stack and its tag opens the text, so a break
            // repeats it together with any colours opened later.
            E::mColors.push_back(E::tint);
            builder.push_back('[');
            E::AppendHex24(builder, E::tint);
            builder.push_back(']');
        }

        size_t i = 0;
        bool reachedEnd = true;  // the walk went through the whole text
        bool walkEnded = false;  // a hard break on the last line or the ellipsis ended the walk itself
        bool closed = false;     // that hard break already closed the colours
        while (i < text.size())
        {
            size_t next = i;
            const char32_t ch = QuorvEngine::NextCodePoint(text, next);
            if (ch >= U'\u3000')
                eastern = true;

            if (ch == U'\n')
            {
                if (lineCount == maxLineCount)
                {
                    reachedEnd = false;
                    break;
                }
                remaining = width;
                // The line feed is copied along with the rest of the line, which is why start
                // moves to next.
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

            if (E::encoding)
            {
                size_t tagEnd = i;
                // Without colour lines the tag just stays in the uncopied stretch and reaches the
                // builder with its word. With them it is copied at once, so that a word walked
                // again from start does not push its colour a second time.
                if (ParseSymbol(text, tagEnd, colourLine ? &E::mColors : scratch, colourLine && E::premultiply, sub, bold, italic,
                                underline, strike, ignoreColor))
                {
                    if (colourLine)
                    {
                        builder.append(text.substr(start, tagEnd - start));
                        start = tagEnd;
                    }
                    i = tagEnd;
                    continue;
                }
            }

            float w;
            size_t after = next;
            const QuorvEngine::BMSymbol* symbol = E::useSymbols ? GetSymbol(text, i, text.size()) : nullptr;
            if (symbol != nullptr)
            {
                w = E::finalSpacingX + E::fontScale * static_cast<float>(symbol->advance);
                after = std::min(text.size(), i + symbol->sequence.size());
            }
            else
            {
                const float g = E::GetGlyphWidth(ch, prev);
                // Characters without a width are passed over but stay in the text. Spaces go on
                // even at zero width, because a line may break at them.
                if (g == 0.0f && !E::IsSpace(ch))
                {
                    i = next;
                    continue;
                }
                w = g + E::finalSpacingX;
            }
            remaining -= w;

            if (E::IsSpace(ch) && !eastern && start < i)
            {
                const bool dropSpace = lineCount == maxLineCount && remaining <= 0.0f;
                // The space is copied with its word so that BreakLine can turn it into the line
                // feed. On the last line no break follows, so a space that uses up the width is
                // left out.
                builder.append(text.substr(start, (dropSpace ? i : next) - start));
                lineIsEmpty = false;
                start = next;
            }

            // A rest of -0.4 rounds to 0 and still fits, in line with the rounding in Overflows.
            if (Mathf::RoundToInt(remaining) < 0)
            {
                // Either no finished word stands on this line, so the break has to fall inside the
                // current one, or no further line is allowed.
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
                    // Splitting a word makes the whole result false, even if the lines that follow
                    // have room.
                    if (!E::IsSpace(ch) && !eastern)
                        fits = false;
                    if (colourLine && !E::mColors.empty())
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
                    // A space at the break is swallowed. Any other character opens the new line,
                    // and since the walk goes on behind it, its width is subtracted here.
                    if (E::IsSpace(ch))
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
                    // Going back ends after one round: the line now counts as empty, so a word too
                    // long for it takes the branch above and advances.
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

        // The walk ended without copying the stretch after start, so it is added here; the two
        // other endings have already dealt with it.
        if (!walkEnded)
        {
            const size_t stop = reachedEnd ? text.size() : i;
            if (start < stop)
                builder.append(text.substr(start, stop - start));
        }
        if (colourLine && !E::mColors.empty() && !closed)
            builder += "[-]";
        // An unchanged result leaves the caller's string untouched.
        if (!E::StringBuilderEquals(builder, finalText))
            finalText = builder;
        E::mColors.clear();

        if (!fits)
            return false;
        if (reachedEnd)
            return true;
        return lineCount <= std::min(E::maxLines, maxLineCount);
    }

    // --- alignment, positions, caret

    static void Align(std::vector<Vector3>& verts, size_t first, float printedWidth, int32_t per)
    {
        using QuorvEngine::Mathf;
        const auto rect = static_cast<float>(E::rectWidth);
        switch (E::alignment)
        {
        case Alignment::Center:
        {
            const float d = rect - printedWidth;
            float pad = d / 2.0f;
            // A line wider than the rectangle stays at its left edge instead of being pushed out
            // on that side.
            if (pad < 0.0f)
                return;
            // Where the rounded gap and the rectangle differ in parity, half a scaled pixel is
            // added. For a rectangle of 100 and a line of 31 the gap is 69, and at scale 1 the pad
            // goes from 34.5 to 35.
            if ((Mathf::RoundToInt(d) & 1) != (E::rectWidth & 1))
                pad += 0.5f * E::fontScale;
            for (size_t k = first; k < verts.size(); ++k)
                verts[k].x += pad;
            return;
        }
        case Alignment::Right:
        {
            const float d = rect - printedWidth;
            if (d < 0.0f)
                return;
            for (size_t k = first; k < verts.size(); ++k)
                verts[k].x += d;
            return;
        }
        case Alignment::Justified:
        {
            // Lines filling less than 65 percent, or with less than 2 units left over, are not
            // stretched. In a rectangle of 100, a line of 60 stays as it is and one of 80 is
            // spread out.
            if (printedWidth < rect * 0.65f || (rect - printedWidth) / 2.0f < 1.0f || per < 1 || first >= verts.size())
                return;
            const size_t count = (verts.size() - first) / static_cast<size_t>(per);
            if (count < 1)
                return;
            const float s = rect / printedWidth;
            const auto half = static_cast<size_t>(per / 2);
            // The first element keeps its place. Starting at 1 also means that a single element
            // never reaches the division by count - 1.
            for (size_t k = 1; k < count; ++k)
            {
                const size_t at = first + k * static_cast<size_t>(per);
                const float x0 = verts[at].x;
                const float x1 = verts[at + half].x;
                const float w = x1 - x0;
                const float t = Mathf::Clamp01(static_cast<float>(k) / static_cast<float>(count - 1));
                // Elements keep their width w and only the gaps grow. For a line of 80 in 100, s
                // is 1.25; a last glyph from 70 to 80 has t 1 and lands at 90 to 100, flush with
                // the right edge.
                const float newLeft = Mathf::Round(Mathf::Lerp(x0 * s, x1 * s - w, t));
                const float newRight = Mathf::Round(Mathf::Lerp(x0 * s + w, x1 * s, t));
                if (per == 1)
                    verts[at].x = newLeft;
                else if (per == 2)
                {
                    verts[at].x = newLeft;
                    verts[at + 1].x = newRight;
                }
                else
                {
                    verts[at].x = newLeft;
                    verts[at + 1].x = newLeft;
                    verts[at + 2].x = newRight;
                    verts[at + 3].x = newRight;
                }
            }
            return;
        }
        case Alignment::Automatic:
        case Alignment::Left: return;
        }
    }

    // Where the position and caret walks are on their current line.
    struct Pen
    {
        float x = 0.0f;
        // y grows downwards from line to line, so vertices are written with -y.
        float y = 0.0f;
        char32_t prev = 0;

        void NewLine()
        {
            x = 0.0f;
            y += E::finalLineHeight;
            prev = 0;
        }
    };

    // The width of the cell at i for the position and caret operations: a symbol's advance spanning its
    // whole sequence (after moves behind it), or a glyph's; 0 for a character without a glyph.
    static float CellWidth(std::string_view text, size_t i, char32_t ch, char32_t prev, size_t& after, bool& isSymbol)
    {
        isSymbol = false;
        if (const QuorvEngine::BMSymbol* symbol = E::useSymbols ? GetSymbol(text, i, text.size()) : nullptr)
        {
            isSymbol = true;
            after = std::min(text.size(), i + symbol->sequence.size());
            // Spacing is not included; callers add it only to cells with a width. after is changed
            // just for symbols, so it must already point behind the character on entry.
            return E::fontScale * static_cast<float>(symbol->advance);
        }
        return E::GetGlyphWidth(ch, prev);
    }

    // The characters the position and caret walks give no cell: a line feed (after onLineEnd), another
    // control character or a tag. True, with i behind it, when the character at i was one of them.
    template <class LineEnd>
    static bool PassOver(std::string_view text, size_t& i, size_t next, char32_t ch, Pen& pen, LineEnd&& onLineEnd)
    {
        if (ch == U'\n')
        {
            // onLineEnd has to run before the pen is reset, since it aligns the finished line by
            // pen.x.
            onLineEnd();
            pen.NewLine();
            i = next;
            return true;
        }
        if (ch < U' ')
        {
            pen.prev = 0;
            i = next;
            return true;
        }
        if (size_t tagEnd = i; E::encoding && ParseSymbol(text, tagEnd, nullptr))
        {
            // pen.prev is kept, so two glyphs with a tag between them still kern with each other.
            i = tagEnd;
            return true;
        }
        return false;
    }

    static void PrintApproximateCharacterPositions(std::string_view text, std::vector<Vector3>& verts, std::vector<int32_t>& indices)
    {
        if (text.empty())
            text = " ";
        E::Prepare(text);
        const float half = E::fontScale * static_cast<float>(E::fontSize) * 0.5f;
        size_t lineStart = verts.size();
        Pen pen;
        for (size_t i = 0; i < text.size();)
        {
            // This position is written before the character is examined, so line feeds, tags and
            // characters without a width can be found as well. Each vertex has exactly one entry
            // in indices.
            verts.emplace_back(pen.x, -pen.y - half, 0.0f);
            indices.push_back(static_cast<int32_t>(i));
            size_t next = i;
            const char32_t ch = QuorvEngine::NextCodePoint(text, next);
            if (PassOver(text, i, next, ch, pen, [&] { AlignLine(verts, lineStart, pen.x, 1); }))
                continue;
            bool isSymbol = false;
            float w = CellWidth(text, i, ch, pen.prev, next, isSymbol);
            if (w != 0.0f)
            {
                w += E::finalSpacingX;
                if (Overflows(pen.x + w))
                {
                    if (pen.x == 0.0f)
                        break;
                    // The position before this character already stands at the end of the old
                    // line; only the one behind it falls on the new line.
                    AlignLine(verts, lineStart, pen.x, 1);
                    pen.x = w;
                    pen.y += E::finalLineHeight;
                }
                else
                    pen.x += w;
                verts.emplace_back(pen.x, -pen.y - half, 0.0f);
                indices.push_back(static_cast<int32_t>(next));
                pen.prev = isSymbol ? 0 : ch;
            }
            i = next;
        }
        AlignLine(verts, lineStart, pen.x, 1);
    }

    static void PrintExactCharacterPositions(std::string_view text, std::vector<Vector3>& verts, std::vector<int32_t>& indices)
    {
        if (text.empty())
            text = " ";
        E::Prepare(text);
        const float h = E::fontScale * static_cast<float>(E::fontSize);
        size_t lineStart = verts.size();
        Pen pen;
        for (size_t i = 0; i < text.size();)
        {
            size_t next = i;
            const char32_t ch = QuorvEngine::NextCodePoint(text, next);
            if (PassOver(text, i, next, ch, pen, [&] { AlignLine(verts, lineStart, pen.x, 2); }))
                continue;
            bool isSymbol = false;
            const float w = CellWidth(text, i, ch, pen.prev, next, isSymbol);
            if (w != 0.0f)
            {
                // The box takes in the spacing behind the glyph, so neighbouring boxes on a line
                // meet without a gap.
                const float x2 = pen.x + w + E::finalSpacingX;
                if (Overflows(x2))
                {
                    if (pen.x == 0.0f)
                        break;
                    // The same character is tried again at the start of the next line.
                    AlignLine(verts, lineStart, pen.x, 2);
                    pen.NewLine();
                    // i has not moved, but pen.x is now 0, so a cell that still does not fit ends
                    // the walk at the check above.
                    continue;
                }
                indices.push_back(static_cast<int32_t>(i));
                verts.emplace_back(pen.x, -pen.y - h, 0.0f);
                verts.emplace_back(x2, -pen.y, 0.0f);
                pen.x = x2;
                pen.prev = isSymbol ? 0 : ch;
            }
            i = next;
        }
        AlignLine(verts, lineStart, pen.x, 2);
    }

    // Appends a caret quad at end and highlight quads between start and end, which may come in
    // either order. Either list may be null to leave that part out.
    static void PrintCaretAndSelection(std::string_view text, int32_t start, int32_t end, std::vector<Vector3>* caret,
                                       std::vector<Vector3>* highlight)
    {
        if (text.empty())
            text = " ";
        E::Prepare(text);
        const int32_t lo = std::min(start, end);
        const int32_t hi = std::max(start, end);
        const float fs = E::fontScale * static_cast<float>(E::fontSize);
        size_t caretFirst = caret != nullptr ? caret->size() : 0;
        size_t highlightFirst = highlight != nullptr ? highlight->size() : 0;
        Pen pen;
        bool caretSet = false;
        bool highlighting = false;
        float lastRight = 0.0f, lastBottom = 0.0f, lastTop = 0.0f;

        auto placeCaret = [&] {
            AddQuad(*caret, pen.x - 1.0f, -pen.y - fs, pen.x + 1.0f, -pen.y);
            caretSet = true;
        };
        auto closeHighlight = [&] {
            // A run is opened with its two left vertices and closed here with the two right ones.
            // One quad therefore covers all neighbouring selected cells of a line, in the same
            // vertex order as AddQuad.
            highlight->emplace_back(lastRight, lastTop, 0.0f);
            highlight->emplace_back(lastRight, lastBottom, 0.0f);
            highlighting = false;
        };
        // A selected line end without a selected glyph before it still shows as a narrow mark.
        auto markLineEnd = [&] { AddQuad(*highlight, pen.x, -pen.y - fs, pen.x + 2.0f, -pen.y); };
        auto lineEnd = [&](int32_t i) {
            if (caret != nullptr && caretSet)
            {
                AlignLine(*caret, caretFirst, pen.x, 4);
                // Dropping the pointer once the caret's line is aligned keeps later lines from
                // placing or shifting it again.
                caret = nullptr;
            }
            if (highlight != nullptr)
            {
                if (highlighting)
                    closeHighlight();
                else if (lo <= i && i < hi)
                    markLineEnd();
                AlignLine(*highlight, highlightFirst, pen.x, 4);
            }
        };

        for (size_t i = 0; i < text.size();)
        {
            const auto index = static_cast<int32_t>(i);
            size_t next = i;
            const char32_t ch = QuorvEngine::NextCodePoint(text, next);
            // Testing before PassOver lets the caret stand in front of a line feed or a tag. Using
            // >= places it at the next character when end falls inside a symbol's sequence.
            if (caret != nullptr && !caretSet && index >= end)
                placeCaret();
            if (PassOver(text, i, next, ch, pen, [&] { lineEnd(index); }))
                continue;
            bool isSymbol = false;
            const float w = CellWidth(text, i, ch, pen.prev, next, isSymbol);
            if (w == 0.0f)
            {
                i = next;
                continue;
            }
            float left = pen.x, right = pen.x + w, bottom = -pen.y - fs, top = -pen.y;
            if (Overflows(right + E::finalSpacingX))
            {
                if (pen.x == 0.0f)
                    return;
                // The old line must be closed and aligned while pen.x still holds its width. The
                // cell then moves to the new line, where right - pen.x is just its own width.
                lineEnd(index);
                left = 0.0f;
                right -= pen.x;
                bottom -= E::finalLineHeight;
                top -= E::finalLineHeight;
                pen.x = 0.0f;
                pen.y += E::finalLineHeight;
            }
            pen.x += w + E::finalSpacingX;
            if (highlight != nullptr)
            {
                if (lo <= index && index < hi)
                {
                    if (!highlighting)
                    {
                        highlight->emplace_back(left, bottom, 0.0f);
                        highlight->emplace_back(left, top, 0.0f);
                        highlighting = true;
                    }
                }
                else if (highlighting)
                    closeHighlight();
            }
            // The run is closed only when a later cell or line end shows that it is over, so the
            // edges of the latest cell are kept for that moment.
            lastRight = right;
            lastBottom = bottom;
            lastTop = top;
            pen.prev = isSymbol ? 0 : ch;
            i = next;
        }
        if (caret != nullptr)
        {
            // With end at or behind the end of the text no character has set the caret, so it goes
            // where the pen stopped.
            if (!caretSet)
                placeCaret();
            AlignLine(*caret, caretFirst, pen.x, 4);
        }
        if (highlight != nullptr)
        {
            if (highlighting)
                closeHighlight();
            else if (lo < static_cast<int32_t>(text.size()) && hi == static_cast<int32_t>(text.size()))
                markLineEnd();
            AlignLine(*highlight, highlightFirst, pen.x, 4);
        }
    }
};
