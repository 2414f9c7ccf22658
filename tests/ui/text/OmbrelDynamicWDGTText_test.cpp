#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AllocationCounter.h"
#include "tests/ui/text/DynamicTestFonts.h"
#include "tests/ui/text/TextTestFont.h"
#include "ui/text/OmbrelDynamicWDGTText.h"

using namespace QuorvEngine;
using Text = OmbrelDynamicWDGTText;

namespace {

struct Printed
{
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> cols;

    size_t quads() const { return verts.size() / 4; }
    float alphaOfQuad(size_t q) const { return cols[4 * q].a; }
};

Printed Print(std::string_view text)
{
    Printed p;
    Text::Print(text, p.verts, &p.uvs, &p.cols);
    return p;
}

class OmbrelDynamicWDGTTextTest : public ::testing::Test
{
protected:
    void SetUp() override { m_fonts.Load(true); }
    void TearDown() override { Text::ResetForTests(); }

    static void Encode()
    {
        Text::encoding = true;
        Text::Update();
    }

    BrimorTest::DynamicTestFonts m_fonts;
};

void ExpectColor(const Color& got, const Color& want, const char* what)
{
    EXPECT_NEAR(got.r, want.r, 1e-5f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-5f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-5f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-5f) << what;
}

}  // namespace

// --- fonts, master and slave

TEST_F(OmbrelDynamicWDGTTextTest, BaselineHangsTheReferenceCharacterFromTheLineTop)
{
    EXPECT_EQ(Text::baseline, 12.0f);  // round((16 + 12 - 4) / 2)
    // The fallback font has neither ")" nor "A".
    EXPECT_EQ(Text::fallbackBaseline, 0.0f);
    // Characters answer only once requested.
    EXPECT_EQ(Text::GetGlyph(U'a', 0), nullptr);
    Text::Prepare("a");
    const Text::GlyphInfo* g = Text::GetGlyph(U'a', 0);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->v0, Vector2(1, 0));
    EXPECT_EQ(g->v1, Vector2(9, -16));
    EXPECT_EQ(g->advance, 10.0f);
    // Fallback glyphs sit on the main font's baseline.
    m_fonts.fallback()->RequestCharactersInTexture("\u65E5", 16);
    g = Text::GetDynamicFallbackGlyph(U'\u65E5');
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->v0, Vector2(0, 0));
    EXPECT_EQ(g->v1, Vector2(12, -14));

    // Metrics scale by fontScale × pixelDensity; widths too.
    Text::fontScale = 0.5f;
    Text::pixelDensity = 2.0f;
    Text::fontSize = 32;
    Text::Update();
    EXPECT_EQ(Text::finalSize, 16);
    EXPECT_EQ(Text::GetGlyphWidth(U'a', 0), 10.0f);
    EXPECT_EQ(Text::GetGlyphWidth(U'\u65E5', 0), 12.0f);
    EXPECT_EQ(Text::GetGlyphWidth(U'#', 0), 0.0f);
}

