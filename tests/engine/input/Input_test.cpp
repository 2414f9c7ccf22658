/*
 * Tests what game code reads from Input after events are fed in through the script queue. A test
 * queues events for a frame or a time, steps the engine, and reads keys, touches, text, axes or
 * the on-screen keyboard as that frame sees them. Frame numbers start at 1 with the first Step, so
 * the number of steps decides which events have been applied. Warnings are collected by the
 * fixture, which lets a test assert that a bad event was reported or that a normal one stayed
 * silent. Two tests also count allocations, and the last checks key names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/AllocationCounter.h"

using namespace QuorvEngine;

namespace {

class InputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::ResetForTests();
        // The sink keeps warnings only and copies the text, since a string_view is good only while
        // the caller's buffer lasts. It captures the fixture, so it must not be called after the
        // test object is gone.
        Debug::SetSink([this](LogType type, std::string_view text) {
            if (type == LogType::Warning)
                warnings.emplace_back(text);
        });
    }
    void TearDown() override { Platform::ResetForTests(); }

    // A fixed step keeps game time predictable: three steps make 0.1 s, which the test of timed
    // events relies on.
    void Step() { engine.Step(1.0f / 30.0f); }
    // This is the queue the engine reads, not a copy, so a test can add events between steps.
    InputScript& script() { return Input::script(); }

    Engine engine;
    std::vector<std::string> warnings;
};

TEST_F(InputTest, KeyDownLastsOneFrameWhileAnotherKeyIsHeld)
{
    script().At(1).KeyPress(KeyCode::Space).KeyPress(KeyCode::W).At(2).KeyRelease(KeyCode::Space).At(3).KeyRelease(KeyCode::W);

    Step();  // frame 1
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());

    Step();  // frame 2: Space released, W held
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    // anyKeyDown asks for a key that went down this frame, anyKey for one that is held. W is still
    // held but went down a frame ago, so the two now differ.
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());

    Step();  // frame 3: W released
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

    // Nothing is due in frame 4, so this step shows that the up state clears by itself after one
    // frame.
    Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::anyKey());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(InputTest, HeldKeyWhileAnotherGoesDownAndATapWithinOneFrame)
{
    script().At(1).KeyPress(KeyCode::A).At(2).KeyPress(KeyCode::D).At(3).KeyPress(KeyCode::Return).KeyRelease(KeyCode::Return);
    Step();
    // The second step reaches frame 2: A, pressed a frame earlier, has become held only, while D
    // has just gone down.
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));
    Step();
    // Pressed and released in one frame: down and up that frame, never held.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    EXPECT_TRUE(Input::anyKeyDown());
}

TEST_F(InputTest, MouseButtonsAreTheMouseKeysAndThePointerMoves)
{
    script().At(1).MousePress(1).MouseMove(120.5f, 64.0f).At(2).MouseRelease(1);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    // Mouse buttons share the key codes from 323 on, so button 1 is 323 + 1 = 324.
    EXPECT_TRUE(Input::GetKeyDown(324));  // the right mouse button taken as a key
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition().x, 120.5f);
    EXPECT_EQ(Input::mousePosition().y, 64.0f);
    EXPECT_EQ(Input::mousePosition().z, 0.0f);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    // No move was queued for frame 2, so the pointer keeps its last position.
    EXPECT_EQ(Input::mousePosition().x, 120.5f);
}

TEST_F(InputTest, TouchesBeganBesideOlderOnesEndAndLeave)
{
    script().At(1).TouchBegan(0, 10, 20).At(2).TouchBegan(1, 300, 400, 2).At(3).TouchMoved(0, 15, 25).At(4).TouchEnded(1);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Step();  // frame 2: the old touch stands still, the new one begins beside it
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 0 has no event in this frame, so its phase falls back from Began to Stationary
    // without the script saying so.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).tapCount, 2);
    EXPECT_EQ(Input::GetTouch(1).position.x, 300.0f);

    Step();  // frame 3
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position.y, 25.0f);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

    Step();  // frame 4: finger 1 lifts; it reads Ended this frame
    // A lifted finger still counts for the frame in which it ends, so game code gets one chance to
    // see Ended. It is dropped at the start of the next frame.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Step();  // and is gone the frame after
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(InputTest, ATouchMovedInItsFirstFrameStillReadsBegan)
{
    script().At(1).TouchBegan(4, 1, 1).TouchMoved(4, 2, 2).At(2).TouchCancelled(4);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The later move wins for the position, 2 rather than 1, while the phase stays Began so that a
    // reader can't miss the start of the touch.
    EXPECT_EQ(Input::GetTouch(0).position.x, 2.0f);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // A cancelled touch leaves as an ended one does: readable for one frame, gone in the next.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TypedTextLastsOneFrameAndCompositionStays)
{
    // These two are settings written by the game rather than device state, so they have to survive
    // the steps below; both are read again at the end.
    Input::imeCompositionMode = IMECompositionMode::On;
    Input::compositionCursorPos = Vector2(5, 6);
    // Two texts in one frame are joined in order. A composition stays until another one replaces
    // it, so an empty one is needed to clear it.
    script().At(1).Text("a").Text("b").Composition("ka").At(3).Composition("");
    Step();
    EXPECT_EQ(Input::inputString(), "ab");
    EXPECT_EQ(Input::compositionString(), "ka");
    Step();
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_EQ(Input::compositionString(), "ka");
    Step();
    EXPECT_EQ(Input::compositionString(), "");
    EXPECT_EQ(Input::imeCompositionMode, IMECompositionMode::On);
    EXPECT_EQ(Input::compositionCursorPos.y, 6.0f);
}

TEST_F(InputTest, PadsAndNamedAxes)
{
    script().At(1).PadConnect("Pad A").PadConnect("Pad B").Axis("Joystick3", 0.5f).Axis("Keyboard1", -2.0f);
    // An axis holds its value from frame to frame, so going back to rest takes an event of its
    // own.
    script().At(2).PadDisconnect("Pad A").Axis("Joystick3", 0.0f);
    Step();
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"Pad A", "Pad B"}));
    EXPECT_EQ(Input::GetAxis("Joystick3"), 0.5f);
    EXPECT_EQ(Input::GetAxis("Keyboard1"), -1.0f);  // axes read -1..1
    EXPECT_EQ(Input::GetAxis("Keyboard2"), 0.0f);
    Step();
    // Names are kept in the order of connection; with the first pad gone, the second moves up to
    // index 0.
    EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"Pad B"}));
    EXPECT_EQ(Input::GetAxis("Joystick3"), 0.0f);
}

TEST_F(InputTest, EventsByGameTimeApplyInTheFrameThatReachesThem)
{
    // Escape is queued first but is due later. Game time is about 0.033 after one step, 0.067
    // after two and 0.1 after three, so Tab in frame 2 overtakes it: an event still waiting must
    // not hold back those queued behind it.
    script().AtTime(0.1).KeyPress(KeyCode::Escape).At(2).KeyPress(KeyCode::Tab);
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Tab));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Step();  // 3 x 1/30 s
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(script().pendingCount(), 0u);
}

TEST_F(InputTest, OnScreenKeyboardIsActiveFromTheFrameAfterItOpened)
{
    Step();  // frame 1
    TouchScreenKeyboard::hideInput = true;
    // The three flags are autocorrection, multiline and secure, in that order. One is false and
    // two are true, as the checks below expect.
    TouchScreenKeyboard* keyboard =
        TouchScreenKeyboard::Open("start", TouchScreenKeyboardType::EmailAddress, false, true, true, "e-mail");
    ASSERT_NE(keyboard, nullptr);
    // Opening only requests the keyboard; it becomes active with the next step, but its text and
    // options can be read at once.
    EXPECT_FALSE(keyboard->active());
    EXPECT_EQ(keyboard->text(), "start");
    EXPECT_EQ(keyboard->type(), TouchScreenKeyboardType::EmailAddress);
    EXPECT_FALSE(keyboard->autocorrection());
    EXPECT_TRUE(keyboard->multiline());
    EXPECT_TRUE(keyboard->secure());
    EXPECT_EQ(keyboard->textPlaceholder(), "e-mail");
    EXPECT_TRUE(TouchScreenKeyboard::hideInput);

    script().At(2).KeyboardText("me@example.org").At(3).KeyboardDone();
    Step();  // frame 2
    EXPECT_TRUE(keyboard->active());
    EXPECT_EQ(keyboard->text(), "me@example.org");
    // Text set by the game replaces what the player typed, and it shows without waiting for a
    // step.
    keyboard->SetText("written by the game");
    EXPECT_EQ(keyboard->text(), "written by the game");
    Step();  // frame 3
    EXPECT_TRUE(keyboard->done());
    EXPECT_FALSE(keyboard->active());
    EXPECT_FALSE(keyboard->wasCanceled());
    // After Done there is no current keyboard, yet the pointer from Open can still be read for its
    // result.
    EXPECT_EQ(TouchScreenKeyboard::current(), nullptr);

    keyboard = TouchScreenKeyboard::Open("");
    script().At(5).KeyboardCancel();
    // Opened after frame 3, the keyboard is active in frame 4 and gets its cancel in frame 5,
    // hence two steps.
    Step();
    Step();  // frame 5
    EXPECT_TRUE(keyboard->wasCanceled());
    EXPECT_FALSE(keyboard->done());
    EXPECT_FALSE(keyboard->active());

    keyboard = TouchScreenKeyboard::Open("x");
    Step();
    EXPECT_EQ(TouchScreenKeyboard::current(), keyboard);
    keyboard->Close();
    EXPECT_FALSE(keyboard->active());
    // Closing from code is not the same as the player finishing: the keyboard goes inactive and
    // done stays false.
    EXPECT_FALSE(keyboard->done());
    EXPECT_EQ(TouchScreenKeyboard::current(), nullptr);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(InputTest, KeyboardEventsWithoutAnActiveKeyboardAreReported)
{
    TouchScreenKeyboard* keyboard = TouchScreenKeyboard::Open("keep");
    // Both events fall in the same frame, and the text is applied before Done makes the keyboard
    // inactive. In the other order the text would have nowhere to go.
    script().At(1).KeyboardText("lost").KeyboardDone();  // opened before the first frame: active in it
    Step();
    EXPECT_EQ(keyboard->text(), "lost");
    EXPECT_TRUE(keyboard->done());
    script().At(2).KeyboardText("again");
    Step();
    // The late text is dropped, not stored: the finished keyboard keeps its result and one warning
    // is the only trace.
    EXPECT_EQ(keyboard->text(), "lost");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no on-screen keyboard is active"), std::string::npos);
}

TEST_F(InputTest, BadInputReadsAsNothingAndBadEventsAreReported)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    script().At(1).KeyPress(-1).KeyPress(350).KeyRelease(KeyCode::W).MousePress(7).TouchMoved(9, 1, 1).TouchEnded(9);
    // There is no At here, yet these events still fall in frame 1: the script remembers the last
    // due time between calls.
    script().TouchBegan(2, nan, 1).MouseMove(5, 5).MouseMove(nan, 3).Axis("Joystick1", nan).Axis("Trigger", 0.5f);
    script().PadDisconnect("none").TouchBegan(3, 1, 1).TouchBegan(3, 2, 2).KeyPress(KeyCode::A).KeyPress(KeyCode::A);
    Step();
    // Sixteen events are queued and three are accepted: the pointer move to 5, 5, the first touch
    // of finger 3 and the first press of A. The other thirteen give one warning each, among them
    // the release of a key that was not down and the repeated press of A.
    EXPECT_EQ(warnings.size(), 13u);
    // Codes just outside the range and far from it must be turned away before they index any
    // table, so each reads as a key that is up.
    for (int32_t key : {-1, 350, 100000, std::numeric_limits<int32_t>::min()})
    {
        EXPECT_FALSE(Input::GetKeyDown(key));
        EXPECT_FALSE(Input::GetKey(key));
        EXPECT_FALSE(Input::GetKeyUp(key));
    }
    for (int32_t button : {-1, 7})
        EXPECT_FALSE(Input::GetMouseButton(button));
    EXPECT_EQ(Input::mousePosition().x, 5.0f);
    EXPECT_EQ(Input::GetAxis("Joystick1"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Trigger"), 0.0f);
    ASSERT_EQ(Input::touchCount(), 1);
    // The second Began for finger 3 is refused, so x stays at 1 instead of jumping to 2.
    EXPECT_EQ(Input::GetTouch(0).position.x, 1.0f);
    // An index with no touch behind it, too high or negative, gives a touch whose finger id is -1,
    // so a caller can tell it from a real one.
    EXPECT_EQ(Input::GetTouch(1).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
}

TEST_F(InputTest, ReadingAllocatesNothing)
{
    script().At(1).KeyPress(KeyCode::W).TouchBegan(0, 1, 2).TouchBegan(1, 3, 4).Axis("Joystick2", 0.25f).PadConnect("Pad");
    Step();
    // A second step moves past the frame of the events, so keys read as held, touches stand still
    // and typed text is empty.
    Step();
    BrimorTest::AllocationCounter counter;
    bool any = false;
    float sum = 0;
    // The loop runs one code past each end, so the path for invalid keys is covered as well.
    for (int32_t key = -1; key <= c_keyCodeCount; ++key)
        any |= Input::GetKeyDown(key) || Input::GetKey(key) || Input::GetKeyUp(key);
    for (int32_t button = 0; button < c_mouseButtonCount; ++button)
        any |= Input::GetMouseButton(button) || Input::GetMouseButtonDown(button) || Input::GetMouseButtonUp(button);
    any |= Input::anyKey() || Input::anyKeyDown();
    for (int32_t i = 0; i < Input::touchCount(); ++i)
        sum += Input::GetTouch(i).position.x;
    sum += Input::GetAxis("Joystick2") + Input::GetAxis("Keyboard1") + Input::mousePosition().x;
    sum += static_cast<float>(Input::GetJoystickNames().size() + Input::inputString().size());
    any |= !KeyCodeName(32).empty();
    // The results were gathered in any and sum and are asserted only after the count is read, so
    // the checks themselves can't add to it.
    EXPECT_EQ(counter.count(), 0);
    EXPECT_TRUE(any);
    // 1 and 3 are the x positions of the two touches, 0.25 the axis and the last 1 the single pad
    // name; the pointer, the other axis and the text add 0.
    EXPECT_EQ(sum, 1 + 3 + 0.25f + 1);
}

TEST_F(InputTest, WarmFramesWithHeldKeysAndTouchesAllocateNothing)
{
    // The release in frame 50 is never reached. It keeps the queue from being empty, so the
    // counted frames also look at a pending event.
    script().At(1).KeyPress(KeyCode::W).TouchBegan(0, 1, 2).TouchBegan(1, 3, 4).At(2).TouchEnded(1).At(50).KeyRelease(KeyCode::W);
    Step();
    Step();
    // Three uncounted steps cover the press, the end of finger 1 and the frame in which it leaves,
    // so that the ten counted frames change nothing.
    Step();
    BrimorTest::AllocationCounter counter;
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_EQ(counter.count(), 0);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST(KeyCodeTest, NamesComeFromTheRegistryAndReadBack)
{
    struct Case
    {
        int32_t code;
        const char* name;
    };
    const Case cases[] = {{8, "Backspace"},   {13, "Return"},     {27, "Escape"},       {32, "Space"},    {97, "A"},
                          {122, "Z"},         {256, "Keypad0"},   {265, "Keypad9"},     {271, "KeypadEnter"},
                          {273, "UpArrow"},   {276, "LeftArrow"}, {279, "End"},         {282, "F1"},      {293, "F12"},
                          {304, "LeftShift"}, {308, "LeftAlt"},   {323, "Mouse0"},      {329, "Mouse6"},  {349, "JoystickButton19"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(KeyCodeName(c.code), c.name) << c.code;
        // It starts at -1, which no row uses, so a parse that returned true without writing a code
        // would be caught.
        int32_t parsed = -1;
        EXPECT_TRUE(ParseKeyCode(c.name, parsed));
        EXPECT_EQ(parsed, c.code);
    }
    EXPECT_EQ(KeyCodeName(-1), "");
    EXPECT_EQ(KeyCodeName(350), "");
    EXPECT_EQ(KeyCodeName(1), "");  // a valid key without a name
    int32_t code = 0;
    EXPECT_TRUE(ParseKeyCode("304", code));
    EXPECT_EQ(code, 304);
    // 350 is one past the last code, 349. Names must match in case, so space fails where Space
    // works, and a number must use up the whole text, so 3x fails.
    for (const char* bad : {"350", "-1", "space", "", "3x"})
        EXPECT_FALSE(ParseKeyCode(bad, code)) << bad;
    // The registry finds an enum by its name with the namespace in front.
    const TypeInfo* type = TypeRegistry::Instance().Find("QuorvEngine.KeyCode");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->EnumName(304), "LeftShift");
    for (const char* name : {"QuorvEngine.TouchPhase", "QuorvEngine.IMECompositionMode", "QuorvEngine.TouchScreenKeyboardType"})
        EXPECT_NE(TypeRegistry::Instance().Find(name), nullptr) << name;
}

}  // namespace
