#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/FW_Hotspot.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "screens/FreeRoamWindow.h"
#include "screens/HotSpotUI.h"
#include "screens/HotspotArrow.h"
#include "support/CaptureOutput.h"
#include "support/ResetGameStatics.h"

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
    void TearDown() override { BrimorTest::ResetGameStatics(); }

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
