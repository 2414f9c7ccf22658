#pragma once

#include <memory>

#include "engine/ui/Font.h"
#include "ui/text/OmbrelDynamicWDGTText.h"

namespace BrimorTest {

// Two dynamic fonts with fixed metrics. The main font has the Latin letters, digits, space and
// ")_-.,": each advances 10 with a quad from x 1 to 9 and y -4 to 12 (16 tall, so at size 16 its
// glyphs hang from the line top to one size below). The bitmap test font has "日本" too, not "ä". The
// fallback font has only "日本ä": advance 12,
// x 0 to 12, y -2 to 12.
class DynamicTestFonts
{
public:
    DynamicTestFonts()
    {
        QuorvEngine::CharacterInfo main;
        main.advance = 10;
        main.minX = 1;
        main.maxX = 9;
        main.minY = -4;
        main.maxY = 12;
        m_main = QuorvEngine::Font::WithFixedMetrics(
            U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 )_-.,", main);
        m_main->SetName("MainTest");
        QuorvEngine::CharacterInfo fallback;
        fallback.advance = 12;
        fallback.minX = 0;
        fallback.maxX = 12;
        fallback.minY = -2;
        fallback.maxY = 12;
        m_fallback = QuorvEngine::Font::WithFixedMetrics(U"\u65E5\u672C\u00E4", fallback);
        m_fallback->SetName("FallbackTest");
    }

    QuorvEngine::Font* main() const { return m_main.get(); }
    QuorvEngine::Font* fallback() const { return m_fallback.get(); }

    // Fresh engine settings with both fonts at size 16, for the master or the slave label.
    void Load(bool master) const
    {
        OmbrelDynamicWDGTText::ResetForTests();
        OmbrelDynamicWDGTText::dynamicFont = m_main.get();
        OmbrelDynamicWDGTText::fallbackDynamicFont = m_fallback.get();
        OmbrelDynamicWDGTText::isMaster = master;
        OmbrelDynamicWDGTText::fontSize = 16;
        OmbrelDynamicWDGTText::Update();
    }

private:
    std::unique_ptr<QuorvEngine::Font> m_main;
    std::unique_ptr<QuorvEngine::Font> m_fallback;
};

}  // namespace BrimorTest