TEST_F(OmbrelDynamicWDGTTextTest, MasterAndSlavePrintTheSamePositionsEachHidingTheOtherFontsQuads)
{
    // The slave lays out first (the master's layout updates it), filling the fallback font; the
    // master finds the fallback glyphs there and never requests them itself.
    const std::string text = "a\u65E5b \u672C#c";  // "#" is in neither font: passed over
    m_fonts.Load(false);
    const size_t fallbackRequests = m_fonts.fallback()->requestCount();
    const Printed slave = Print(text);
    EXPECT_EQ(m_fonts.fallback()->requestCount(), fallbackRequests + 1);

    m_fonts.Load(true);
    const size_t afterSlave = m_fonts.fallback()->requestCount();
    const Printed master = Print(text);
    EXPECT_EQ(m_fonts.fallback()->requestCount(), afterSlave);

    ASSERT_EQ(master.quads(), 5u);
    ASSERT_EQ(master.verts, slave.verts);
    const bool fromFallback[] = {false, true, false, true, false};
    for (size_t q = 0; q < 5; ++q)
    {
        EXPECT_EQ(master.alphaOfQuad(q), fromFallback[q] ? 0.0f : 1.0f) << q;
        EXPECT_EQ(slave.alphaOfQuad(q), fromFallback[q] ? 1.0f : 0.0f) << q;
        const Color& hidden = fromFallback[q] ? master.cols[4 * q] : slave.cols[4 * q];
        ExpectColor(hidden, Color(1, 1, 1, 0), "hidden quads are transparent white");
    }
    // a at 0, 日 at 10, b at 22, the space moves to 32, 本 at 42, c at 54.
    EXPECT_EQ(master.verts[0].x, 1.0f);
    EXPECT_EQ(master.verts[4].x, 10.0f);
    EXPECT_EQ(master.verts[8].x, 23.0f);
    EXPECT_EQ(master.verts[12].x, 42.0f);
    EXPECT_EQ(master.verts[16].x, 55.0f);
    // Dynamic glyphs go out top-left, bottom-left, bottom-right, top-right, with their texture corners.
    EXPECT_EQ(master.verts[0].y, 0.0f);
    EXPECT_EQ(master.verts[1].y, -16.0f);
    CharacterInfo a;
    ASSERT_TRUE(m_fonts.main()->GetCharacterInfo(U'a', a, 16));
    EXPECT_EQ(master.uvs[0], a.uvTopLeft);
    EXPECT_EQ(master.uvs[1], a.uvBottomLeft);
    EXPECT_EQ(master.uvs[2], a.uvBottomRight);
    EXPECT_EQ(master.uvs[3], a.uvTopRight);
}

TEST_F(OmbrelDynamicWDGTTextTest, SymbolsAreDrawnByTheMasterOnlyAndBitmapGlyphsFallBackToTheDynamicFont)
{
    const BrimorTest::TextTestFont bitmap;
    auto load = [&](bool master) {
        m_fonts.Load(master);
        Text::dynamicFont = nullptr;
        Text::bitmapFont = bitmap.font();
        Text::fontSize = 10;
        Text::encoding = true;
        Text::symbolStyle = Text::SymbolStyle::Normal;
        Text::Update();
    };
    load(false);
    const Printed slave = Print("a:)\u00E4");
    load(true);
    EXPECT_TRUE(Text::useSymbols);
    const Printed master = Print("a:)\u00E4");
    ASSERT_EQ(master.quads(), 3u);
    ASSERT_EQ(master.verts, slave.verts);
    EXPECT_EQ(master.alphaOfQuad(1), 1.0f);
    EXPECT_EQ(slave.alphaOfQuad(1), 0.0f);
    // The symbol (18 wide, advance 20) follows a at 10; the fallback glyph at 30.
    EXPECT_EQ(master.verts[4].x, 10.0f);
    EXPECT_EQ(master.verts[8].x, 30.0f);
    EXPECT_EQ(master.alphaOfQuad(2), 0.0f);
    EXPECT_EQ(slave.alphaOfQuad(2), 1.0f);

    // Only the thin space borrows the bitmap space (halved); the no-break space is looked up as itself.
    EXPECT_EQ(Text::GetGlyphWidth(U'\u2009', 0), 3.0f);
    EXPECT_EQ(Text::GetGlyphWidth(U'\u00A0', 0), 0.0f);
    EXPECT_EQ(Text::GetGlyphWidth(U'\u00E4', 0), 12.0f);
    EXPECT_EQ(Text::GetGlyphWidth(U'V', U'A'), 8.0f);
}

TEST_F(OmbrelDynamicWDGTTextTest, ReferenceCharacterFallsBackToAAndThenToNoBaseline)
{
    CharacterInfo m;
    m.advance = 8;
    m.minY = -2;
    m.maxY = 10;
    const auto onlyA = Font::WithFixedMetrics(U"Ax", m);
    const auto none = Font::WithFixedMetrics(U"x", m);
    Text::dynamicFont = onlyA.get();
    Text::fallbackDynamicFont = none.get();
    Text::Update();
    EXPECT_EQ(Text::baseline, 12.0f);  // round((16 + 10 - 2) / 2)
    EXPECT_EQ(Text::fallbackBaseline, 0.0f);
    Text::dynamicFont = none.get();
    Text::Update();
    EXPECT_EQ(Text::baseline, 0.0f);
    // Without the request the baselines are left as they are.
    Text::dynamicFont = onlyA.get();
    Text::Update(false);
    EXPECT_EQ(Text::baseline, 0.0f);
}

