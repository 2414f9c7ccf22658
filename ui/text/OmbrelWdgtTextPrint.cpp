#include <algorithm>
#include <cmath>

#include "engine/core/Utf8Decode.h"
#include "engine/math/Mathf.h"
#include "ui/text/OmbrelWdgtText.h"

using namespace QuorvEngine;

namespace {

bool Overflows(float x) { return Mathf::RoundToInt(x) > OmbrelWdgtText::regionWidth; }

void AlignLine(std::vector<Vector3>& verts, size_t& lineStart, float x, int32_t per)
{
    if (OmbrelWdgtText::alignment != OmbrelWdgtText::Alignment::Left && lineStart < verts.size())
        OmbrelWdgtText::Align(verts, lineStart, x - OmbrelWdgtText::finalSpacingX, per);
    lineStart = verts.size();
}

void AddQuad(std::vector<Vector3>& list, float left, float bottom, float right, float top)
{
    list.emplace_back(left, bottom, 0.0f);
    list.emplace_back(left, top, 0.0f);
    list.emplace_back(right, top, 0.0f);
    list.emplace_back(right, bottom, 0.0f);
}

// The width of the cell at i for the position and caret operations: a symbol's advance spanning its
// whole sequence (after moves behind it), or a glyph's; 0 for a character without a glyph.
float CellWidth(std::string_view text, size_t i, char32_t ch, char32_t prev, size_t& after, bool& isSymbol)
{
    isSymbol = false;
    if (const BMSymbol* symbol = OmbrelWdgtText::useSymbols ? OmbrelWdgtText::GetSymbol(text, i, text.size()) : nullptr)
    {
        isSymbol = true;
        after = std::min(text.size(), i + symbol->sequence.size());
        return OmbrelWdgtText::fontScale * static_cast<float>(symbol->advance);
    }
    return OmbrelWdgtText::GetGlyphWidth(ch, prev);
}

// Where the position and caret walks are on their current line.
struct Pen
{
    float x = 0.0f;
    float y = 0.0f;
    char32_t prev = 0;

