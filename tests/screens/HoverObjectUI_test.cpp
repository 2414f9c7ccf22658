/*
 * Checks where a hover label puts its name and button glyph around its arrow, and how it fades
 * with distance. The fixture boots the game, sets a main camera and wires the label's parts by
 * hand under an inactive root, then switches the root on. The tests hand the label an object
 * through Initialize and read back transforms and alpha. Placement can be read right after
 * Initialize, but alpha needs one more frame.
 */
#include <gtest/gtest.h>

#include "camera/BrimorMainCamera.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "screens/HoverObjectUI.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/windows/CUI3DAnchor.h"

using namespace QuorvEngine;

namespace {

// A hover label with an arrow of 32 x 16 at (10, 20, 5), a name and a glyph, over an object 3 m in
// front of the main camera.
class HoverObjectUITest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        ASSERT_NE(Boot(), nullptr);
        Entity* camera = Entity::Create("Main", m_engine->entryScene());
        BrimorMainCamera::SetMain(camera->AddComponent<Camera>());
        m_object = Entity::Create("Jacket", m_engine->entryScene());
        m_object->transform()->SetPosition(Vector3(0, 0, 3));
        Entity* root = Entity::Create("Hover", m_engine->entryScene());
        // Kept off while the parts below are wired, so the activation at the end finds the
        // references already set.
        root->SetActive(false);
        m_hover = root->AddComponent<HoverObjectUI>();
        m_hover->m_widget = Ref<UIWidget>(root->AddComponent<UIWidget>());
        // The anchor moves a part of its own, so the label's place is the test's to set.
        m_hover->m_anchor = Ref<CUI3DAnchor>(Child("Anchored")->AddComponent<CUI3DAnchor>());
        m_hover->m_arrow = Ref<UISprite>(Child("Arrow")->AddComponent<UISprite>());
        m_hover->m_arrow->SetDimensions(32, 16);
        m_hover->m_arrow->transform()->SetLocalPosition(Vector3(10, 20, 5));
        m_hover->m_name = Ref<OmbrelUiLabel>(Child("Name")->AddComponent<OmbrelUiLabel>());
        m_hover->m_buttonSprite = Ref<UISprite>(Child("Glyph")->AddComponent<UISprite>());
        m_hover->m_offset = Vector2(4, 6);
        m_hover->m_btnOffset = Vector2(2, 3);
        root->SetActive(true);
        Frames(1);
    }
    // Parents to m_hover, so m_hover has to be assigned before the first call.
    Entity* Child(const char* name)
    {
        Entity* child = Entity::Create(name, m_engine->entryScene());
        child->transform()->SetParent(m_hover->transform(), false);
        return child;
    }

    Entity* m_object = nullptr;
    HoverObjectUI* m_hover = nullptr;
};

}  // namespace

TEST_F(HoverObjectUITest, ThePivotTurnsTheArrowAndPlacesTheNameAndTheGlyph)
{
    // The places follow from the arrow's position, its size and the two offsets. For kTopLeft the
    // name stands at x = 10 + 32 + 4 = 46 and y = 20 - 16 - 6 = -2, the glyph at 10 + 32 + 2 = 44
    // and 20 - 16 - 3 = 1. A right pivot subtracts in x (10 - 32 - 4 = -26), a bottom pivot adds
    // in y (20 + 16 + 6 = 42), and z stays 5.
    const struct
    {
        eUIPivot pivot;
        float rotation;
        Vector3 label, glyph;
    } cases[] = {
        {eUIPivot::kTopLeft, 90, {46, -2, 5}, {44, 1, 5}},
        {eUIPivot::kTopRight, 0, {-26, -2, 5}, {-24, 1, 5}},
        {eUIPivot::kBottomLeft, 180, {46, 42, 5}, {44, 39, 5}},
        {eUIPivot::kBottomRight, 270, {-26, 42, 5}, {-24, 39, 5}},
    };
    for (const auto& c : cases)
    {
        // The same label is initialized again without a clear, so a result that built on the
        // previous pivot's places would fail from the second case on.
        m_hover->Initialize(m_object, "Jacket", "", c.pivot);
        EXPECT_NEAR(m_hover->m_arrow->transform()->localEulerAngles().z, c.rotation, 1e-3f) << static_cast<int32_t>(c.pivot);
        EXPECT_LT(Vector3::Distance(m_hover->m_name->transform()->localPosition(), c.label), 1e-3f) << static_cast<int32_t>(c.pivot);
        EXPECT_LT(Vector3::Distance(m_hover->m_buttonSprite->transform()->localPosition(), c.glyph), 1e-3f) << static_cast<int32_t>(c.pivot);
    }
    EXPECT_EQ(m_hover->m_name->text(), "Jacket");
}

TEST_F(HoverObjectUITest, TheLabelFadesInByTheSpheresReachAndShowsPlainWithoutOne)
{
    // The sphere's radius alone (no character, no follow camera) is where the fade starts.
    m_object->AddComponent<SphereCollider>()->SetRadius(1.0f);
    m_hover->transform()->SetPosition(Vector3(0, 0, 0.6f));
    m_hover->Initialize(m_object, "Jacket", "", eUIPivot::kTopLeft);
    EXPECT_FLOAT_EQ(m_hover->m_startDist, 1.0f);
    EXPECT_EQ(m_hover->m_widget->alpha(), 0.0f);
    Frames(1);
    EXPECT_NEAR(m_hover->m_widget->alpha(), 0.8f, 1e-4f);
    // The expected values fit a ramp over half the start distance: (1 - 0.6) / 0.5 = 0.8 before,
    // and (1 - 0.99) / 0.5 = 0.02 here, which falls under the 0.03 limit.
    m_hover->transform()->SetPosition(Vector3(0, 0, 0.99f));
    Frames(1);
    EXPECT_EQ(m_hover->m_widget->alpha(), 0.0f) << "below 0.03 nothing is drawn";

    m_hover->ClearHoverObject();
    EXPECT_EQ(m_hover->m_hoverObj.get(), nullptr);
    Entity* plain = Entity::Create("Scarf", m_engine->entryScene());
    plain->transform()->SetPosition(Vector3(0, 0, 3));
    m_hover->Initialize(plain, "Scarf", "", eUIPivot::kTopRight);
    // The scarf has no collider and so no distance to fade from. The label still stands at 0.99,
    // where the jacket's was invisible, yet goes to full alpha.
    EXPECT_FALSE(m_hover->m_UseFade);
    Frames(1);
    EXPECT_EQ(m_hover->m_widget->alpha(), 1.0f);
}
