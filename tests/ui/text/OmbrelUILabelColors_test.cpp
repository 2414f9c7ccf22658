/*
 * Checks how label palettes reach a material: UpdateColors writes the colours of the one
 * registered component, or built-in defaults if there is none, into two colour arrays. The
 * registration is a static pointer shared by all components, so which of them supplies the colours
 * depends on the order of creation, destruction and engine steps. The tests call UpdateColors
 * again after each such change, because the material keeps the old arrays until then.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "ui/text/OmbrelUILabelColors.h"

using namespace QuorvEngine;

namespace {

// Clears the static registration after the engine is gone, so no test sees a component of an
// earlier one.
class OmbrelUILabelColorsTest : public ::testing::Test
{
protected:
    void SetUp() override { m_engine = std::make_unique<Engine>(); }
    void TearDown() override
    {
        m_engine.reset();
        OmbrelUILabelColors::s_ombrelUILabelColors = nullptr;
    }

    // Entry 4 is the mark by which a test tells whose palette is in use. It is set after the
    // component has been added, and a later UpdateColors still picks it up.
    static OmbrelUILabelColors* Create(const char* name, Color fill4)
    {
        auto* colors = Entity::Create(name)->AddComponent<OmbrelUILabelColors>();
        colors->m_fontColors[4] = fill4;
        return colors;
    }
    // Reads what the last UpdateColors wrote; at() fails on a short array instead of reading past
    // its end.
    Color Fill(size_t index) const { return m_material.GetColorArray("_Palette").at(index); }

    std::unique_ptr<Engine> m_engine;
    Material m_material;
};

}  // namespace

TEST_F(OmbrelUILabelColorsTest, WithoutAComponentTheDefaultPalettesAreUsed)
{
    OmbrelUILabelColors::UpdateColors(&m_material);
    ASSERT_EQ(m_material.GetColorArray("_Palette").size(), 32u);
    EXPECT_EQ(Fill(4), Color(1, 0, 0, 1));
    EXPECT_EQ(Fill(9), Color(1, 1, 1, 1));
    EXPECT_EQ(Fill(1), Color(0, 0, 0, 1));
    EXPECT_EQ(Fill(2), Color(0, 0, 1, 1));
    EXPECT_EQ(Fill(3), Color(0, 1, 0, 1));
    const auto& outlines = m_material.GetColorArray("_OutlinePalette");
    ASSERT_EQ(outlines.size(), 8u);
    for (const Color& c : outlines)
        EXPECT_EQ(c, Color(0, 0, 0, 1));
    OmbrelUILabelColors::UpdateColors(nullptr);  // a missing material is passed over
}

TEST_F(OmbrelUILabelColorsTest, TheFirstComponentRegistersAndAnotherTakesOverAFrameAfterItIsDestroyed)
{
    OmbrelUILabelColors* first = Create("First", Color(0, 1, 1, 1));
    // Created while the first is registered, so it has to wait.
    Create("Second", Color(1, 1, 0, 1));
    EXPECT_EQ(OmbrelUILabelColors::s_ombrelUILabelColors.get(), first);
    OmbrelUILabelColors::UpdateColors(&m_material);
    EXPECT_EQ(Fill(4), Color(0, 1, 1, 1));
    EXPECT_EQ(Fill(9), Color(0, 0, 0, 0)) << "an entry its template left unset is transparent";

    Destroy(first->entity());
    // This step completes the destruction; the waiting component registers only in the next one.
    m_engine->Step(0.1f);
    OmbrelUILabelColors::UpdateColors(&m_material);
    EXPECT_EQ(Fill(4), Color(1, 0, 0, 1)) << "the defaults hold until another registers";

    m_engine->Step(0.1f);
    OmbrelUILabelColors::UpdateColors(&m_material);
    EXPECT_EQ(Fill(4), Color(1, 1, 0, 1));

    OmbrelUILabelColors* third = Create("Third", Color(0, 0, 1, 1));
    // Called directly because a component does not push out a registered one merely by being
    // created.
    third->Init();
    OmbrelUILabelColors::UpdateColors(&m_material);
    EXPECT_EQ(Fill(4), Color(0, 0, 1, 1)) << "Init replaces the registered one";
}
