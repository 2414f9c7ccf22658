/*
 * Turns a string into quads appended to the caller's vertex, UV and colour arrays, walking it one
 * code point at a time with a pen at x and y. Each step is a line break, a control character, a
 * markup tag, a picture symbol or a glyph, tried in that order. Tags change the colour stack and
 * the style flags, and PrintColors is worked out again from the engine's shared statics. The three
 * arrays must stay in step, so the helpers emit the same number of corners for a bold quad or a
 * hidden one. Those statics, among them the font and tint, must be set before a print starts.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Utf8Decode.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UIColorSpace.h"
#include "ui/text/OmbrelDynamicWDGTText.h"
#include "ui/text/TextLayout.h"

using namespace QuorvEngine;

namespace {

using Engine = OmbrelDynamicWDGTText;
using Layout = TextLayout<OmbrelDynamicWDGTText>;

// What the other label's font draws is laid out here too, fully transparent.
const Color c_hidden(1.0f, 1.0f, 1.0f, 0.0f);

// The colours a print draws with, recomputed after every tag.
struct PrintColors
{
    Color uc;    // plain glyphs
    Color gb;    // gradient bottom
    Color gt;    // gradient top
    Color base;  // packed-channel glyphs

    // Gives what FromStack would for a stack holding just white with mAlpha at 1, except that the
    // gradient ends are computed whether or not the gradient is on.
    void FromTint()
    {
        uc = GammaToLinearSpace(Engine::tint);
        gb = GammaToLinearSpace(Engine::tint * Engine::gradientBottom);
        gt = GammaToLinearSpace(Engine::tint * Engine::gradientTop);
        base = Engine::tint;
    }

    void FromStack(bool ignoreColor)
    {
        const Color& top = Engine::mColors.back();
        const Color& tint = Engine::tint;
        // With ignoreColor the tag's own colour replaces the tint's red, green and blue, but the
        // tint's alpha still counts, so a fading label fades such text too.
        Color c = ignoreColor ? Color(top.r, top.g, top.b, top.a * Engine::mAlpha * tint.a)
                              : Color(tint.r * top.r, tint.g * top.g, tint.b * top.b, tint.a * top.a * Engine::mAlpha);
        // Taken before the loop below, so the deeper entries do not fade plain glyphs. With four
        // entries the loop multiplies in the alpha of entries 0 and 1; adding 2 to k, rather than
        // taking 2 from size(), keeps a one-entry stack from wrapping round.
        uc = GammaToLinearSpace(c);
        // The entries below the two topmost still fade gradient and channel colours.
        for (size_t k = 0; k + 2 < Engine::mColors.size(); ++k)
            c.a *= Engine::mColors[k].a;
        base = c;
        // With the gradient off gb and gt keep old values, which is harmless because AddQuadColors
        // reads them only when it is on.
        if (Engine::gradient)
        {
            gb = GammaToLinearSpace(c * Engine::gradientBottom);
            gt = GammaToLinearSpace(c * Engine::gradientTop);
        }
    }

    // A packed bitmap glyph lives in one colour channel: the colour is lowered and that channel's
    // component raised, for the shader to pick the channel out.
    Color Channel(int32_t channel) const
    {
        // For a base within 0 to 1, the lowered components end at 0.49 or less and the raised one
        // at 0.51 or more, before the colour space conversion. White with channel 4 gives red 1.0
        // and the rest 0.49.
        Color c = base * 0.49f;
        switch (channel)
        {
        case 1: c.b += 0.51f; break;
        case 2: c.g += 0.51f; break;
        case 4: c.r += 0.51f; break;
        case 8: c.a += 0.51f; break;
        default: break;
        }
        return GammaToLinearSpace(c);
    }
};

// Appends the four colours of one quad of glyph g (its own corner heights, before the line offset).
void AddQuadColors(std::vector<Color>& cols, const PrintColors& pc, const Engine::GlyphInfo& g, bool hidden, float fs)
{
    // Colours are appended even for a hidden quad, as its vertices are too and the arrays must
    // match in length.
    if (hidden)
    {
        cols.insert(cols.end(), 4, c_hidden);
        return;
    }
    // Channel 0 and 15 (all four channel bits set) mean the glyph is not packed into a single
    // channel, so it takes the normal colours.
    if (g.channel != 0 && g.channel != 15)
    {
        cols.insert(cols.end(), 4, pc.Channel(g.channel));
        return;
    }
    if (Engine::gradient)
    {
        // Each edge's height picks a point between the bottom and top colours. With fs 20 and
        // fontScale 1, a bottom edge at -15 gives 0.25 and a top edge at 0 gives 1; the clamp
        // holds edges outside the line to the end colours.
        const float t0 = Mathf::Clamp01((fs + g.v0.y / Engine::fontScale) / fs);
        const float t1 = Mathf::Clamp01((fs + g.v1.y / Engine::fontScale) / fs);
        Engine::s_c0 = pc.gb + (pc.gt - pc.gb) * t0;
        Engine::s_c1 = pc.gb + (pc.gt - pc.gb) * t1;
        cols.push_back(Engine::s_c0);
        cols.push_back(Engine::s_c1);
        cols.push_back(Engine::s_c1);
        cols.push_back(Engine::s_c0);
        return;
    }
    cols.insert(cols.end(), 4, pc.uc);
}

// One quad, or four offset copies of it when bold; slant moves the top edge right and the bottom left.
void AddQuadVerts(std::vector<Vector3>& verts, float left, float right, float y0, float y1, float slant, bool bold)
{
    // The offsets are read as x, y pairs, so mBoldOffset needs eight values. The four shifted
    // copies take the place of the plain quad.
    const int copies = bold ? 4 : 1;
    for (int k = 0; k < copies; ++k)
    {
        const float dx = bold ? Engine::mBoldOffset[2 * k] : 0.0f;
        const float dy = bold ? Engine::mBoldOffset[2 * k + 1] : 0.0f;
        // Corners go bottom left, top left, top right, bottom right. The UVs and the gradient
        // colours rely on this order.
        verts.emplace_back(left - slant + dx, y0 + dy, 0.0f);
        verts.emplace_back(left + slant + dx, y1 + dy, 0.0f);
        verts.emplace_back(right + slant + dx, y1 + dy, 0.0f);
        verts.emplace_back(right - slant + dx, y0 + dy, 0.0f);
    }
}

// The number of copies must equal the one in AddQuadVerts, or later quads would read UVs belonging
// to another.
void AddUVs(std::vector<Vector2>& uvs, Vector2 u0, Vector2 u1, Vector2 u2, Vector2 u3, bool bold)
{
    const int copies = bold ? 4 : 1;
    for (int k = 0; k < copies; ++k)
    {
        uvs.push_back(u0);
        uvs.push_back(u1);
        uvs.push_back(u2);
        uvs.push_back(u3);
    }
}

}  // namespace

// Appends after whatever the arrays already hold. uvs and cols may be null when a caller wants no
// such data; verts is required.
void OmbrelDynamicWDGTText::Print(std::string_view text, std::vector<Vector3>& verts, std::vector<Vector2>* uvs,
                                  std::vector<Color>* cols)
{
    if (text.empty())
        return;
    Prepare(text);
    // FromStack reads the back of this stack, so it needs an entry from the start; white leaves
    // the tint as it is.
    mColors.push_back(Color::white);
    mAlpha = 1.0f;
    int32_t sub = 0;
    bool bold = false, italic = false, underline = false, strike = false, ignoreColor = false;
    PrintColors pc;
    pc.FromTint();
    const Layout::AtlasMap atlas(bitmapFont);
    const float fs = pixelDensity * static_cast<float>(finalSize);
    // Vertices already in the array belong to earlier content and must not move when the first
    // line is aligned.
    size_t lineStart = verts.size();
    float x = 0.0f, y = 0.0f;
    char32_t prev = 0;
    for (size_t i = 0; i < text.size();)
    {
        // i stays at the start of the character, because the tag and symbol matches below begin
        // from there.
        size_t next = i;
        const char32_t ch = NextCodePoint(text, next);
        if (ch == U'\n')
        {
            Layout::AlignLine(verts, lineStart, x, 4);
            x = 0.0f;
            // y counts downwards and is subtracted when corners are placed, so later lines get
            // lower positions.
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
        // Tags are tried before symbols and glyphs so their characters are not drawn. The parser
        // works on a copy of the position, and i moves only on success.
        if (encoding)
        {
            size_t tagEnd = i;
            if (ParseSymbol(text, tagEnd, &mColors, premultiply, sub, bold, italic, underline, strike, ignoreColor))
            {
                pc.FromStack(ignoreColor);
                i = tagEnd;
                continue;
            }
        }
        if (const BMSymbol* symbol = useSymbols ? GetSymbol(text, i, text.size()) : nullptr)
        {
            const float s = fontScale;
            // With s 1, y 30, offsetY 4 and height 20, the top comes to -34 and the bottom to -54.
            float left = x + s * static_cast<float>(symbol->offsetX);
            float top = -(y + s * static_cast<float>(symbol->offsetY));
            float right = left + s * static_cast<float>(symbol->width);
            float bottom = top - s * static_cast<float>(symbol->height);
            if (Layout::Overflows(x + s * static_cast<float>(symbol->advance)))
            {
                // At the start of a line a new line would give no more room, so printing stops
                // here; what is already placed is still aligned after the loop.
                if (x == 0.0f)
                    break;
                Layout::AlignLine(verts, lineStart, x, 4);
                // The edges were worked out for the old line, so they move back by the old pen
                // position and down one line. This has to happen before x is reset.
                left -= x;
                right -= x;
                top -= finalLineHeight;
                bottom -= finalLineHeight;
                x = 0.0f;
                y += finalLineHeight;
            }
            // A symbol is a single quad even in bold text, hence exactly four UVs and four colours
            // below.
            Layout::AddQuad(verts, left, bottom, right, top);
            if (uvs != nullptr)
            {
                const Vector2 lt = atlas(Vector2(static_cast<float>(symbol->x), static_cast<float>(symbol->y)));
                const Vector2 rb = atlas(Vector2(static_cast<float>(symbol->x + symbol->width), static_cast<float>(symbol->y + symbol->height)));
                uvs->emplace_back(lt.x, rb.y);
                uvs->push_back(lt);
                uvs->emplace_back(rb.x, lt.y);
                uvs->push_back(rb);
            }
            // Symbols show only in the master label; the other one keeps the transparent quad.
            if (cols != nullptr)
                cols->insert(cols->end(), 4, isMaster ? pc.uc : c_hidden);
            x += finalSpacingX + s * static_cast<float>(symbol->advance);
            prev = 0;
            i = std::min(text.size(), i + symbol->sequence.size());
            continue;
        }

        bool fallback = false;
        const GlyphInfo* found = GetGlyph(ch, prev);
        if (found == nullptr)
        {
            found = GetDynamicFallbackGlyph(ch, prev);
            fallback = true;
        }
        // A character that neither font has is skipped: it takes no width and prev stays as it
        // was.
        if (found == nullptr)
        {
            i = next;
            continue;
        }
        // The decoration lookup below overwrites the shared record.
        GlyphInfo g = *found;
        // The corners shrink before the shift, so the shift itself is not scaled. With fontScale 1
        // and fontSize 20, sub 1 moves the glyph 8 down and other nonzero values move it 1 up.
        if (sub != 0)
        {
            const float shift = (sub == 1 ? -0.4f : 0.05f) * fontScale * static_cast<float>(fontSize);
            g.v0 = g.v0 * 0.75f;
            g.v1 = g.v1 * 0.75f;
            g.v0.y += shift;
            g.v1.y += shift;
        }
        // Spacing counts only when negative, since a gap after the last glyph needs no room. At x
        // 90 with advance 12, spacing -3 tests 99 and spacing 3 tests 102.
        if (Layout::Overflows(x + g.advance + std::min(finalSpacingX, 0.0f)))
        {
            if (x == 0.0f)
                break;
            Layout::AlignLine(verts, lineStart, x, 4);
            x = 0.0f;
            y += finalLineHeight;
        }
        // Kept for the underline or strike strip, which runs from here to the advanced pen and so
        // covers the spacing as well.
        const float penStart = x;
        const float left = x + g.v0.x;
        const float right = x + g.v1.x;
        const float y0 = g.v0.y - y;
        const float y1 = g.v1.y - y;
        // Smaller glyphs advance by three quarters and land on a whole position: x 10, spacing 1
        // and advance 10 give 18.25, rounded to 18.
        if (sub != 0)
            x = Mathf::Round(x + (finalSpacingX + g.advance) * 0.75f);
        else
            x += finalSpacingX + g.advance;
        const bool decorated = underline || strike;
        // The pen has already moved, so a plain space needs no quad. A decorated one goes on, or
        // the strip would have a gap between words.
        if (IsSpace(ch) && !decorated)
        {
            prev = ch;
            i = next;
            continue;
        }
        // The master shows glyphs from the main lookup and hides fallback ones; the other label
        // does the opposite, so both lay out the same quads but show different ones.
        const bool hidden = fallback == isMaster;
        if (uvs != nullptr)
        {
            // Bitmap glyphs give two opposite corners in atlas pixels, from which the other two
            // are built; other glyphs bring all four corners ready to use.
            if (!fallback && bitmapFont != nullptr)
            {
                const Vector2 u0 = atlas(g.u0), u2 = atlas(g.u2);
                AddUVs(*uvs, u0, Vector2(u0.x, u2.y), u2, Vector2(u2.x, u0.y), bold);
            }
            else
                AddUVs(*uvs, g.u0, g.u1, g.u2, g.u3, bold);
        }
        if (cols != nullptr)
            for (int k = bold ? 4 : 1; k > 0; --k)
                AddQuadColors(*cols, pc, g, hidden, fs);
        // The slant is applied both ways: a glyph 20 high has its top moved 2 right and its bottom
        // 2 left.
        AddQuadVerts(verts, left, right, y0, y1, italic ? 0.1f * (y1 - y0) : 0.0f, bold);

        if (decorated)
        {
            // When both flags are set, the strike is the one drawn.
            const char32_t mark = strike ? U'-' : U'_';
            bool markFallback = false;
            const GlyphInfo* d = GetGlyph(mark, ch);
            if (d == nullptr)
            {
                d = GetDynamicFallbackGlyph(mark, ch);
                markFallback = true;
            }
            if (d != nullptr)
            {
                // The mark's glyph gives only the height and thickness; its width is stretched
                // over the character's advance, without slant.
                AddQuadVerts(verts, penStart, x, d->v0.y - y, d->v1.y - y, 0.0f, bold);
                if (uvs != nullptr)
                {
                    Vector2 u0 = d->u0, u2 = d->u2;
                    if (!markFallback && bitmapFont != nullptr)
                    {
                        u0 = atlas(u0);
                        u2 = atlas(u2);
                    }
                    // Both sides sample the middle column of the mark, so stretching it neither
                    // distorts it nor shows its rounded or faded ends.
                    const float cx = (u0.x + u2.x) / 2.0f;
                    AddUVs(*uvs, Vector2(cx, u0.y), Vector2(cx, u2.y), Vector2(cx, u2.y), Vector2(cx, u0.y), bold);
                }
                if (cols != nullptr)
                {
                    // The strip takes the plain or gradient colour, never a packed channel's.
                    GlyphInfo strip = *d;
                    strip.channel = 0;
                    // Visibility follows the font that supplied the mark, which can differ from
                    // the one that supplied the character.
                    for (int k = bold ? 4 : 1; k > 0; --k)
                        AddQuadColors(*cols, pc, strip, markFallback == isMaster, fs);
                }
            }
        }
        prev = ch;
        i = next;
    }
    // The last line usually has no newline behind it, so it is aligned here, as is a line cut
    // short by a break above.
    Layout::AlignLine(verts, lineStart, x, 4);
    // The stack is static; emptying it lets the next print start from its own white entry.
    mColors.clear();
}
