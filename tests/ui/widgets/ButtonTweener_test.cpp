/*
 * Runs button widgets in a headless engine and checks their collider, highlight, input, sound,
 * vibration, visibility and message handling. The fixture clears the static game, camera and
 * Android state around each engine, and its helper assembles a button that wakes up fully wired.
 * The tests then call the button directly or send its entity the messages that input would send,
 * stepping the engine where frames matter. Results are read from the collider, from counters in
 * callbacks, and from the recorded audio calls and vibrations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/AndroidJavaObject.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UITweener.h"
#include "engine/ui/UISprite.h"
#include "support/AllocationCounter.h"
#include "support/CallLog.h"
#include "support/ResetGameStatics.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/AndroidVibration.h"
#include "ui/widgets/ButtonMessagePassthru.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/widgets/CTweenResetter.h"

using namespace QuorvEngine;

namespace {

class ButtonTweenerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The statics outlive a test, so they are cleared before the engine is made and nothing
        // starts from an earlier test's state.
        BrimorTest::ResetGameStatics();
        UICamera::ResetState();
        HeadlessAndroid::Reset();
        AndroidVibration::Reset();
        m_engine = std::make_unique<Engine>();
    }
    void TearDown() override
    {
        // The engine goes first: whatever its objects still write to the statics while being
        // destroyed is then wiped by the resets below.
        m_engine.reset();
        HeadlessAndroid::Reset();
        AndroidVibration::Reset();
        UICamera::ResetState();
        BrimorTest::ResetGameStatics();
    }

    // A button whose collider follows a widget of the given size and pivot, on the button itself or
    // on a child at the given place.
    ButtonTweener* Button(UIWidget::Pivot pivot, bool onChild, Vector3 childPosition = Vector3::zero)
    {
        Entity* root = Entity::Create("Button", m_engine->entryScene());
        // Kept inactive while it is put together, so that the button does not start up before its
        // collider and size widget are in place.
        root->SetActive(false);
        root->AddComponent<BoxCollider>();
        Entity* holder = root;
        if (onChild)
        {
            holder = Entity::Create("Label");
            holder->transform()->SetParent(root->transform(), false);
            holder->transform()->SetLocalPosition(childPosition);
        }
        auto* widget = holder->AddComponent<UISprite>();
        widget->SetDimensions(200, 40);
        widget->SetPivot(pivot);
        // Set after the size and pivot, so the holder ends at this place whatever those calls do
        // to its transform. Without a child the holder is the button itself.
        holder->transform()->SetLocalPosition(childPosition);
        auto* button = root->AddComponent<ButtonTweener>();
        button->m_colliderSizeWidget = widget;
        root->SetActive(true);
        return button;
    }

    std::unique_ptr<Engine> m_engine;
};

TEST_F(ButtonTweenerTest, TheColliderFollowsTheSizeWidgetByItsPivot)
{
    ButtonTweener* centred = Button(UIWidget::Pivot::Center, false);
    BoxCollider* collider = centred->m_collider.get();
    ASSERT_NE(collider, nullptr);
    // The collider is larger than the 200 by 40 widget by 50 across and 25 down. A highlight adds
    // 10 to each, giving 260 by 75 below.
    EXPECT_EQ(collider->size(), Vector3(250.0f, 65.0f, 0.0f));
    EXPECT_EQ(collider->center(), Vector3(0.0f, 0.0f, 0.0f));
    centred->Highlight(true, false, true);
    EXPECT_TRUE(centred->Selected());
    EXPECT_EQ(collider->size(), Vector3(260.0f, 75.0f, 0.0f));
    centred->Clear();
    EXPECT_FALSE(centred->Selected());
    EXPECT_EQ(collider->size(), Vector3(250.0f, 65.0f, 0.0f));
    // Clear does more than end the highlight: it also switches the collider off.
    EXPECT_FALSE(collider->enabled());

    ButtonTweener* topLeft = Button(UIWidget::Pivot::TopLeft, true, Vector3(10.0f, -5.0f, 0.0f));
    // The pivot sits at the child's place and the centre half a widget away from it: 10 + 100 =
    // 110 and -5 - 20 = -25. For the bottom right pivot the signs turn: 10 - 100 = -90 and -5 + 20
    // = 15.
    EXPECT_EQ(topLeft->m_collider->center(), Vector3(110.0f, -25.0f, 0.0f));
    ButtonTweener* bottomRight = Button(UIWidget::Pivot::BottomRight, true, Vector3(10.0f, -5.0f, 0.0f));
    EXPECT_EQ(bottomRight->m_collider->center(), Vector3(-90.0f, 15.0f, 0.0f));

    // Padding adds to both sizes; a resize of the widget resizes the collider.
    topLeft->m_colliderPadding = Vector2(6.0f, 4.0f);
    // The padding is a plain field; the resize is what makes the collider take it up. The new size
    // is 100 + 50 + 6 = 156 by 20 + 25 + 4 = 49, with no call on the button.
    topLeft->m_colliderSizeWidget->SetDimensions(100, 20);
    EXPECT_EQ(topLeft->m_collider->size(), Vector3(156.0f, 49.0f, 0.0f));
}

// The free-roam verb menu says every frame that its buttons accept input: a button already at its size
// keeps its collider's shape (a new shape is built on the heap), one grown by a highlight still returns
// to its size.
TEST_F(ButtonTweenerTest, SayingAgainThatAButtonAcceptsInputKeepsItsColliderAndAllocatesNothing)
{
    ButtonTweener* button = Button(UIWidget::Pivot::Center, false);
    BoxCollider* collider = button->m_collider.get();
    ASSERT_NE(collider, nullptr);
    // One call and one frame run before counting starts, so allocations made only the first time
    // are left out.
    button->SetAcceptingInput(true);
    m_engine->Step(1.0f / 30.0f);
    int64_t allocations = 0;
    for (int frame = 0; frame < 10; ++frame)
    {
        // A new counter for each frame covers both the call and the step; its count is added up
        // before the counter goes out of scope.
        BrimorTest::AllocationCounter counter;
        button->SetAcceptingInput(true);
        m_engine->Step(1.0f / 30.0f);
        allocations += counter.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(collider->enabled());
    EXPECT_EQ(collider->size(), Vector3(250.0f, 65.0f, 0.0f));

    button->Highlight(true, false, true);
    EXPECT_EQ(collider->size(), Vector3(260.0f, 75.0f, 0.0f));
    // On a highlighted button the same call is not idle: it ends the highlight and brings the
    // collider back from 260 by 75 to 250 by 65.
    button->SetAcceptingInput(true);
    EXPECT_EQ(collider->size(), Vector3(250.0f, 65.0f, 0.0f));
    EXPECT_FALSE(button->Selected());
}

// The select tween's finish list runs each time a highlight ends (each verb button whenever the
// menu shows): the button's record is run through a copy without the heap, and it still reaches the
// button.
TEST_F(ButtonTweenerTest, TheHighlightsFinishRunsWithoutAllocating)
{
    ButtonTweener* button = Button(UIWidget::Pivot::Center, false);
    ASSERT_TRUE(button->m_selectTween);
    UITweener* select = button->m_selectTween->m_tween.get();
    ASSERT_NE(select, nullptr);
    ASSERT_FALSE(select->onFinished.empty());
    // The button's own record is expected last in the list and bound to a method.
    EXPECT_TRUE(select->onFinished.back().hasMethod());
    button->Highlight(true, false, true);
    // The first run is left out of the count, so only repeated runs have to do without the heap.
    EventDelegate::Execute(select->onFinished);
    int64_t allocations = 0;
    {
        BrimorTest::AllocationCounter counter;
        for (int i = 0; i < 3; ++i)
            EventDelegate::Execute(select->onFinished);
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    // The highlight must survive all four runs of the list.
    EXPECT_TRUE(button->Selected());
}

// No button of the game plays its scale tweens: a button hidden and shown again (a menu closed and
// opened) stays at its own size instead of pulsing as if it were the selected one.
TEST_F(ButtonTweenerTest, AButtonShownAgainKeepsItsSizeAndItsTweensStayOff)
{
    ButtonTweener* button = Button(UIWidget::Pivot::Center, false);
    Entity* entity = button->entity();
    // The second round catches state that the first hiding and showing leaves behind.
    for (int round = 0; round < 2; ++round)
    {
        entity->SetActive(false);
        m_engine->Step(1.0f / 30.0f);
        entity->SetActive(true);
        // Twenty frames, about two thirds of a second, give a tween that had wrongly started time
        // to change the scale.
        for (int frame = 0; frame < 20; ++frame)
            m_engine->Step(1.0f / 30.0f);
        EXPECT_EQ(entity->transform()->localScale(), Vector3::one) << "round " << round;
        for (const Ref<CTweenResetter>& wrapper : {button->m_selectTween, button->m_pulseTween})
        {
            ASSERT_TRUE(wrapper);
            EXPECT_FALSE(wrapper->m_tween->enabled()) << "round " << round;
        }
    }
}

TEST_F(ButtonTweenerTest, ChosenRunsTheDelegateOnlyWhileAcceptingButAlwaysCuesAndBuzzes)
{
    BrimorTest::CallLog calls;
    // The cue check needs an audio manager in the scene, sound parameters and a vibrator, all set
    // up before the first click.
    Entity::Create("Audio", m_engine->entryScene())->AddComponent<ZaltAudioManager>();
    BrimorUI::InitSoundParams();
    HeadlessAndroid::SetUpVibrator(true);
    ButtonTweener* button = Button(UIWidget::Pivot::Center, false);
    int32_t clicks = 0;
    int32_t touches = 0;
    button->m_callback = EventDelegate([&clicks] { ++clicks; });
    button->m_mobileTouchCallback = [&touches](bool, ButtonTweener*) { ++touches; };

    // Counts the Play calls logged so far, so the expected number grows from 1 to 2. The space
    // after "Play" keeps out methods whose names merely begin with it.
    auto cues = [&calls] {
        size_t count = 0;
        for (const std::string& call : calls.Calls())
            count += call.starts_with("ZaltAudioManager.Play ") ? 1 : 0;
        return count;
    };
    button->entity()->SendMessage("OnClick");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(cues(), 1u);
    EXPECT_EQ(HeadlessAndroid::vibrations(), (std::vector<int64_t>{25}));

    button->SetAcceptingInput(false);
    EXPECT_FALSE(button->m_collider->enabled());
    // Called directly, with the collider off. The click and touch counts stay at 1, while a second
    // cue and a second vibration of 25 are recorded.
    button->Chosen();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(cues(), 2u);
    EXPECT_EQ(HeadlessAndroid::vibrations(), (std::vector<int64_t>{25, 25}));
}

TEST_F(ButtonTweenerTest, VisibilityFollowsTheWishAndTheScheme)
{
    ButtonTweener* button = Button(UIWidget::Pivot::Center, false);
    button->SetVisible(false);
    EXPECT_FALSE(button->entity()->activeSelf());
    UICamera::SetCurrentScheme(UICamera::ControlScheme::Controller);
    // SetControlType works out visibility again for the current scheme, but it must not bring back
    // a button hidden through SetVisible.
    button->SetControlType();
    EXPECT_FALSE(button->entity()->activeSelf()) << "hidden whatever the scheme";

    // The wish is now to show: the controller scheme lets the button appear, and the mouse scheme
    // hides it although SetVisible(true) still stands.
    button->m_hideOnPC = true;
    button->SetVisible(true);
    EXPECT_TRUE(button->entity()->activeSelf());
    UICamera::SetCurrentScheme(UICamera::ControlScheme::Mouse);
    button->SetControlType();
    EXPECT_FALSE(button->entity()->activeSelf());
}

TEST_F(ButtonTweenerTest, HoverHighlightsOutsideAMenuAndTellsTheHoverCallback)
{
    ButtonTweener* button = Button(UIWidget::Pivot::Center, false);
    std::vector<bool> hovers;
    std::vector<bool> highlights;
    button->m_hoverCallback = [&hovers](bool isOver, ButtonTweener*) { hovers.push_back(isOver); };
    button->m_highlightCallback = [&highlights](bool selected, bool) { highlights.push_back(selected); };
    // This button belongs to no menu, so the hover message itself selects and deselects it. Both
    // callbacks must see the same true, then false.
    button->entity()->SendMessage("OnHover", Value(true));
    EXPECT_TRUE(button->Selected());
    button->entity()->SendMessage("OnHover", Value(false));
    EXPECT_FALSE(button->Selected());
    EXPECT_EQ(hovers, (std::vector<bool>{true, false}));
    EXPECT_EQ(highlights, (std::vector<bool>{true, false}));

    // A remote forwards its notices to its target.
    auto* remote = Entity::Create("Remote", m_engine->entryScene())->AddComponent<RemoteButtonTweener>();
    remote->m_remoteTarget = button;
    // The button was left unselected above and gets no message itself, so being selected now can
    // only come from the remote.
    remote->entity()->SendMessage("OnHover", Value(true));
    EXPECT_TRUE(button->Selected());
}

TEST_F(ButtonTweenerTest, APassthroughSendsItsMessageToTheTargetAndItsChildren)
{
    Entity* target = Entity::Create("Target", m_engine->entryScene());
    Entity* child = Entity::Create("Child");
    child->transform()->SetParent(target->transform(), false);
    auto* own = Entity::Create("Passthru", m_engine->entryScene())->AddComponent<ButtonMessagePassthru>();
    own->target = target;
    own->functionName = "OnClick";
    own->includeChildren = true;
    auto* a = target->AddComponent<ButtonTweener>();
    auto* b = child->AddComponent<ButtonTweener>();
    int32_t clicks = 0;
    // The two callbacks add 1 and 10 so that the sum shows who was reached: 11 means target and
    // child once each, 1 the target alone.
    a->m_callback = EventDelegate([&clicks] { ++clicks; });
    b->m_callback = EventDelegate([&clicks] { clicks += 10; });
    own->entity()->SendMessage("OnClick");
    EXPECT_EQ(clicks, 11);
    // With the release trigger the press with true sends nothing and the sum stays at 11; the one
    // with false reaches both buttons again and makes it 22.
    own->trigger = ButtonMessagePassthru::Trigger::OnRelease;
    own->entity()->SendMessage("OnPress", Value(true));
    EXPECT_EQ(clicks, 11);
    own->entity()->SendMessage("OnPress", Value(false));
    EXPECT_EQ(clicks, 22);
}

}  // namespace
