#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UITable.h"
#include "frontend/SliderButton.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tests/ui/input/InputTestSupport.h"
#include "ui/input/InputManager.h"
#include "ui/input/JoystickInputManager.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

namespace {

// A started game (for its input service) with a menu of five buttons under a table.
class ButtonMenuTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        ASSERT_NE(Boot(), nullptr);
        Frames(1);
    }
    void TearDown() override
    {
        if (JoystickInputManager* pads = JoystickInputManager::Singleton())
            pads->UnregisterDigitalThumbstick(&m_stick);
        Input::Reset();
        GameMasterFixture::TearDown();
    }

    // Buttons "B0" to "B4"; the listed ones are switched off (inactive).
    ButtonMenu* Menu(const std::vector<int32_t>& inactive, bool wraps)
    {
        Entity* root = Entity::Create("Menu", m_engine->entryScene());
        root->SetActive(false);
        root->AddComponent<UITable>();
        auto* menu = root->AddComponent<ButtonMenu>();
        menu->m_wraps = wraps;
        for (int32_t i = 0; i < 5; ++i) {
            Entity* node = Entity::Create("B" + std::to_string(i));
            node->transform()->SetParent(root->transform(), false);
            m_buttons.push_back(node->AddComponent<ButtonTweener>());
            menu->m_buttons.emplace_back(m_buttons.back());
        }
        root->SetActive(true);
        for (int32_t index : inactive)
            m_buttons[static_cast<size_t>(index)]->SetEnabled(false);
        Frames(1);
        menu->SetCurrentToFirst();
        return menu;
    }

    // The stick stands in for the pad; the menu's up and down share its vertical axis, so a test
    // that sets a diagonal cuts the down and left inputs off the stick first.
    void UseStick()
    {
        JoystickInputManager::Singleton()->RegisterDigitalThumbstick(&m_stick);
    }

    InputManager& Input() { return *GameMaster::Instance()->m_inputManager; }

    std::vector<ButtonTweener*> m_buttons;
    BrimorTest::FakeThumbstick m_stick{eJoystickKey::kLeftStickX, eJoystickKey::kLeftStickY};
};

TEST_F(ButtonMenuTest, MovesSkipInactiveButtonsAndWrapOrHandTheMoveOn)
{
    ButtonMenu* menu = Menu({1, 3}, true);
    ASSERT_EQ(menu->SelectedButtonIndex(), 0);
    std::vector<int32_t> visited;
    for (int32_t i = 0; i < 3; ++i) {
        menu->m_moveTimer.Reset();
        menu->MoveDown();
        visited.push_back(menu->SelectedButtonIndex());
    }
    EXPECT_EQ(visited, (std::vector<int32_t>{2, 4, 0}));
    EXPECT_TRUE(m_buttons[0]->Selected());
    EXPECT_FALSE(m_buttons[4]->Selected());
    menu->m_moveTimer.Reset();
    menu->MoveUp();
    EXPECT_EQ(menu->SelectedButtonIndex(), 4);

    menu->m_wraps = false;
    int32_t offBottom = 0;
    int32_t offTop = 0;
    menu->m_navOffBottomCB = [&] { ++offBottom; };
    menu->m_navOffTopCB = [&] { ++offTop; };
    menu->m_moveTimer.Reset();
    menu->MoveDown();
    EXPECT_EQ(menu->SelectedButtonIndex(), 4);
    EXPECT_EQ(offBottom, 1);
    // The move timer guards the repeat: a second move within 0.5 s does nothing at all.
    menu->MoveDown();
    EXPECT_EQ(offBottom, 1);

    // A single active button: nothing in a wrapping menu, the nav-off callback otherwise.
    m_buttons[0]->SetEnabled(false);
    m_buttons[2]->SetEnabled(false);
    menu->m_moveTimer.Reset();
    menu->MoveUp();
    EXPECT_EQ(menu->SelectedButtonIndex(), 4);
    EXPECT_EQ(offTop, 1);
    menu->m_wraps = true;
    menu->m_moveTimer.Reset();
    menu->MoveUp();
    EXPECT_EQ(menu->SelectedButtonIndex(), 4);
    EXPECT_EQ(offTop, 1);
}

