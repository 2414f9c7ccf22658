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

// The text engine behind every bitmap-font label: one set of class-wide settings that a label loads
// right before each call, and operations that read them to parse markup, look glyphs up, measure, wrap,
// print into vertex lists, report character positions and build caret and selection quads.
//
// Texts are UTF-8; every index is a byte offset into the text, and "a character" is one code point.
// Colours are palette entries, not red-green-blue: (fill palette index, outline palette index, outline
// width 0..1, alpha 0..1), packed into every vertex colour for the label shader to look up.
class OmbrelWdgtText
{
public:
    enum class Alignment : int32_t
    {
        Automatic = 0,
        Left = 1,
        Center = 2,
        Right = 3,
        Justified = 4,
    };

    enum class SymbolStyle : int32_t
    {
        None = 0,
        Normal = 1,
        Colored = 2,
    };

    struct GlyphInfo
    {
        QuorvEngine::Vector2 v0, v1;          // bottom-left and top-right from the pen at the line's top
        QuorvEngine::Vector2 u0, u1, u2, u3;  // atlas corners in the order the quad's vertices go out
        float advance = 0.0f;
        int32_t channel = 0;
    };

    // A stack of palette entries.
    using ColorStack = std::vector<QuorvEngine::Color>;

    OmbrelWdgtText() = delete;

    // Settings, loaded by the caller before each call.
    static inline const QuorvEngine::UIFont* bitmapFont = nullptr;
    static inline int32_t fontSize = 16;
    static inline float fontScale = 1.0f;
    static inline float pixelDensity = 1.0f;
    static inline QuorvEngine::FontStyle fontStyle = QuorvEngine::FontStyle::Normal;
    static inline Alignment alignment = Alignment::Left;
    static inline QuorvEngine::Color tint = QuorvEngine::Color::white;
    static inline int32_t rectWidth = 1000000;
    static inline int32_t rectHeight = 1000000;
    static inline int32_t regionWidth = 1000000;
    static inline int32_t regionHeight = 1000000;
    static inline int32_t maxLines = 0;
    static inline int32_t insideIndex = 4;
    static inline int32_t outlineIndex = 1;
    static inline float outlineWidth = 0.0f;
    static inline float lossyScale = 1.0f;
    static inline bool encoding = false;
    static inline float spacingX = 0.0f;
    static inline float spacingY = 0.0f;
    static inline bool premultiply = false;
    static inline SymbolStyle symbolStyle = SymbolStyle::None;

    // Derived by Update.
    static inline int32_t finalSize = 0;
    static inline float finalSpacingX = 0.0f;
    static inline float finalLineHeight = 0.0f;
    static inline bool useSymbols = false;
    static inline float baseline = 0.0f;

    // Working state, shared by every call.
    static GlyphInfo glyph;
    static inline ColorStack mColors;
    static inline ColorStack tmpcolors;
    static inline std::vector<float> mSizes;
    static inline std::string s_stringBuilder = [] {
        std::string builder;
        builder.reserve(1024);
        return builder;
    }();
    static inline QuorvEngine::Color32 s_packedColor;
    static inline QuorvEngine::Color mInvisible{0.0f, 0.0f, 0.0f, 0.0f};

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
    static void EndLine(std::string& builder);
    static void ReplaceSpaceWithNewline(std::string& builder);
    static bool StringBuilderEquals(const std::string& builder, std::string_view text) { return builder == text; }

    static QuorvEngine::Color32 PackColor(float fillIndex, float outlineIndex, float outlineWidth, float alpha);
    static bool IsSpace(char32_t ch) { return ch == U' ' || ch == U'\u2009' || ch == U'\u200A' || ch == U'\u200B'; }
    static bool IsHex(char32_t ch)
    {
        return (ch >= U'0' && ch <= U'9') || (ch >= U'a' && ch <= U'f') || (ch >= U'A' && ch <= U'F');
    }

    // --- printing and geometry
    // Appends glyph quads; uvs and cols go together and may both be null.
    static void Print(std::string_view text, std::vector<QuorvEngine::Vector3>& verts, std::vector<QuorvEngine::Vector2>* uvs,
                      std::vector<QuorvEngine::Color>* cols);
    static void Align(std::vector<QuorvEngine::Vector3>& verts, size_t first, float printedWidth, int32_t per);
    static void PrintApproximateCharacterPositions(std::string_view text, std::vector<QuorvEngine::Vector3>& verts,
                                                   std::vector<int32_t>& indices);
    static void PrintExactCharacterPositions(std::string_view text, std::vector<QuorvEngine::Vector3>& verts,
                                             std::vector<int32_t>& indices);
    static int32_t GetExactCharacterIndex(const std::vector<QuorvEngine::Vector3>& verts, const std::vector<int32_t>& indices,
                                          QuorvEngine::Vector2 point);
    static int32_t GetApproximateCharacterIndex(const std::vector<QuorvEngine::Vector3>& verts,
                                                const std::vector<int32_t>& indices, QuorvEngine::Vector2 point);
    // The caret goes before the character at end; the selection covers min(start, end) up to
    // max(start, end). Either list may be null.
    static void PrintCaretAndSelection(std::string_view text, int32_t start, int32_t end, std::vector<QuorvEngine::Vector3>* caret,
                                       std::vector<QuorvEngine::Vector3>* highlight);

    // --- links
    static void ReplaceLinks(std::string& text);
    static bool ReplaceLink(std::string& text, int32_t& index, std::string_view prefix);
    static bool InsertHyperlink(std::string& text, int32_t& index, std::string_view keyword, std::string_view link);

    // --- hex helpers (written upper-case, read in either case; a non-hex digit reads as 15)
    static std::string EncodeColor(const QuorvEngine::Color& c) { return EncodeColor24(c); }
    static std::string EncodeColor24(const QuorvEngine::Color& c);
    static std::string EncodeColor32(const QuorvEngine::Color& c);
    static std::string EncodeAlpha(float a);
    static std::string EncodeColor(std::string_view text, const QuorvEngine::Color& c);
    static QuorvEngine::Color ParseColor(std::string_view text, size_t offset) { return ParseColor24(text, offset); }
    static QuorvEngine::Color ParseColor24(std::string_view text, size_t offset);
    static QuorvEngine::Color ParseColor32(std::string_view text, size_t offset);
    static float ParseAlpha(std::string_view text, size_t index);

private:
    static QuorvEngine::Color BaseEntry() { return {static_cast<float>(insideIndex), static_cast<float>(outlineIndex), outlineWidth, tint.a}; }
    static void ResetScratchColors();
    static bool TryEllipsis(std::string_view text, size_t i, size_t start, float remaining, float w, int32_t& lineCount);
    static void CloseAndReopenColors(std::string& builder);
    static void BreakLine(std::string& builder, bool keepCharCount, bool colourLine);
    static void AppendHex24(std::string& out, const QuorvEngine::Color& c);
};
