/*
 * Runs the same text queries against the bitmap label and the dynamic label: which character, word
 * or link lies at a point or index, where the caret moves, what the overlay draws and how text
 * wraps. LabelFonts gives both classes letters that advance 10, so the expected indices are the
 * same while the line height differs. Character indices count the raw text, markup included.
 * Printed positions pass through static scratch buffers of the label class, which must be empty
 * again after a query.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/input/KeyCode.h"
#include "foundation/text/OmbrelLanguage.h"
#include "tests/ui/text/DynamicTestFonts.h"
#include "tests/ui/text/TextTestFont.h"
#include "ui/text/OmbrelDynamicUILabel.h"
#include "ui/text/OmbrelUiLabel.h"

using namespace QuorvEngine;

namespace {

// Each label class with a font whose letters advance 10 and whose lines are `lineHeight` apart.
template <class L>
struct LabelFonts;

template <>
struct LabelFonts<OmbrelUiLabel>
{
    static constexpr float lineHeight = 10.0f;
    BrimorTest::TextTestFont font;
    void Apply(OmbrelUiLabel* label)
    {
        label->SetBitmapFont(const_cast<UIFont*>(font.font()));
        label->SetFontSize(10);
    }
};

template <>
struct LabelFonts<OmbrelDynamicUILabel>
{
    static constexpr float lineHeight = 16.0f;
    BrimorTest::DynamicTestFonts fonts;
    void Apply(OmbrelDynamicUILabel* label)
    {
        label->SetTrueTypeFont(fonts.main());
        label->SetFallbackDynamicFont(fonts.fallback());
    }
};

template <class L>
class LabelTextQueriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OmbrelLanguage::ResetForTests();
        m_engine = std::make_unique<Engine>();
        m_label = Entity::Create("Label")->AddComponent<L>();
        m_fonts.Apply(m_label);
        // With the top left as origin, x grows to the right and y is negative downwards, so (15,
        // -5) is on the first line, over the second letter.
        m_label->SetPivot(UIWidget::Pivot::TopLeft);
        m_label->SetDimensions(200, 100);
    }
    void TearDown() override
    {
        // The engine goes first, while the fonts its label uses are still alive; the static text
        // state is reset once the label is gone.
        m_engine.reset();
        OmbrelDynamicUILabel::ResetForTests();
        OmbrelDynamicWDGTText::ResetForTests();
        OmbrelWdgtText::ResetForTests();
        OmbrelLanguage::ResetForTests();
    }

    // The buffers are shared by the labels of a class: positions left in them could be mixed into
    // the next query.
    void ExpectScratchEmpty() const
    {
        EXPECT_TRUE(L::mTempVerts.empty());
        EXPECT_TRUE(L::mTempIndices.empty());
    }

    LabelFonts<L> m_fonts;
    std::unique_ptr<Engine> m_engine;
    L* m_label = nullptr;
};

using LabelClasses = ::testing::Types<OmbrelUiLabel, OmbrelDynamicUILabel>;
TYPED_TEST_SUITE(LabelTextQueriesTest, LabelClasses);

}  // namespace

TYPED_TEST(LabelTextQueriesTest, TheCharacterUnderAPointComesFromThePrintedPositions)
{
    auto* label = this->m_label;
    EXPECT_EQ(label->GetCharacterIndexAtPosition(Vector2(5, -5), true), 0);  // an empty label
    label->SetText("abc def");
    EXPECT_EQ(label->GetCharacterIndexAtPosition(Vector2(15, -5), true), 1);
    this->ExpectScratchEmpty();
    // Outside every box: the exact search answers 0; the nearest position is the line's end.
    EXPECT_EQ(label->GetCharacterIndexAtPosition(Vector2(500, -5), true), 0);
    EXPECT_EQ(label->GetCharacterIndex(Vector2(500, -5)), 7);
    // The world form goes through the label's transform.
    label->transform()->SetLocalPosition(Vector3(100, 0, 0));
    EXPECT_EQ(label->GetCharacterIndexAtPosition(Vector3(115, -5, 0), true), 1);
    this->ExpectScratchEmpty();
}

TYPED_TEST(LabelTextQueriesTest, WordsEndAtSpacesLineBreaksCommasAndFullStops)
{
    auto* label = this->m_label;
    label->SetText("hello world, [b]bold[/b] end.");
    EXPECT_EQ(label->GetWordAtCharacterIndex(5), std::nullopt);  // the space
    EXPECT_EQ(label->GetWordAtCharacterIndex(8), "world");
    // Index 14 is the letter inside the opening bold tag; the search passes over the markup and
    // answers the word after it.
    EXPECT_EQ(label->GetWordAtCharacterIndex(14), "bold");
    EXPECT_EQ(label->GetWordAtCharacterIndex(27), "end");
    EXPECT_EQ(label->GetWordAtCharacterIndex(-1), std::nullopt);
    EXPECT_EQ(label->GetWordAtCharacterIndex(100), std::nullopt);
    // A point over "hello".
    EXPECT_EQ(label->GetWordAtPosition(Vector2(15, -5)), "hello");
}

TYPED_TEST(LabelTextQueriesTest, ALinkAnswersItsTargetFromItsTagUpToItsClosingTag)
{
    auto* label = this->m_label;
    const std::string text = "see [url=http://x.org][u]site[/u][/url] now and then";
    label->SetText(text);
    const auto open = static_cast<int32_t>(text.find("[url="));
    const auto close = static_cast<int32_t>(text.find("[/url]"));
    // From the opening tag at 4 to the first bracket of the closing tag at 33; index 34, still
    // inside that tag, no longer answers.
    for (int32_t i = open; i <= close; ++i)
        EXPECT_EQ(label->GetUrlAtCharacterIndex(i), "http://x.org") << i;
    EXPECT_EQ(label->GetUrlAtCharacterIndex(close + 1), std::nullopt);
    EXPECT_EQ(label->GetUrlAtCharacterIndex(open - 1), std::nullopt);
    EXPECT_EQ(label->GetUrlAtCharacterIndex(static_cast<int32_t>(text.size()) - 6), std::nullopt);
    label->SetText("[url=abc");  // no closing bracket
    EXPECT_EQ(label->GetUrlAtCharacterIndex(0), std::nullopt);
}

TYPED_TEST(LabelTextQueriesTest, CaretNavigationMovesByLinesAndFallsBackToTheTextEnds)
{
    auto* label = this->m_label;
    label->SetText("ab\ncd");
    // Index 1 is b and index 4 is d, straight below it; the line break takes index 2. With no line
    // above or below, up answers 0 and down answers the length, 5.
    EXPECT_EQ(label->GetCharacterIndex(1, KeyCode::DownArrow), 4);
    EXPECT_EQ(label->GetCharacterIndex(4, KeyCode::UpArrow), 1);
    EXPECT_EQ(label->GetCharacterIndex(1, KeyCode::UpArrow), 0);
    EXPECT_EQ(label->GetCharacterIndex(4, KeyCode::DownArrow), 5);
    EXPECT_EQ(label->GetCharacterIndex(4, KeyCode::Home), 3);
    EXPECT_EQ(label->GetCharacterIndex(3, KeyCode::End), 5);
    EXPECT_EQ(label->GetCharacterIndex(1, KeyCode::A), 1);
    this->ExpectScratchEmpty();
}

TYPED_TEST(LabelTextQueriesTest, TheOverlayDrawsTheCaretAndTheSelectionInTheLabelsSpace)
{
    auto* label = this->m_label;
    label->SetText("abc");
    label->SetAlpha(0.5f);
    UIGeometry caret, highlight;
    highlight.verts.emplace_back();  // cleared first
    label->PrintOverlay(1, 1, caret, &highlight, Color(1, 1, 1, 1), Color(0, 0, 1, 1));
    ASSERT_EQ(caret.verts.size(), 4u);
    EXPECT_TRUE(highlight.verts.empty());
    // The position before b is x 10, and the caret quad starts one unit to its left.
    EXPECT_EQ(caret.verts[0].x, 9.0f);
    EXPECT_EQ(caret.uvs[0], Vector2(0.5f, 0.5f));
    EXPECT_EQ(caret.cols[0], TypeParam::OverlayColor(Color(1, 1, 1, 0.5f)));

    label->PrintOverlay(0, 2, caret, &highlight, Color(1, 1, 1, 1), Color(0, 0, 1, 1));
    // Still one quad after a second call, so the caret geometry is cleared too, not added to.
    EXPECT_EQ(caret.verts.size(), 4u);
    ASSERT_EQ(highlight.verts.size(), 4u);
    EXPECT_EQ(highlight.verts[0].x, 0.0f);
    EXPECT_EQ(highlight.cols.size(), 4u);
    EXPECT_EQ(highlight.cols[0], TypeParam::OverlayColor(Color(0, 0, 1, 0.5f)));
}

TYPED_TEST(LabelTextQueriesTest, OffsetToFitReadsNoMarkupAndWrapWithoutAHeightNeverFailsForHeight)
{
    auto* label = this->m_label;
    label->SetDimensions(40, 2);
    // A width of 40 holds 4 letters of 10, so 4 of the 8 do not fit.
    EXPECT_EQ(label->CalculateOffsetToFit("abcdefgh"), 4);
    std::string wrapped;
    EXPECT_TRUE(label->Wrap("abc def ghi", wrapped));
    EXPECT_EQ(wrapped, "abc\ndef\nghi");
    EXPECT_FALSE(label->Wrap("abc def ghi", wrapped, 5));
    // Room for two and a half lines, 25 or 40 high, so the third line fails for both classes
    // without landing on a rounding edge.
    const auto twoLines = static_cast<int32_t>(2.5f * LabelFonts<TypeParam>::lineHeight);
    EXPECT_FALSE(label->Wrap("abc def ghi", wrapped, twoLines));
    EXPECT_EQ(wrapped.substr(0, 7), "abc\ndef");  // the third line dropped
}

TEST(LabelOverlayColours, TheBitmapLabelStoresOverlayColoursWithEightBits)
{
    const Color stored = OmbrelUiLabel::OverlayColor(Color(0.3f, 1.5f, -1.0f, 0.5f));
    // 0.3 x 255 = 76.5 becomes 76 and 0.5 x 255 = 127.5 becomes 128: halves go to the even number.
    // Values outside 0 to 1 are clamped. The dynamic label keeps the colour as given.
    EXPECT_EQ(stored, Color(76.0f / 255.0f, 1.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(OmbrelDynamicUILabel::OverlayColor(Color(0.3f, 1.5f, -1.0f, 0.5f)), Color(0.3f, 1.5f, -1.0f, 0.5f));
}
