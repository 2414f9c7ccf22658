/*
 * Exercises scene helpers for free roam in a booted game master: a fill light, a nav-mesh carver,
 * a shadow distance toggle and a leave-area prompt. Each test adds the component to an entity in
 * the entry scene, then changes the game mode, a position or a hotspot's data. Results are read
 * from the affected light, obstacle or log, sometimes straight after the call and sometimes after
 * stepped frames; that difference is part of what is checked.
 */
#include <gtest/gtest.h>

#include <memory>

#include "actors/FW_Hotspot.h"
#include "actors/HotspotObject.h"
#include "camera/BrimorMainCamera.h"
#include "effects/FreeroamCharacterFillLight.h"
#include "effects/FreeroamNavObstacleCarver.h"
#include "effects/InteractToLeaveArea.h"
#include "effects/LightDistanceToggle.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/master/GameModeManager.h"
#include "story/VerbObject.h"
#include "tests/game/master/GameMasterFixture.h"

namespace {

using namespace QuorvEngine;

// Raises the trigger entry by hand with a null collider, so no physics contact has to be set up.
class TestLeaveArea : public InteractToLeaveArea
{
public:
    void Enter() { OnTriggerEnter(nullptr); }
};

class FreeroamLevelHelpersTest : public GameMasterFixture
{
protected:
    // A fatal assertion here makes gtest skip the test body, so the tests use m_master without a
    // null check.
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        Frames(1);
    }
    void TearDown() override
    {
        // The main camera is set through a static call, so it is dropped before the base class
        // tears down the scene that holds the camera.
        BrimorMainCamera::SetMain(nullptr);
        GameMasterFixture::TearDown();
    }
    void Mode(eGameMode mode) { m_master->m_gameModeManager->SetMode(mode); }

    GameMaster* m_master = nullptr;
};

TEST_F(FreeroamLevelHelpersTest, TheFillLightStartsOffAndFollowsFreeRoam)
{
    // Free roam is entered before the fill light exists, so the later "off" check cannot be passed
    // merely by being in another mode.
    Mode(eGameMode::kFreeRoam);
    Entity* lamp = Entity::Create("FillLamp", m_engine->entryScene());
    Light* light = lamp->AddComponent<Light>();
    auto* fill = Entity::Create("Fill", m_engine->entryScene())->AddComponent<FreeroamCharacterFillLight>();
    // The light sits on its own entity. The helper switches that entity, and the lamp can still be
    // inspected after the helper is destroyed.
    fill->m_light = light;
    Frames(1);
    EXPECT_FALSE(lamp->activeSelf()) << "off at load, whatever the mode";
    // No frame is stepped between the mode changes and the checks: the lamp must react within
    // SetMode itself.
    Mode(eGameMode::kDialog);
    EXPECT_FALSE(lamp->activeSelf());
    Mode(eGameMode::kFreeRoam);
    EXPECT_TRUE(lamp->activeSelf());
    Mode(eGameMode::kCutscene);
    EXPECT_FALSE(lamp->activeSelf());
    // The cutscene has left the lamp off, so a handler still registered would switch it on at the
    // next change to free roam.
    QuorvEngine::DestroyImmediate(fill->entity());
    Mode(eGameMode::kFreeRoam);
    EXPECT_FALSE(lamp->activeSelf()) << "unregistered when destroyed";
}

TEST_F(FreeroamLevelHelpersTest, TheCarverCutsAfreshOnEnteringFreeRoamAndThenHoldsItsCut)
{
    Entity* crate = Entity::Create("Crate", m_engine->entryScene());
    auto* obstacle = crate->AddComponent<NavMeshObstacle>();
    // Carving starts on, so finding it off after the mode change proves that the carver switched
    // it off.
    obstacle->SetCarving(true);
    crate->AddComponent<FreeroamNavObstacleCarver>();
    Frames(1);
    Mode(eGameMode::kFreeRoam);
    EXPECT_FALSE(obstacle->carving()) << "off first";
    Frames(1);
    EXPECT_TRUE(obstacle->carving());
    EXPECT_FLOAT_EQ(obstacle->carveMoveThreshold, 0.01f);
    Frames(1);
    EXPECT_FLOAT_EQ(obstacle->carveMoveThreshold, 100.0f) << "no re-cut for moves under 100";

    // A disabled obstacle starts no routine.
    obstacle->SetEnabled(false);
    // 0.5 is neither of the thresholds the routine sets (0.01, then 100), so its survival shows
    // that the routine did not run. Dialog comes first to make the next call a fresh entry into
    // free roam.
    obstacle->carveMoveThreshold = 0.5f;
    Mode(eGameMode::kDialog);
    Mode(eGameMode::kFreeRoam);
    Frames(2);
    EXPECT_TRUE(obstacle->carving());
    EXPECT_FLOAT_EQ(obstacle->carveMoveThreshold, 0.5f);

    // Without an obstacle the carver switches itself off.
    auto* lonely = Entity::Create("Lonely", m_engine->entryScene())->AddComponent<FreeroamNavObstacleCarver>();
    Frames(1);
    EXPECT_FALSE(lonely->enabled());
}

