#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/FW_Hotspot.h"
#include "camera/BrimorMainCamera.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIWidget.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "screens/FreeRoamWindow.h"
#include "screens/HotSpotUI.h"
#include "screens/HotspotArrow.h"
#include "support/CaptureOutput.h"
#include "support/ResetGameStatics.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CUI3DAnchor.h"

namespace {

using QuorvEngine::Entity;
using QuorvEngine::Vector3;

// The layout's numbers: label scales by distance, the arrow's placement by pivot, the heading.
TEST(FreeRoamWindowTables, LabelScalesPlacementsAndHeadingsFollowTheirFormulas)
{
    struct Scale
    {
        float distance;
        float expected;
    };
    for (const Scale& c : {Scale{2.0f, 1.0f}, Scale{10.0f, 2.24f}, Scale{20.0f, 3.5f}})
        EXPECT_NEAR(FreeRoamWindow::FreeRoamLabelScale(c.distance), c.expected, 1e-5f) << c.distance;
    EXPECT_NEAR(FreeRoamWindow::FreeLookLabelScale(12.0f, 0.4f, 60.0f), 8.8f, 1e-5f);
    EXPECT_NEAR(FreeRoamWindow::FreeLookLabelScale(1.0f, 0.4f, 60.0f), 0.8f, 1e-5f) << "nearer than the minimum counts as the minimum";

    const HotspotArrow::Kind& plain = HotspotArrow::KindOf(0);
    EXPECT_EQ(&HotspotArrow::KindOf(7), &plain) << "an unknown arrow is the plain one";
    EXPECT_EQ(HotspotArrow::KindOf(1).sprite, "FlecheB128");
    const HotspotArrow::Size arrow{32.0f, 32.0f};
    struct Place
    {
        int32_t pivot;
        Vector3 arrowScale;
        Vector3 position;
    };
    for (const Place& c : {Place{0, {-1, 1, 1}, {68, -72.6f, 0}}, Place{1, {1, 1, 1}, {-68, -72.6f, 0}},
                           Place{2, {-1, -1, 1}, {68, 72.6f, 0}}, Place{3, {1, -1, 1}, {-68, 72.6f, 0}}})
    {
        const HotspotArrow::Placement p = HotspotArrow::Place(c.pivot, plain, arrow, 1.0f, 1.0f, HotSpotUI::s_offset, 1.0f, false);
        ASSERT_TRUE(p.placed) << c.pivot;
        EXPECT_NEAR(Vector3::Distance(p.arrowScale, c.arrowScale), 0.0f, 1e-5f) << c.pivot;
        EXPECT_NEAR(Vector3::Distance(p.position, c.position), 0.0f, 1e-4f) << c.pivot;
    }
    EXPECT_FALSE(HotspotArrow::Place(4, plain, arrow, 1.0f, 1.0f, HotSpotUI::s_offset, 1.0f, false).placed);
    // Paddings shorten the arrow; the verb menu's top-left place also moves back by the left padding.
    const HotspotArrow::Size padded{32.0f, 32.0f, 4.0f, 2.0f, 3.0f, 1.0f};
    const HotspotArrow::Placement menu = HotspotArrow::Place(0, plain, padded, 2.0f, 0.5f, HotSpotUI::s_offset, 1.0f, true);
    EXPECT_NEAR(menu.position.x, (32.0f - 6.0f) * 2.0f + 18.0f - 4.0f, 1e-4f);
    EXPECT_NEAR(menu.position.y, -((4.6f + 32.0f - 4.0f) * 2.0f + 18.0f), 1e-4f);
    EXPECT_NEAR(menu.arrowScale.x, -2.0f, 1e-5f);

    EXPECT_NEAR(FreeRoamWindow::HeadingFromForward({0, 5, 1}), 0.0f, 1e-4f);
    EXPECT_NEAR(FreeRoamWindow::HeadingFromForward({1, 0, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(FreeRoamWindow::HeadingFromForward({-1, 0, -1}), -135.0f, 1e-3f);
    EXPECT_EQ(FreeRoamWindow::HeadingFromForward({0, 3, 0}), 0.0f) << "straight up has no heading";
}

class FreeRoamRegistryTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        BrimorMainCamera::SetMain(nullptr);
        BrimorTest::ResetGameStatics();
    }

    void Frames(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            m_engine.Step(1.0f / 30.0f);
    }

    FW_Hotspot* MakeHotspot(const std::string& name)
    {
        Entity* entity = Entity::Create(name, m_engine.entryScene());
        Entity* point = Entity::Create(name + "Point", m_engine.entryScene());
        auto* hotspot = entity->AddComponent<FW_Hotspot>();
        hotspot->m_pointAt = QuorvEngine::Ref<Entity>(point);
        hotspot->m_friendlyName = name;
        return hotspot;
    }

    std::vector<std::string> Infos(const std::string& fragment) const
    {
        std::vector<std::string> found;
        for (const std::string& line : m_output.Infos())
            if (line.find(fragment) != std::string::npos)
                found.push_back(line);
        return found;
    }

    QuorvEngine::Engine m_engine;
    BrimorTest::CaptureOutput m_output;
};

// Labels come from one pool: emptying the registry releases the last registered first and hands the
// labels back, a hotspot destroyed while registered leaves the registry, and its label goes back too.
TEST_F(FreeRoamRegistryTest, RemoveAllReleasesLastFirstAndADestroyedHotspotLeavesWithItsLabelPooled)
{
    FreeRoamWindow::SetNamePoolReady(true);
    FW_Hotspot* a = MakeHotspot("Alpha");
    FW_Hotspot* b = MakeHotspot("Beta");
    FW_Hotspot* c = MakeHotspot("Gamma");
    for (FW_Hotspot* hotspot : {a, b, c})
        ASSERT_TRUE(FreeRoamWindow::AddTrigger(hotspot, true));
    ASSERT_EQ(FreeRoamWindow::registeredTriggers().size(), 3u);
    HotSpotUI* labelA = a->m_nameUI.get();
    HotSpotUI* labelB = b->m_nameUI.get();
    ASSERT_NE(labelA, nullptr);
    EXPECT_NE(labelA, b->m_nameUI.get());
    EXPECT_EQ(labelA->m_hotSpot.get(), a);

    FreeRoamWindow::RemoveAllTriggers();
    EXPECT_TRUE(FreeRoamWindow::registeredTriggers().empty());
    EXPECT_EQ(Infos("released"), (std::vector<std::string>{"FreeRoamWindow: hotspot Gamma released", "FreeRoamWindow: hotspot Beta released",
                                                           "FreeRoamWindow: hotspot Alpha released"}));
    EXPECT_EQ(a->m_nameUI.get(), nullptr);
    EXPECT_FALSE(labelA->entity()->activeSelf()) << "a released label waits in the pool";

    // Registered again, the hotspots take the pooled labels, the one freed last first.
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(c, true));
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(a, true));
    EXPECT_EQ(c->m_nameUI.get(), labelA);
    HotSpotUI* reused = a->m_nameUI.get();
    EXPECT_EQ(reused, labelB);
    EXPECT_TRUE(reused->entity()->activeSelf());

