/*
 * Checks a pair of labels that draw one text in two fonts: a master with the main font and a slave
 * child with the fallback font. Both lay out the same quads, and alpha 0 hides those that belong
 * to the other's font. The tests write to the master, let its layout carry the values to the
 * slave, then read properties or filled geometry. Expected sizes rest on the test main font, whose
 * letters advance 10 and whose lines are 16 high. Label and text printer keep static state, which
 * has to be reset between tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/UIPanel.h"
#include "foundation/text/OmbrelLanguage.h"
#include "tests/game/master/GameMasterFixture.h"
#include "support/AllocationCounter.h"
#include "tests/ui/text/DynamicTestFonts.h"
#include "ui/text/OmbrelDynamicUILabel.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;
using Label = OmbrelDynamicUILabel;

namespace {

// Gives a test a running engine and one ready master label in the test fonts; further labels come
// from Make.
class OmbrelDynamicUILabelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_engine = std::make_unique<Engine>();
        m_label = Make("Label");
    }
    void TearDown() override
    {
        // The engine goes first, while the fonts its labels point to still exist; only then is the
        // static state cleared for the next test.
        m_engine.reset();
        Label::ResetForTests();
        OmbrelDynamicWDGTText::ResetForTests();
    }

    // Without a main font the fixture's own is used. The 200 by 40 box holds 20 letters of 10 on a
    // line and two lines of 16, so short texts neither wrap nor shrink until a test sets a smaller
    // size.
    Label* Make(const char* name, Font* main = nullptr, Transform* parent = nullptr)
    {
        Entity* made = Entity::Create(name);
        // Parenting comes before AddComponent, so the label starts out at its final place in the
        // hierarchy.
        if (parent != nullptr)
            made->transform()->SetParent(parent);
        Label* label = made->AddComponent<Label>();
        label->SetTrueTypeFont(main != nullptr ? main : m_fonts.main());
        label->SetFallbackDynamicFont(m_fonts.fallback());
        label->SetDimensions(200, 40);
        return label;
    }

    // Forces a fill even if nothing changed since the last one. The result refers to the label's
    // own geometry, so a test that compares two fills stores copies.
    static const UIGeometry& Filled(Label* label)
    {
        label->MarkAsChanged();
        label->UpdateGeometry();
        return label->geometry();
    }

    // Declared before the engine, so the fonts are destroyed after it; labels hold plain pointers
    // to them.
    BrimorTest::DynamicTestFonts m_fonts;
    std::unique_ptr<Engine> m_engine;
    Label* m_label = nullptr;
};

}  // namespace

TEST_F(OmbrelDynamicUILabelTest, AMasterMakesItsSlaveWhichNeverMakesOneOfItsOwn)
{
    // The slave is already there before any text is set: giving the label its fonts and size in
    // Make is enough.
    Label* slave = m_label->slave();
    ASSERT_NE(slave, nullptr);
    EXPECT_TRUE(m_label->isMaster());
    EXPECT_FALSE(slave->isMaster());
    EXPECT_EQ(slave->entity()->name(), "Fallback_Label");
    EXPECT_EQ(slave->transform()->parent(), m_label->transform());
    EXPECT_EQ(slave->slave(), nullptr);
    EXPECT_EQ(slave->transform()->childCount(), 0);
    EXPECT_EQ(m_label->transform()->childCount(), 1);
    // Later layouts reuse it.
    m_label->SetText("again");
    m_label->SetText("and again");
    EXPECT_EQ(m_label->transform()->childCount(), 1);
    EXPECT_EQ(m_label->slave(), slave);
    // The slave draws with the fallback font's material.
    EXPECT_EQ(slave->material(), m_fonts.fallback()->material());
    EXPECT_EQ(m_label->material(), m_fonts.main()->material());
}

TEST_F(OmbrelDynamicUILabelTest, AnExistingFallbackChildIsKeptAsTheSlave)
{
    Entity* parent = Entity::Create("Prefab");
    // While the parent is inactive its components do not start. The child label can thus be in
    // place before the master looks for a slave; with an active parent the master could start on
    // its own and make a second child.
    parent->SetActive(false);
    Entity* child = Entity::Create("Fallback_Label");
    child->transform()->SetParent(parent->transform());
    Label* kept = child->AddComponent<Label>();
    Label* master = parent->AddComponent<Label>();
    parent->SetActive(true);
    // The master adopts the child it finds, and the child takes the slave role, so neither adds
    // another entity.
    EXPECT_EQ(master->slave(), kept);
    EXPECT_FALSE(kept->isMaster());
    EXPECT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(child->transform()->childCount(), 0);
}

TEST_F(OmbrelDynamicUILabelTest, MasterChangesReachTheSlaveOnTheNextLayout)
{
    m_label->SetColor(Color(1, 0, 0, 0.5f));
    m_label->SetFontSize(20);
    m_label->SetAlignment(Label::Alignment::Right);
    m_label->SetOverflowMethod(Label::Overflow::ClampContent);
    m_label->SetMaxLineCount(2);
    // A plain field, so writing it triggers nothing by itself. The SetText below brings the layout
    // that hands this and the earlier changes to the slave.
    m_label->mSlaveOffset = Vector3(3, -2, 0);
    m_label->SetText("some text");
    const Label* slave = m_label->slave();
    EXPECT_EQ(slave->text(), "some text");
    EXPECT_EQ(slave->fontSize(), 20);
    EXPECT_EQ(slave->alignment(), Label::Alignment::Right);
    EXPECT_EQ(slave->overflowMethod(), Label::Overflow::ClampContent);
    EXPECT_EQ(slave->maxLineCount(), 2);
    // Only red, green and blue are taken over: the master's alpha of 0.5 arrives as 1.
    EXPECT_EQ(slave->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(slave->UIWidget::width(), 200);
    EXPECT_EQ(slave->transform()->localPosition(), Vector3(3, -2, 0));
    EXPECT_TRUE(slave->entity()->activeSelf());
}

TEST_F(OmbrelDynamicUILabelTest, MasterAndSlaveDrawTheSameQuadsEachShowingItsOwnFont)
{
    m_label->SetText("a\u65E5b");
    const UIGeometry master = Filled(m_label);
    const UIGeometry slave = Filled(m_label->slave());
    // Three characters of four vertices each. Vertex 0 belongs to "a" from the main font and
    // vertex 4 to the second character, which only the fallback font has, so the alphas at these
    // two places are opposite on master and slave.
    ASSERT_EQ(master.verts.size(), 12u);
    ASSERT_EQ(master.verts, slave.verts);
    EXPECT_EQ(master.cols[0].a, 1.0f);
    EXPECT_EQ(master.cols[4].a, 0.0f);
    EXPECT_EQ(slave.cols[0].a, 0.0f);
    EXPECT_EQ(slave.cols[4].a, 1.0f);
}

TEST_F(OmbrelDynamicUILabelTest, ResizingLabelsResizeEvenWhenTheTextDoesNotFit)
{
    m_label->SetOverflowMethod(Label::Overflow::ResizeHeight);
    m_label->SetDimensions(30, 20);
    m_label->SetText("abcdefgh abc");
    // Three lines, the long word hard-broken: the text does not fit, the height follows it anyway.
    EXPECT_EQ(m_label->UIWidget::width(), 30);
    // At 10 per letter three fit into 30, which gives abc, def, gh and abc: four lines of 16 make
    // 64.
    EXPECT_EQ(m_label->UIWidget::height(), 64);
    EXPECT_EQ(m_label->finalFontSize(), 16);

    m_label->SetOverflowMethod(Label::Overflow::ResizeFreely);
    m_label->SetOverflowWidth(25);
    m_label->SetText("abcdefgh");
    // A limit of 25 holds two letters, so the width shrinks to the 20 really used and eight
    // letters take four lines, again 64 high.
    EXPECT_EQ(m_label->UIWidget::width(), 20);
    EXPECT_EQ(m_label->UIWidget::height(), 64);
    EXPECT_EQ(m_label->finalFontSize(), 16);
}

TEST_F(OmbrelDynamicUILabelTest, ShrinkingScalesTheFontOrWithKeepCrispLowersItsSize)
{
    m_label->SetDimensions(50, 40);
    m_label->SetMaxLineCount(1);
    m_label->SetText("abcdefghij");
    // 100 wide at full size: it fits at 8 of 16.
    EXPECT_EQ(m_label->finalFontSize(), 8);
    EXPECT_EQ(m_label->processedText(), "abcdefghij");

    // Kept crisp, the size itself goes down in steps of two; the fixed metrics never shrink, so it
    // stops at 2.
    m_label->keepCrispWhenShrunk = Label::Crispness::Always;
    // The new text brings a fresh layout with the crisp setting. Eleven letters stay 110 wide at
    // every size tried, so 50 is never reached and the size runs 16, 14, 12 and on down to the
    // lowest step.
    m_label->SetText("abcdefghijk");
    EXPECT_TRUE(m_label->keepCrisp());
    EXPECT_EQ(m_label->finalFontSize(), 2);
}

TEST_F(OmbrelDynamicUILabelTest, EffectsDrawShadowCopiesBeforeTheText)
{
    m_label->SetText("ab");
    m_label->SetEffectColor(Color(0, 0, 0, 1));
    struct Case
    {
        Label::Effect effect;
        size_t copies;
    };
    // Copies include the text itself: one shadow, four outline or eight outline passes, plus one.
    // With two letters a copy is 8 vertices, so Outline8 gives 72.
    for (const Case& c : {Case{Label::Effect::None, 1}, Case{Label::Effect::Shadow, 2}, Case{Label::Effect::Outline, 5},
                          Case{Label::Effect::Outline8, 9}})
    {
        m_label->SetEffectStyle(c.effect);
        const UIGeometry& g = Filled(m_label);
        ASSERT_EQ(g.verts.size(), 8 * c.copies) << static_cast<int>(c.effect);
        // The last copy is the text in its own colour; the others are the effect colour.
        EXPECT_EQ(g.cols.back(), Color(1, 1, 1, 1));
        if (c.copies > 1)
        {
            EXPECT_EQ(g.cols.front(), Color(0, 0, 0, 1));
        }
    }
    // The post-fill notice gets the range the last pass worked on: the first 8 for a shadow, the
    // fourth block of 8 for an outline.
    int32_t first = -1;
    // The subscriber captures a local by reference, so it is removed again before the test ends.
    m_label->onPostFill.Subscribe(this, [&first](UIWidget*, int32_t at, UIGeometry&) { first = at; });
    m_label->SetEffectStyle(Label::Effect::Shadow);
    Filled(m_label);
    EXPECT_EQ(first, 0);
    m_label->SetEffectStyle(Label::Effect::Outline);
    Filled(m_label);
    EXPECT_EQ(first, 24);
    m_label->onPostFill.Unsubscribe(this);
    // The shadow sits one distance right and down of the text.
    m_label->SetEffectStyle(Label::Effect::Shadow);
    m_label->SetEffectDistance(Vector2(2, 3));
    const UIGeometry& g = Filled(m_label);
    // The shadow comes first in the buffer, so vertex 0 is its first corner and vertex 8 the same
    // corner of the text. A distance of (2, 3) moves it by +2 in x and -3 in y, since y points up.
    EXPECT_EQ(g.verts[0].x - g.verts[8].x, 2.0f);
    EXPECT_EQ(g.verts[0].y - g.verts[8].y, -3.0f);
}

TEST_F(OmbrelDynamicUILabelTest, PropertyWritesFollowTheirThresholdsAndFontRules)
{
    const Color top = m_label->gradientTop();
    // A change of a millionth is below the threshold and leaves the stored value alone; the larger
    // one that follows goes through.
    m_label->SetGradientTop(Color(top.r - 1e-6f, top.g, top.b, top.a));
    EXPECT_EQ(m_label->gradientTop(), top);
    m_label->SetGradientTop(Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(m_label->gradientTop(), Color(0.5f, 0.5f, 0.5f, 1));
    m_label->SetEffectDistance(Vector2(1.0f + 1e-6f, 1.0f));
    EXPECT_EQ(m_label->effectDistance(), Vector2(1, 1));

    EXPECT_EQ(m_label->ambigiousFont(), m_fonts.main());
    Material notAFont;
    // The setter accepts any asset, but one that is not a font leaves the label without a font
    // instead of keeping the previous one.
    m_label->SetAmbigiousFont(&notAFont);
    EXPECT_EQ(m_label->trueTypeFont(), nullptr);
    EXPECT_FALSE(m_label->isValid());
    EXPECT_EQ(m_label->defaultFontSize(), 16);
    // With no font the label still lays out (at 16) and updates its slave, and draws nothing.
    m_label->SetText("abc");
    EXPECT_EQ(m_label->slave()->text(), "abc");
    EXPECT_TRUE(Filled(m_label).verts.empty());
    m_label->SetAmbigiousFont(m_fonts.main());
    EXPECT_EQ(m_label->trueTypeFont(), m_fonts.main());
    EXPECT_EQ(m_label->activeFont(), m_fonts.main());
}

TEST_F(OmbrelDynamicUILabelTest, ARebuiltFontTextureRefillsEachAffectedDrawCallOnce)
{
    // Placed under the first label so that both share one panel, whose fill count then covers all
    // four labels.
    Label* second = Make("Second", nullptr, m_label->transform());
    m_label->SetText("ab");
    second->SetText("cd");
    UIPanel* panel = m_label->panel();
    ASSERT_NE(panel, nullptr);
    // Builds the draw calls first; the count taken after it is the base for the comparison below.
    panel->Refresh();
    const int64_t fills = panel->fillCount();
    ASSERT_EQ(Label::list().size(), 4u);  // two masters and their slaves

    m_fonts.main()->ForceRebuildOnNextRequest();
    // This request triggers the rebuild. The labels react during the call, before any engine step
    // or panel refresh.
    m_fonts.main()->RequestCharactersInTexture("z", 16);
    // All four lay out with the main font; each was refilled once, at once, in its draw call.
    EXPECT_EQ(panel->fillCount(), fills + 4);
    EXPECT_FALSE(m_label->isChanged());
    EXPECT_FALSE(second->isChanged());
    // The late step has nothing left to refill.
    panel->Refresh();
    EXPECT_EQ(panel->fillCount(), fills + 4);
}

TEST_F(OmbrelDynamicUILabelTest, LegacySettingsAreConvertedAtStartAndByTheUpgrade)
{
    Label* legacy = Entity::Create("Legacy")->AddComponent<Label>();
    legacy->SetTrueTypeFont(m_fonts.main());
    legacy->mLineWidth = 79.6f;
    legacy->mMultiline = false;
    // Conversion happens when the component starts, in this step. 79.6 is rounded to 80 and the
    // single-line flag becomes a line limit of 1, while the old fields return to 0 and true.
    m_engine->Step(0.016f);
    EXPECT_EQ(legacy->mMaxLineWidth, 80);
    EXPECT_EQ(legacy->mLineWidth, 0.0f);
    EXPECT_EQ(legacy->maxLineCount(), 1);
    EXPECT_TRUE(legacy->mMultiline);

    // The upgrade moves the converted line width into the widget's width and clears it, leaving
    // the height to follow the text.
    legacy->UpgradeFrom265();
    EXPECT_EQ(legacy->UIWidget::width(), 80);
    EXPECT_EQ(legacy->overflowMethod(), Label::Overflow::ResizeHeight);
    EXPECT_EQ(legacy->mMaxLineWidth, 0);
}

// DejaVu from the built-in resources as the main font: the slave shows only the fallback glyph, at
// the place the master leaves for it.
TEST_F(OmbrelDynamicUILabelTest, ALabelInTheBuiltInFontLeavesRoomForItsFallbackGlyph)
{
    Application::SetResourcesPath(std::string(BRIMOR_BINARY_DIR) + "/content/Resources");
    Resources::Refresh();
    Font* dejaVu = Resources::Load<Font>("Arial");
    ASSERT_NE(dejaVu, nullptr);
    Label* label = Make("Builtin", dejaVu);
    label->SetText("Ab\u65E5c");
    const UIGeometry master = Filled(label);
    const UIGeometry slave = Filled(label->slave());
    ASSERT_EQ(master.verts.size(), 16u);
    EXPECT_EQ(master.verts, slave.verts);
    // One alpha per character of the text: only the third comes from the fallback font. The slave
    // has to show exactly the complement.
    const float alphas[] = {1, 1, 0, 1};
    for (size_t q = 0; q < 4; ++q)
    {
        EXPECT_EQ(master.cols[4 * q].a, alphas[q]) << q;
        EXPECT_EQ(slave.cols[4 * q].a, 1.0f - alphas[q]) << q;
    }
    // The fallback glyph starts where the master's "b" advanced to.
    EXPECT_GT(master.verts[8].x, master.verts[4].x);
    Resources::Refresh();
}

TEST_F(OmbrelDynamicUILabelTest, SteadyFramesAllocateNothing)
{
    m_label->SetEffectStyle(Label::Effect::Outline8);
    m_label->SetText("[b]a\u65E5[/b] b");
    // Warm-up frames, in which buffers may still grow and draw calls are built.
    for (int k = 0; k < 3; ++k)
        m_engine->Step(0.016f);
    // Makes sure something is really drawn, since a label without a panel or draw calls would pass
    // the count trivially.
    ASSERT_NE(m_label->panel(), nullptr);
    ASSERT_FALSE(m_label->panel()->drawCalls().empty());
    BrimorTest::AllocationCounter counter;
    m_engine->Step(0.016f);
    m_engine->Step(0.016f);
    EXPECT_EQ(counter.count(), 0);
}

namespace {

// Starts without a game master; the test itself decides when Boot creates one.
class OmbrelDynamicUILabelMasterTest : public GameMasterFixture
{
};

}  // namespace

// Without a game master the fallback font stays unset; once one exists the language service's built-in
// fallback font is taken and kept, also in place of a none set later.
TEST_F(OmbrelDynamicUILabelMasterTest, TheFallbackFontComesFromTheLanguageServiceOnceAGameMasterExists)
{
    // The font file has to be in the resource folder, and the index refreshed, before Boot, so
    // that the language service can find it.
    std::filesystem::copy_file(std::string(BRIMOR_BINARY_DIR) + "/content/Resources/Arial.ttf", m_folder + "/Resources/Arial.ttf");
    Resources::Refresh();
    Label* label = Entity::Create("Label")->AddComponent<Label>();
    EXPECT_EQ(label->fallbackDynamicFont(), nullptr);
    ASSERT_NE(Boot(), nullptr);
    Font* builtIn = label->fallbackDynamicFont();
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn, OmbrelLanguage::GetFallbackFont());
    const BrimorTest::DynamicTestFonts fonts;
    label->SetFallbackDynamicFont(fonts.fallback());
    EXPECT_EQ(label->fallbackDynamicFont(), fonts.fallback());
    // Also takes the label off the local test fonts, which are destroyed at the end of this test.
    label->SetFallbackDynamicFont(nullptr);
    EXPECT_EQ(label->fallbackDynamicFont(), builtIn);
    Label::ResetForTests();
}
