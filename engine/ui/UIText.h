#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIGeometry.h"

namespace QuorvEngine {

class UIFont;

// The toolkit label's own text layout: measuring, wrapping and printing UTF-8 text with a bitmap font
// (scaled from its own size to the label's) or a dynamic font (rendered at the label's size). Markup,
// when on: "[rrggbb]" and "[rrggbbaa]" push a colour, "[-]" pops one, "[url=target]" … "[/url]" marks
// a link; "[b]", "[i]", "[u]", "[s]", "[c]", "[sub]", "[sup]", their closing tags and "[aa]" alphas are
// read and passed over.
class UIText
{
public:
    enum class Alignment : int32_t
    {
        Left,
        Center,
        Right,
    };

    struct Settings
    {
        const UIFont* bitmapFont = nullptr;
        Font* dynamicFont = nullptr;
        int32_t fontSize = 16;
        FontStyle style = FontStyle::Normal;
        int32_t spacingX = 0;
        int32_t spacingY = 0;
        // The box text is wrapped into and aligned in; wrapping stops at regionHeight and maxLines (0:
        // no line limit).
        int32_t regionWidth = 1000000;
        int32_t regionHeight = 1000000;
        int32_t maxLines = 0;
        bool encoding = true;
        Alignment alignment = Alignment::Left;
        Color tint = Color::white;

        float lineHeight() const { return static_cast<float>(fontSize + spacingY); }
    };

    // One printed character's box (in the label's space) and the link it belongs to (-1 for none).
    struct CharacterBox
    {
        Rect rect;
        int32_t link = -1;
    };

    UIText() = delete;

    // Renders the text's characters into the dynamic font (when there is one) at the settings' size.
    static void Prepare(const Settings& settings, std::string_view text);
    // Reads one markup tag at index; true (index behind it) when there is one there.
    static bool ParseSymbol(std::string_view text, size_t& index);
    static std::string StripSymbols(std::string_view text);
    // The pen advance of ch after prev, kerning and spacing included; 0 when no font has ch.
    static float GetGlyphWidth(const Settings& settings, char32_t ch, char32_t prev);
    // Breaks the text into lines that fit the region: at spaces where a line has one, else between
    // characters. Tags are kept. False when not everything fitted (the rest is left out).
    static bool WrapText(const Settings& settings, std::string_view text, std::string& finalText, int32_t& lineCount);
    // Width and height of the already wrapped text.
    static Vector2 CalculatePrintedSize(const Settings& settings, std::string_view text);
    // Prints the wrapped text from origin (the top-left of the first line): quads into geometry, and a
    // box per visible character into boxes with the links' targets into links.
    static void Print(const Settings& settings, std::string_view text, Vector2 origin, float width, UIGeometry& geometry,
                      std::vector<CharacterBox>& boxes, std::vector<std::string>& links);

private:
    struct Glyph
    {
        Vector2 v0, v1;    // bottom-left and top-right from the pen at the line's top
        Vector2 uv0, uv1;  // atlas corners in the same order
        float advance = 0;
        bool found = false;
    };
    static bool GetGlyph(const Settings& settings, char32_t ch, char32_t prev, Glyph& glyph);
    static bool Wrap(const Settings& settings, std::string_view text, std::string& finalText, int32_t& lineCount);
};

}  // namespace QuorvEngine
