#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "game/master/GameMaster.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tests/ui/input/InputTestSupport.h"
#include "ui/input/InputManager.h"
#include "ui/input/JoystickInputManager.h"

using namespace QuorvEngine;
using BrimorTest::FakeThumbstick;

namespace {

class JoystickInputManagerTest : public BrimorTest::InputFixture
{
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        JoystickInputManager::Create();
    }
    JoystickInputManager& Pads() { return *JoystickInputManager::Singleton(); }
};

JoystickMapping NumberedMapping()
{
    JoystickMapping m;
    int32_t code = 330;
    for (int32_t* field : {&m.m_start, &m.m_select, &m.m_dPadUp, &m.m_dPadRight, &m.m_dPadLeft, &m.m_dPadDown, &m.m_r1, &m.m_r2,
                           &m.m_r3, &m.m_l1, &m.m_l2, &m.m_l3, &m.m_action1, &m.m_action2, &m.m_action3, &m.m_action4,
                           &m.m_platformBtn})
        *field = code++;
    int32_t axis = 1;
    for (int32_t* field : {&m.m_leftStickX, &m.m_leftStickY, &m.m_rightStickX, &m.m_rightStickY, &m.m_l2Axis, &m.m_r2Axis,
                           &m.m_dpadX, &m.m_dpadY})
        *field = axis++;
    return m;
}

}  // namespace

