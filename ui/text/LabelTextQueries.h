#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIGeometry.h"

// The questions both label classes answer about their printed text: the character, word or link
// under a point, where the caret goes on a navigation key, the caret and selection overlay, how much
// of a text fits one line, and how a text wraps in the label. L is the label and E its text engine; the
// label loads the engine (LoadTextEngine), releases its font references (ReleaseTextEngine), shifts
// positions to its pivot (ApplyOffset) and says how overlay colours are stored (OverlayColor).
//
// Indices are byte offsets into the text, as everywhere in the engines; -1 means no character.
template <class L, class E>
class LabelTextQueries
{
public:
    using Vector2 = QuorvEngine::Vector2;
    using Vector3 = QuorvEngine::Vector3;

    // Scratch lists of each label class, emptied by every query that filled them.
    static inline std::vector<Vector3> mTempVerts;
    static inline std::vector<int32_t> mTempIndices;

    int32_t GetCharacterIndexAtPosition(Vector3 worldPosition, bool precise)
    {
        const Vector3 local = Self().transform()->InverseTransformPoint(worldPosition);
        return GetCharacterIndexAtPosition(Vector2(local.x, local.y), precise);
    }

    int32_t GetCharacterIndexAtPosition(Vector2 localPosition, bool precise)
    {
        L& label = Self();
        if (!label.isValid())
            return 0;
        const std::string& text = label.processedText();
        if (text.empty())
            return 0;
        label.LoadTextEngine();
        if (precise)
            E::PrintExactCharacterPositions(text, mTempVerts, mTempIndices);
        else
            E::PrintApproximateCharacterPositions(text, mTempVerts, mTempIndices);
        int32_t index = 0;
        if (!mTempVerts.empty())
        {
            label.ApplyOffset(mTempVerts, 0);
            index = precise ? E::GetExactCharacterIndex(mTempVerts, mTempIndices, localPosition)
                            : E::GetApproximateCharacterIndex(mTempVerts, mTempIndices, localPosition);
        }
        ClearScratch();
        L::ReleaseTextEngine();
        return index;
    }

    int32_t GetCharacterIndex(Vector3 worldPosition) { return GetCharacterIndexAtPosition(worldPosition, false); }
    int32_t GetCharacterIndex(Vector2 localPosition) { return GetCharacterIndexAtPosition(localPosition, false); }

    std::optional<std::string> GetWordAtPosition(Vector3 worldPosition)
    {
        return GetWordAtCharacterIndex(GetCharacterIndexAtPosition(worldPosition, true));
    }
    std::optional<std::string> GetWordAtPosition(Vector2 localPosition)
    {
        return GetWordAtCharacterIndex(GetCharacterIndexAtPosition(localPosition, true));
    }

    // The word around character i of the printed text: from behind the last space or line break at or
    // before it up to the first space, line break, comma or full stop at or after it, markup removed.
    std::optional<std::string> GetWordAtCharacterIndex(int32_t i) const
    {
        const std::string text = Self().printedText();
        if (i < 0 || static_cast<size_t>(i) >= text.size())
            return std::nullopt;
        const auto at = static_cast<size_t>(i);
        const size_t before = text.find_last_of(" \n", at);
        const size_t start = before == std::string::npos ? 0 : before + 1;
        size_t end = text.find_first_of(" \n,.", at);
        if (end == std::string::npos)
            end = text.size();
        if (end <= start)
            return std::nullopt;
        return E::StripSymbols(std::string_view(text).substr(start, end - start));
    }

    std::optional<std::string> GetUrlAtPosition(Vector3 worldPosition)
    {
        return GetUrlAtCharacterIndex(GetCharacterIndexAtPosition(worldPosition, true));
    }
    std::optional<std::string> GetUrlAtPosition(Vector2 localPosition)
    {
        return GetUrlAtCharacterIndex(GetCharacterIndexAtPosition(localPosition, true));
    }

    // The target of the link tag around character i: from "[url=" up to the start of its closing tag.
    std::optional<std::string> GetUrlAtCharacterIndex(int32_t i) const
    {
        const std::string text = Self().printedText();
        if (i < 0 || static_cast<int64_t>(i) >= static_cast<int64_t>(text.size()) - 6)
            return std::nullopt;
        const auto at = static_cast<size_t>(i);
        size_t s = text.compare(at, 5, "[url=") == 0 ? at : text.rfind("[url=", at);
        if (s == std::string::npos)
            return std::nullopt;
        s += 5;
        const size_t c = text.find(']', s);
        if (c == std::string::npos)
            return std::nullopt;
        const size_t e = text.find("[/url]", c);
        if (e == std::string::npos || e >= at)
            return text.substr(s, c - s);
        return std::nullopt;
    }

