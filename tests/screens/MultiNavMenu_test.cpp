#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "screens/MultiNavMenu.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tests/ui/input/InputTestSupport.h"
#include "ui/input/InputManager.h"
#include "ui/input/JoystickInputManager.h"

using namespace QuorvEngine;

namespace {

// A two-by-two grid, B0 B1 over B2 B3, linked both ways along rows and columns, and a plain button
// P4 at the end of the list. The stick stands in for the pad; down and left are cut off it so a
// diagonal reads as up and right only.
class MultiNavMenuTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        ASSERT_NE(Boot(), nullptr);
        Frames(1);
        Entity* root = Entity::Create("Grid", m_engine->entryScene());
        root->SetActive(false);
        m_menu = root->AddComponent<MultiNavMenu>();
        for (int32_t i = 0; i < 4; ++i) {
            Entity* node = Entity::Create("B" + std::to_string(i));
            node->transform()->SetParent(root->transform(), false);
            m_grid.push_back(node->AddComponent<MultiNavButton>());
            m_menu->m_buttons.emplace_back(m_grid.back());
        }
        Entity* plain = Entity::Create("P4");
        plain->transform()->SetParent(root->transform(), false);
        m_plain = plain->AddComponent<ButtonTweener>();
        m_menu->m_buttons.emplace_back(m_plain);
        m_grid[0]->m_rightButton = m_grid[1];
        m_grid[0]->m_downButton = m_grid[2];
        m_grid[1]->m_leftButton = m_grid[0];
        m_grid[1]->m_downButton = m_grid[3];
        m_grid[2]->m_upButton = m_grid[0];
        m_grid[2]->m_rightButton = m_grid[3];
        m_grid[3]->m_upButton = m_grid[1];
        m_grid[3]->m_leftButton = m_grid[2];
        EXPECT_EQ(m_grid[0]->m_index, -1);
        root->SetActive(true);
        Frames(1);
        JoystickInputManager::Singleton()->RegisterDigitalThumbstick(&m_stick);
        Input().GetKeyBinding(eGameInput::kMenuNavigateDown)->m_joystick.clear();
        Input().GetKeyBinding(eGameInput::kMenuNavigateLeft)->m_joystick.clear();
    }
    void TearDown() override
    {
        if (JoystickInputManager* pads = JoystickInputManager::Singleton())
            pads->UnregisterDigitalThumbstick(&m_stick);
        QuorvEngine::Input::Reset();
        GameMasterFixture::TearDown();
    }
    InputManager& Input() { return *GameMaster::Instance()->m_inputManager; }

    // One push from the given button, then a released frame so the next push acts at once.
    int32_t Push(int32_t from, float up, float right)
    {
        m_menu->m_currentButton = from;
        m_stick.m_vertical = up;
        m_stick.m_horizontal = right;
        Frames(1, 0.1f);
        const int32_t reached = m_menu->SelectedButtonIndex();
        m_stick.m_vertical = 0.0f;
        m_stick.m_horizontal = 0.0f;
        Frames(1, 0.1f);
        return reached;
    }

    MultiNavMenu* m_menu = nullptr;
    std::vector<MultiNavButton*> m_grid;
    ButtonTweener* m_plain = nullptr;
    BrimorTest::FakeThumbstick m_stick{eJoystickKey::kLeftStickX, eJoystickKey::kLeftStickY};
};

TEST_F(MultiNavMenuTest, TheMenuNumbersItsLinkedButtonsAndFollowsTheStrongerDirection)
{
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(m_grid[static_cast<size_t>(i)]->m_index, i);
    EXPECT_EQ(m_grid[0]->GetNextButton(1), m_grid[1]);
    EXPECT_EQ(m_grid[0]->GetNextButton(4), nullptr);
    EXPECT_EQ(m_grid[0]->GetNextButton(-1), nullptr);

    struct Case
    {
        int32_t from;
        float up;
        float right;
        bool inverse;
        int32_t expected;
    };
    const Case cases[] = {
        {2, 0.8f, 0.5f, false, 0},   // up beats right
        {2, 0.5f, 0.8f, false, 3},   // right beats up
        {2, 0.09f, 0.0f, false, 2},  // under the floor: nothing
        {0, 0.0f, 0.09f, false, 0},
        {3, 0.0f, 1.0f, true, 2},    // inverted: right goes left
        {1, 1.0f, 0.0f, true, 3},    // inverted: up goes down
    };
    for (const Case& c : cases) {
        m_menu->m_inverse = c.inverse;
        EXPECT_EQ(Push(c.from, c.up, c.right), c.expected) << c.from << " " << c.up << " " << c.right;
    }
    EXPECT_TRUE(m_grid[2]->Selected());
}

TEST_F(MultiNavMenuTest, ABlockedDirectionShiftsAndTriesAgainThenFallsBackToTheList)
{
    // Right from B0 meets the hidden B1; the search shifts down to B2 and reaches B3 from there.
    m_grid[1]->SetEnabled(false);
    m_menu->m_currentButton = 0;
    m_menu->m_moveTimer.Reset();
    m_menu->MoveRight();
    EXPECT_EQ(m_menu->SelectedButtonIndex(), 3);
    // Held, the repeat delay holds the next step back.
    m_menu->MoveLeft();
    EXPECT_EQ(m_menu->SelectedButtonIndex(), 3);

    // A loop of links through an inactive button ends; the list step takes over (B0 to B2, past B1).
    m_grid[0]->m_rightButton = m_grid[1];
    m_grid[1]->m_rightButton = m_grid[0];
    m_grid[0]->m_downButton = nullptr;
    std::vector<MultiNavButton*> failed;
    EXPECT_EQ(m_menu->TryMove(1, m_grid[0], failed), nullptr);
    EXPECT_EQ(failed, (std::vector<MultiNavButton*>{m_grid[0], m_grid[1]}));
    m_menu->m_currentButton = 0;
    m_menu->m_moveTimer.Reset();
    m_menu->MoveRight();
    EXPECT_EQ(m_menu->SelectedButtonIndex(), 2);

    // A current button without links takes the plain list step too, wrapping at the end.
    m_menu->m_currentButton = 4;
    m_menu->m_moveTimer.Reset();
    m_menu->MoveRight();
    EXPECT_EQ(m_menu->SelectedButtonIndex(), 0);
    // An index out of range starts at the first active button and goes no further.
    m_menu->m_currentButton = 9;
    m_menu->m_moveTimer.Reset();
    m_menu->MoveDown();
    EXPECT_EQ(m_menu->SelectedButtonIndex(), 0);
}

}  // namespace
