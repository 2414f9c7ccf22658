#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIFont.h"
#include "ui/text/TextEngineCommon.h"
#include "ui/text/TextEngineSettings.h"

// The text engine behind every bitmap-font label: one set of class-wide settings that a label loads
// right before each call, and operations that read them to parse markup, look glyphs up, measure, wrap,
// print into vertex lists, report character positions and build caret and selection quads.
//
// Texts are UTF-8; every index is a byte offset into the text, and "a character" is one code point.
// Colours are palette entries, not red-green-blue: (fill palette index, outline palette index, outline
// width 0..1, alpha 0..1), packed into every vertex colour for the label shader to look up.
class OmbrelWdgtText : public TextEngineCommon, public TextEngineSettings<OmbrelWdgtText>
{
public:
    OmbrelWdgtText() = delete;

    // Settings of this engine besides the shared ones, loaded by the caller before each call.
    static inline int32_t insideIndex = 4;
    static inline int32_t outlineIndex = 1;
    static inline float outlineWidth = 0.0f;
    static inline float lossyScale = 1.0f;

    // Working state, shared by every call.
    static GlyphInfo glyph;
    static inline ColorStack tmpcolors;
    static inline QuorvEngine::Color32 s_packedColor;

    // Puts the settings and derived values back to their class defaults.
    static void ResetForTests();

    static void Update(bool request = false);
    static void Prepare(std::string_view /*text*/) {}

    // --- glyphs
    static const QuorvEngine::BMSymbol* GetSymbol(std::string_view text, size_t index, size_t textLength);
    static float GetGlyphWidth(char32_t ch, char32_t prev);
    static bool FindGlyph(const QuorvEngine::UIFont* font, char32_t ch);
    // Fills the shared glyph record; null when there is no font or no glyph.
    static GlyphInfo* GetGlyph(char32_t ch, char32_t prev);

    // --- markup
    static bool ParseSymbol(std::string_view text, size_t& index, ColorStack* colors);
    // The stack may be null: colour tags are then read but not pushed and "[-]" pops nothing.
    static bool ParseSymbol(std::string_view text, size_t& index, ColorStack* colors, bool premultiply, int32_t& sub,
                            bool& bold, bool& italic, bool& underline, bool& strike, bool& ignoreColor);
    static bool ParseForColor(std::string_view text, size_t& index, ColorStack* colors);
    // Decimal digits at index (index moves behind them); a run too long for an int saturates.
    static int32_t GetInt(std::string_view text, size_t& index);
    static std::string StripSymbols(std::string_view text);

    // --- measuring and wrapping
    static QuorvEngine::Vector2 CalculatePrintedSize(std::string_view text);
    static int32_t CalculateOffsetToFit(std::string_view text);
    static std::string GetEndOfLineThatFits(std::string_view text);
    static bool WrapText(std::string_view text, std::string& finalText, bool keepCharCount, int32_t& lineCount,
                         bool wrapLineColors, bool useEllipsis);
    static bool WrapText(std::string_view text, std::string& finalText, int32_t& lineCount, bool wrapLineColors)
    {
        return WrapText(text, finalText, false, lineCount, wrapLineColors, false);
    }
    static bool HasMissingCharacters(const QuorvEngine::UIFont* font, std::string_view text);
    static QuorvEngine::Color32 PackColor(float fillIndex, float outlineIndex, float outlineWidth, float alpha);

    // --- printing and geometry
    // Appends glyph quads; uvs and cols go together and may both be null.
    static void Print(std::string_view text, std::vector<QuorvEngine::Vector3>& verts, std::vector<QuorvEngine::Vector2>* uvs,
                      std::vector<QuorvEngine::Color>* cols);
    static void Align(std::vector<QuorvEngine::Vector3>& verts, size_t first, float printedWidth, int32_t per);
    static void PrintApproximateCharacterPositions(std::string_view text, std::vector<QuorvEngine::Vector3>& verts,
                                                   std::vector<int32_t>& indices);
    static void PrintExactCharacterPositions(std::string_view text, std::vector<QuorvEngine::Vector3>& verts,
                                             std::vector<int32_t>& indices);
    // The caret goes before the character at end; the selection covers min(start, end) up to
    // max(start, end). Either list may be null.
    static void PrintCaretAndSelection(std::string_view text, int32_t start, int32_t end, std::vector<QuorvEngine::Vector3>* caret,
                                       std::vector<QuorvEngine::Vector3>* highlight);

    // --- what the shared layout asks of this engine
    static constexpr bool c_findTag = true;
    static void OnAlphaTag(float /*alpha*/) {}
    // A palette tag onto the scratch stack.
    static bool ParsePalette(std::string_view text, size_t& index) { return ParseForColor(text, index, &tmpcolors); }
    static void ResetScratchColors();
    // Outside colour-line wrapping, tags land on the scratch stack.
    static ColorStack* WrapScratchColors()
    {
        ResetScratchColors();
        return &tmpcolors;
    }

private:
    static QuorvEngine::Color BaseEntry() { return {static_cast<float>(insideIndex), static_cast<float>(outlineIndex), outlineWidth, tint.a}; }
};
