#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "foundation/text/OmbrelLanguage.h"
#include "tests/support/AllocationCounter.h"
#include "tests/ui/text/TextTestFont.h"
#include "ui/text/OmbrelUILabelColors.h"
#include "ui/text/OmbrelUiLabel.h"

using namespace QuorvEngine;

namespace {

class OmbrelUiLabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OmbrelLanguage::ResetForTests();
        m_engine = std::make_unique<Engine>();
        OmbrelLanguage::LoadCriticalLocalization();  // no sheet files here: texts come from AddEntry
        m_label = Entity::Create("Label")->AddComponent<OmbrelUiLabel>();
        m_label->SetBitmapFont(const_cast<UIFont*>(m_font.font()));
        m_label->SetDimensions(200, 40);
    }
    void TearDown() override
    {
        m_engine.reset();
        OmbrelLanguage::ResetForTests();
        OmbrelUILabelColors::s_ombrelUILabelColors = nullptr;
        OmbrelWdgtText::ResetForTests();
    }

    BrimorTest::TextTestFont m_font;
    std::unique_ptr<Engine> m_engine;
    OmbrelUiLabel* m_label = nullptr;
};

}  // namespace

TEST_F(OmbrelUiLabelTest, KeysResolveAgainstTheKeyTheyReplace)
{
    OmbrelLanguage::AddEntry("global", "ui.ok", "OK");
    m_label->SetText("Hello");
    m_label->SetTextSheet("menu");
    m_label->SetTextKey("ui.nowhere");
    EXPECT_EQ(m_label->text(), "Hello");
    EXPECT_EQ(m_label->textKey(), "");

    m_label->SetTextKey("ui.ok");  // not in "menu": found in "global"
    EXPECT_EQ(m_label->text(), "OK");
    EXPECT_EQ(m_label->textKey(), "ui.ok");
    EXPECT_EQ(m_label->textSheet(), "menu");

    // The same key again is not looked up; RefreshTextKey looks it up anew.
    OmbrelLanguage::AddEntry("global", "ui.ok", "Fine");
    m_label->SetTextKey("ui.ok");
    EXPECT_EQ(m_label->text(), "OK");
    m_label->RefreshTextKey();
    EXPECT_EQ(m_label->text(), "Fine");

    // A language without the key: the text empties, the key stays.
    OmbrelLanguage::ResetForTests();
    m_label->OmbrelLanguage_LanguageChanged();
    EXPECT_EQ(m_label->text(), "");
    EXPECT_EQ(m_label->textKey(), "ui.ok");

    // An empty literal text clears key and sheet as well.
    m_label->SetText("Again");
    m_label->SetText("");
    EXPECT_EQ(m_label->text(), "");
    EXPECT_EQ(m_label->textSheet(), "");
}

TEST_F(OmbrelUiLabelTest, PropertyWritesFollowTheirRules)
{
    m_label->SetFontSize(300);
    EXPECT_EQ(m_label->fontSize(), 256);
    m_label->SetFontSize(-5);
    EXPECT_EQ(m_label->fontSize(), 0);
    m_label->SetOverflowMethod(OmbrelUiLabel::Overflow::ClampContent);
    m_label->SetMaxLineCount(-3);
    EXPECT_EQ(m_label->maxLineCount(), 0);
    m_label->SetMultiLine(false);
    EXPECT_EQ(m_label->maxLineCount(), 1);
    m_label->SetMaxLineCount(3);
    m_label->SetMultiLine(true);
    EXPECT_EQ(m_label->maxLineCount(), 3);
    m_label->SetShrinkToFit(false);
    EXPECT_EQ(m_label->overflowMethod(), OmbrelUiLabel::Overflow::ClampContent);
    m_label->SetShrinkToFit(true);
    EXPECT_EQ(m_label->overflowMethod(), OmbrelUiLabel::Overflow::ShrinkContent);

    m_label->SetFontSize(16);
    m_label->SetText("abc");
    m_label->SetFloatSpacingX(2.0f);
    m_label->ProcessText();
    m_label->SetFloatSpacingX(2.000001f);  // within a millionth of what it holds
    EXPECT_FALSE(m_label->shouldBeProcessed());
    m_label->SetInsideColorIndex(4);  // palettes only refill
    EXPECT_FALSE(m_label->shouldBeProcessed());
    EXPECT_TRUE(m_label->isChanged());
    m_label->SetFloatSpacingX(0.5f);
    EXPECT_TRUE(m_label->shouldBeProcessed());

    m_label->SetModifier(OmbrelUiLabel::Modifier::ToUppercase);
    EXPECT_EQ(m_label->printedText(), "ABC");
    EXPECT_EQ(m_label->processedText(), "abc");
    m_label->SetModifier(OmbrelUiLabel::Modifier::Custom);
    EXPECT_EQ(m_label->printedText(), "abc");  // no custom modifier set
}