TEST_F(OmbrelDynamicWDGTTextTest, CharactersAreRequestedOncePerOperation)
{
    Encode();
    Text::regionWidth = 75;
    const size_t mainBefore = m_fonts.main()->requestCount();
    const size_t fallbackBefore = m_fonts.fallback()->requestCount();
    Print("abc def ghi");
    EXPECT_EQ(m_fonts.main()->requestCount(), mainBefore + 1);
    std::string wrapped;
    Text::WrapText("abc def ghi", wrapped, false);
    Text::CalculatePrintedSize(wrapped);
    std::vector<Vector3> verts;
    std::vector<int32_t> indices;
    Text::PrintExactCharacterPositions(wrapped, verts, indices);
    EXPECT_EQ(m_fonts.main()->requestCount(), mainBefore + 4);
    EXPECT_EQ(m_fonts.fallback()->requestCount(), fallbackBefore);
    EXPECT_EQ(wrapped, "abc def\nghi");
}

TEST_F(OmbrelDynamicWDGTTextTest, NoFontsDrawNothingAndMeasureZeroWide)
{
    Text::ResetForTests();
    Text::Update();
    EXPECT_TRUE(Print("abc").verts.empty());
    EXPECT_EQ(Text::CalculatePrintedSize("abc"), Vector2(0, 16));
    EXPECT_TRUE(Text::mColors.empty());
}

// --- markup

TEST_F(OmbrelDynamicWDGTTextTest, MarkupHasAlphaTagsButNoPaletteTagsAndNoFindTag)
{
    struct Case
    {
        const char* text;
        size_t consumed;
    };
    const Case cases[] = {{"[80]", 4}, {"[find]", 0}, {"[i:3o:1]", 0}, {"[ff00aa]", 8}, {"[url=x]", 7}, {"[/url]", 6}, {"[sub]", 5}};
    for (const Case& c : cases)
    {
        size_t index = 0;
        EXPECT_EQ(Text::ParseSymbol(c.text, index), c.consumed != 0) << c.text;
        EXPECT_EQ(index, c.consumed) << c.text;
    }
    Encode();
    EXPECT_EQ(Text::StripSymbols("a[b][i:3o:1]b[find][ff0000]c[-]"), "a[i:3o:1]b[find]c");
}

TEST_F(OmbrelDynamicWDGTTextTest, AlphaTagsIgnoreColourAndTheTintSetTheGlyphColour)
{
    Encode();
    Text::tint = Color(0.5f, 0.5f, 0.5f, 0.8f);
    Printed p = Print("a[80]b[c][ff0000]c[/c]d");
    ASSERT_EQ(p.quads(), 4u);
    ExpectColor(p.cols[0], Color(0.5f, 0.5f, 0.5f, 0.8f), "the tint");
    ExpectColor(p.cols[4], Color(0.5f, 0.5f, 0.5f, 0.8f * 128.0f / 255.0f), "an alpha tag");
    ExpectColor(p.cols[8], Color(1, 0, 0, 0.8f * 128.0f / 255.0f), "[c] keeps the tint's alpha only");
    ExpectColor(p.cols[12], Color(0.5f, 0, 0, 0.8f * 128.0f / 255.0f), "tinted red");
    // Every print starts at full alpha again.
    p = Print("a");
    EXPECT_EQ(p.cols[0].a, 0.8f);
}

