/*
 * Drives tap-to-walk from scripted touches to the character's navigation destination, in a small
 * world built by hand. A tap that no UI element claims goes from the UI camera to the fall-through
 * receiver, where the tap navigation is registered; that turns the screen point into a ground
 * point through the main camera and gives it to the character, and the marker shows it. Static
 * waypoint events carry the marker's updates, so the last test counts their subscribers as the HUD
 * is switched off and on. Free look refuses a turn-around, and a running turn-around refuses taps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/CharAnimSet.h"
#include "actors/CharController.h"
#include "camera/BrimorMainCamera.h"
#include "camera/FollowCamera.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Entity.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/UICamera.h"
#include "game/master/GameModeManager.h"
#include "screens/MobileHUDWindow.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/input/TapNavigation.h"
#include "ui/input/ThumbstickAreaUI.h"
#include "ui/widgets/FallthroughUI.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/UI3DCamera.h"
#include "support/BuildPaths.h"

namespace {

using namespace QuorvEngine;

// A booted game in free roam: a 10 m square of navigation mesh, the player character in its middle,
// a main camera 10 m behind and above it looking at it, a UI camera handing unclaimed taps to the
// fall-through receiver, and the tap navigation with its marker.
class TapNavigationTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        Frames(1);
        m_master->m_gameModeManager->SetMode(eGameMode::kFreeRoam);
        m_follow = Entity::Create("Follow", m_engine->entryScene())->AddComponent<FollowCamera>();
        m_master->OverrideFollowCam(m_follow);
        // Switched off, it leaves the main camera where the test puts it.
        m_follow->SetEnabled(false);

        Scene* scene = m_engine->entryScene();
        Mesh* mesh = Mesh::Create("Square");
        mesh->SetVertices({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}});
        // With this winding the cross product of the edges, (0, 0, 10) x (10, 0, 10), points to
        // +y, so the ground faces up.
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        Entity* ground = Entity::Create("Ground", scene);
        ground->AddComponent<MeshFilter>()->sharedMesh = mesh;
        ground->AddComponent<NavMeshSource>();
        m_ground = ground;
        ASSERT_TRUE(NavMesh::BuildForScene(scene));

        Entity* setNode = Entity::CreateTemplate("WalkSet");
        CharAnimSet* set = setNode->AddComponent<CharAnimSet>();
        for (int32_t slot = 0; slot < 6; ++slot)
        {
            // The clips are owned by m_clips and the set gets plain pointers to them; held through
            // unique_ptr, they keep their addresses while the vector grows.
            m_clips.push_back(std::make_unique<AnimationClip>());
            m_clips.back()->length = 1.0f;
            set->m_clips.emplace_back(m_clips.back().get());
        }
        Entity* rig = Entity::Create("Quenna", scene);
        // Kept inactive until its animation set is assigned, so that the controller is switched on
        // with it in place.
        rig->SetActive(false);
        m_character = rig->AddComponent<CharController>();
        m_character->m_DefaultAnimSet = set;
        rig->SetActive(true);

        Entity* view = Entity::Create("MainView", scene);
        // 10 up and 10 back looks down at 45 degrees; the flattened forward is +z, so a larger z
        // means farther ahead in the tests.
        view->transform()->SetPosition(Vector3(0, 10, -10));
        view->transform()->LookAt(Vector3::zero);
        Camera* camera = view->AddComponent<Camera>();
        BrimorMainCamera::s_mainCamera = camera;
        CUIManager::s_ui3DCamera = view->AddComponent<UI3DCamera>();

        Entity* uiView = Entity::Create("UICam", scene);
        uiView->transform()->SetPosition(Vector3(0, 0, -100));
        auto* uiCamera = uiView->AddComponent<Camera>();
        uiCamera->orthographic = true;
        // Half the view's height: 1080 units over a screen 1080 pixels high gives one unit per
        // pixel.
        uiCamera->orthographicSize = 540.0f;
        uiView->AddComponent<UICamera>();
        Entity* fallthrough = Entity::Create("UI Fallthrough", scene);
        fallthrough->AddComponent<FallthroughUI>();
        UICamera::fallThrough = fallthrough;

        m_marker = Entity::Create("Marker", scene);
        m_marker->SetActive(false);
        m_look = Entity::Create("Look", scene)->AddComponent<ThumbstickAreaUI>();
        Entity* hud = Entity::Create("TapNavigation", scene);
        // Switched on after the marker, the thumbstick and the curve are set, because activation
        // is when it subscribes to the waypoint events.
        hud->SetActive(false);
        m_tap = hud->AddComponent<TapNavigation>();
        m_tap->m_destinationDisplay = m_marker;
        m_tap->m_lookThumbstick = m_look;
        m_tap->m_curve = AnimationCurve::Linear(0, 0, 1, 1);
        hud->SetActive(true);
        Frames(1);
    }
    void TearDown() override
    {
        // These statics point at entities of this test's engine, so they are cleared before the
        // base fixture takes the game down.
        BrimorMainCamera::s_mainCamera = nullptr;
        CUIManager::s_ui3DCamera = nullptr;
        UICamera::fallThrough = nullptr;
        NavMesh::DropAll();
        GameMasterFixture::TearDown();
    }
    // A finger down and up at a screen point, a frame each.
    void Tap(float x, float y)
    {
        Input::script().TouchBegan(0, x, y);
        // The frame in between lets the press be seen before the lift; without it both would fall
        // into the same frame.
        Frames(1);
        Input::script().TouchEnded(0);
        Frames(1);
    }
    Vector3 Destination() const { return m_character->m_navAgent->destination(); }

    Entity* m_ground = nullptr;
    GameMaster* m_master = nullptr;
    FollowCamera* m_follow = nullptr;
    CharController* m_character = nullptr;
    Entity* m_marker = nullptr;
    ThumbstickAreaUI* m_look = nullptr;
    TapNavigation* m_tap = nullptr;
    std::vector<std::unique_ptr<AnimationClip>> m_clips;
};

TEST_F(TapNavigationTest, ATapWalksToTheGroundUnderItAndAnotherNearbyKeepsTheMarker)
{
    ASSERT_NE(m_character->m_navAgent.get(), nullptr);
    // Above the centre of the screen: ahead of the character, on the mesh.
    Tap(960.0f, 700.0f);
    const Vector3 first = Destination();
    EXPECT_GT(first.z, 0.5f) << "ahead of the character";
    EXPECT_NEAR(first.y, 0.0f, 0.15f) << "on the mesh";
    EXPECT_TRUE(m_marker->activeSelf());
    EXPECT_EQ(TapNavigation::WaypointLocation(), first);
    EXPECT_EQ(m_marker->transform()->position(), first);

    // A few pixels over: a new destination, but the marker stays where it stood.
    Tap(975.0f, 700.0f);
    EXPECT_NE(Destination(), first);
    // The new destination is less than 0.75 m from the marker, which is the nearby case in which
    // the marker is not moved.
    EXPECT_LT(Vector3::Distance(Destination(), first), 0.75f);
    EXPECT_EQ(m_marker->transform()->position(), first);
    EXPECT_TRUE(m_marker->activeSelf());
}

TEST_F(TapNavigationTest, ATapInTheBottomStripStepsBackWithoutAMarker)
{
    Rect strip;
    ASSERT_TRUE(TapNavigation::ScreenPercentage(strip));
    // On a 1920 x 1080 screen the strip is 60 percent wide and 10 percent high, centred at the
    // bottom edge: (1920 - 1152) / 2 = 384.
    EXPECT_EQ(strip.width, 1152.0f);
    EXPECT_EQ(strip.height, 108.0f);
    EXPECT_EQ(strip.x, 384.0f);
    EXPECT_EQ(strip.y, 0.0f);

    // x 960 lies between 384 and 1536 and y 40 is below 108, so this point is inside the strip.
    Tap(960.0f, 40.0f);
    // Behind the camera by 0.7 m along its flattened forward, which is +z here.
    EXPECT_NEAR(Destination().x, 0.0f, 1e-4f);
    // The camera stands at z -10, so the target is -10 - 0.7 = -10.7. The mesh ends at z -5, which
    // is where a snapped destination would lie.
    EXPECT_NEAR(Destination().z, -10.7f, 0.01f) << "the target itself, not the nearest mesh point";
    EXPECT_FALSE(m_marker->activeSelf());
}

TEST_F(TapNavigationTest, ATwoFingerPressTurnsAroundIgnoringTapsAndFreeLookRefusesIt)
{
    m_follow->m_isFreelook = true;
    Input::script().TouchBegan(0, 500.0f, 500.0f);
    Input::script().TouchBegan(1, 1400.0f, 500.0f);
    Frames(1);
    // OnPress() is called directly while both touches are still down, so the finger count it finds
    // is two.
    m_tap->OnPress();
    EXPECT_FALSE(m_tap->m_turnAroundTimer.Running()) << "refused in free look";

    m_follow->m_isFreelook = false;
    m_tap->OnPress();
    ASSERT_TRUE(m_tap->m_turnAroundTimer.Running());
    EXPECT_FALSE(m_look->enabled());
    // Both fingers lift first, so the next tap is made with one finger and its refusal comes from
    // the running turn.
    Input::script().TouchEnded(0);
    Input::script().TouchEnded(1);
    Frames(1);
    const Vector3 before = Destination();
    Tap(960.0f, 700.0f);
    EXPECT_EQ(Destination(), before) << "taps are ignored while turning";
    EXPECT_GT(m_tap->GetHoriztonalAxisValue(), 0.0f);

    // Long enough for the timer to run out; the look thumbstick, switched off for the turn, must
    // then come back and the axis return to 0.
    Frames(90);
    EXPECT_FALSE(m_tap->m_turnAroundTimer.Running());
    EXPECT_TRUE(m_look->enabled());
    EXPECT_EQ(m_tap->GetHoriztonalAxisValue(), 0.0f);
}

TEST_F(TapNavigationTest, ADoubleTapRunsAndAResetClearsTheMarker)
{
    Tap(960.0f, 700.0f);
    ASSERT_TRUE(m_marker->activeSelf());
    m_tap->OnDoubleClick();
    EXPECT_TRUE(m_character->m_navAgentRunning);
    TapNavigation::ClearNavigation();
    EXPECT_FALSE(m_marker->activeSelf());
}

TEST_F(TapNavigationTest, GroundNearerThanTheCharacterDoesNotCatchATap)
{
    const int32_t groundLayer = LayerMask::NameToLayer("GroundRaycast");
    m_ground->SetLayer(groundLayer);
    Mesh* square = m_ground->GetComponent<MeshFilter>()->sharedMesh;
    // The collider reuses the square, so rays have the same ground to hit that the navigation mesh
    // was built from.
    m_ground->AddComponent<MeshCollider>()->SetSharedMesh(square);
    Tap(960.0f, 700.0f);
    const Vector3 open = Destination();
    ASSERT_GT(open.z, 0.5f);

    // A ledge of the ground layer halfway between the camera and the character, right in the tap's path.
    Entity* ledge = Entity::Create("Ledge", m_engine->entryScene());
    ledge->SetLayer(groundLayer);
    // (0, 5, -5) is the midpoint between the camera at (0, 10, -10) and the character at the
    // origin, so a hit on it is nearer than the character.
    ledge->transform()->SetPosition(Vector3(0, 5, -5));
    ledge->AddComponent<BoxCollider>()->SetSize(Vector3(6, 0.2f, 6));
    Camera* camera = BrimorMainCamera::main();
    const Vector3 through = camera->ScreenToWorldPoint(Vector3(960.0f, 700.0f, 1.0f));
    const Vector3 from = camera->transform()->position();
    RaycastHit first;
    // Checks the setup first: if the plain ray missed the ledge, the comparison at the end would
    // pass without testing anything.
    ASSERT_TRUE(Physics::Raycast(Ray(from, (through - from).normalized()), first, Mathf::Infinity, LayerMask::GetMask({"GroundRaycast"})));
    ASSERT_EQ(first.collider->entity(), ledge) << "the ledge stands in the way from the camera";

    m_character->ClearNavAgent();
    Tap(960.0f, 700.0f);
    EXPECT_LT(Vector3::Distance(Destination(), open), 1e-3f) << "the ground beyond the ledge, as without it";
}

TEST_F(TapNavigationTest, TheTouchHudTemplateWiresTheTapNavigationThatSubscribesOnceHoweverOftenSwitchedOn)
{
    // Only the template's component listens from here on.
    m_tap->entity()->SetActive(false);
    // Proves that the fixture's own component has unsubscribed; otherwise the counts below would
    // include it.
    ASSERT_EQ(TapNavigation::s_onSetWaypoint.Count(), 0);
    AssetBundle* bundle = AssetBundle::LoadFromFile(std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/UI/quennaui.bytes");
    ASSERT_NE(bundle, nullptr);
    const auto* original = bundle->LoadAsset<Entity>("MobileHUDWindow");
    ASSERT_NE(original, nullptr);
    Entity* hud = Instantiate(original);
    ASSERT_NE(hud->GetComponent<MobileHUDWindow>(), nullptr);
    hud->SetActive(true);
    auto* tap = hud->GetComponentInChildren<TapNavigation>(true);
    ASSERT_NE(tap, nullptr);
    ASSERT_NE(tap->m_destinationDisplay.get(), nullptr);
    ASSERT_NE(tap->m_lookThumbstick.get(), nullptr);
    EXPECT_EQ(tap->m_lookThumbstick->GetHorizontalKey(), eJoystickKey::kRightStickX);
    EXPECT_EQ(tap->m_lookThumbstick->GetVerticalKey(), eJoystickKey::kRightStickY);
    EXPECT_EQ(tap->m_curve.Evaluate(0.0f), 0.0f);
    // The curve rises and returns to 0, so the turn starts and ends without output.
    EXPECT_GT(tap->m_curve.Evaluate(0.5f), 0.5f) << "the turn-around turns";
    EXPECT_EQ(tap->m_curve.Evaluate(1.0f), 0.0f);
    EXPECT_FALSE(tap->m_destinationDisplay->activeSelf()) << "no marker before the first walk";

    // Closing and opening the HUD, and switching the component itself, leave one subscription each.
    for (int32_t round = 0; round < 3; ++round)
    {
        // A round switches the component on twice, once through the HUD and once by itself. A
        // subscription not dropped on the way off would pile up, to 7 after three rounds instead
        // of 1.
        hud->SetActive(false);
        hud->SetActive(true);
        tap->SetEnabled(false);
        tap->SetEnabled(true);
    }
    EXPECT_EQ(TapNavigation::s_onSetWaypoint.Count(), 1);
    EXPECT_EQ(TapNavigation::s_onClearWaypoint.Count(), 1);
    EXPECT_TRUE(FallthroughUI::Instance()->IsRegistered(tap));
    TapNavigation::SetWaypoint(Vector3(1, 0, 2));
    EXPECT_TRUE(tap->m_destinationDisplay->activeSelf());
    EXPECT_EQ(tap->m_destinationDisplay->transform()->position(), Vector3(1, 0, 2));

    hud->SetActive(false);
    EXPECT_EQ(TapNavigation::s_onSetWaypoint.Count(), 0);
    EXPECT_EQ(TapNavigation::s_onClearWaypoint.Count(), 0);
    EXPECT_FALSE(FallthroughUI::Instance()->IsRegistered(tap));
    Engine::Destroy(hud);
    bundle->Unload(true);
}

}  // namespace
