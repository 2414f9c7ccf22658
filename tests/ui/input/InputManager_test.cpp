/*
 * Drives the input manager with scripted keys, mouse, touches and pad input, and checks the
 * states, axes, bindings and control scheme it answers with. Script() lays down events by frame
 * number, Frame() makes the next frame's events current, and the queries then read that frame, so
 * a script entry has to be written before its frame runs. Pads, the simulated keyboard and the UI
 * camera are static or singleton state beside the manager, and tests that lend them a local object
 * take it back before they end. Several tests also check that the queries allocate no memory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "support/AllocationCounter.h"
#include "tests/ui/input/InputTestSupport.h"
#include "ui/input/InputManager.h"
#include "ui/input/JoystickInputManager.h"
#include "ui/input/MouseInputManager.h"
#include "ui/input/VirtualKeyboard.h"
#include "ui/windows/CUIManager.h"

using namespace QuorvEngine;
using BrimorTest::FakeThumbstick;

namespace {

using S = eInputState;

// Gives each test a fresh InputManager with default bindings. The manager is made after the base
// set-up and destroyed before the base tear-down, so it lives wholly within the input fixture's
// life.
class InputManagerTest : public BrimorTest::InputFixture
{
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        m_input = std::make_unique<InputManager>();
    }
    void TearDown() override
    {
        // s_uiCamera is static and would otherwise still point at this test's camera when the next
        // test starts.
        CUIManager::s_uiCamera = nullptr;
        m_input.reset();
        InputFixture::TearDown();
    }

    JoystickInputManager& Pads() { return *JoystickInputManager::Singleton(); }
    // A pad whose R1 is joystick button 0 and whose start is joystick button 1.
    void MapOnePad()
    {
        // Only R1 and start are set; the mapping's other fields keep their defaults. Pad buttons
        // are stored as key codes, so a scripted press of JoystickButton0 reads as this pad's R1.
        JoystickMapping pad;
        pad.m_joystickNum = 1;
        pad.m_controlType = eControlType::kPS4;
        pad.m_r1 = static_cast<int32_t>(KeyCode::JoystickButton0);
        pad.m_start = static_cast<int32_t>(KeyCode::JoystickButton0) + 1;
        Pads().m_mappings.push_back(pad);
    }

    std::unique_ptr<InputManager> m_input;
};

}  // namespace

TEST_F(InputManagerTest, DefaultsBindFortyNineInputsAndSpaceReachesEveryOneBoundToIt)
{
    int32_t bound = 0;
    // Walks numbers well past the named inputs. An unbound number gives an empty binding, so only
    // real ones are counted, and each has to carry its own number, which would show a binding
    // filed under the wrong input.
    for (int32_t value = 0; value <= 255; ++value)
        if (const auto& binding = m_input->GetKeyBinding(static_cast<eGameInput>(value)))
        {
            ++bound;
            EXPECT_EQ(static_cast<int32_t>(binding->m_input), value);
        }
    EXPECT_EQ(bound, 49);
    const auto& menuBack = m_input->GetKeyBinding(eGameInput::kMenuBack);
    ASSERT_TRUE(menuBack);
    EXPECT_EQ(menuBack->m_key, (std::vector<int32_t>{27, 8, 326}));
    EXPECT_EQ(menuBack->m_joystick, std::vector<eJoystickKey>{eJoystickKey::kAction3});

    Script().At(1).KeyPress(KeyCode::Space);
    Frame();
    for (eGameInput input : {eGameInput::kSkipCutscene, eGameInput::kReadPoster, eGameInput::kBTTutorialContinue,
                             eGameInput::kZenMomentBack, eGameInput::kSkipVideo})
        EXPECT_EQ(m_input->GetInputState(input), S::kDown) << static_cast<int32_t>(input);
    // kOpenPause does not have Space among its keys, so the press must not leak into it.
    EXPECT_EQ(m_input->GetInputState(eGameInput::kOpenPause), S::kNone);
    // Keys left out of the query are not consulted.
    EXPECT_EQ(m_input->GetInputState(eGameInput::kSkipCutscene, true, true, false), S::kNone);
    // The script has no release, so on the second frame the same key counts as held.
    Frame();
    EXPECT_EQ(m_input->GetInputState(eGameInput::kSkipCutscene), S::kHeld);
}

TEST_F(InputManagerTest, PadsWinOverMouseAndMouseOverKeysAndTheEarlierEntryWins)
{
    // kSkipCutscene: Space, then keypad 0. Space held hides keypad 0 going down.
    Script().At(1).KeyPress(KeyCode::Space).At(2).KeyPress(KeyCode::Keypad0);
    // Two frames: Space goes down on frame 1 and is held on frame 2, the frame in which keypad 0
    // goes down. Both are bound to kSkipCutscene, and the first entry that has a state decides.
    Frame();
    Frame();
    EXPECT_EQ(m_input->GetKeyState(static_cast<int32_t>(KeyCode::Keypad0)), S::kDown);
    EXPECT_EQ(m_input->GetInputState(eGameInput::kSkipCutscene), S::kHeld);

    // The pad's R1 released this frame hides the held Space.
    MapOnePad();
    // Frames 3 and 4 follow the two already run. Space is never released, so it stays held behind
    // each pad answer.
    Script().At(3).KeyPress(KeyCode::JoystickButton0).At(4).KeyRelease(KeyCode::JoystickButton0);
    Frame();
    EXPECT_EQ(m_input->GetInputState(eGameInput::kSkipCutscene), S::kDown);
    // Answering from the pad also leaves its family in m_lastControlType, which GetControlType
    // uses under the controller scheme.
    EXPECT_EQ(Pads().m_lastControlType, eControlType::kPS4);
    Frame();
    EXPECT_EQ(m_input->GetInputState(eGameInput::kSkipCutscene), S::kUp);
    // The three flags admit pads, mouse and keys, in that order. With pads left out, the held
    // Space shows through again.
    EXPECT_EQ(m_input->GetInputState(eGameInput::kSkipCutscene, false, true, true), S::kHeld);

    // kMenuClicked: the mouse button is consulted before the same button taken as a key.
    Script().At(5).MousePress(0);
    Frame();
    EXPECT_EQ(m_input->GetInputState(eGameInput::kMenuClicked), S::kDown);
    // Even with the mouse left out, the button answers through its key code, which the binding
    // lists as well.
    EXPECT_EQ(m_input->GetInputState(eGameInput::kMenuClicked, true, false, true), S::kDown);
}

TEST_F(InputManagerTest, MouseButtonsMapToTheEngineNumbersAndFallBackOnTheToolTracker)
{
    Script().At(1).MousePress(1).MousePress(2);
    Frame();
    EXPECT_EQ(m_input->GetMouseState(eMouseInput::kRightButton), S::kDown);
    EXPECT_EQ(m_input->GetMouseState(eMouseInput::kMiddleButton), S::kDown);
    EXPECT_EQ(m_input->GetMouseState(eMouseInput::kLeftButton), S::kNone);

    auto* tracker = Entity::Create("Tool")->AddComponent<MouseInputManager>();
    // With no engine press on the left button, the tracker answers instead. Its kHold mode reads
    // as kDown rather than kHeld, and kUp below reads as kNone, so the tracker's modes do not map
    // one to one.
    tracker->m_mouseState->m_mouseModes[0] = eMouseMode::kHold;
    EXPECT_EQ(m_input->GetMouseState(eMouseInput::kLeftButton), S::kDown);
    EXPECT_EQ(m_input->GetInputState(eGameInput::kInteract), S::kDown);
    tracker->m_mouseState->m_mouseModes[0] = eMouseMode::kUp;
    EXPECT_EQ(m_input->GetMouseState(eMouseInput::kLeftButton), S::kNone);
    // The positions are no buttons, and 99 stands for a number the enum does not define. Both
    // kinds have to answer kNone.
    for (eMouseInput input : {eMouseInput::kNone, eMouseInput::kPositionX, eMouseInput::kPositionY, static_cast<eMouseInput>(99)})
        EXPECT_EQ(m_input->GetMouseState(input), S::kNone);
}

TEST_F(InputManagerTest, AnyAnswersDownForANewTouchHeldForOldOnesAndNeverUp)
{
    EXPECT_EQ(m_input->GetInputState(eGameInput::kAny), S::kNone);
    Script().At(1).TouchBegan(0, 10, 10).At(2).TouchBegan(1, 50, 50).At(4).TouchEnded(0).TouchEnded(1);
    // Frame by frame: touch 0 begins, touch 1 begins, both rest, both end, nothing is left. A new
    // touch outweighs an old one on frame 2, and the ending on frame 4 still reads as held.
    const S expected[] = {S::kDown, S::kDown, S::kHeld, S::kHeld, S::kNone};
    for (S state : expected)
    {
        Frame();
        EXPECT_EQ(m_input->GetInputState(eGameInput::kAny), state) << Time::frameCount();
    }
    // Five frames have run, so the key goes down on frame 6, is held on 7 and released on 8, where
    // the answer is kNone and not kUp. With all three flags off kAny still answers, so they do not
    // narrow it.
    Script().At(6).KeyPress(KeyCode::Q).At(8).KeyRelease(KeyCode::Q);
    const S keys[] = {S::kDown, S::kHeld, S::kNone};
    for (S state : keys)
    {
        Frame();
        EXPECT_EQ(m_input->GetInputState(eGameInput::kAny, false, false, false), state) << Time::frameCount();
    }
}

TEST_F(InputManagerTest, DebugInputsStayUnboundAndBindingsAreReplacedOnlyWhereTheyExist)
{
    // A binding of Space alone: no pad keys, key code 32, no mouse input.
    auto spaceOnly = std::make_shared<KeyBinding>(std::vector<eJoystickKey>{}, std::vector<int32_t>{32}, std::vector<eMouseInput>{});
    for (int32_t value = 51; value <= 59; ++value)
    {
        const auto input = static_cast<eGameInput>(value);
        // These inputs have no binding to replace, so the call has no effect, and the Space press
        // below must not reach them.
        m_input->SetNewKeyBinding(input, spaceOnly);
        EXPECT_FALSE(m_input->GetKeyBinding(input));
    }
    m_input->SetNewKeyBinding(eGameInput::kJog, spaceOnly);
    // The pointers themselves are compared: the manager keeps the object it was given, not a copy,
    // so a later change through spaceOnly would reach the binding too.
    EXPECT_EQ(m_input->GetKeyBinding(eGameInput::kJog), spaceOnly);
    EXPECT_FALSE(m_input->MappingAlreadyUsed(eGameInput::kJog));

    Script().At(1).KeyPress(KeyCode::Space);
    Frame();
    for (int32_t value = 51; value <= 59; ++value)
    {
        EXPECT_EQ(m_input->GetInputState(static_cast<eGameInput>(value)), S::kNone);
        EXPECT_EQ(m_input->GetAxis(static_cast<eGameInput>(value)), 0.0f);
    }
    EXPECT_EQ(m_input->GetInputState(eGameInput::kJog), S::kDown);
    // 26 and other numbers no input has answer nothing.
    EXPECT_EQ(m_input->GetInputState(static_cast<eGameInput>(26)), S::kNone);
    EXPECT_EQ(m_input->GetInputState(static_cast<eGameInput>(-4)), S::kNone);

    // A binding fetched before a reset stays with its holder, detached from the service.
    const std::shared_ptr<KeyBinding> held = m_input->GetKeyBinding(eGameInput::kMenuBack);
    m_input->RestoreDefaults();
    EXPECT_NE(m_input->GetKeyBinding(eGameInput::kMenuBack), held);
    EXPECT_EQ(held->m_key.size(), 3u);
    // The reset also undoes the Space binding given to kJog above.
    EXPECT_EQ(m_input->GetKeyBinding(eGameInput::kJog)->m_key, std::vector<int32_t>{304});
}

TEST_F(InputManagerTest, BadKeyCodesAnswerNone)
{
    // Covers negative codes, codes that are too large, and the most negative 32-bit number. None
    // of them may be used as an index into a key table.
    for (int32_t code : {-1, 350, 100000, static_cast<int32_t>(0x80000000)})
        EXPECT_EQ(m_input->GetKeyState(code), S::kNone) << code;
}

TEST_F(InputManagerTest, SimulatedKeysCountAfterThePhysicalOnes)
{
    // The simulated keyboard is one shared object, so the key pressed here is released again
    // before the test ends.
    VirtualKeyboard& keyboard = VirtualKeyboard::s_instance();
    keyboard.KeyCodePressed(KeyCode::W);
    Frame();
    EXPECT_EQ(m_input->GetInputState(eGameInput::kActionUp), S::kDown);
    Frame();
    // A simulated key counts as gone down until it is released.
    EXPECT_EQ(m_input->GetInputState(eGameInput::kActionUp), S::kDown);
    keyboard.KeyCodeReleased(KeyCode::W);
    // No frame runs between the release and this query, so a simulated release is seen at once.
    // The order of the two queries matters: W is bound to both inputs, and the one asked second
    // finds the release gone.
    EXPECT_EQ(m_input->GetInputState(eGameInput::kActionUp), S::kUp);
    // The first reader took the release.
    EXPECT_EQ(m_input->GetInputState(eGameInput::kMovementYPositive), S::kNone);
}

TEST_F(InputManagerTest, BlockedEveryQueryAnswersNothingAndTheUICameraIsOff)
{
    Entity* cameraEntity = Entity::Create("Camera");
    cameraEntity->AddComponent<Camera>();
    // The manager reaches the UI camera through this static pointer, so the test has to set it
    // before BlockInput can switch the camera off.
    CUIManager::s_uiCamera = cameraEntity->AddComponent<UICamera>();
    FakeThumbstick stick(eJoystickKey::kRightStickX, eJoystickKey::kRightStickY);
    stick.m_horizontal = 0.5f;
    Pads().RegisterDigitalThumbstick(&stick);
    // Key, mouse and touch are all live in the same frame, and the stick is deflected, so each
    // empty answer below comes from the block and not from a lack of input.
    Script().At(1).KeyPress(KeyCode::Space).MousePress(0).TouchBegan(0, 5, 5).MouseMove(30, 40);
    Frame();

    m_input->BlockInput(true);
    EXPECT_TRUE(m_input->InputBlocked());
    EXPECT_FALSE(CUIManager::s_uiCamera->enabled());
    EXPECT_EQ(m_input->GetInputState(eGameInput::kSkipCutscene), S::kNone);
    EXPECT_EQ(m_input->GetInputState(eGameInput::kAny), S::kNone);
    EXPECT_EQ(m_input->GetMouseState(eMouseInput::kLeftButton), S::kNone);
    EXPECT_EQ(m_input->GetKeyState(32), S::kNone);
    EXPECT_EQ(m_input->GetAxis(eGameInput::kCameraXJoy), 0.0f);
    // The three numbers are what a pressed, held or released key would add. Blocked, the result is
    // a flat 0, with neither the stick's 0.5 nor any of them.
    EXPECT_EQ(m_input->GetAxisAndKeyValue(eGameInput::kCameraXJoy, 1, 2, 3), 0.0f);
    // What is not game input still answers.
    EXPECT_EQ(m_input->GetMousePosition(), Vector3(30, 40, 0));
    // The UI camera saw the touch last.
    EXPECT_EQ(m_input->CurrentScheme(), InputManager::ControlScheme::Touch);

    // No frame runs before the queries are repeated. Blocking hides the input without using it up,
    // so the same press still reads as kDown.
    m_input->BlockInput(false);
    EXPECT_TRUE(CUIManager::s_uiCamera->enabled());
    EXPECT_EQ(m_input->GetInputState(eGameInput::kSkipCutscene), S::kDown);
    EXPECT_EQ(m_input->GetAxis(eGameInput::kCameraXJoy), 0.5f);
    // The pads were given the address of a local object, so it has to be taken off before it goes
    // out of scope.
    Pads().UnregisterDigitalThumbstick(&stick);
}

TEST_F(InputManagerTest, CyclingThePlatformStepsTheOverrideAndRaisesTheSchemeNotice)
{
    int32_t notices = 0;
    // The test's own address is the key for the subscription. The handler refers to a local
    // counter, so it has to be unsubscribed below before the counter goes out of scope.
    UICamera::onSchemeChange.Subscribe(static_cast<const void*>(this), [&notices] { ++notices; });
    EXPECT_EQ(m_input->GetControlType(), eControlType::kUnknown);
    // The override runs PC, PS4, Xbox One and back to PC, and the scheme follows: Mouse for PC,
    // Controller for both consoles.
    const struct
    {
        eControlType type;
        InputManager::ControlScheme scheme;
    } steps[] = {{eControlType::kPC, InputManager::ControlScheme::Mouse},
                 {eControlType::kPS4, InputManager::ControlScheme::Controller},
                 {eControlType::kXboxOne, InputManager::ControlScheme::Controller},
                 {eControlType::kPC, InputManager::ControlScheme::Mouse}};
    int32_t expectedNotices = 0;
    for (const auto& step : steps)
    {
        m_input->Debug_CyclePlatform();
        EXPECT_EQ(m_input->GetControlType(), step.type);
        EXPECT_EQ(m_input->CurrentScheme(), step.scheme);
        // Each step raises exactly one notice, also the one from PS4 to Xbox One, where the scheme
        // stays Controller but the platform differs.
        EXPECT_EQ(notices, ++expectedNotices);
    }
    UICamera::onSchemeChange.Unsubscribe(static_cast<const void*>(this));
}

TEST_F(InputManagerTest, WithoutOverrideThePadFamilyCountsOnlyUnderTheControllerScheme)
{
    // The family is set by hand, as if a pad had been read before. It has to stay out of the
    // answer until the controller scheme is current.
    Pads().m_lastControlType = eControlType::kPS3;
    EXPECT_EQ(m_input->GetControlType(), eControlType::kUnknown);
    UICamera::SetCurrentScheme(UICamera::ControlScheme::Controller);
    EXPECT_EQ(m_input->GetControlType(), eControlType::kPS3);
    EXPECT_EQ(m_input->CurrentScheme(), InputManager::ControlScheme::Controller);
    UICamera::SetCurrentScheme(UICamera::ControlScheme::Touch);
    EXPECT_EQ(m_input->CurrentScheme(), InputManager::ControlScheme::Touch);
    // The remembered family is still kPS3; only the scheme has changed, and that alone turns the
    // answer back to kUnknown.
    EXPECT_EQ(m_input->GetControlType(), eControlType::kUnknown);
}

TEST_F(InputManagerTest, AxesSumThePadKeysAndTheAxisAndKeyFormsFoldInTheState)
{
    // Each fake stick names the pad keys for its horizontal and vertical values. The left one's
    // vertical value is put on kRightStickX on purpose, so two sticks feed the same key.
    FakeThumbstick left(eJoystickKey::kLeftStickX, eJoystickKey::kRightStickX);
    FakeThumbstick right(eJoystickKey::kRightStickX, eJoystickKey::kRightStickY);
    Pads().RegisterDigitalThumbstick(&left);
    Pads().RegisterDigitalThumbstick(&right);
    left.m_horizontal = 1.0f;
    left.m_vertical = 0.75f;
    right.m_horizontal = 0.5f;
    right.m_vertical = -0.25f;
    // Each pad key is clamped; the sum over a binding's keys is not.
    EXPECT_EQ(m_input->GetAxis(eGameInput::kCameraXJoy), 1.0f);
    // On kRightStickX the sticks add up to 0.75 + 0.5 = 1.25, clamped to 1. kNone leaves the
    // middle component at 0.
    EXPECT_EQ(m_input->GetAxisVector3(eGameInput::kCameraXJoy, eGameInput::kNone, eGameInput::kCameraYJoy), Vector3(1, 0, -0.25f));
    // Three pad keys: left X 1.0, right X clamped to 1.0 and right Y -0.25 make 1.75, which is
    // more than any single key can give.
    EXPECT_FLOAT_EQ(m_input->GetAxis(eGameInput::kZenAxisTriggers), 1.0f + 1.0f - 0.25f);

    // kMovementXPositive: the left stick and D. D released this frame, stick deflected: held.
    Script().At(1).KeyPress(KeyCode::D).At(2).KeyRelease(KeyCode::D);
    left.m_horizontal = 0.25f;
    Frame();
    // D goes down on this frame, so the first number is added to the stick: 10 + 0.25 = 10.25.
    EXPECT_FLOAT_EQ(m_input->GetAxisAndKeyValue(eGameInput::kMovementXPositive, 10, 20, 30), 10.25f);
    Frame();
    EXPECT_EQ(m_input->GetInputState(eGameInput::kMovementXPositive), S::kUp);
    // The plain state sees D's release, but a deflected stick counts as held and outweighs it.
    EXPECT_EQ(m_input->GetAxisAndKeyState(eGameInput::kMovementXPositive), S::kHeld);
    left.m_horizontal = 0.0f;
    // Centring the stick shows at once, without a new frame, because its value is read when the
    // query is made. What remains is the key's release, worth 30 below.
    EXPECT_EQ(m_input->GetAxisAndKeyState(eGameInput::kMovementXPositive), S::kUp);
    EXPECT_FLOAT_EQ(m_input->GetAxisAndKeyValue(eGameInput::kMovementXPositive, 10, 20, 30), 30.0f);
    Frame();
    EXPECT_EQ(m_input->GetAxisAndKeyValue(eGameInput::kMovementXPositive, 10, 20, 30), 0.0f);
    Pads().UnregisterDigitalThumbstick(&left);
    Pads().UnregisterDigitalThumbstick(&right);
}

TEST_F(InputManagerTest, PointerAtTheOriginIsTheToolTrackersWhileOneExists)
{
    // A pointer never reported sits at the origin: seen first, it is news.
    EXPECT_EQ(m_input->GetMousePosition(), Vector3());
    // Asked twice because the first answer could change what the second finds; without a tracker
    // both have to be the origin.
    EXPECT_EQ(m_input->GetMousePosition(), Vector3());
    auto* tracker = Entity::Create("Tool")->AddComponent<MouseInputManager>();
    // The tracker's position has a depth of 3, and the answers below carry 0 instead: only x and y
    // are taken over.
    tracker->m_mouseState->m_position = Vector3(120, 80, 3);
    // Every call answers the tracker, not every other one.
    EXPECT_EQ(m_input->GetMousePosition(), Vector3(120, 80, 0));
    EXPECT_EQ(m_input->GetMousePosition(), Vector3(120, 80, 0));
    Script().At(1).MouseMove(7, 9);
    Frame();
    // The tracker still exists, but the real pointer has left the origin, so its own position wins
    // again.
    EXPECT_EQ(m_input->GetMousePosition(), Vector3(7, 9, 0));
    EXPECT_EQ(m_input->GetMousePosition(), Vector3(7, 9, 0));
}

TEST_F(InputManagerTest, StateAndAxisQueriesAllocateNothing)
{
    FakeThumbstick stick(eJoystickKey::kLeftStickX, eJoystickKey::kLeftStickY);
    stick.m_horizontal = 0.3f;
    Pads().RegisterDigitalThumbstick(&stick);
    MapOnePad();
    // Adds an axis to the pad just mapped, so that the "Joystick3" value scripted below is read
    // through the mapping while the fake stick is read as well.
    Pads().m_mappings.back().m_leftStickX = 3;
    UICamera::SetCurrentScheme(UICamera::ControlScheme::Controller);
    Script().At(1).KeyPress(KeyCode::Space).Axis("Joystick3", 0.25f);
    Frame();
    // The simulated keyboard is called for once before counting, so that building it on first use
    // is not charged to the queries.
    VirtualKeyboard::s_instance();
    float sum = 0.0f;
    int32_t states = 0;
    {
        // The counter covers this block only. The loop goes over bound, unbound and debug numbers
        // alike, so no path through the queries may allocate.
        BrimorTest::AllocationCounter counter;
        for (int32_t value = 0; value <= 59; ++value)
        {
            states += static_cast<int32_t>(m_input->GetInputState(static_cast<eGameInput>(value)));
            sum += m_input->GetAxis(static_cast<eGameInput>(value));
        }
        states += static_cast<int32_t>(m_input->GetInputState(eGameInput::kAny));
        EXPECT_EQ(counter.count(), 0);
    }
    // Shows that the queries did find input: no allocations would prove little if each of them had
    // returned early with nothing.
    EXPECT_GT(states, 0);
    EXPECT_GT(sum, 0.0f);
    Pads().UnregisterDigitalThumbstick(&stick);
}

// One press acts once: what is taken stays taken for the frame, for every input sharing one of its
// keys, buttons or mouse buttons, and for nothing else; the next frame starts clean.
TEST_F(InputManagerTest, ATakenInputCoversWhatSharesItsKeysForTheRestOfTheFrameOnly)
{
    struct Case
    {
        // Handed to SCOPED_TRACE, so a failure says which row it came from.
        const char* name;
        eGameInput taken;
        eGameInput asked;
        bool covered;
    };
    const Case cases[] = {
        {"the input itself", eGameInput::kOpenJournal, eGameInput::kOpenJournal, true},
        {"back and pause share Escape", eGameInput::kMenuBack, eGameInput::kOpenPause, true},
        {"and the other way round", eGameInput::kOpenPause, eGameInput::kMenuBack, true},
        {"the journal key shares nothing with pause", eGameInput::kOpenJournal, eGameInput::kOpenPause, false},
        {"nor select with back", eGameInput::kMenuSelect, eGameInput::kMenuBack, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh frame clears what the row before took, so the rows do not affect each other. No
        // key is pressed in this test: an input can be taken without a press.
        Frame();
        EXPECT_FALSE(m_input->InputTaken(c.asked));
        m_input->TakeInput(c.taken);
        // Starts after TakeInput, so only the asking is held to allocating nothing.
        BrimorTest::AllocationCounter counter;
        EXPECT_EQ(m_input->InputTaken(c.asked), c.covered);
        EXPECT_EQ(counter.count(), 0);
        Frame();
        EXPECT_FALSE(m_input->InputTaken(c.asked)) << "a new frame";
    }
    // Four takes a frame are kept; a fifth is dropped rather than stored.
    Frame();
    for (eGameInput input : {eGameInput::kMenuSelect, eGameInput::kInteract, eGameInput::kSkipCutscene, eGameInput::kOpenJournal,
                             eGameInput::kMenuBack})
        m_input->TakeInput(input);
    EXPECT_TRUE(m_input->InputTaken(eGameInput::kOpenJournal));
    // kMenuBack was the fifth take. Had it been kept, kOpenPause would count as taken through the
    // Escape key they share.
    EXPECT_FALSE(m_input->InputTaken(eGameInput::kOpenPause));
}

// A press one party took is used up for everyone after it that frame, whatever they ask: every input
// bound to that key, pad button or mouse button reads it as held, as does the key itself, while
// another key going down in the same frame stays a press; the next press is a press again.
TEST_F(InputManagerTest, ATakenPressReadsAsHeldForTheRestOfItsFrame)
{
    // Needed for the R1 row: without a mapping, joystick button 0 would not reach the inputs bound
    // to R1.
    MapOnePad();
    struct Case
    {
        const char* name;
        KeyCode key;  // mouse buttons and pad buttons are keys of the engine too
        eGameInput taken;
        std::vector<eGameInput> sharing;
    };
    // Each row lists inputs that share the pressed key, with the taken input among them, since its
    // own later readers must see held too.
    const Case cases[] = {
        {"Return answering a popup", KeyCode::Return, eGameInput::kMenuSelect, {eGameInput::kMenuSelect, eGameInput::kReadPoster}},
        {"Escape used as the back key", KeyCode::Escape, eGameInput::kMenuBack, {eGameInput::kMenuBack, eGameInput::kOpenPause}},
        {"the pad's R1", KeyCode::JoystickButton0, eGameInput::kSkipCutscene, {eGameInput::kSkipCutscene, eGameInput::kMenuTabRight}},
        {"the left mouse button", KeyCode::Mouse0, eGameInput::kInteract,
         {eGameInput::kInteract, eGameInput::kInteractToLeave, eGameInput::kMenuClicked}},
    };
    // The frame number the script writes for. Each row uses two frames, a press and a release, so
    // rows start at 1, 3, 5 and 7, and the last part of the test starts at 9.
    int32_t frame = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The case's press and, in the same frame, Tab, which nothing takes.
        Script().At(frame).KeyPress(c.key).KeyPress(KeyCode::Tab).At(frame + 1).KeyRelease(c.key).KeyRelease(KeyCode::Tab);
        Frame();
        // All sharing inputs have to read kDown first; only then does kHeld after the take show
        // that the take caused it.
        for (eGameInput input : c.sharing)
            EXPECT_EQ(m_input->GetInputState(input), S::kDown) << static_cast<int32_t>(input) << " before the take";
        m_input->TakeInput(c.taken);
        BrimorTest::AllocationCounter counter;
        for (eGameInput input : c.sharing)
            EXPECT_EQ(m_input->GetInputState(input), S::kHeld) << static_cast<int32_t>(input);
        EXPECT_EQ(m_input->GetInputState(eGameInput::kOpenJournal), S::kDown) << "Tab is nobody's";
        EXPECT_EQ(counter.count(), 0);
        EXPECT_FALSE(m_input->KeyTaken(static_cast<int32_t>(KeyCode::Tab)));
        // Runs the release frame, so the next row starts with its keys up. The counter above has
        // to stay in step with these frames, or the scripted presses would miss their rows.
        Frame();
        frame += 2;
    }

    // The key's own state and KeyTaken say the same; a later press is a press.
    Script().At(frame).KeyPress(KeyCode::Return).At(frame + 1).KeyRelease(KeyCode::Return).At(frame + 2).KeyPress(KeyCode::Return);
    // Frame 9 has the press, 10 the release and 11 the second press, so three Frame() calls walk
    // through them in order.
    Frame();
    m_input->TakeInput(eGameInput::kMenuSelect);
    EXPECT_TRUE(m_input->KeyTaken(static_cast<int32_t>(KeyCode::Return)));
    EXPECT_EQ(m_input->GetKeyState(static_cast<int32_t>(KeyCode::Return)), S::kHeld);
    Frame();
    // The take is over with its frame, although the key is only now being released.
    EXPECT_FALSE(m_input->KeyTaken(static_cast<int32_t>(KeyCode::Return)));
    Frame();
    EXPECT_EQ(m_input->GetInputState(eGameInput::kMenuSelect), S::kDown);
}

// The free-roam camera's mouse look: the pointer axes read the pointer's movement over the frame, a
// tenth per pixel, and rest once it stops; a mouse button in a binding adds nothing to its axis.
TEST_F(InputManagerTest, PointerAxesReadThePointersMovementThisFrame)
{
    Script().At(1).MouseMove(100, 100).At(2).MouseMove(130, 80).MousePress(0);
    // The first frame puts the pointer at (100, 100) and the second moves it to (130, 80), so only
    // the second step is measured below.
    Frame();
    Frame();
    // (130 - 100) * 0.1 = 3 and (80 - 100) * 0.1 = -2.
    EXPECT_FLOAT_EQ(m_input->GetAxis(eGameInput::kCameraXMouse), 3.0f);
    EXPECT_FLOAT_EQ(m_input->GetAxis(eGameInput::kCameraYMouse), -2.0f);
    // The left button went down in this very frame and kMenuClicked is bound to it, yet it counts
    // as a state and not as an axis value.
    EXPECT_EQ(m_input->GetAxis(eGameInput::kMenuClicked), 0.0f);
    // The frame is still the one with the movement, so the 0 below comes from the block. The block
    // is lifted before the next frame, so the last 0 comes from the pointer standing still.
    m_input->BlockInput(true);
    EXPECT_EQ(m_input->GetAxis(eGameInput::kCameraXMouse), 0.0f);
    m_input->BlockInput(false);
    Frame();
    EXPECT_EQ(m_input->GetAxis(eGameInput::kCameraXMouse), 0.0f);
}