TEST_F(OmbrelDynamicWDGTTextTest, NestedColoursFadeGradientAndChannelColoursByTheLowerEntries)
{
    // A packed bitmap font: "r" lives in channel 4.
    Texture2D texture(64, 64, "RGBA32", false);
    UIFont packed;
    packed.SetSize(16);
    packed.SetTexture(&texture);
    BMGlyph r;
    r.width = 8;
    r.height = 16;
    r.advance = 10;
    r.channel = 4;
    packed.SetGlyph(U'r', r);
    BMGlyph w = r;
    w.channel = 15;
    packed.SetGlyph(U'w', w);
    Encode();
    Text::dynamicFont = nullptr;
    Text::bitmapFont = &packed;
    Text::Update();
    const char* nested = "[ff000080][00ff0080][0000ff80]";
    Printed p = Print(std::string(nested) + "wr");
    ASSERT_EQ(p.quads(), 2u);
    // The plain glyph uses the top alpha only; the channel colour also the entries below the two
    // topmost (white and the first tag).
    ExpectColor(p.cols[0], Color(0, 0, 1, 128.0f / 255.0f), "plain");
    const float a = 128.0f / 255.0f;
    ExpectColor(p.cols[4], Color(0.51f, 0.0f, 0.49f, 0.49f * a * a), "channel 4 of blue");
    p = Print("r");
    ExpectColor(p.cols[0], Color(0.49f + 0.51f, 0.49f, 0.49f, 0.49f), "channel 4 raises red");

    // With a gradient, the colours of the same nesting fade the same way.
    m_fonts.Load(true);
    Encode();
    Text::gradient = true;
    Text::gradientTop = Color(1, 1, 1, 1);
    Text::gradientBottom = Color(0, 0, 0, 1);
    p = Print(std::string(nested) + "a");
    ExpectColor(p.cols[0], Color(0, 0, 1, a * a), "gradient top");
    ExpectColor(p.cols[1], Color(0, 0, 0, a * a), "gradient bottom");
}

// --- drawing

TEST_F(OmbrelDynamicWDGTTextTest, GradientRunsFromTheTopColourAtTheLineTopToTheBottomColourOneSizeLower)
{
    Text::gradient = true;
    Text::gradientTop = Color(1, 0, 0, 1);
    Text::gradientBottom = Color(0, 0, 1, 1);
    const Printed p = Print("a");
    ASSERT_EQ(p.quads(), 1u);
    EXPECT_EQ(p.verts[0].y, 0.0f);
    EXPECT_EQ(p.verts[1].y, -16.0f);
    ExpectColor(p.cols[0], Color(1, 0, 0, 1), "top");
    ExpectColor(p.cols[1], Color(0, 0, 1, 1), "bottom");
    ExpectColor(p.cols[2], Color(0, 0, 1, 1), "bottom");
    ExpectColor(p.cols[3], Color(1, 0, 0, 1), "top");
}

TEST_F(OmbrelDynamicWDGTTextTest, BoldDrawsFourOffsetCopiesAndItalicSlantsTheQuad)
{
    Encode();
    Printed p = Print("[b]ab[/b]");
    EXPECT_EQ(p.verts.size(), 32u);
    EXPECT_EQ(p.uvs.size(), 32u);
    EXPECT_EQ(p.cols.size(), 32u);
    EXPECT_EQ(p.verts[0].x, 1.0f - 0.25f);
    EXPECT_EQ(p.verts[4].x, 1.0f + 0.25f);
    EXPECT_EQ(p.verts[8].y, 0.0f - 0.25f);
    EXPECT_EQ(p.verts[12].y, 0.0f + 0.25f);
    // An invisible bold glyph counts the same.
    m_fonts.Load(false);
    Encode();
    EXPECT_EQ(Print("[b]ab[/b]").cols.size(), 32u);

    m_fonts.Load(true);
    Encode();
    p = Print("[i]a");
    // d = 0.1 × (y1 − y0) = −1.6: the top edge (y 0) moves right, the bottom edge (y −16) left.
    EXPECT_FLOAT_EQ(p.verts[0].x, 1.0f + 1.6f);
    EXPECT_FLOAT_EQ(p.verts[1].x, 1.0f - 1.6f);
    EXPECT_FLOAT_EQ(p.verts[2].x, 9.0f - 1.6f);
    EXPECT_FLOAT_EQ(p.verts[3].x, 9.0f + 1.6f);
}

