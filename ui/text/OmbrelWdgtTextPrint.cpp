/*
 * Walks a text once and appends a quad of four vertices for each drawn glyph, with texture
 * coordinates and colours when asked for. Colour tags work on the shared mColors stack, whose top
 * entry colours the quads that follow. A line ends at a line feed or where the next glyph would
 * pass regionWidth, and the vertices gathered since lineStart are then aligned as one line. The
 * class-wide settings have to be loaded before the call.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Utf8Decode.h"
#include "engine/math/Mathf.h"
#include "ui/text/OmbrelWdgtText.h"
#include "ui/text/TextLayout.h"

using namespace QuorvEngine;

namespace {

using Layout = TextLayout<OmbrelWdgtText>;

}  // namespace

void OmbrelWdgtText::Print(std::string_view text, std::vector<Vector3>& verts, std::vector<Vector2>* uvs, std::vector<Color>* cols)
{
    if (text.empty())
        return;
    ResetScratchColors();
    // This entry keeps mColors.back() below valid: "[-]" pops only while more than one colour is
    // on the stack.
    mColors.push_back(BaseEntry());
    size_t lineStart = verts.size();
    const Layout::AtlasMap atlas(bitmapFont);
    float x = 0.0f, y = 0.0f;
    char32_t prev = 0;
    for (size_t i = 0; i < text.size();)
    {
        size_t next = i;
        const char32_t ch = NextCodePoint(text, next);
        if (ch == U'\n')
        {
            Layout::AlignLine(verts, lineStart, x, 4);
            x = 0.0f;
            y += finalLineHeight;
            prev = 0;
            i = next;
            continue;
        }
        if (ch < U' ')
        {
            prev = ch;
            i = next;
            continue;
        }
        if (encoding)
        {
            size_t tagEnd = i;
            if (ParseSymbol(text, tagEnd, &mColors))
            {
                i = tagEnd;
                continue;
            }
        }
        // This engine draws no symbols: where one matches, its first character is passed over without
        // moving the pen, and the rest of the sequence is looked up as glyphs.
        if (useSymbols && GetSymbol(text, i, text.size()) != nullptr)
        {
            i = next;
            continue;
        }
        const GlyphInfo* g = GetGlyph(ch, prev);
        if (g == nullptr)
        {
            i = next;
            continue;
        }
        // Positive spacing after a glyph does not count against the width, negative spacing does.
        // At x 90 with advance 10 and spacing 2, the glyph still fits a region of 100.
        const float a = g->advance + std::min(finalSpacingX, 0.0f);
        if (Layout::Overflows(x + a))
        {
            // A glyph too wide for an empty line ends the printing.
            if (x == 0.0f)
                break;
            Layout::AlignLine(verts, lineStart, x, 4);
            x = 0.0f;
            y += finalLineHeight;
        }
        const float qLeft = x + g->v0.x;
        const float qRight = x + g->v1.x;
        const float qBottom = g->v0.y - y;
        const float qTop = g->v1.y - y;
        x += finalSpacingX + g->advance;
        // Spaces move the pen but add no quad, so justifying spreads visible glyphs only.
        if (IsSpace(ch))
        {
            prev = ch;
            i = next;
            continue;
        }
        if (uvs != nullptr)
        {
            Vector2 u0 = g->u0, u2 = g->u2;
            if (bitmapFont != nullptr)
            {
                u0 = atlas(u0);
                u2 = atlas(u2);
            }
            // The corners go out in AddQuad's order: bottom left, top left, top right, bottom
            // right.
            uvs->push_back(u0);
            uvs->emplace_back(u0.x, u2.y);
            uvs->push_back(u2);
            uvs->emplace_back(u2.x, u0.y);
            if (cols != nullptr)
            {
                const Color& e = mColors.back();
                const Color packed = PackColor(e.r, e.g, e.b, e.a);
                for (int k = 0; k < 4; ++k)
                    cols->push_back(packed);
            }
        }
        Layout::AddQuad(verts, qLeft, qBottom, qRight, qTop);
        prev = ch;
        i = next;
    }
    Layout::AlignLine(verts, lineStart, x, 4);
    mColors.clear();
}
