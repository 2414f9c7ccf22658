/*
 * Tests the text form of an input script against the same events queued in code. Parse turns lines
 * into timed events, TakeDue hands over those that are due, and Describe writes an event back as a
 * line that Parse accepts. To compare two scripts, RunFrames plays each one in a fresh engine and
 * Snapshot turns every frame's input state into a string. The failure table pins the error
 * messages and checks that a failed Parse leaves its target script unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"

using namespace QuorvEngine;

namespace {

// What a frame's reader sees of the devices, as one line.
std::string Snapshot()
{
    // Down, held and up are written separately for each key, so a press and release within one
    // frame still shows as down and up without held.
    std::string out = "keys";
    for (int32_t key = 0; key < c_keyCodeCount; ++key)
    {
        if (Input::GetKeyDown(key))
            out += " down:" + std::to_string(key);
        if (Input::GetKey(key))
            out += " held:" + std::to_string(key);
        if (Input::GetKeyUp(key))
            out += " up:" + std::to_string(key);
    }
    out += " touches";
    // std::to_string prints a float with six decimals, which is why the expected strings below say
    // 100.000000. The phase is written as its enum number.
    for (const Touch& t : Input::touches())
        out += " " + std::to_string(t.fingerId) + "@" + std::to_string(t.position.x) + "," + std::to_string(t.position.y) +
               "/" + std::to_string(static_cast<int>(t.phase)) + "x" + std::to_string(t.tapCount);
    out += " text:" + Input::inputString() + " axis:" + std::to_string(Input::GetAxis("Joystick2"));
    return out;
}

// Runs a fresh engine for some frames with the script, keeping a snapshot of each frame.
std::vector<std::string> RunFrames(const InputScript& script, int frames)
{
    // The platform state is shared between runs, so it is reset before the engine is built;
    // otherwise the second of two compared runs could start from what the first left behind.
    Platform::ResetForTests();
    Engine engine;
    // The script is copied in, so playing it uses up the engine's copy and the caller can run the
    // same script again. It has to be in place before the first Step, which is frame 1.
    Input::script() = script;
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i)
    {
        engine.Step(1.0f / 30.0f);
        out.push_back(Snapshot());
    }
    return out;
}

TEST(InputScriptTest, ATextScriptReadsLikeTheSameQueueBuiltInCode)
{
    // Lines may mix frame numbers and seconds. At 1/30 s per step, 0.1s falls in frame 3, between
    // the lines for frames 1 and 4. A # starts a comment except inside quotes, where it is part of
    // the text.
    const char* text = R"(# two taps and a held key
1      key press Space        # the first frame
0.1s   touch 0 began 100 200  # three frames of 1/30 s
4      touch 0 ended
5      touch 1 began 640.5 360 2
6      touch 1 ended
6      key release Space
7      mouse press 0
7      mouse release 0
8      axis Joystick2 -0.5
8      text "a#b \"q\""
)";
    InputScript parsed;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, parsed, error)) << error;
    // One event for each of the ten event lines; the comment line at the top adds none.
    EXPECT_EQ(parsed.pendingCount(), 10u);

    InputScript built;
    // At and AtTime set when the calls after them are due, until the next At or AtTime.
    built.At(1).KeyPress(KeyCode::Space).AtTime(0.1).TouchBegan(0, 100, 200).At(4).TouchEnded(0);
    built.At(5).TouchBegan(1, 640.5f, 360, 2).At(6).TouchEnded(1).KeyRelease(KeyCode::Space);
    built.At(7).MousePress(0).MouseRelease(0).At(8).Axis("Joystick2", -0.5f).Text("a#b \"q\"");

    std::vector<std::string> fromText = RunFrames(parsed, 10);
    EXPECT_EQ(fromText, RunFrames(built, 10));
    EXPECT_EQ(fromText, RunFrames(parsed, 10));  // a second run reads the same
    // Frames count from 1 and the vector from 0, so index 2 is frame 3. The touch shows phase 0,
    // Began, and a tap count of 1 because the line gives none.
    EXPECT_NE(fromText[2].find("0@100.000000,200.000000/0x1"), std::string::npos) << fromText[2];
    EXPECT_NE(fromText[4].find("1@640.500000,360.000000/0x2"), std::string::npos) << fromText[4];
    EXPECT_NE(fromText[7].find("text:a#b \"q\""), std::string::npos) << fromText[7];
    // 32 is the code of Space: pressed in frame 1, still held in frame 5, and only up in frame 6.
    EXPECT_NE(fromText[4].find("held:32"), std::string::npos);
    EXPECT_NE(fromText[5].find("up:32"), std::string::npos);
    EXPECT_EQ(fromText[5].find("held:32"), std::string::npos);
    Platform::ResetForTests();
}

TEST(InputScriptTest, DescribedEventsReadBackAsTheSameEvents)
{
    InputScript built;
    built.At(2).KeyPress(KeyCode::LeftShift).MouseMove(1.5f, 2).TouchBegan(3, 4, 5, 2).TouchMoved(3, 6, 7).TouchCancelled(3);
    built.Axis("Keyboard2", 1).PadConnect("Pad \"One\"").PadDisconnect("Pad").Composition("x\\y").KeyboardText("");
    built.KeyboardDone().KeyboardCancel().KeyRelease(KeyCode::LeftShift).Text("\n\t\b");
    std::vector<std::string> lines;
    std::string text;
    // Describe leaves out the time, so the 2 is put in front to make a line Parse can read.
    // Everything was queued for frame 2, so one TakeDue call delivers it all in the order it was
    // written.
    built.TakeDue(2, 0.0, [&](const InputEvent& event) { text += "2 " + event.Describe() + "\n"; lines.push_back(event.Describe()); });
    InputScript parsed;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, parsed, error)) << error << "\n" << text;
    std::vector<std::string> again;
    parsed.TakeDue(2, 0.0, [&](const InputEvent& event) { again.push_back(event.Describe()); });
    EXPECT_EQ(again, lines);
    EXPECT_EQ(lines[0], "key press LeftShift");
    // Control bytes a text holds are shown escaped.
    InputScript controls;
    controls.At(1).Text("\x1b[2J\r\x7f");
    controls.TakeDue(1, 0.0, [&](const InputEvent& event) { EXPECT_EQ(event.Describe(), "text \"\\x1B[2J\\r\\x7F\""); });
    // Index 2 because the key press and the mouse move come first. The numbers are finger 3,
    // position 4 5 and two taps.
    EXPECT_EQ(lines[2], "touch 3 began 4 5 2");
}

TEST(InputScriptTest, ALineThatDoesNotParseNamesItsNumber)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"1 key press Space\n2 key prss W", "line 2: expected: key press|release KEY"},
        {"\n\n# only a comment\n0 key press A", "line 4: a line starts with a frame"},
        {"x key press A", "line 1: a line starts with a frame"},
        {"-1s key press A", "line 1: a line starts with a frame"},
        {"1", "line 1: an event must follow the time"},
        {"1 keys press A", "line 1: unknown device \"keys\""},
        {"1 key press Spacebar", "line 1: unknown key \"Spacebar\""},
        {"1 key press 350", "line 1: unknown key \"350\""},
        {"1 key press A B", "line 1: expected: key press|release KEY"},
        {"1 mouse press 7", "line 1: a mouse button is 0 to 6"},
        {"1 mouse move 1", "line 1: expected: mouse move X Y, with two finite numbers"},
        {"1 mouse move nan 2", "line 1: expected: mouse move X Y, with two finite numbers"},
        {"1 touch -1 began 1 2", "line 1: expected: touch FINGER ..., with a finger id of 0 or more"},
        {"1 touch 0 began inf 2", "line 1: expected: touch FINGER began X Y [TAPS], with two finite numbers"},
        {"1 touch 0 began 1 2 0", "line 1: a tap count is 1 or more"},
        {"1 touch 0 began 1 2 3 4", "line 1: expected: touch FINGER began X Y [TAPS]"},
        {"1 touch 0 lifted", "line 1: expected: touch FINGER began|moved|ended|cancelled ..."},
        {"1 axis Trigger 0.5", "line 1: unknown axis \"Trigger\""},
        {"1 axis Joystick0 0.5", "line 1: unknown axis \"Joystick0\""},
        {"1 axis Joystick1 1.5", "line 1: an axis value is a number from -1 to 1"},
        {"1 axis Joystick1 nan", "line 1: an axis value is a number from -1 to 1"},
        {"1 text ab", "line 1: expected: text \"TYPED\", with a quoted text"},
        {"1 text \"ab", "line 1: a quoted text is not closed"},
        {"1 text \"a\\qb\"", "line 1: unknown escape \\q"},
        {"1 pad connect Pad", "line 1: expected: pad connect|disconnect \"NAME\", with a quoted text"},
        {"1 keyboard close", "line 1: expected: keyboard text \"TEXT\" | keyboard done | keyboard cancel"},
        {"1 keyboard done now", "line 1: expected: keyboard done|cancel"},
        // What the script holds reaches the log escaped, never as raw control bytes.
        {"1 key press \x1b[2J\xff", "line 1: unknown key \"\\x1B[2J\\xFF\""},
        {"1 \x1b]0;x\x07 press A", "line 1: unknown device \"\\x1B]0;x\\x07\""},
        {"\x1b[31m key press A", "line 1: a line starts with a frame (1 or more) or a time in seconds (\"0.5s\"), not \"\\x1B[31m\""},
        {"1 axis \x1b 0.5", "line 1: unknown axis \"\\x1B\""},
        {"1 text \"a\\\x1b\"", "line 1: unknown escape \\\\x1B"},
        // A line due before one above it would be applied out of the written order.
        {"1s key press A\n# later\n5s key press B\n3s key release A", "line 4: 3s comes before the 5s of line 3: lines go in time order"},
        {"4 key press A\n2.5s key press B\n2 key release A", "line 3: frame 2 comes before frame 4 of line 1: lines go in time order"},
    };
    for (const Case& c : cases)
    {
        InputScript script;
        // One event is queued beforehand so that a failed read shows: clearing the script would
        // leave 0 events, and keeping the good first line of the first case would leave 2.
        script.At(9).KeyPress(KeyCode::A);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, script, error)) << c.text;
        // rfind with position 0 can match only at the very start, so this is a prefix test and the
        // table may leave off the end of a long message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
        EXPECT_EQ(script.pendingCount(), 1u) << "a failed read leaves the script as it was";
    }
}

TEST(InputScriptTest, BlankLinesCommentsAndWindowsLineEndsAreSkipped)
{
    InputScript script;
    std::string error;
    // A tab separates words as a space does, 32 works as a key by number, and the # right after a
    // space starts a comment. Two of the four lines hold events.
    ASSERT_TRUE(InputScript::Parse("\r\n  # nothing\r\n1\tkey press 32\r\n2.5s keyboard done #done\r\n", script, error)) << error;
    EXPECT_EQ(script.pendingCount(), 2u);
    // Empty text is a successful read that adds nothing, so the two events already queued stay.
    ASSERT_TRUE(InputScript::Parse("", script, error));
    EXPECT_EQ(script.pendingCount(), 2u);
}

}  // namespace
