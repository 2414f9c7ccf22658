/*
 * Runs drag, cursor, sliding panel, layer and tween helpers in frames of a tenth of a second. The
 * widgets sit in the engine's entry scene, where Frame() starts and updates them, while press and
 * drag handlers are called directly in place of the UI camera. Mouse positions come from the input
 * script, and counters inside the callbacks show how often a widget reports. Input, camera, screen
 * and game statics outlive an engine, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "support/AllocationCounter.h"
#include "support/ResetGameStatics.h"
#include "ui/widgets/CDragDropUI.h"
#include "ui/widgets/CDragPanelLayer.h"
#include "ui/widgets/CFollowMouse.h"
#include "ui/widgets/CSlidingUI.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

namespace {

// Durations in the tests are counted in this step: a hold time of 0.5 is over within six frames,
// and ten frames make one second of sliding.
constexpr float c_frame = 0.1f;

class DragSlideHelpersTest : public ::testing::Test
{
protected:
    // The statics are reset before the engine is built, so nothing the new engine sets up is wiped
    // again.
    void SetUp() override
    {
        BrimorTest::ResetGameStatics();
        UICamera::ResetState();
        m_engine = std::make_unique<Engine>();
    }
    void TearDown() override
    {
        m_engine.reset();
        Input::Reset();
        UICamera::ResetState();
        Screen::Reset();
        BrimorTest::ResetGameStatics();
    }
    void Frame() { m_engine->Step(c_frame); }
    // Scripts the move first and then runs the frame that picks it up, so on return the widgets
    // have already seen the new position. m_frame counts scripted moves only; a bare Frame() does
    // not advance it.
    void MoveMouse(float x, float y)
    {
        Input::script().At(++m_frame).MouseMove(x, y);
        Frame();
    }

    std::unique_ptr<Engine> m_engine;
    int32_t m_frame = 0;
};

// The defaulted comparison matches amounts exactly, which suits the plain 1.0 of the zero margin
// test. Amounts that come out of a division are compared with EXPECT_NEAR instead.
struct ScrollRequest
{
    eUIDirection direction;
    float amount;
    bool operator==(const ScrollRequest&) const = default;
};

TEST_F(DragSlideHelpersTest, DraggingNearAnEdgeAsksForScrollingByHowFarIntoTheMargin)
{
    Screen::width = 1000;
    Screen::height = 800;
    auto* drag = Entity::Create("Item", m_engine->entryScene())->AddComponent<CDragDropUI>();
    // A tenth of the screen on each side makes the margins 100 pixels wide at left and right and
    // 80 high at top and bottom.
    drag->m_scrollAtPercent = Vector2(0.1f, 0.1f);
    std::vector<ScrollRequest> requests;
    drag->m_scrollDelegate = [&requests](CDragDropUI*, eUIDirection direction, float amount) { requests.push_back({direction, amount}); };
    Frame();  // the start step takes the bounds
    drag->OnPress(true);  // no hold time: picked up at once
    EXPECT_EQ(drag->m_state, eDragDropState::kHeld);
    EXPECT_EQ(CDragDropUI::ObjectDragging(), drag);

    struct Case
    {
        float x;
        float y;
        std::vector<ScrollRequest> expected;
    };
    // The amount is the depth inside the margin divided by the margin's size: x 950 is 50 of 100
    // pixels in, giving 0.5, and y 780 is 60 of 80, giving 0.75. Each drag makes two requests,
    // horizontal first. On an axis outside both margins the request is still made, as left or down
    // with an amount of 0.
    for (const Case& row : {Case{950.0f, 400.0f, {{eUIDirection::kRight, 0.5f}, {eUIDirection::kDown, 0.0f}}},
                            Case{50.0f, 400.0f, {{eUIDirection::kLeft, 0.5f}, {eUIDirection::kDown, 0.0f}}},
                            Case{500.0f, 400.0f, {{eUIDirection::kLeft, 0.0f}, {eUIDirection::kDown, 0.0f}}},
                            Case{500.0f, 780.0f, {{eUIDirection::kLeft, 0.0f}, {eUIDirection::kUp, 0.75f}}}})
    {
        MoveMouse(row.x, row.y);
        // Anything requested during the frame itself is dropped, so the two requests counted next
        // come from this OnDrag call alone.
        requests.clear();
        drag->OnDrag();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].direction, row.expected[0].direction) << row.x;
        EXPECT_NEAR(requests[0].amount, row.expected[0].amount, 1e-4f) << row.x;
        EXPECT_EQ(requests[1].direction, row.expected[1].direction) << row.y;
        EXPECT_NEAR(requests[1].amount, row.expected[1].amount, 1e-4f) << row.y;
    }
    drag->OnPress(false);
    // The dragged object is held in a static, so the release has to clear it or the next pick-up
    // would find a stale one.
    EXPECT_EQ(CDragDropUI::ObjectDragging(), nullptr);
}

TEST_F(DragSlideHelpersTest, AZeroMarginAsksForFullScrollingBeyondTheEdge)
{
    Screen::width = 1000;
    Screen::height = 800;
    auto* drag = Entity::Create("Item", m_engine->entryScene())->AddComponent<CDragDropUI>();
    std::vector<ScrollRequest> requests;
    drag->m_scrollDelegate = [&requests](CDragDropUI*, eUIDirection direction, float amount) { requests.push_back({direction, amount}); };
    Frame();
    drag->OnPress(true);
    // The position lies 10 pixels past the right edge and 5 below the bottom. m_scrollAtPercent
    // keeps its default here, so there is no margin to measure a depth against, and being outside
    // counts as a full 1.0.
    MoveMouse(1010.0f, -5.0f);
    drag->OnDrag();
    EXPECT_EQ(requests, (std::vector<ScrollRequest>{{eUIDirection::kRight, 1.0f}, {eUIDirection::kDown, 1.0f}}));
}

TEST_F(DragSlideHelpersTest, AnEarlyDragCancelsThePickUpAndAReleasePutsItBack)
{
    Entity* list = Entity::Create("List", m_engine->entryScene());
    Entity* dragPanel = Entity::Create("DragPanel", m_engine->entryScene());
    auto* windows = Entity::Create("Windows", m_engine->entryScene())->AddComponent<CWindowManager>();
    // The item is never handed this panel; it reaches it through the window manager when it is
    // picked up, and hangs under it while held.
    windows->m_screenwideDragPanel = dragPanel->AddComponent<UIPanel>();
    Entity* item = Entity::Create("Item");
    item->transform()->SetParent(list->transform(), false);
    item->transform()->SetLocalPosition(Vector3(30.0f, 40.0f, 0.0f));
    // Position and scale differ from the defaults, so putting the item back can be told apart from
    // merely resetting it.
    item->transform()->SetLocalScale(Vector3(2.0f, 2.0f, 2.0f));
    auto* drag = item->AddComponent<CDragDropUI>();
    drag->m_holdTime = 0.5f;
    int32_t holds = 0;
    int32_t clears = 0;
    drag->m_holdDelegate = [&holds](CDragDropUI*) { ++holds; };
    drag->m_clearDelegate = [&clears](CDragDropUI*) { ++clears; };
    Frame();

    drag->OnPress(true);
    Frame();
    drag->OnDrag();  // before the hold time: the list scrolls instead
    EXPECT_EQ(drag->m_state, eDragDropState::kNone);
    EXPECT_EQ(holds, 0);
    // The clear callback runs for a cancelled press as well as for a release, so it does not pair
    // with the hold callback: the test ends with two clears and one hold.
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(item->transform()->parent(), list->transform());

    drag->OnPress(true);
    // Five frames add up to the hold time of 0.5 and the sixth goes past it, so rounding in the
    // summed time cannot decide the outcome.
    for (int32_t i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(drag->m_state, eDragDropState::kHeld);
    EXPECT_EQ(holds, 1);
    EXPECT_EQ(item->transform()->parent(), dragPanel->transform());
    drag->OnPress(false);
    EXPECT_EQ(item->transform()->parent(), list->transform());
    EXPECT_EQ(item->transform()->localPosition(), Vector3(30.0f, 40.0f, 0.0f));
    EXPECT_EQ(item->transform()->localScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(clears, 2);
}

TEST_F(DragSlideHelpersTest, ARelativeCursorStaysWithinItsRadius)
{
    // The mouse is moved before the cursor exists. The widget takes the position it finds, 100, as
    // its starting point, so its own offset begins at zero.
    MoveMouse(100.0f, 100.0f);
    auto* cursor = Entity::Create("Cursor", m_engine->entryScene())->AddComponent<CFollowMouse>();
    cursor->m_radius = 50.0f;
    EXPECT_EQ(cursor->m_current, Vector2(0.0f, 0.0f));
    // The mouse moves by 80, and the offset is cut to the radius of 50.
    MoveMouse(180.0f, 100.0f);
    EXPECT_EQ(cursor->m_current, Vector2(50.0f, 0.0f));
    EXPECT_EQ(cursor->transform()->localPosition(), Vector3(50.0f, 0.0f, 0.0f));
    // Movement counts from the clamped offset, not from where the mouse started: 50 - 30 = 20,
    // whereas the distance from the start would still be 50.
    MoveMouse(150.0f, 100.0f);
    EXPECT_EQ(cursor->m_current, Vector2(20.0f, 0.0f));

    // Warm frames of a moving cursor allocate nothing (the moves are scripted beforehand).
    for (float x : {160.0f, 170.0f, 150.0f, 165.0f})
        Input::script().At(++m_frame).MouseMove(x, 100.0f);
    // The first of the four scripted moves runs before the counter exists, so first-time
    // allocations are not counted. The offset then goes 20, 30, 40, 20, 35 without touching the
    // radius.
    Frame();
    BrimorTest::AllocationCounter counter;
    for (int32_t i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(cursor->m_current, Vector2(35.0f, 0.0f));
}

TEST_F(DragSlideHelpersTest, HidingThenShowingReturnsThePanelWithOneCallback)
{
    Entity* distances = Entity::Create("Distances", m_engine->entryScene());
    // The slide distances are read from this entity's local scale: 300 sideways and 200 up or
    // down.
    distances->transform()->SetLocalScale(Vector3(300.0f, 200.0f, 1.0f));
    auto* panel = Entity::Create("Panel", m_engine->entryScene())->AddComponent<CSlidingUI>();
    panel->m_sliderDistance = distances->transform();
    panel->transform()->SetLocalPosition(Vector3(10.0f, 20.0f, 0.0f));
    int32_t callbacks = 0;
    panel->m_callback = [&callbacks](Entity*) { ++callbacks; };

    panel->ToggleHideShow();
    // The second toggle comes before any frame has run, so it turns the pending hide round. The
    // panel ends where it began and reports once for the pair, not once per toggle.
    panel->ToggleHideShow();
    for (int32_t i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(panel->transform()->localPosition(), Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(panel->m_showing);

    // Hidden by a slide of 200 down at 100 a second; a jump half way lands where the slide would end
    // plus the jump.
    panel->ToggleHideShow(false);
    for (int32_t i = 0; i < 10; ++i)
        Frame();
    EXPECT_NEAR(panel->transform()->localPosition().y, -80.0f, 1e-3f);
    // The jump does not start from the current y of -80. It first completes the slide, 20 - 200 =
    // -180, and then adds its own distance, 10 + 300 = 310.
    panel->JumpPanel(eUIDirection::kRight);
    EXPECT_NEAR(panel->transform()->localPosition().x, 310.0f, 1e-3f);
    EXPECT_NEAR(panel->transform()->localPosition().y, -180.0f, 1e-3f);
    EXPECT_FALSE(panel->m_sliding);
    // The jump ends the slide and so reports its completion at once. The frame after it must not
    // report the same slide a second time.
    EXPECT_EQ(callbacks, 2);
    Frame();
    EXPECT_EQ(callbacks, 2);
}

TEST_F(DragSlideHelpersTest, ALayerFollowsAFractionOfItsParentsMove)
{
    Entity* followed = Entity::Create("Followed", m_engine->entryScene());
    followed->transform()->SetLocalPosition(Vector3(100.0f, 0.0f, 0.0f));
    Entity* layerObject = Entity::Create("Layer", m_engine->entryScene());
    // The layer is set up while inactive because it takes the starting positions, its own and the
    // followed transform's, when it wakes.
    layerObject->SetActive(false);
    auto* layer = layerObject->AddComponent<CDragPanelLayer>();
    layer->m_parentTransform = followed->transform();
    layerObject->transform()->SetLocalPosition(Vector3(5.0f, 5.0f, 0.0f));
    layerObject->SetActive(true);
    followed->transform()->SetLocalPosition(Vector3(300.0f, -100.0f, 0.0f));
    Frame();
    // The followed transform moved by (200, -100), and the layer takes a twentieth of that, (10,
    // -5), added to its start at (5, 5).
    EXPECT_EQ(layerObject->transform()->localPosition(), Vector3(15.0f, 0.0f, 0.0f));
}

TEST_F(DragSlideHelpersTest, TweenWrappersSetDirectionRewindAndSwitch)
{
    Entity* object = Entity::Create("Tweened", m_engine->entryScene());
    object->SetActive(false);
    auto* tween = object->AddComponent<TweenScale>();
    tween->from = Vector3::one;
    tween->to = Vector3(2.0f, 2.0f, 2.0f);
    auto* wrapper = object->AddComponent<CTweenResetter>();
    wrapper->m_playForward = false;
    object->SetActive(true);  // enabling rewinds the tween and plays it
    EXPECT_EQ(wrapper->m_tween.get(), tween);
    EXPECT_TRUE(tween->enabled());
    EXPECT_EQ(tween->direction(), UITweener::Direction::Reverse);
    // Rewinding goes to the start of the chosen direction, which is factor 1 when playing in
    // reverse and 0 when playing forward.
    EXPECT_EQ(tween->tweenFactor(), 1.0f);

    // With the flag equal to the tween's state only the direction changes.
    wrapper->m_playForward = true;
    tween->SetTweenFactor(0.5f);
    wrapper->ResetTweenIfChangingEnabled(true);
    EXPECT_EQ(tween->direction(), UITweener::Direction::Forward);
    EXPECT_EQ(tween->tweenFactor(), 0.5f);
    // The flag now differs from the tween's state, so the tween is switched off and also rewound;
    // the 0.5 set above gives way to 0, the forward start.
    wrapper->ResetTweenIfChangingEnabled(false);
    EXPECT_FALSE(tween->enabled());
    EXPECT_EQ(tween->tweenFactor(), 0.0f);

    // Without a tween the wrapper switches itself off.
    auto* lonely = Entity::Create("Lonely", m_engine->entryScene())->AddComponent<CTweenResetter>();
    EXPECT_FALSE(lonely->enabled());
}

}  // namespace