TEST_F(OmbrelUiLabelTest, AMissingGlyphShowsTheFallbackChildInstead)
{
    m_label->mDynamicLabelOffsetX = 3.0f;
    m_label->mDynamicLabelOffsetY = -2.0f;
    m_label->SetInsideColorIndex(3);
    m_label->SetText("a#b");
    UILabel* child = m_label->LocalizedLabel();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->entity()->name(), "__localized");
    EXPECT_EQ(child->transform()->parent(), m_label->transform());
    EXPECT_EQ(child->text(), "a#b");
    EXPECT_EQ(child->transform()->localPosition(), Vector3(3.0f, -2.0f, 0.0f));
    EXPECT_EQ(child->effectStyle(), UILabel::Effect::None);
    EXPECT_EQ(child->color(), Color(0, 0, 0, 1));
    EXPECT_EQ(m_label->processedText(), "");
    child->SetDimensions(64, 18);
    EXPECT_EQ(m_label->width(), 64);
    EXPECT_EQ(m_label->height(), 18);

    m_label->SetText("ab");
    EXPECT_EQ(m_label->LocalizedLabel(), nullptr);
    EXPECT_FALSE(child->entity()->activeSelf());
    EXPECT_EQ(m_label->processedText(), "ab");

    // The same child is used again; an outline unless the fill index is 1 or 3; a palette index past the
    // registered palette is held at its last entry.
    auto* colors = Entity::Create("Colors")->AddComponent<OmbrelUILabelColors>();
    colors->Init();
    colors->m_fontColors.back() = Color(0, 1, 0, 1);
    m_label->SetInsideColorIndex(40);
    m_label->SetText("#");
    EXPECT_EQ(m_label->LocalizedLabel(), child);
    EXPECT_EQ(child->effectStyle(), UILabel::Effect::Outline);
    EXPECT_EQ(child->color(), Color(0, 1, 0, 1));
}

// A label in a window: the fallback child it makes is drawn with the window, in the window's panel
// and over its backdrop, not in a panel of its own under everything.
TEST_F(OmbrelUiLabelTest, TheFallbackChildIsDrawnInTheLabelsWindow)
{
    Entity* window = Entity::Create("Window");
    auto* panel = window->AddComponent<UIPanel>();
    panel->SetDepth(5);
    Entity* field = Entity::Create("Field");
    field->transform()->SetParent(window->transform(), false);
    auto* label = field->AddComponent<OmbrelUiLabel>();
    label->SetBitmapFont(const_cast<UIFont*>(m_font.font()));
    ASSERT_EQ(label->panel(), panel);
    label->SetText("ab#");
    const UILabel* child = label->LocalizedLabel();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->panel(), panel);
    EXPECT_EQ(child->entity()->GetComponent<UIPanel>(), nullptr);
}

TEST_F(OmbrelUiLabelTest, ATemplateChildIsReused)
{
    Entity* existing = Entity::Create(OmbrelUiLabel::c_localizedLabelName);
    auto* templ = existing->AddComponent<UILabel>();
    existing->transform()->SetParent(m_label->transform());
    m_label->SetText("#");
    EXPECT_EQ(m_label->LocalizedLabel(), templ);
    EXPECT_EQ(m_label->transform()->childCount(), 1);
}