    // Where the caret goes from k on a navigation key: up and down one line, home and end of the line.
    int32_t GetCharacterIndex(int32_t k, QuorvEngine::KeyCode key)
    {
        using QuorvEngine::KeyCode;
        L& label = Self();
        if (!label.isValid())
            return k;
        const std::string& text = label.processedText();
        if (text.empty())
            return 0;
        const float step = static_cast<float>(label.defaultFontSize()) + label.effectiveSpacingY();
        label.LoadTextEngine();
        E::PrintApproximateCharacterPositions(text, mTempVerts, mTempIndices);
        if (!mTempVerts.empty())
        {
            label.ApplyOffset(mTempVerts, 0);
            for (size_t n = 0; n < mTempIndices.size() && n < mTempVerts.size(); ++n)
            {
                if (mTempIndices[n] != k)
                    continue;
                Vector2 pos(mTempVerts[n].x, mTempVerts[n].y);
                switch (key)
                {
                case KeyCode::UpArrow: pos.y += step; break;
                case KeyCode::DownArrow: pos.y -= step; break;
                case KeyCode::Home: pos.x -= 1000.0f; break;
                case KeyCode::End: pos.x += 1000.0f; break;
                default: break;
                }
                const int32_t candidate = E::GetApproximateCharacterIndex(mTempVerts, mTempIndices, pos);
                if (candidate != k)
                {
                    ClearScratch();
                    L::ReleaseTextEngine();
                    return candidate;
                }
                break;
            }
        }
        ClearScratch();
        L::ReleaseTextEngine();
        switch (key)
        {
        case KeyCode::UpArrow:
        case KeyCode::Home: return 0;
        case KeyCode::DownArrow:
        case KeyCode::End: return static_cast<int32_t>(label.processedText().size());
        default: return k;
        }
    }

    // The caret (before character end) and the selection between start and end, in the label's space,
    // with centre texture coordinates and the given colours faded by the label's final alpha.
    void PrintOverlay(int32_t start, int32_t end, QuorvEngine::UIGeometry& caret, QuorvEngine::UIGeometry* highlight,
                      const QuorvEngine::Color& caretColor, const QuorvEngine::Color& highlightColor)
    {
        caret.Clear();
        if (highlight != nullptr)
            highlight->Clear();
        L& label = Self();
        if (!label.isValid())
            return;
        const std::string& text = label.processedText();
        label.LoadTextEngine();
        const size_t c0 = caret.verts.size();
        const float alpha = label.finalAlpha();
        if (start != end && highlight != nullptr)
        {
            const size_t h0 = highlight->verts.size();
            E::PrintCaretAndSelection(text, start, end, &caret.verts, &highlight->verts);
            if (highlight->verts.size() > h0)
                Finish(*highlight, h0, highlightColor, alpha);
        }
        else
            E::PrintCaretAndSelection(text, start, end, &caret.verts, nullptr);
        Finish(caret, c0, caretColor, alpha);
        L::ReleaseTextEngine();
    }

    // The index from which the end of the text fits the label's line, markup not read.
    int32_t CalculateOffsetToFit(std::string_view text)
    {
        Self().LoadTextEngine();
        E::encoding = false;
        E::symbolStyle = E::SymbolStyle::None;
        E::Update(false);
        const int32_t offset = E::CalculateOffsetToFit(text);
        L::ReleaseTextEngine();
        return offset;
    }

    bool Wrap(std::string_view text, std::string& wrapped) { return Wrap(text, wrapped, 1000000); }

    bool Wrap(std::string_view text, std::string& wrapped, int32_t height)
    {
        Self().LoadTextEngine();
        E::rectHeight = height;
        E::regionHeight = height;
        // The engines' short forms differ: the bitmap one also reports the line count.
        bool fits;
        int32_t lines = 0;
        if constexpr (requires { E::WrapText(text, wrapped, lines, false); })
            fits = E::WrapText(text, wrapped, lines, false);
        else
            fits = E::WrapText(text, wrapped, false);
        L::ReleaseTextEngine();
        return fits;
    }

private:
    L& Self() { return static_cast<L&>(*this); }
    const L& Self() const { return static_cast<const L&>(*this); }

    static void ClearScratch()
    {
        mTempVerts.clear();
        mTempIndices.clear();
    }

    void Finish(QuorvEngine::UIGeometry& geometry, size_t from, QuorvEngine::Color color, float alpha)
    {
        Self().ApplyOffset(geometry.verts, from);
        color.a *= alpha;
        const QuorvEngine::Color stored = L::OverlayColor(color);
        for (size_t k = from; k < geometry.verts.size(); ++k)
        {
            geometry.uvs.emplace_back(0.5f, 0.5f);
            geometry.cols.push_back(stored);
        }
    }
};