TEST_F(ButtonMenuTest, RemovingButtonsKeepsTheCurrentOneAndClearingLeavesNone)
{
    ButtonMenu* menu = Menu({}, true);
    menu->SetSelectedButton(m_buttons[3]);
    ASSERT_EQ(menu->SelectedButtonIndex(), 3);
    EXPECT_TRUE(m_buttons[3]->Selected());
    menu->RemoveButton(m_buttons[1], true);
    EXPECT_EQ(menu->SelectedButtonIndex(), 2);
    EXPECT_EQ(menu->SelectedButton(), m_buttons[3]);
    EXPECT_EQ(m_buttons[1]->m_menu, nullptr);
    menu->AddButton(m_buttons[1], 0);
    EXPECT_EQ(menu->m_buttons.front().get(), m_buttons[1]);
    EXPECT_EQ(m_buttons[1]->m_menu, menu);

    // An index left out of range counts as none, and a move still ends.
    menu->m_currentButton = 17;
    EXPECT_EQ(menu->SelectedButton(), nullptr);
    menu->MoveDown();
    EXPECT_EQ(menu->SelectedButtonIndex(), 0);

    menu->ClearButtons();
    EXPECT_TRUE(menu->m_buttons.empty());
    EXPECT_EQ(menu->SelectedButtonIndex(), -1);
    for (ButtonTweener* button : m_buttons) {
        EXPECT_FALSE(button->Selected());
        EXPECT_EQ(button->m_menu, nullptr);
    }
    // No button active at all: the index stays -1.
    menu->m_moveTimer.Reset();
    menu->MoveDown();
    EXPECT_EQ(menu->SelectedButtonIndex(), -1);
}

TEST_F(ButtonMenuTest, AHeldDirectionMovesAtOnceThenEveryHalfSecond)
{
    ButtonMenu* menu = Menu({}, true);
    UseStick();
    m_stick.m_vertical = -1.0f;  // down
    std::vector<int32_t> seen;
    for (int32_t frame = 0; frame < 10; ++frame) {  // frames of 1/8 s
        Frames(1, 0.125f);
        seen.push_back(menu->SelectedButtonIndex());
    }
    // At once, then after each further half second.
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3}));
    m_stick.m_vertical = 0.0f;
    Frames(1, 0.1f);
    m_stick.m_vertical = -1.0f;
    Frames(1, 0.1f);
    EXPECT_EQ(menu->SelectedButtonIndex(), (seen.back() + 1) % 5);  // released and pressed again: at once

    m_stick.m_vertical = 0.0f;
    Frames(1, 0.1f);
    menu->m_inverse = true;
    const int32_t before = menu->SelectedButtonIndex();
    m_stick.m_vertical = -1.0f;
    Frames(1, 0.1f);
    EXPECT_EQ(menu->SelectedButtonIndex(), (before + 4) % 5);  // down now goes back
}

TEST_F(ButtonMenuTest, ADiagonalMovesOnlyWhenItsAxisBeatsTheCrossAxis)
{
    ButtonMenu* menu = Menu({}, true);
    UseStick();
    // Down and left read the stick too; keep them off so the diagonal is up and right only.
    Input().GetKeyBinding(eGameInput::kMenuNavigateDown)->m_joystick.clear();
    Input().GetKeyBinding(eGameInput::kMenuNavigateLeft)->m_joystick.clear();
    struct Case
    {
        float up;
        float right;
        int32_t expected;
    };
    for (const Case& c : {Case{0.6f, 0.5f, 4}, Case{0.4f, 0.5f, 0}}) {
        menu->m_moveTimer.Reset();
        menu->m_currentButton = 0;
        m_stick.m_vertical = c.up;
        m_stick.m_horizontal = c.right;
        Frames(1, 0.1f);
        EXPECT_EQ(menu->SelectedButtonIndex(), c.expected) << c.up << " " << c.right;
        m_stick.m_vertical = 0.0f;
        m_stick.m_horizontal = 0.0f;
        Frames(1, 0.1f);
    }
}

