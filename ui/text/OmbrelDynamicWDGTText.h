#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIFont.h"
#include "ui/text/TextEngineCommon.h"
#include "ui/text/TextEngineSettings.h"

// The text engine of the dynamic labels: the same class-wide settings and layout as the bitmap engine,
// over a bitmap or a dynamic main font and a dynamic fallback font for the characters the main font
// lacks. A dynamic label is drawn as a master and a slave over each other: both lay the whole text out
// alike, and each makes the quads of the other's font transparent, so the master shows the main
// font's glyphs (and the symbols) and the slave the fallback font's.
//
// Colours are real colours: the stack holds red-green-blue-alpha values multiplied by the tint, and
// Print draws bold, italic, underline, strike-through, sub- and superscript, gradients and alpha tags.
class OmbrelDynamicWDGTText : public TextEngineCommon, public TextEngineSettings<OmbrelDynamicWDGTText>
{
public:
    OmbrelDynamicWDGTText() = delete;

    // Settings of this engine besides the shared ones, loaded by the caller before each call.
    static inline QuorvEngine::Font* dynamicFont = nullptr;
    static inline QuorvEngine::Font* fallbackDynamicFont = nullptr;
    static inline bool isMaster = false;
    static inline bool gradient = false;
    static inline QuorvEngine::Color gradientTop = QuorvEngine::Color::white;
    static inline QuorvEngine::Color gradientBottom = QuorvEngine::Color::white;

    // Derived by Update besides the shared ones. The shared baseline is subtracted from dynamic glyph
    // metrics, so a line's glyphs hang from its top; fallbackBaseline is the fallback font's by the same
    // rule. Fallback glyphs sit on the main font's baseline: the slave
    // label is placed as a whole by its offset, so nothing reads this yet.
    static inline float fallbackBaseline = 0.0f;

    // Working state, shared by every call.
    static GlyphInfo glyph;
    static inline float mAlpha = 1.0f;
    static inline QuorvEngine::CharacterInfo mTempChar;
    static inline QuorvEngine::Color s_c0;
    static inline QuorvEngine::Color s_c1;
    static constexpr std::array<float, 8> mBoldOffset{-0.25f, 0.0f, 0.25f, 0.0f, 0.0f, -0.25f, 0.0f, 0.25f};

    // Puts the settings, derived values and working state back to their class defaults.
    static void ResetForTests();

    // Derives the sizes; when request is set, also asks the fonts for the baseline characters.
    static void Update(bool request = true);
    // Requests the text's characters from the main dynamic font, and on the slave from the fallback.
    static void Prepare(std::string_view text);

    // --- glyphs
    static const QuorvEngine::BMSymbol* GetSymbol(std::string_view text, size_t index, size_t textLength);
    static float GetGlyphWidth(char32_t ch, char32_t prev);
    // Fills the shared glyph record from the main font; null when it lacks the character.
    static GlyphInfo* GetGlyph(char32_t ch, char32_t prev);
    // The same from the fallback font.
    static GlyphInfo* GetDynamicFallbackGlyph(char32_t ch, char32_t prev = 0);

    // --- markup
    static bool ParseSymbol(std::string_view text, size_t& index);
    // The stack may be null: colour tags are then read but not pushed and "[-]" pops nothing.
    static bool ParseSymbol(std::string_view text, size_t& index, ColorStack* colors, bool premultiply, int32_t& sub,
                            bool& bold, bool& italic, bool& underline, bool& strike, bool& ignoreColor);
    static std::string StripSymbols(std::string_view text);

    // --- measuring and wrapping
    static QuorvEngine::Vector2 CalculatePrintedSize(std::string_view text);
    static int32_t CalculateOffsetToFit(std::string_view text);
    static std::string GetEndOfLineThatFits(std::string_view text);
    static bool WrapText(std::string_view text, std::string& finalText, bool keepCharCount, bool wrapLineColors, bool useEllipsis);
    static bool WrapText(std::string_view text, std::string& finalText, bool wrapLineColors)
    {
        return WrapText(text, finalText, false, wrapLineColors, false);
    }

    // --- printing and geometry
    // Appends glyph quads; uvs and cols may each be null.
    static void Print(std::string_view text, std::vector<QuorvEngine::Vector3>& verts, std::vector<QuorvEngine::Vector2>* uvs,
                      std::vector<QuorvEngine::Color>* cols);
    static void Align(std::vector<QuorvEngine::Vector3>& verts, size_t first, float printedWidth, int32_t per);
    static void PrintApproximateCharacterPositions(std::string_view text, std::vector<QuorvEngine::Vector3>& verts,
                                                   std::vector<int32_t>& indices);
    static void PrintExactCharacterPositions(std::string_view text, std::vector<QuorvEngine::Vector3>& verts,
                                             std::vector<int32_t>& indices);
    static void PrintCaretAndSelection(std::string_view text, int32_t start, int32_t end, std::vector<QuorvEngine::Vector3>* caret,
                                       std::vector<QuorvEngine::Vector3>* highlight);

    // --- what the shared layout asks of this engine
    static constexpr bool c_findTag = false;
    static void OnAlphaTag(float alpha) { mAlpha = alpha; }
    // There are no palette tags and no scratch stack.
    static bool ParsePalette(std::string_view /*text*/, size_t& /*index*/) { return false; }
    static void ResetScratchColors() {}
    static ColorStack* WrapScratchColors() { return nullptr; }

private:
    static GlyphInfo* DynamicGlyph(QuorvEngine::Font* font, char32_t ch);
    static float DynamicWidth(QuorvEngine::Font* font, char32_t ch);
    static float ComputeBaseline(QuorvEngine::Font* font);
};