TEST_F(OmbrelUiLabelTest, OverflowMethodsFitTheText)
{
    // A line limit of one and a narrow box: shrinking tries 10, 8, ... 2 and keeps the last layout.
    m_label->SetDimensions(20, 40);
    m_label->SetMaxLineCount(1);
    m_label->SetText("abcdefgh");
    EXPECT_EQ(m_label->finalFontSize(), 2);

    m_label->SetOverflowMethod(OmbrelUiLabel::Overflow::ClampContent);
    m_label->ProcessText();
    EXPECT_EQ(m_label->finalFontSize(), 10);

    // Resizing freely: one line at the printed size, made even.
    m_label->SetMaxLineCount(0);
    m_label->SetOverflowMethod(OmbrelUiLabel::Overflow::ResizeFreely);
    m_label->SetText("abc.");
    m_label->ProcessText();
    const Vector2 printed = m_label->printedSize();
    EXPECT_EQ(m_label->width(), static_cast<int32_t>(printed.x) + (static_cast<int32_t>(printed.x) & 1));
    EXPECT_EQ(m_label->width() % 2, 0);
    EXPECT_EQ(m_label->processedText().find('\n'), std::string::npos);

    // ... wrapped at the overflow width.
    std::string longText;
    for (int i = 0; i < 40; ++i)
        longText += "word ";
    m_label->SetOverflowWidth(300);
    m_label->SetText(longText);
    m_label->ProcessText();
    EXPECT_LE(m_label->width(), 300);
    EXPECT_NE(m_label->processedText().find('\n'), std::string::npos);
}

TEST_F(OmbrelUiLabelTest, SizingToTheTextNeverShrinksAndAnchoringEndsResizing)
{
    m_label->SetDimensions(400, 60);
    m_label->SetText("ab");
    m_label->MakePixelPerfect();
    EXPECT_EQ(m_label->width(), 400);
    EXPECT_EQ(m_label->height(), 60);

    m_label->SetDimensions(4, 4);
    m_label->MakePixelPerfect();
    EXPECT_GE(m_label->width(), 20);

    Entity* frame = Entity::Create("Frame");
    m_label->SetOverflowMethod(OmbrelUiLabel::Overflow::ResizeHeight);
    m_label->topAnchor.target = frame->transform();
    m_label->bottomAnchor.target = frame->transform();
    m_label->UpdateAnchors();
    EXPECT_EQ(m_label->overflowMethod(), OmbrelUiLabel::Overflow::ShrinkContent);
}

TEST_F(OmbrelUiLabelTest, QuietWithoutAFontOrABox)
{
    auto* bare = Entity::Create("Bare")->AddComponent<OmbrelUiLabel>();
    bare->SetText("abc");
    EXPECT_FALSE(bare->isValid());
    EXPECT_EQ(bare->defaultFontSize(), 16);
    EXPECT_EQ(bare->material(), nullptr);
    EXPECT_EQ(bare->processedText(), "");

    m_label->SetText("abc");
    m_label->SetDrawRegion(Vector4(0, 0, 0, 1));  // no width drawn
    m_label->ProcessText();
    EXPECT_EQ(m_label->processedText(), "");
}

TEST_F(OmbrelUiLabelTest, ARefillOfAWarmLabelAllocatesNothingAndLaysNothingOut)
{
    m_label->SetText("the tide [ff0000]turned[-] early");
    m_engine->Step(0.016f);
    m_engine->Step(0.016f);
    EXPECT_FALSE(m_label->shouldBeProcessed());
    ASSERT_TRUE(m_label->geometry().hasVertices());
    const size_t verts = m_label->geometry().verts.size();

    m_label->SetInsideColorIndex(4);
    BrimorTest::AllocationCounter counter;
    m_engine->Step(0.016f);
    EXPECT_EQ(counter.count(), 0);
    EXPECT_FALSE(m_label->isChanged());
    EXPECT_EQ(m_label->geometry().verts.size(), verts);
}

