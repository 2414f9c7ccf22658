/*
 * Checks the virtual keyboard, which keeps pressed, gone-down and released marks by slot and takes
 * the physical keys into account. Key codes translate to slots before a mark is set or read, and a
 * code without a slot leaves no mark. The tests press and release keys by hand on the shared
 * instance; physical keys are scripted and need a frame to arrive.
 */
#include <gtest/gtest.h>

#include "tests/ui/input/InputTestSupport.h"
#include "ui/input/VirtualKeyboard.h"

using namespace QuorvEngine;

namespace {

class VirtualKeyboardTest : public BrimorTest::InputFixture
{
protected:
    VirtualKeyboard& Keys() { return VirtualKeyboard::s_instance(); }
};

}  // namespace

TEST_F(VirtualKeyboardTest, KeyCodesAndSlotsTranslateBothWays)
{
    // Codes 97 to 122 lie 32 above their slots and 282 to 293 lie 170 above. From 303 to 308 the
    // pairs are crossed: 303 goes to 161 and 304 to 160, so no single offset fits.
    const struct
    {
        int32_t code;
        int32_t slot;
    } table[] = {{32, 20}, {96, 192}, {97, 65}, {122, 90}, {282, 112}, {293, 123}, {303, 161},
                 {304, 160}, {305, 163}, {306, 162}, {307, 165}, {308, 164}};
    for (const auto& row : table)
    {
        EXPECT_EQ(VirtualKeyboard::KeyCodeToInt(static_cast<KeyCode>(row.code)), row.slot) << row.code;
        EXPECT_EQ(static_cast<int32_t>(VirtualKeyboard::IntToKeyCode(row.slot)), row.code) << row.slot;
    }
    // The exact inverse: every other slot has no key, every other key no slot; slot 32 is no key's.
    for (int32_t slot = -5; slot < 300; ++slot)
    {
        // The range runs past both ends of the valid slots, where None is the right answer.
        const KeyCode code = VirtualKeyboard::IntToKeyCode(slot);
        if (code != KeyCode::None) {
            EXPECT_EQ(VirtualKeyboard::KeyCodeToInt(code), slot);
        }
    }
    for (int32_t code = 0; code <= c_maxKeyCode; ++code)
    {
        const int32_t slot = VirtualKeyboard::KeyCodeToInt(static_cast<KeyCode>(code));
        EXPECT_NE(slot, 32);
        if (slot >= 0) {
            EXPECT_EQ(static_cast<int32_t>(VirtualKeyboard::IntToKeyCode(slot)), code);
        }
    }
    EXPECT_EQ(VirtualKeyboard::IntToKeyCode(112), KeyCode::F1);
    EXPECT_EQ(VirtualKeyboard::IntToKeyCode(123), KeyCode::F12);
    EXPECT_EQ(VirtualKeyboard::IntToKeyCode(124), KeyCode::None);
    EXPECT_EQ(VirtualKeyboard::KeyCodeToInt(KeyCode::Return), -1);
}

TEST_F(VirtualKeyboardTest, AReleaseIsSeenByItsFirstReaderOnly)
{
    Keys().KeyCodePressed(KeyCode::Space);
    EXPECT_TRUE(Keys().GetKeyDown(VirtualKeyboard::c_space));
    EXPECT_TRUE(Keys().GetKey(KeyCode::Space));
    // A plain number is read as a slot, not as a key code; Space sits in slot c_space.
    EXPECT_FALSE(Keys().GetKey(32));
    // Pressing again while pressed does not mark it gone down anew, nor does it lose the mark.
    Keys().KeyCodePressed(KeyCode::Space);
    EXPECT_TRUE(Keys().GetKeyDown(KeyCode::Space));
    Keys().KeyCodeReleased(KeyCode::Space);
    EXPECT_FALSE(Keys().GetKey(KeyCode::Space));
    EXPECT_FALSE(Keys().GetKeyDown(KeyCode::Space));
    // The first read of a release clears it, so the second answers false. The down mark above
    // survived being read.
    EXPECT_TRUE(Keys().GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Keys().GetKeyUp(KeyCode::Space));

    // Unless the engine itself reports the physical key released.
    Script().At(1).KeyPress(KeyCode::Space).At(2).KeyRelease(KeyCode::Space);
    Frame();
    Keys().KeyCodeReleased(KeyCode::Space);
    Frame();
    // Here the engine's own release answers, and reading does not clear that, so both reads in the
    // frame succeed.
    EXPECT_TRUE(Keys().GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Keys().GetKeyUp(KeyCode::Space));
}

TEST_F(VirtualKeyboardTest, BadSlotsAndKeysWithoutASlotAreIgnored)
{
    for (int32_t slot : {-1, 256, 1000})
    {
        Keys().KeyPressed(slot);
        EXPECT_FALSE(Keys().GetKeyDown(slot));
        EXPECT_FALSE(Keys().GetKey(slot));
        EXPECT_FALSE(Keys().GetKeyUp(slot));
        Keys().KeyReleased(slot);
    }
    // These have no slot; the loop shows that the calls did not mark some other slot instead.
    Keys().KeyCodePressed(KeyCode::Return);
    Keys().KeyCodeReleased(KeyCode::Escape);
    for (int32_t slot = 0; slot < VirtualKeyboard::c_keyArrayLength; ++slot)
    {
        EXPECT_FALSE(Keys().GetKey(slot)) << slot;
        EXPECT_FALSE(Keys().GetKeyUp(slot)) << slot;
    }
    EXPECT_FALSE(Keys().GetKey(KeyCode::Return));
}

TEST_F(VirtualKeyboardTest, ClearingAllButTheModifiersKeepsAHeldShift)
{
    Keys().KeyCodePressed(KeyCode::LeftShift);
    Keys().KeyCodePressed(KeyCode::W);
    Keys().KeyCodePressed(KeyCode::A);
    // Leaves a release mark behind, which the clearing must drop as well as the held W.
    Keys().KeyCodeReleased(KeyCode::A);
    EXPECT_TRUE(Keys().ShiftPressed());
    EXPECT_FALSE(Keys().CtrlPressed());
    Keys().ClearKeysExcept(VirtualKeyboard::GetModifierOnArray());
    EXPECT_TRUE(Keys().GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(Keys().GetKeyDown(KeyCode::LeftShift));
    EXPECT_FALSE(Keys().GetKey(KeyCode::W));
    EXPECT_FALSE(Keys().GetKeyUp(KeyCode::A));
    EXPECT_EQ(VirtualKeyboard::GetModifierOnArray().count(), 6u);
    Keys().ClearKeys();
    EXPECT_FALSE(Keys().ShiftPressed());

    // The physical modifiers count too.
    Script().At(1).KeyPress(KeyCode::RightAlt).KeyPress(KeyCode::LeftControl);
    Frame();
    EXPECT_TRUE(Keys().AltPressed());
    EXPECT_TRUE(Keys().CtrlPressed());
}

TEST_F(VirtualKeyboardTest, TheFirstMadeKeyboardIsTheInstanceUntilReplaced)
{
    VirtualKeyboard& made = VirtualKeyboard::s_instance();
    EXPECT_EQ(&VirtualKeyboard::s_instance(), &made);
    VirtualKeyboard second;
    EXPECT_EQ(&VirtualKeyboard::s_instance(), &made);
    VirtualKeyboard::SetInstance(&second);
    EXPECT_EQ(&VirtualKeyboard::s_instance(), &second);
    // The instance is put back before the local keyboard goes out of scope, or later users would
    // get a dangling pointer.
    VirtualKeyboard::SetInstance(&made);
}