TEST_F(FreeroamLevelHelpersTest, ShadowsDropAtTheDistanceAndALightWithoutShadowsIsLeftAlone)
{
    Entity* eye = Entity::Create("Main", m_engine->entryScene());
    BrimorMainCamera::SetMain(eye->AddComponent<Camera>());
    Entity* lamp = Entity::Create("Lamp", m_engine->entryScene());
    // Kept inactive while it is put together, so that the toggle starts with the soft shadows
    // already set as the type to restore.
    lamp->SetActive(false);
    Light* light = lamp->AddComponent<Light>();
    light->shadows = LightShadows::Soft;
    lamp->AddComponent<LightDistanceToggle>();
    lamp->SetActive(true);
    Entity* plain = Entity::Create("Plain", m_engine->entryScene());
    plain->SetActive(false);
    Light* unshadowed = plain->AddComponent<Light>();
    plain->AddComponent<LightDistanceToggle>();
    plain->SetActive(true);

    // The camera stays at the origin, so z is the distance: 10 drops the shadows, 9.9 brings back
    // Soft.
    lamp->transform()->SetPosition(Vector3(0, 0, 10));
    plain->transform()->SetPosition(Vector3(0, 0, 10));
    Frames(1);
    EXPECT_EQ(light->shadows, LightShadows::None) << "at exactly the distance";
    lamp->transform()->SetPosition(Vector3(0, 0, 9.9f));
    Frames(1);
    EXPECT_EQ(light->shadows, LightShadows::Soft);
    // Set after the toggle has started. At distance 20 a toggle still handling this light would
    // clear it.
    unshadowed->shadows = LightShadows::Hard;
    plain->transform()->SetPosition(Vector3(0, 0, 20));
    Frames(1);
    EXPECT_EQ(unshadowed->shadows, LightShadows::Hard) << "authored without shadows: never touched";
}

TEST_F(FreeroamLevelHelpersTest, TheLeavePromptNeedsABoundHotspotWithExactlyOneVerb)
{
    Entity* node = Entity::Create("QuayStairs", m_engine->entryScene());
    node->SetActive(false);
    auto* hotspot = node->AddComponent<FW_Hotspot>();
    auto* area = node->AddComponent<TestLeaveArea>();
    area->m_text = "Leave the quay";
    node->SetActive(true);
    Frames(1);
    EXPECT_EQ(area->m_hotspot.get(), hotspot) << "taken from its node";

    // The hotspot keeps raw pointers to these locals, so they are taken out of it again before the
    // test ends.
    HotspotObject record;
    PlotloomData::VerbObject first;
    PlotloomData::VerbObject second;
    // The reasons are tested in order: no hotspot, no bound record, no verbs. An empty string
    // means that the prompt may be shown.
    EXPECT_STREQ(InteractToLeaveArea::Refusal(nullptr), "no hotspot is attached");
    EXPECT_STREQ(InteractToLeaveArea::Refusal(hotspot), "attached hotspot is not active in freeroam");
    hotspot->m_hotspotObj = &record;
    ASSERT_EQ(hotspot->hotspotObject(), &record);
    EXPECT_STREQ(InteractToLeaveArea::Refusal(hotspot), "no verbs are active on this hotspot");
    hotspot->m_activeVerbs = {&first};
    EXPECT_STREQ(InteractToLeaveArea::Refusal(hotspot), "");
    hotspot->m_activeVerbs = {&first, &second};
    area->Enter();
    EXPECT_TRUE(m_output.HasMsg("InteractToLeave: Trigger entered, but more than one verb is active, this is ambiguous, ensure that only one verb is active."));
    hotspot->m_activeVerbs.clear();
    hotspot->m_hotspotObj = nullptr;

    Entity* bare = Entity::Create("Nowhere", m_engine->entryScene());
    bare->AddComponent<InteractToLeaveArea>();
    Frames(1);
    EXPECT_TRUE(m_output.HasError("InteractToLeaveArea on Nowhere"));
}

}  // namespace