    // Destroyed while registered: it leaves the registry, and its label returns to the pool.
    QuorvEngine::Destroy(a->entity());
    m_engine.Step(1.0f / 30.0f);
    m_engine.Step(1.0f / 30.0f);
    ASSERT_EQ(FreeRoamWindow::registeredTriggers().size(), 1u);
    EXPECT_EQ(FreeRoamWindow::registeredTriggers()[0].get(), c);
    EXPECT_FALSE(reused->entity()->activeSelf());
    EXPECT_EQ(reused->m_hotSpot.get(), nullptr);
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

// A label as the layout makes it: its root widget's alpha is played by the show and hide tween (a
// quarter of a second), under it the widget whose alpha follows the screen edges.
struct TweenedLabel
{
    HotSpotUI* label = nullptr;
    QuorvEngine::UIWidget* root = nullptr;
    QuorvEngine::TweenAlpha* fade = nullptr;
};

TweenedLabel MakeTweenedLabel(QuorvEngine::Scene* scene)
{
    TweenedLabel made;
    Entity* entity = Entity::Create("NameLabel", scene);
    made.root = entity->AddComponent<QuorvEngine::UIWidget>();
    made.fade = entity->AddComponent<QuorvEngine::TweenAlpha>();
    made.fade->from = 0.0f;
    made.fade->to = 1.0f;
    made.fade->SetDuration(0.25f);
    auto* resetter = entity->AddComponent<CTweenResetter>();
    resetter->m_tween = QuorvEngine::Ref<QuorvEngine::UITweener>(made.fade);
    made.label = entity->AddComponent<HotSpotUI>();
    made.label->m_tweenResetter = QuorvEngine::Ref<CTweenResetter>(resetter);
    made.label->m_anchor = QuorvEngine::Ref<CUI3DAnchor>(entity->AddComponent<CUI3DAnchor>());
    Entity* back = Entity::Create("Back", scene);
    back->transform()->SetParent(entity->transform(), false);
    made.label->m_widget = QuorvEngine::Ref<QuorvEngine::UIWidget>(back->AddComponent<QuorvEngine::UIWidget>());
    return made;
}

// A label let go with its callback plays its hide tween out and only then goes back; let go without
// one it goes at once. The hand-back runs once: the label bound again stays after its show tween ends.
TEST_F(FreeRoamRegistryTest, ALabelLetGoWithItsCallbackFadesOutBeforeItGoesBackAndOnlyOnce)
{
    Entity* eye = Entity::Create("Eye", m_engine.entryScene());
    BrimorMainCamera::SetMain(eye->AddComponent<QuorvEngine::Camera>());
    FW_Hotspot* post = MakeHotspot("Post");
    post->m_pointAt->transform()->SetPosition(Vector3(0.0f, 0.0f, 5.0f));
    const TweenedLabel made = MakeTweenedLabel(m_engine.entryScene());
    HotSpotUI* label = made.label;
    Entity* entity = label->entity();

    label->SetHotSpot(post, false);
    EXPECT_NEAR(made.root->alpha(), 0.0f, 1e-4f) << "it fades in from nothing";
    Frames(10);
    EXPECT_NEAR(made.root->alpha(), 1.0f, 1e-4f);

    label->ClearHotSpot(true);
    EXPECT_EQ(label->m_hotSpot.get(), nullptr);
    Frames(3);
    EXPECT_TRUE(entity->activeSelf()) << "still fading out";
    EXPECT_GT(made.root->alpha(), 0.2f);
    EXPECT_LT(made.root->alpha(), 0.8f);
    Frames(10);
    EXPECT_FALSE(entity->activeSelf()) << "gone back once the hide tween ended";
    EXPECT_TRUE(made.fade->onFinished.empty());

    entity->SetActive(true);
    label->SetHotSpot(post, false);
    Frames(10);
    EXPECT_TRUE(entity->activeSelf()) << "the last hand-back does not run again";
    EXPECT_NEAR(made.root->alpha(), 1.0f, 1e-4f);
    label->ClearHotSpot(false);
    EXPECT_FALSE(entity->activeSelf()) << "without the callback it goes at once";

    // Shown or hidden instantly, the tween rests at the end of that visibility, switched off.
    entity->SetActive(true);
    label->SetHotSpot(post, true);
    label->Visible(false, true);
    EXPECT_NEAR(made.root->alpha(), 0.0f, 1e-4f);
    EXPECT_FALSE(made.fade->enabled());
    label->Visible(true, true);
    EXPECT_NEAR(made.root->alpha(), 1.0f, 1e-4f);
    EXPECT_FALSE(made.fade->enabled());
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

// Registration is refused while the pool is missing or the HUD is hidden; there is no duplicate check.
TEST_F(FreeRoamRegistryTest, RefusedWithoutThePoolOrWhileHiddenAndTakenTwiceWhenGivenTwice)
{
    FW_Hotspot* a = MakeHotspot("Alpha");
    EXPECT_FALSE(FreeRoamWindow::AddTrigger(a, false)) << "no pool yet";
    FreeRoamWindow::SetNamePoolReady(true);
    FreeRoamWindow::s_hideUI = true;
    EXPECT_FALSE(FreeRoamWindow::AddTrigger(a, false)) << "the HUD is hidden";
    FreeRoamWindow::s_hideUI = false;
    EXPECT_FALSE(FreeRoamWindow::AddTrigger(nullptr, false));
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(a, false));
    ASSERT_TRUE(FreeRoamWindow::AddTrigger(a, false));
    EXPECT_EQ(FreeRoamWindow::registeredTriggers().size(), 2u) << "callers ask HasTrigger first";
    HotSpotUI* label = a->m_nameUI.get();
    FreeRoamWindow::AddTrigger(a, false);
    EXPECT_EQ(a->m_nameUI.get(), label) << "a hotspot keeps the label it has";
    FreeRoamWindow::RemoveTrigger(a, true);
    EXPECT_FALSE(FreeRoamWindow::HasTrigger(a)) << "leaving removes every entry";
}

}  // namespace
