#pragma once

#include <memory>

#include "engine/assets/AssetObjects.h"
#include "engine/ui/UIFont.h"
#include "ui/text/OmbrelWdgtText.h"

namespace BrimorTest {

// A bitmap font of size 10 on a 256-pixel texture: letters, digits and a few marks advance 10 (quads
// 8 wide, 12 high, offset 1 right and 2 down), the space 6, the full stop 4, two eastern characters 10;
// "V" after "A" is kerned by -2 and ":)" is a symbol 20 wide. "#" has no glyph.
class TextTestFont
{
public:
    TextTestFont() : m_texture(256, 256, "RGBA32", false)
    {
        m_font.SetSize(10);
        m_font.SetTexture(&m_texture);
        auto add = [this](char32_t ch, int32_t advance) {
            QuorvEngine::BMGlyph g;
            g.index = static_cast<int32_t>(ch);
            g.x = static_cast<int32_t>(ch % 16) * 10;
            g.y = static_cast<int32_t>((ch / 16) % 16) * 14;
            g.width = ch == U' ' ? 0 : 8;
            g.height = ch == U' ' ? 0 : 12;
            g.offsetX = 1;
            g.offsetY = 2;
            g.advance = advance;
            if (ch == U'V')
                g.kerning = {'A', -2};
            m_font.SetGlyph(ch, g);
        };
        for (char32_t ch = U'a'; ch <= U'z'; ++ch)
            add(ch, 10);
        for (char32_t ch = U'A'; ch <= U'Z'; ++ch)
            add(ch, 10);
        for (char32_t ch = U'0'; ch <= U'9'; ++ch)
            add(ch, 10);
        for (char32_t ch : {U':', U')', U'[', U']', U'-', U'/', U'=', U'\u65E5', U'\u672C'})
            add(ch, 10);
        add(U' ', 6);
        add(U'.', 4);
        QuorvEngine::BMSymbol smile;
        smile.sequence = ":)";
        smile.width = 18;
        smile.height = 18;
        smile.advance = 20;
        m_font.AddSymbol(smile);
    }

    const QuorvEngine::UIFont* font() const { return &m_font; }

    // Fresh engine settings with this font at its own size.
    void Load() const
    {
        OmbrelWdgtText::ResetForTests();
        OmbrelWdgtText::bitmapFont = &m_font;
        OmbrelWdgtText::fontSize = 10;
        OmbrelWdgtText::Update();
    }

private:
    QuorvEngine::Texture2D m_texture;
    QuorvEngine::UIFont m_font;
};

}  // namespace BrimorTest
