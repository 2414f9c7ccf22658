#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// What the two text engines (bitmap fonts, dynamic fonts) have in common and that reads none of their
// settings: the enumerations and glyph record, the space and hex tests, line-break helpers, the
// nearest-character searches, link tags and the hex colour helpers. Each engine derives from it, so
// OmbrelWdgtText::IsSpace and OmbrelDynamicWDGTText::IsSpace are one function.
class TextEngineCommon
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
        QuorvEngine::Vector2 v0, v1;          // two opposite corners from the pen at the line's top
        QuorvEngine::Vector2 u0, u1, u2, u3;  // atlas corners in the order the quad's vertices go out
        float advance = 0.0f;
        int32_t channel = 0;
    };

    // A stack of colours (palette entries in the bitmap engine, red-green-blue-alpha in the dynamic one).
    using ColorStack = std::vector<QuorvEngine::Color>;

    TextEngineCommon() = delete;

    static bool IsSpace(char32_t ch) { return ch == U' ' || ch == U'\u2009' || ch == U'\u200A' || ch == U'\u200B'; }
    static bool IsHex(char32_t ch)
    {
        return (ch >= U'0' && ch <= U'9') || (ch >= U'a' && ch <= U'f') || (ch >= U'A' && ch <= U'F');
    }

    static void EndLine(std::string& builder);
    static void ReplaceSpaceWithNewline(std::string& builder);
    static bool StringBuilderEquals(const std::string& builder, std::string_view text) { return builder == text; }

    static int32_t GetExactCharacterIndex(const std::vector<QuorvEngine::Vector3>& verts, const std::vector<int32_t>& indices,
                                          QuorvEngine::Vector2 point);
    static int32_t GetApproximateCharacterIndex(const std::vector<QuorvEngine::Vector3>& verts,
                                                const std::vector<int32_t>& indices, QuorvEngine::Vector2 point);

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
    static void AppendHex24(std::string& out, const QuorvEngine::Color& c);
    // Whether count characters from from are all hex digits (and inside the text).
    static bool AllHex(std::string_view text, size_t from, size_t count);
};