// A label laid out again with nothing changed (a size or setting marked stale) measures its text
// without a fresh copy of it: the tag-stripped text lives in a buffer kept for measuring.
TEST_F(OmbrelUiLabelTest, LayingAWarmLabelOutAgainAllocatesNothing)
{
    m_label->SetText("the tide [ff0000]turned[-] early this evening");
    m_engine->Step(0.016f);
    m_engine->Step(0.016f);
    const Vector2 printed = m_label->printedSize();
    const std::string laidOut = m_label->processedText();
    int64_t allocations = 0;
    for (int frame = 0; frame < 5; ++frame)
    {
        m_label->MarkAsChanged();
        BrimorTest::AllocationCounter counter;
        m_engine->Step(0.016f);
        allocations += counter.count();
        EXPECT_FALSE(m_label->shouldBeProcessed());
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(m_label->printedSize(), printed);
    EXPECT_EQ(m_label->processedText(), laidOut);
}

// A fade of the card a label sits on, or of the label itself, changes only how it is drawn: the label
// is refilled with the new alpha each frame but its text is not laid out again, and nothing is
// allocated (a splash panel of texts fades for seconds at a time).
TEST_F(OmbrelUiLabelTest, AFadeRefillsTheLabelWithoutLayingItsTextOutAgain)
{
    Entity* root = Entity::Create("Root");
    root->AddComponent<UIPanel>();
    Entity* card = Entity::Create("Card");
    card->transform()->SetParent(root->transform(), false);
    auto* cardWidget = card->AddComponent<UIWidget>();
    cardWidget->SetDimensions(300, 80);
    Entity* textNode = Entity::Create("Text");
    textNode->transform()->SetParent(card->transform(), false);
    auto* label = textNode->AddComponent<OmbrelUiLabel>();
    label->SetBitmapFont(const_cast<UIFont*>(m_font.font()));
    label->SetDimensions(200, 40);
    label->SetText("the tide [ff0000]turned[-] early this evening");
    m_engine->Step(0.016f);
    m_engine->Step(0.016f);
    ASSERT_TRUE(label->geometry().hasVertices());
    const std::string laidOut = label->processedText();

    int64_t allocations = 0;
    for (int frame = 1; frame <= 10; ++frame)
    {
        const float alpha = 1.0f - 0.05f * static_cast<float>(frame);
        cardWidget->SetAlpha(alpha);
        if (frame % 2 == 0)
            label->SetAlpha(alpha);
        EXPECT_TRUE(label->isChanged()) << "frame " << frame;
        EXPECT_FALSE(label->shouldBeProcessed()) << "frame " << frame;
        BrimorTest::AllocationCounter counter;
        m_engine->Step(0.016f);
        allocations += counter.count();
        EXPECT_FALSE(label->isChanged()) << "refilled in frame " << frame;
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_FLOAT_EQ(label->finalAlpha(), 0.5f * 0.5f);
    ASSERT_TRUE(label->geometry().hasVertices());
    EXPECT_EQ(label->processedText(), laidOut);
}

TEST_F(OmbrelUiLabelTest, ALanguageChangeResolvesTheKeyAgainUntilTheLabelIsGone)
{
    OmbrelLanguage::AddEntry("global", "ui.ok", "OK");
    m_label->SetTextKey("ui.ok");
    auto* literal = Entity::Create("Literal")->AddComponent<OmbrelUiLabel>();
    literal->SetText("Stays");

    OmbrelLanguage::AddEntry("global", "ui.ok", "Ja");
    OmbrelLanguage::RefreshLocalization();
    EXPECT_EQ(m_label->text(), "Ja");
    EXPECT_EQ(literal->text(), "Stays");

    DestroyImmediate(m_label->entity());
    m_label = nullptr;
    OmbrelLanguage::RefreshLocalization();  // the destroyed label is no longer called
}
