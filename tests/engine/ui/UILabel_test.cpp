/*
 * Checks how UILabel turns text, font and overflow method into wrapped text, a size and vertices.
 * Most tests use a made-up font in which each letter advances by 10 at size 20, so expected widths
 * can be counted by hand; one test switches to a TrueType font. Sizes and processed text are often
 * read straight after a setter, while the geometry is read after an engine step. The last test
 * covers the colour conversion on its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/QualitySettings.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIColorSpace.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIText.h"
#include "support/PlatformTestFolder.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;

namespace {

// A bitmap font whose every letter is 10 units wide at its own size 20, with "AV" kerned by -4.
std::unique_ptr<UIFont> MonoFont()
{
    auto font = std::make_unique<UIFont>();
    font->SetSize(20);
    for (char32_t ch = 32; ch < 127; ++ch)
    {
        BMGlyph g;
        g.index = static_cast<int32_t>(ch);
        // A space has no width but keeps its advance, so it moves the pen without producing a
        // quad.
        g.width = ch == ' ' ? 0 : 8;
        g.height = 16;
        g.offsetX = 1;
        g.offsetY = 2;
        g.advance = 10;
        // The kerning is stored on the second glyph of the pair and names the one before it: 'V'
        // after 'A' moves 4 to the left.
        if (ch == 'V')
            g.kerning = {'A', -4};
        font->SetGlyph(ch, g);
    }
    return font;
}

class UILabelTest : public PlatformTestFolder
{
protected:
    void SetUp() override
    {
        PlatformTestFolder::SetUp();
        m_engine = std::make_unique<Engine>();
        Entity* root = Entity::Create("Root");
        root->AddComponent<UIPanel>();
        Entity* e = Entity::Create("Label");
        e->transform()->SetParent(root->transform(), false);
        m_label = e->AddComponent<UILabel>();
        m_font = MonoFont();
        m_label->SetBitmapFont(m_font.get());
        m_label->SetFontSize(20);
    }
    void TearDown() override
    {
        // The label holds a bare pointer to m_font, so the engine goes first while the font is
        // still alive. Left to the destructor, m_font would be freed first, as members are
        // destroyed in reverse order of declaration.
        m_engine.reset();
        QualitySettings::Reset();
        PlatformTestFolder::TearDown();
    }

    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<UIFont> m_font;
    UILabel* m_label = nullptr;
};

}  // namespace

TEST_F(UILabelTest, ResizingFreelyTakesThePrintedSize)
{
    m_label->SetOverflowMethod(UILabel::Overflow::ResizeFreely);
    m_label->SetText("Hello");
    m_engine->Step(0.1f);
    // Five letters of 10 make 50, and one line is as high as the font size. Four vertices per
    // glyph give the 20 below.
    EXPECT_EQ(m_label->printedSize(), Vector2(50, 20));
    EXPECT_EQ(m_label->width(), 50);
    EXPECT_EQ(m_label->height(), 20);
    EXPECT_EQ(m_label->geometry().verts.size(), 20u);

    // Kerning after the previous character, and a font size scaling the font's own.
    m_label->SetText("AV");
    // 10 + 10 - 4 = 16; at font size 40, twice the font's own 20, this becomes 32.
    EXPECT_EQ(m_label->printedSize().x, 16.0f);
    m_label->SetFontSize(40);
    EXPECT_EQ(m_label->printedSize(), Vector2(32, 40));

    // With an overflow width the text wraps there and grows downwards.
    m_label->SetFontSize(20);
    m_label->SetOverflowWidth(80);
    m_label->SetText("one two three");
    // "one two" takes 70 of the 80 allowed, and adding " three" would make 130. The space at the
    // break is dropped, and the label is as wide as its widest line, not as the limit.
    EXPECT_EQ(m_label->processedText(), "one two\nthree");
    EXPECT_EQ(m_label->width(), 70) << "the widest line";
    EXPECT_EQ(m_label->height(), 40);
}

TEST_F(UILabelTest, WrapsAtSpacesElseBetweenCharactersAndHonoursLineLimits)
{
    m_label->SetOverflowMethod(UILabel::Overflow::ResizeHeight);
    // 45 units hold four letters. "abcdefgh" has no space to break at, so it is cut after the
    // fourth letter; three lines of 20 make the height 60.
    m_label->SetDimensions(45, 20);
    m_label->SetText("abcdefgh ij");
    EXPECT_EQ(m_label->processedText(), "abcd\nefgh\nij");
    EXPECT_EQ(m_label->height(), 60);

    m_label->SetOverflowMethod(UILabel::Overflow::ClampContent);
    m_label->SetHeight(40);
    EXPECT_EQ(m_label->processedText(), "abcd\nefgh") << "what does not fit is left out";
    // A height of 100 would hold all three lines, so only the line limit can be what cuts the text
    // here.
    m_label->SetHeight(100);
    m_label->SetMaxLineCount(1);
    EXPECT_EQ(m_label->processedText(), "abcd");

    // Markup is kept in the laid-out text and takes no room.
    m_label->SetMaxLineCount(0);
    m_label->SetText("[ff0000]ab[-]cd");
    EXPECT_EQ(m_label->processedText(), "[ff0000]ab[-]cd");
    // Only known tags are stripped; "[zz]" is not one and stays as plain text.
    EXPECT_EQ(UIText::StripSymbols("[ff0000]ab[-][b]c[/b][url=x]d[/url][zz]"), "abcd[zz]");
}

TEST_F(UILabelTest, ShrinkingGivesALongTextASmallerSize)
{
    m_label->SetOverflowMethod(UILabel::Overflow::ShrinkContent);
    m_label->SetDimensions(100, 20);
    m_label->SetText("short");
    EXPECT_EQ(m_label->finalFontSize(), 20);
    // 28 characters need 280 units at size 20, far more than the 100 available, so the font size
    // has to drop.
    m_label->SetText("a much longer text than fits");
    EXPECT_LT(m_label->finalFontSize(), 20);
    const Vector2 printed = m_label->printedSize();
    EXPECT_LE(printed.x, 100.0f);
    EXPECT_LE(printed.y, 20.0f);
    EXPECT_EQ(m_label->width(), 100) << "shrinking keeps the rectangle";
}

TEST_F(UILabelTest, TheLinkUnderAPointAndColouredGlyphs)
{
    m_label->SetOverflowMethod(UILabel::Overflow::ResizeFreely);
    m_label->SetText("[url=a][u]b[/u][/url]");
    m_engine->Step(0.1f);
    ASSERT_EQ(m_label->width(), 10);
    // The label is centred on its entity at the origin: its one character spans -5..5, -10..10.
    EXPECT_EQ(m_label->GetUrlAtPosition(Vector3(0, 0, 0)), "a");
    EXPECT_EQ(m_label->GetUrlAtPosition(Vector3(30, 0, 0)), "");

    m_label->SetText("x[url=first]yy[/url] [url=second]z[/url]");
    m_engine->Step(0.1f);
    // x y y _ z: 50 wide, from -25; "z" spans 15..25.
    EXPECT_EQ(m_label->GetUrlAtPosition(Vector3(20, 0, 0)), "second");
    // The characters start at -25, 10 units each: "x" covers -25..-15 and "yy" covers -15..5. So
    // -10 falls on the first link and -20 on the plain "x".
    EXPECT_EQ(m_label->GetUrlAtPosition(Vector3(-10, 0, 0)), "first");
    EXPECT_EQ(m_label->GetUrlAtPosition(Vector3(-20, 0, 0)), "");

    m_label->SetText("a[00ff00]b[-]");
    m_label->SetColor(Color(1, 1, 1, 0.5f));
    m_label->SetEffectStyle(UILabel::Effect::Shadow);
    m_label->SetEffectColor(Color(0, 0, 0, 1));
    m_engine->Step(0.1f);
    const UIGeometry& g = m_label->geometry();
    ASSERT_EQ(g.verts.size(), 16u) << "two glyphs and their shadows";
    // The label's alpha of 0.5 scales the shadow's alpha and that of the inline green too.
    // Vertices 0..7 are the shadows, 8..11 the "a" and 12..15 the "b".
    EXPECT_EQ(g.cols[0], Color(0, 0, 0, 0.5f)) << "the shadow first, under the glyphs";
    // Each shadow is its glyph moved by one unit to the right and one down.
    EXPECT_EQ(g.verts[0], Vector3(g.verts[8].x + 1, g.verts[8].y - 1, 0));
    EXPECT_EQ(g.cols[8], Color(1, 1, 1, 0.5f));
    EXPECT_EQ(g.cols[12], Color(0, 1, 0, 0.5f));
}

TEST_F(UILabelTest, DynamicFontsAndBadInput)
{
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(FileSystem::ReadAllBytes(std::string(BRIMOR_BINARY_DIR) + "/content/Resources/Arial.ttf", bytes));
    std::unique_ptr<Font> dejavu = Font::FromBytes(std::move(bytes), "Arial.ttf");
    ASSERT_NE(dejavu, nullptr);
    m_label->SetTrueTypeFont(dejavu.get());
    // Setting a TrueType font drops the bitmap font set by the fixture.
    EXPECT_EQ(m_label->bitmapFont(), nullptr);
    m_label->SetOverflowMethod(UILabel::Overflow::ResizeFreely);
    m_label->SetFontSize(24);
    m_label->SetText("Hi \xEE\x80\x80!");  // a character DejaVu lacks in the middle
    m_engine->Step(0.1f);
    EXPECT_GT(m_label->width(), 10);
    EXPECT_EQ(m_label->geometry().verts.size(), 12u) << "H, i and !; the space and the missing character draw nothing";
    EXPECT_EQ(m_label->material(), dejavu->material());
    EXPECT_EQ(m_label->mainTexture(), dejavu->texture());

    // Zero and negative sizes are refused with one error each, and the last good size stays.
    m_label->SetFontSize(0);
    m_label->SetFontSize(-3);
    EXPECT_EQ(m_label->fontSize(), 24);
    EXPECT_EQ(CountErrors(), 2);

    // This also takes the font off the label before the local that owns it is destroyed, which
    // happens ahead of TearDown.
    m_label->SetTrueTypeFont(nullptr);
    m_engine->Step(0.1f);
    EXPECT_TRUE(m_label->geometry().verts.empty()) << "no font, nothing drawn";
}

TEST(UIColorSpace, GammaToLinearIsTheIdentityInGammaSpace)
{
    const Color c(0.5f, 0.2f, 1.0f, 0.3f);
    EXPECT_EQ(GammaToLinearSpace(c), c);
    // The colour space is a static shared by the whole process, hence the Reset at the end. In
    // linear space, 0.5 becomes ((0.5 + 0.055) / 1.055)^2.4, about 0.214; 1 stays 1 and alpha is
    // not converted.
    QualitySettings::activeColorSpace = ColorSpace::Linear;
    const Color linear = GammaToLinearSpace(c);
    EXPECT_NEAR(linear.r, 0.214f, 0.001f);
    EXPECT_FLOAT_EQ(linear.b, 1.0f);
    EXPECT_FLOAT_EQ(linear.a, 0.3f);
    QualitySettings::Reset();
}