// One press answers one menu: the popup's button that hands input back to the menu behind it does not
// also choose that menu's current button in the same frame; the next press does.
TEST_F(ButtonMenuTest, APressThatHandsInputBackDoesNotAlsoChooseInTheMenuBehind)
{
    ButtonMenu* popup = Menu({}, true);
    ButtonMenu* behind = Menu({}, true);
    behind->UpdateAcceptingInput(false);
    int32_t popupChosen = 0;
    int32_t behindChosen = 0;
    m_buttons[0]->m_callback = EventDelegate([&] {
        ++popupChosen;
        popup->UpdateAcceptingInput(false);
        behind->UpdateAcceptingInput(true);
    });
    m_buttons[5]->m_callback = EventDelegate([&behindChosen] { ++behindChosen; });
    const int32_t next = Time::frameCount() + 1;
    Input::script().At(next).KeyPress(KeyCode::Return).At(next + 1).KeyRelease(KeyCode::Return);
    Input::script().At(next + 3).KeyPress(KeyCode::Return).At(next + 4).KeyRelease(KeyCode::Return);
    Frames(3);
    EXPECT_EQ(popupChosen, 1);
    EXPECT_EQ(behindChosen, 0);
    Frames(3);
    EXPECT_EQ(popupChosen, 1);
    EXPECT_EQ(behindChosen, 1);
}

// A menu takes keys only while its window does: under a modal window it neither moves nor chooses, though
// its screen passes no flag on to it, and once the modal window closes the same keys reach it.
TEST_F(ButtonMenuTest, AMenuInAWindowUnderAModalOneTakesNoKeys)
{
    auto* windows = Entity::Create("WindowManager", m_engine->entryScene())->AddComponent<CWindowManager>();
    auto* screen = Entity::Create("Screen", m_engine->entryScene())->AddComponent<CModalWindow>();
    Entity::Create("Notice", m_engine->entryScene())->AddComponent<CModalWindow>();
    ButtonMenu* menu = Menu({}, true);
    menu->transform()->SetParent(screen->transform(), false);
    int32_t chosen = 0;
    m_buttons[1]->m_callback = EventDelegate([&chosen] { ++chosen; });
    windows->OpenWindow("Screen", false);
    windows->OpenWindow("Notice", false);
    Frames(1);
    ASSERT_TRUE(menu->entity()->activeInHierarchy());
    ASSERT_FALSE(screen->AcceptingInput());
    menu->SetCurrentToFirst();
    auto press = [this](KeyCode key) {
        const int32_t next = Time::frameCount() + 1;
        Input::script().At(next).KeyPress(key).At(next + 1).KeyRelease(key);
        Frames(3);
    };
    press(KeyCode::DownArrow);
    press(KeyCode::Return);
    EXPECT_EQ(menu->SelectedButtonIndex(), 0) << "the menu moved under the notice";
    EXPECT_EQ(chosen, 0);

    windows->CloseWindow("Notice");
    Frames(1, 1.0f);
    press(KeyCode::DownArrow);
    press(KeyCode::Return);
    EXPECT_EQ(menu->SelectedButtonIndex(), 1);
    EXPECT_EQ(chosen, 1);
}

TEST_F(ButtonMenuTest, AHiddenStripStaysHiddenWhenInputReturns)
{
    Entity* node = Entity::Create("Strip", m_engine->entryScene());
    auto* strip = node->AddComponent<BottomRightButtons>();
    strip->UpdateAcceptingInput(false);
    EXPECT_FALSE(node->activeSelf());
    strip->Hide();
    strip->UpdateAcceptingInput(true);
    EXPECT_FALSE(node->activeSelf());
    strip->UpdateAcceptingInput(false);
    strip->Show();
    EXPECT_FALSE(node->activeSelf());
    strip->UpdateAcceptingInput(true);
    EXPECT_TRUE(node->activeSelf());
    strip->SetVisible(7, false, true);  // outside the strip: nothing
    EXPECT_TRUE(node->activeSelf());
}

}  // namespace

namespace {

TEST_F(ButtonMenuTest, ARefreshClearsACurrentSlidersSameFrameGuardBeforeHighlightingIt)
{
    ButtonMenu* menu = Menu({}, true);
    Entity* node = Entity::Create("Slider");
    node->transform()->SetParent(menu->transform(), false);
    auto* slider = node->AddComponent<SliderButton>();
    menu->AddButton(slider, 0);
    menu->SetSelectedButton(slider);
    slider->m_sameFrame = true;
    menu->RefreshButtons();
    EXPECT_FALSE(slider->m_sameFrame);
    EXPECT_TRUE(slider->Selected());

    // Its own late step clears it each frame too.
    slider->m_sameFrame = true;
    Frames(1);
    EXPECT_FALSE(slider->m_sameFrame);
}

}  // namespace