TEST_F(JoystickInputManagerTest, KeysResolveToThePadsButtonCodesAndAxisNumbers)
{
    const JoystickMapping fresh;
    EXPECT_EQ(fresh.m_joystickNum, -1);
    EXPECT_EQ(fresh.m_dpadY, -1);
    const JoystickMapping m = NumberedMapping();
    using J = eJoystickKey;
    const struct
    {
        J key;
        int32_t code;
        int32_t axis;
    } cases[] = {
        {J::kNone, 0, -1},      {J::kStart, 330, -1},    {J::kSelect, 331, -1},   {J::kDPadUp, 332, 8},
        {J::kDPadRight, 333, 7}, {J::kDPadLeft, 334, 7}, {J::kDPadDown, 335, 8},  {J::kR1, 336, -1},
        {J::kR2, 337, 6},       {J::kR3, 338, -1},       {J::kL1, 339, -1},       {J::kL2, 340, 5},
        {J::kL3, 341, -1},      {J::kAction1, 342, -1},  {J::kAction4, 345, -1},  {J::kPlatform, 346, -1},
        {J::kLeftStickX, 0, 1}, {J::kLeftStickY, 0, 2},  {J::kRightStickX, 0, 3}, {J::kRightStickY, 0, 4},
        {static_cast<J>(77), 0, -1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(JoystickInputManager::GetKeyCode(m, c.key), c.code) << static_cast<int32_t>(c.key);
        EXPECT_EQ(JoystickInputManager::GetAxisNum(m, c.key), c.axis) << static_cast<int32_t>(c.key);
    }
}

TEST_F(JoystickInputManagerTest, WithoutPadsOnlyTheThumbsticksFeedTheAxesClamped)
{
    // Without pads only the keyboard is mapped, and only on the left stick.
    ASSERT_EQ(Pads().m_mappings.size(), 1u);
    EXPECT_EQ(Pads().m_mappings[0].m_leftStickX, JoystickInputManager::c_pcHorizAxisNum);
    EXPECT_EQ(Pads().m_mappings[0].m_leftStickY, JoystickInputManager::c_pcVertAxisNum);
    EXPECT_EQ(Pads().m_mappings[0].m_rightStickX, -1);
    EXPECT_EQ(Pads().GetButtonState(eJoystickKey::kStart), eInputState::kNone);
    FakeThumbstick a(eJoystickKey::kRightStickX, eJoystickKey::kRightStickY);
    FakeThumbstick b(eJoystickKey::kRightStickX, eJoystickKey::kLeftStickY);
    FakeThumbstick same(eJoystickKey::kL2, eJoystickKey::kL2);
    a.m_horizontal = 0.75f;
    b.m_horizontal = 0.5f;
    same.m_horizontal = 0.25f;
    same.m_vertical = 0.5f;
    Pads().RegisterDigitalThumbstick(&a);
    Pads().RegisterDigitalThumbstick(&a);
    Pads().RegisterDigitalThumbstick(nullptr);
    EXPECT_EQ(Pads().m_thumbsticks.size(), 1u);
    EXPECT_EQ(Pads().GetAxis(eJoystickKey::kRightStickX), 0.75f);
    Pads().RegisterDigitalThumbstick(&b);
    EXPECT_EQ(Pads().GetAxis(eJoystickKey::kRightStickX), 1.0f);
    b.m_horizontal = -2.0f;
    EXPECT_EQ(Pads().GetAxis(eJoystickKey::kRightStickX), -1.0f);
    // One stick on the same key twice adds both values.
    Pads().RegisterDigitalThumbstick(&same);
    EXPECT_EQ(Pads().GetAxis(eJoystickKey::kL2), 0.75f);

    FakeThumbstick stranger(eJoystickKey::kL2, eJoystickKey::kNone);
    Pads().UnregisterDigitalThumbstick(&stranger);
    Pads().UnregisterDigitalThumbstick(nullptr);
    EXPECT_EQ(Pads().m_thumbsticks.size(), 3u);
    Pads().UnregisterDigitalThumbstick(&b);
    EXPECT_EQ(Pads().GetAxis(eJoystickKey::kRightStickX), 0.75f);
    Pads().UnregisterDigitalThumbstick(&a);
    Pads().UnregisterDigitalThumbstick(&same);
}

TEST_F(JoystickInputManagerTest, TheLastReportingPadWinsAndNamesItsFamily)
{
    JoystickMapping ps = NumberedMapping();
    ps.m_controlType = eControlType::kPS3;
    JoystickMapping xbox;
    xbox.m_controlType = eControlType::kXbox360;
    xbox.m_start = ps.m_select;  // its start is the first pad's select
    Pads().m_mappings = {ps, xbox};
    Script().At(1).KeyPress(ps.m_start).At(2).KeyPress(ps.m_select);
    Frame();
    EXPECT_EQ(Pads().GetButtonState(eJoystickKey::kStart), eInputState::kDown);
    EXPECT_EQ(Pads().m_lastControlType, eControlType::kPS3);
    Frame();
    // Both report: the first its held start, the second its start that went down.
    EXPECT_EQ(Pads().GetButtonState(eJoystickKey::kStart), eInputState::kDown);
    EXPECT_EQ(Pads().m_lastControlType, eControlType::kXbox360);
    // Sticks have no button form.
    EXPECT_EQ(Pads().GetButtonState(eJoystickKey::kLeftStickX), eInputState::kNone);
}

TEST_F(JoystickInputManagerTest, PadAxesReadOnlyUnderTheControllerSchemeAndConsolePadsBecomeTheFamily)
{
    JoystickMapping pad = NumberedMapping();
    pad.m_controlType = eControlType::kXboxOne;
    JoystickMapping desktop = NumberedMapping();
    desktop.m_controlType = eControlType::kLinux;
    Pads().m_mappings = {desktop, pad};
    Script().At(1).Axis("Joystick1", 0.5f).Axis("Joystick3", -0.25f);
    Frame();
    EXPECT_EQ(Pads().GetAxis(eJoystickKey::kLeftStickX), 0.0f);
    UICamera::SetCurrentScheme(UICamera::ControlScheme::Controller);
    EXPECT_EQ(Pads().GetAxis(eJoystickKey::kLeftStickX), 1.0f);
    EXPECT_EQ(Pads().GetAxis(eJoystickKey::kRightStickX), -0.5f);
    EXPECT_EQ(Pads().m_lastControlType, eControlType::kXboxOne);
    Pads().m_mappings = {desktop};
    Pads().m_lastControlType = eControlType::kUnknown;
    EXPECT_EQ(Pads().GetAxis(eJoystickKey::kLeftStickX), 0.5f);
    EXPECT_EQ(Pads().m_lastControlType, eControlType::kUnknown);
}

TEST_F(JoystickInputManagerTest, RescansRemapWhenTheNameListChangesInAnyWay)
{
    // What every remap makes: the keyboard's own mapping, then one for each pad, numbered from 1. A
    // mapping planted by the test is gone after a remap and stays without one.
    auto remapped = [this](size_t pads) {
        if (Pads().m_mappings.size() != pads + 1 || Pads().m_mappings[0].m_controlType != eControlType::kPC)
            return false;
        for (size_t i = 1; i < Pads().m_mappings.size(); ++i)
            if (Pads().m_mappings[i].m_joystickNum != static_cast<int32_t>(i))
                return false;
        return true;
    };
    Script().At(1).PadConnect("Pad A").At(3).PadConnect("Pad B").At(5).PadDisconnect("Pad B");
    Frame();
    Pads().UpdateControllers();
    EXPECT_EQ(Pads().m_numCurrentJoysticks, std::vector<std::string>{"Pad A"});
    EXPECT_TRUE(remapped(1));

    // An unchanged list keeps the mappings.
    Pads().m_mappings.push_back(JoystickMapping());
    Frame();
    Pads().UpdateControllers();
    EXPECT_EQ(Pads().m_mappings.size(), 3u);

    Frame();  // Pad B connects
    Pads().UpdateControllers();
    EXPECT_TRUE(remapped(2));
    EXPECT_EQ(Pads().m_numCurrentJoysticks, (std::vector<std::string>{"Pad A", "Pad B"}));

    // The pad at the end goes: the names before it are the same, yet its mapping must not stay.
    Frame();
    Frame();
    Pads().UpdateControllers();
    EXPECT_TRUE(remapped(1));
    EXPECT_EQ(Pads().m_numCurrentJoysticks, std::vector<std::string>{"Pad A"});

    Pads().Shutdown();
    EXPECT_TRUE(Pads().m_mappings.empty());
}

// A connected pad answers by the common pad's buttons whatever its name: the face buttons round from
// the left (action 1) to the bottom (action 4, the menus' select; the right one is their back), and
// only the first eight pads are mapped.
TEST_F(JoystickInputManagerTest, AConnectedPadAnswersByTheCommonPadsButtons)
{
    Script().At(1).PadConnect("Sample Pad");
    Frame();
    Pads().UpdateControllers();
    ASSERT_EQ(Pads().m_mappings.size(), 2u);
    using J = eJoystickKey;
    const struct
    {
        int32_t button;
        J key;
    } cases[] = {
        {0, J::kAction4}, {1, J::kAction3}, {2, J::kAction1}, {3, J::kAction2}, {4, J::kL1},
        {5, J::kR1},      {6, J::kSelect},  {7, J::kStart},   {8, J::kL3},      {9, J::kR3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button);
        const int32_t code = static_cast<int32_t>(KeyCode::JoystickButton0) + c.button;
        Pads().m_lastControlType = eControlType::kUnknown;
        Script().At(static_cast<int32_t>(Time::frameCount()) + 1).KeyPress(code).At(static_cast<int32_t>(Time::frameCount()) + 2).KeyRelease(code);
        Frame();
        for (const auto& other : cases)
            EXPECT_EQ(Pads().GetButtonState(other.key), other.key == c.key ? eInputState::kDown : eInputState::kNone)
                << static_cast<int32_t>(other.key);
        EXPECT_EQ(Pads().m_lastControlType, eControlType::kXboxOne);
        Frame();
    }
    // The left stick is the pad's first two axes, read under the controller scheme.
    UICamera::SetCurrentScheme(UICamera::ControlScheme::Controller);
    Script().At(static_cast<int32_t>(Time::frameCount()) + 1).Axis("Joystick1", 0.5f).Axis("Joystick5", -0.25f);
    Frame();
    EXPECT_EQ(Pads().GetAxis(J::kLeftStickX), 0.5f);
    EXPECT_EQ(Pads().GetAxis(J::kRightStickY), -0.25f);

    for (int i = 0; i < 9; ++i)
        Script().At(static_cast<int32_t>(Time::frameCount()) + 1).PadConnect(fmt::format("Pad {}", i));
    Frame();
    Pads().UpdateControllers();
    EXPECT_EQ(Pads().m_mappings.size(), 1u + JoystickInputManager::c_maxMappedJoysticks);
    // The engine's axes belong to no one pad: with many pads mapped, a stick still reads what it is.
    EXPECT_EQ(Pads().GetAxis(J::kLeftStickX), 0.5f);
    EXPECT_EQ(Pads().GetAxis(J::kRightStickY), -0.25f);
}

// The keyboard's movement axes are composed from the live movement bindings of the game's input
// service.
class JoystickKeyboardAxesTest : public GameMasterFixture
{
};

TEST_F(JoystickKeyboardAxesTest, KeyboardAxesComposeTheMovementBindingsKeys)
{
    GameMaster* master = Boot();
    ASSERT_NE(master, nullptr);
    JoystickInputManager* pads = JoystickInputManager::Singleton();
    ASSERT_NE(pads, nullptr);
    JoystickMapping keyboard;
    keyboard.m_controlType = eControlType::kPC;
    keyboard.m_leftStickX = JoystickInputManager::c_pcHorizAxisNum;
    keyboard.m_leftStickY = JoystickInputManager::c_pcVertAxisNum;
    pads->m_mappings = {keyboard};

    // D then A, the positive and the negative key of the horizontal axis.
    Input::script().At(2).KeyPress(KeyCode::D).At(3).KeyPress(KeyCode::A).At(4).KeyRelease(KeyCode::D).At(5).KeyRelease(KeyCode::A);
    const float expected[] = {0.5f, 1.0f - 0.5f, 0.5f - 1.0f, -0.5f, 0.0f};
    Frames(1);
    for (float value : expected)
    {
        Frames(1);
        EXPECT_FLOAT_EQ(pads->GetAxis(eJoystickKey::kLeftStickX), value) << Time::frameCount();
    }
    EXPECT_EQ(master->m_inputManager->GetAxis(eGameInput::kMovementYPositive), 0.0f);

    // Under the controller scheme the engine's keyboard axis wins while it reads anything.
    Input::script().At(8).Axis("Keyboard2", -0.75f).KeyPress(KeyCode::W);
    Frames(2);
    EXPECT_FLOAT_EQ(pads->GetAxis(eJoystickKey::kLeftStickY), 0.5f);
    UICamera::SetCurrentScheme(UICamera::ControlScheme::Controller);
    EXPECT_FLOAT_EQ(pads->GetAxis(eJoystickKey::kLeftStickY), -0.75f);
    EXPECT_EQ(pads->m_lastControlType, eControlType::kUnknown);
    UICamera::ResetState();
}