    void NewLine()
    {
        x = 0.0f;
        y += OmbrelWdgtText::finalLineHeight;
        prev = 0;
    }
};

// The characters the position and caret walks give no cell: a line feed (after onLineEnd), another
// control character or a tag. True, with i behind it, when the character at i was one of them.
template <class LineEnd>
bool PassOver(std::string_view text, size_t& i, size_t next, char32_t ch, Pen& pen, LineEnd&& onLineEnd)
{
    if (ch == U'\n')
    {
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
    if (size_t tagEnd = i; OmbrelWdgtText::encoding && OmbrelWdgtText::ParseSymbol(text, tagEnd, nullptr))
    {
        i = tagEnd;
        return true;
    }
    return false;
}

}  // namespace

void OmbrelWdgtText::Print(std::string_view text, std::vector<Vector3>& verts, std::vector<Vector2>* uvs, std::vector<Color>* cols)
{
    if (text.empty())
        return;
    ResetScratchColors();
    mColors.push_back(BaseEntry());
    size_t lineStart = verts.size();
    float sx = 0.0f, sy = 0.0f, left = 0.0f, top = 0.0f;
    if (bitmapFont != nullptr)
    {
        const Rect region = bitmapFont->uvRect();
        sx = region.width / static_cast<float>(std::max(bitmapFont->texWidth(), 1));
        sy = region.height / static_cast<float>(std::max(bitmapFont->texHeight(), 1));
        left = region.xMin();
        top = region.yMax();
    }
    float x = 0.0f, y = 0.0f;
    char32_t prev = 0;
    for (size_t i = 0; i < text.size();)
    {
        size_t next = i;
        const char32_t ch = NextCodePoint(text, next);
        if (ch == U'\n')
        {
            AlignLine(verts, lineStart, x, 4);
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
        const float a = g->advance + std::min(finalSpacingX, 0.0f);
        if (Overflows(x + a))
        {
            if (x == 0.0f)
                break;
            AlignLine(verts, lineStart, x, 4);
            x = 0.0f;
            y += finalLineHeight;
        }
        const float qLeft = x + g->v0.x;
        const float qRight = x + g->v1.x;
        const float qBottom = g->v0.y - y;
        const float qTop = g->v1.y - y;
        x += finalSpacingX + g->advance;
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
                u0 = Vector2(left + sx * u0.x, top - sy * u0.y);
                u2 = Vector2(left + sx * u2.x, top - sy * u2.y);
            }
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
        AddQuad(verts, qLeft, qBottom, qRight, qTop);
        prev = ch;
        i = next;
    }
    AlignLine(verts, lineStart, x, 4);
    mColors.clear();
}

void OmbrelWdgtText::Align(std::vector<Vector3>& verts, size_t first, float printedWidth, int32_t per)
{
    const auto rect = static_cast<float>(rectWidth);
    switch (alignment)
    {
    case Alignment::Center:
    {
        const float d = rect - printedWidth;
        float pad = d / 2.0f;
        if (pad < 0.0f)
            return;
        if ((Mathf::RoundToInt(d) & 1) != (rectWidth & 1))
            pad += 0.5f * fontScale;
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
        if (printedWidth < rect * 0.65f || (rect - printedWidth) / 2.0f < 1.0f || per < 1 || first >= verts.size())
            return;
        const size_t count = (verts.size() - first) / static_cast<size_t>(per);
        if (count < 1)
            return;
        const float s = rect / printedWidth;
        const auto half = static_cast<size_t>(per / 2);
        for (size_t k = 1; k < count; ++k)
        {
            const size_t at = first + k * static_cast<size_t>(per);
            const float x0 = verts[at].x;
            const float x1 = verts[at + half].x;
            const float w = x1 - x0;
            const float t = Mathf::Clamp01(static_cast<float>(k) / static_cast<float>(count - 1));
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

void OmbrelWdgtText::PrintApproximateCharacterPositions(std::string_view text, std::vector<Vector3>& verts,
                                                         std::vector<int32_t>& indices)
{
    if (text.empty())
        text = " ";
    const float half = fontScale * static_cast<float>(fontSize) * 0.5f;
    size_t lineStart = verts.size();
    Pen pen;
    for (size_t i = 0; i < text.size();)
    {
        verts.emplace_back(pen.x, -pen.y - half, 0.0f);
        indices.push_back(static_cast<int32_t>(i));
        size_t next = i;
        const char32_t ch = NextCodePoint(text, next);
        if (PassOver(text, i, next, ch, pen, [&] { AlignLine(verts, lineStart, pen.x, 1); }))
            continue;
        bool isSymbol = false;
        float w = CellWidth(text, i, ch, pen.prev, next, isSymbol);
        if (w != 0.0f)
        {
            w += finalSpacingX;
            if (Overflows(pen.x + w))
            {
                if (pen.x == 0.0f)
                    break;
                AlignLine(verts, lineStart, pen.x, 1);
                pen.x = w;
                pen.y += finalLineHeight;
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

void OmbrelWdgtText::PrintExactCharacterPositions(std::string_view text, std::vector<Vector3>& verts, std::vector<int32_t>& indices)
{
    if (text.empty())
        text = " ";
    const float h = fontScale * static_cast<float>(fontSize);
    size_t lineStart = verts.size();
    Pen pen;
    for (size_t i = 0; i < text.size();)
    {
        size_t next = i;
        const char32_t ch = NextCodePoint(text, next);
        if (PassOver(text, i, next, ch, pen, [&] { AlignLine(verts, lineStart, pen.x, 2); }))
            continue;
        bool isSymbol = false;
        const float w = CellWidth(text, i, ch, pen.prev, next, isSymbol);
        if (w != 0.0f)
        {
            const float x2 = pen.x + w + finalSpacingX;
            if (Overflows(x2))
            {
                if (pen.x == 0.0f)
                    break;
                // The same character is tried again at the start of the next line.
                AlignLine(verts, lineStart, pen.x, 2);
                pen.NewLine();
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

int32_t OmbrelWdgtText::GetExactCharacterIndex(const std::vector<Vector3>& verts, const std::vector<int32_t>& indices, Vector2 point)
{
    for (size_t k = 0; k < indices.size() && 2 * k + 1 < verts.size(); ++k)
    {
        const Vector3& lo = verts[2 * k];
        const Vector3& hi = verts[2 * k + 1];
        if (point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y)
            return indices[k];
    }
    return 0;
}

int32_t OmbrelWdgtText::GetApproximateCharacterIndex(const std::vector<Vector3>& verts, const std::vector<int32_t>& indices,
                                                     Vector2 point)
{
    size_t best = 0;
    float bestY = 0.0f, bestX = 0.0f;
    const size_t n = std::min(verts.size(), indices.size());
    for (size_t k = 0; k < n; ++k)
    {
        const float dy = std::fabs(point.y - verts[k].y);
        const float dx = std::fabs(point.x - verts[k].x);
        if (k == 0 || dy < bestY || (dy == bestY && dx < bestX))
        {
            best = k;
            bestY = dy;
            bestX = dx;
        }
    }
    return n > 0 ? indices[best] : 0;
}

void OmbrelWdgtText::PrintCaretAndSelection(std::string_view text, int32_t start, int32_t end, std::vector<Vector3>* caret,
                                            std::vector<Vector3>* highlight)
{
    if (text.empty())
        text = " ";
    const int32_t lo = std::min(start, end);
    const int32_t hi = std::max(start, end);
    const float fs = fontScale * static_cast<float>(fontSize);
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
        const char32_t ch = NextCodePoint(text, next);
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
        if (Overflows(right + finalSpacingX))
        {
            if (pen.x == 0.0f)
                return;
            lineEnd(index);
            left = 0.0f;
            right -= pen.x;
            bottom -= finalLineHeight;
            top -= finalLineHeight;
            pen.x = 0.0f;
            pen.y += finalLineHeight;
        }
        pen.x += w + finalSpacingX;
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
        lastRight = right;
        lastBottom = bottom;
        lastTop = top;
        pen.prev = isSymbol ? 0 : ch;
        i = next;
    }
    if (caret != nullptr)
    {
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
