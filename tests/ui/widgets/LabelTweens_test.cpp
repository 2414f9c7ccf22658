/*
 * Samples a font size tween and a texture fill tween at chosen factors and reads the result from
 * the label and image on the same entity. Both tweens are kept disabled, so values come from
 * direct Sample calls and not from frames. One size tween serves the whole test, so its curve and
 * range carry over from step to step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/UIRawImage.h"
#include "foundation/text/OmbrelLanguage.h"
#include "tests/ui/text/TextTestFont.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/OmbrelTweenTextureFill.h"
#include "ui/widgets/TweenFontSize.h"

using namespace QuorvEngine;

namespace {

class LabelTweensTest : public ::testing::Test
{
protected:
    void SetUp() override { m_engine = std::make_unique<Engine>(); }
    void TearDown() override
    {
        m_engine.reset();
        OmbrelLanguage::ResetForTests();
        OmbrelWdgtText::ResetForTests();
    }

    BrimorTest::TextTestFont m_font;
    std::unique_ptr<Engine> m_engine;
};

}  // namespace

TEST_F(LabelTweensTest, FontSizeTruncatesAndOvershootsWhileFillStaysInRange)
{
    Entity* e = Entity::Create("Title");
    auto* label = e->AddComponent<OmbrelUiLabel>();
    label->SetBitmapFont(const_cast<UIFont*>(m_font.font()));
    label->SetText("abc");
    auto* size = e->AddComponent<TweenFontSize>();
    size->SetEnabled(false);
    size->Sample(0.5f, false);
    EXPECT_EQ(label->fontSize(), 48);
    // The results fit a default range of 32 to 64: 32 + 32 * 0.99 is 63.68, cut to 63 and not
    // rounded to 64.
    size->Sample(0.99f, false);
    EXPECT_EQ(label->fontSize(), 63);

    // The table search finds none and switches itself off.
    size->updateTable = true;
    size->Sample(0.5f, false);
    EXPECT_FALSE(size->updateTable);

    // A curve reaching 1.5 at the end overshoots the size, not the fill.
    auto* image = e->AddComponent<UIRawImage>();
    auto* fill = e->AddComponent<OmbrelTweenTextureFill>();
    fill->SetEnabled(false);
    fill->from = 0.0f;
    fill->to = 1.0f;
    size->animationCurve = AnimationCurve::Linear(0, 0, 1, 1.5f);
    fill->animationCurve = AnimationCurve::Linear(0, 0, 1, 1.5f);
    size->Sample(1.0f, true);
    fill->Sample(1.0f, true);
    // The size follows the curve past its end, 32 + 32 * 1.5 = 80, while the fill amount stops at
    // 1.
    EXPECT_EQ(label->fontSize(), 80);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);

    // Begin starts from the current size and samples its end at once for no duration.
    size->animationCurve = AnimationCurve();
    TweenFontSize* begun = TweenFontSize::Begin(e, 0.0f, 20);
    // Begin reuses the tween already on the entity and does not add a second one.
    EXPECT_EQ(begun, size);
    EXPECT_EQ(size->from, 80);
    EXPECT_EQ(label->fontSize(), 20);
    EXPECT_FALSE(size->enabled());
}
