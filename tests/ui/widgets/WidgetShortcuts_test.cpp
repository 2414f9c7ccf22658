#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/UIScrollBar.h"
#include "engine/ui/UISprite.h"
#include "game/master/GameMasterFixture.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/widgets/ScrollThumbController.h"

using namespace QuorvEngine;

namespace {

// Widgets that read the game's inputs, with the game master's input service running.
class WidgetShortcutsTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        ASSERT_NE(Boot(), nullptr);
        Frames(2);
        m_frame = 2;
    }
    void TearDown() override
    {
        Input::Reset();
        GameMasterFixture::TearDown();
    }
    InputScript& Next() { return Input::script().At(++m_frame); }
    void Frame() { m_engine->Step(c_frame); }

    int32_t m_frame = 0;
};

TEST_F(WidgetShortcutsTest, AButtonsShortcutChoosesItOnlyWhenItsDelegateReachesCode)
{
    auto* button = Entity::Create("Button", m_engine->entryScene())->AddComponent<ButtonTweener>();
    button->m_button = eGameInput::kMenuSelect;
    int32_t clicks = 0;
    button->m_callback = EventDelegate([&clicks] { ++clicks; });
    Next().KeyPress(KeyCode::Return);
    Frame();
    Next().KeyRelease(KeyCode::Return);
    Frame();
    EXPECT_EQ(clicks, 1);

    // A delegate naming no handler leaves the shortcut idle.
    button->m_callback = EventDelegate(button, "NoSuchHandler");
    Next().KeyPress(KeyCode::Return);
    Frame();
    Next().KeyRelease(KeyCode::Return);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetShortcutsTest, TheThumbFollowsThePointerWhileTheInteractInputIsHeld)
{
    Entity* barObject = Entity::Create("Bar", m_engine->entryScene());
    barObject->AddComponent<UISprite>()->SetDimensions(20, 20);
    Entity* foreground = Entity::Create("Foreground");
    foreground->transform()->SetParent(barObject->transform(), false);
    auto* fill = foreground->AddComponent<UISprite>();
    fill->SetDimensions(20, 200);
    auto* bar = barObject->AddComponent<UIScrollBar>();
    bar->foregroundWidget = fill;
    Entity* thumb = Entity::Create("Thumb");
    thumb->transform()->SetParent(barObject->transform(), false);
    auto* controller = thumb->AddComponent<ScrollThumbController>();
    controller->m_scrollBar = bar;
    thumb->SendMessage("OnHover", Value(true));
    ASSERT_TRUE(controller->m_ready);

    Next().MouseMove(50.0f, 100.0f).MousePress(0);
    Frame();
    EXPECT_FLOAT_EQ(controller->m_vertOffset, -100.0f);
    struct Step
    {
        float y;
        float value;
    };
    // Up the screen lowers the value; beyond either end it holds at 0 or 1.
    for (const Step& step : {Step{150.0f, 0.7f}, Step{400.0f, 0.0f}, Step{20.0f, 1.0f}, Step{110.0f, 0.9f}})
    {
        Next().MouseMove(50.0f, step.y);
        Frame();
        EXPECT_NEAR(bar->value(), step.value, 1e-4f) << step.y;
    }
    thumb->SendMessage("OnHover", Value(false));
    EXPECT_TRUE(controller->m_ready) << "leaving mid-drag keeps the drag";
    Next().MouseRelease(0);
    Frame();
    EXPECT_FALSE(controller->m_ready);
    EXPECT_EQ(controller->m_vertOffset, 0.0f);
}

}  // namespace