TEST_F(OmbrelDynamicWDGTTextTest, ScriptsShrinkShiftAndAdvanceThreeQuartersRoundedPerGlyph)
{
    Encode();
    const Printed p = Print("[sub]aaa[/sub]a[sup]a");
    ASSERT_EQ(p.quads(), 5u);
    // Pen: round(7.5) = 8, round(15.5) = 16, round(23.5) = 24, then 34 normally.
    EXPECT_EQ(p.verts[0].x, 0.75f);
    EXPECT_EQ(p.verts[4].x, 8.75f);
    EXPECT_EQ(p.verts[8].x, 16.75f);
    EXPECT_EQ(p.verts[12].x, 25.0f);
    EXPECT_EQ(p.verts[16].x, 34.75f);
    EXPECT_FLOAT_EQ(p.verts[0].y, -0.4f * 16.0f);
    EXPECT_FLOAT_EQ(p.verts[1].y, -12.0f - 0.4f * 16.0f);
    EXPECT_FLOAT_EQ(p.verts[16].y, 0.05f * 16.0f);
}

TEST_F(OmbrelDynamicWDGTTextTest, UnderlineAndStrikeThroughDrawOneStripPerCharacter)
{
    Encode();
    Printed p = Print("[u]a b");
    // Three glyph quads (the space's included) and three strips.
    ASSERT_EQ(p.quads(), 6u);
    CharacterInfo mark;
    ASSERT_TRUE(m_fonts.main()->GetCharacterInfo(U'_', mark, 16));
    const float cx = (mark.uvTopLeft.x + mark.uvBottomRight.x) / 2.0f;
    // The strip under the space runs from the pen before it to the pen after it.
    EXPECT_EQ(p.verts[12].x, 10.0f);
    EXPECT_EQ(p.verts[14].x, 20.0f);
    EXPECT_EQ(p.uvs[12].x, cx);

    p = Print("[u][s]a");
    ASSERT_EQ(p.quads(), 2u);
    ASSERT_TRUE(m_fonts.main()->GetCharacterInfo(U'-', mark, 16));
    EXPECT_EQ(p.uvs[4].x, (mark.uvTopLeft.x + mark.uvBottomRight.x) / 2.0f);

    // On the slave, the main font's strips are hidden like its glyphs.
    m_fonts.Load(false);
    Encode();
    p = Print("[u]\u65E5");
    ASSERT_EQ(p.quads(), 2u);
    EXPECT_EQ(p.alphaOfQuad(0), 1.0f);
    EXPECT_EQ(p.alphaOfQuad(1), 0.0f);
}

TEST_F(OmbrelDynamicWDGTTextTest, PrintBreaksLinesAlignsAndStopsWhenAGlyphNeverFits)
{
    Text::regionWidth = 25;
    Text::rectWidth = 40;
    Text::alignment = Text::Alignment::Right;
    Printed p = Print("abc");
    ASSERT_EQ(p.quads(), 3u);
    // Two glyphs on the first line (printed width 20, moved right by 20), the third on the next.
    EXPECT_EQ(p.verts[0].x, 21.0f);
    EXPECT_EQ(p.verts[8].x, 31.0f);
    EXPECT_EQ(p.verts[8].y, -16.0f);
    Text::regionWidth = 5;
    EXPECT_TRUE(Print("abc").verts.empty());
    EXPECT_TRUE(Text::mColors.empty());
}

TEST_F(OmbrelDynamicWDGTTextTest, ARepeatedPrintAllocatesNothing)
{
    Encode();
    const std::string text = "[b]a\u65E5[/b] [u]b[ff0000]c[-][/u] [sub]d[/sub]";
    Printed p;
    p.verts.reserve(256);
    p.uvs.reserve(256);
    p.cols.reserve(256);
    Text::Print(text, p.verts, &p.uvs, &p.cols);
    p.verts.clear();
    p.uvs.clear();
    p.cols.clear();
    BrimorTest::AllocationCounter counter;
    Text::Print(text, p.verts, &p.uvs, &p.cols);
    EXPECT_EQ(counter.count(), 0);
    EXPECT_FALSE(p.verts.empty());
}
