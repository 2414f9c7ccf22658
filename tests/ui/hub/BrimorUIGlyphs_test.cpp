/*
 * Checks how a game input, key, mouse input or pad button turns into a sprite name, a sprite
 * prefix and an inline token. The fixture boots a game master whose input manager supplies the
 * bindings; the tests then set the shared scheme in UICamera and the pad family in the joystick
 * service before they ask BrimorUI. Two tests also put the result on a sprite and its animation.
 * The table test at the end passes keys and families in directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "game/master/GameMaster.h"
#include "support/AllocationCounter.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/hub/BrimorUI.h"
#include "ui/input/InputManager.h"
#include "ui/input/JoystickInputManager.h"

using namespace QuorvEngine;

namespace {

using Scheme = BrimorUI::ControlScheme;

// A game master whose input service holds the default bindings plus one input of the test's own.
class BrimorUIGlyphsTest : public GameMasterFixture
{
protected:
    // The base fixture must be ready before Boot. Resetting the camera state leaves the mouse
    // scheme, which tests that set no scheme rely on. If Boot gives null, the fatal assertion
    // keeps the test body from running.
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        m_master = Boot();
        ASSERT_NE(m_master, nullptr);
        UICamera::ResetState();
    }
    // The scheme is static state that would outlast the test, so it is put back before the base
    // fixture goes.
    void TearDown() override
    {
        UICamera::ResetState();
        GameMasterFixture::TearDown();
    }
    InputManager& Input() { return *m_master->m_inputManager; }
    // Binds an input (kActionUp by default) to these pad keys, keys and mouse inputs.
    void Bind(std::vector<eJoystickKey> pads, std::vector<int32_t> keys, std::vector<eMouseInput> mouse = {},
              eGameInput input = eGameInput::kActionUp)
    {
        // The new binding replaces the old one as a whole: after a bind without keys the default W
        // no longer counts, and CanAnimate turns false.
        Input().SetNewKeyBinding(input, std::make_shared<KeyBinding>(std::move(pads), std::move(keys), std::move(mouse)));
    }
    // The controller scheme with the pad family the pad service saw last.
    void Pad(eControlType family)
    {
        // Both settings matter. The scheme makes prefix and token come from the pad key, and the
        // family picks the variant: kOpenPause has no prefix on kXbox360 but Bouton_One_Start on
        // kXboxOne.
        UICamera::SetCurrentScheme(UICamera::ControlScheme::Controller);
        JoystickInputManager::Singleton()->m_lastControlType = family;
    }

    GameMaster* m_master = nullptr;
};

}  // namespace

TEST_F(BrimorUIGlyphsTest, AnInputShowsItsPadSpriteAndFollowsTheSchemeForPrefixAndToken)
{
    // kActionUp: pad kAction2, key W.
    EXPECT_EQ(BrimorUI::CurrentScheme(), Scheme::Mouse);
    // The name comes from the pad key even under the mouse scheme. Key W by itself would give
    // BTN_Icon_W_01, as the key table below shows.
    EXPECT_EQ(BrimorUI::GetSpriteName(eGameInput::kActionUp), "mobile_arrow_up_01");
    // The prefix does follow the scheme: W gives mobile_arrow_up_, while kAction2 on a pad gives
    // mobile_arrow_up_0.
    EXPECT_EQ(BrimorUI::GetSpritePrefix(eGameInput::kActionUp), "mobile_arrow_up_");
    EXPECT_EQ(BrimorUI::GetInlineString(eGameInput::kActionUp), "[W]");
    EXPECT_TRUE(BrimorUI::CanAnimate(eGameInput::kActionUp));

    Pad(eControlType::kPS4);
    EXPECT_EQ(BrimorUI::GetSpriteName(eGameInput::kActionUp), "mobile_arrow_up_01");
    EXPECT_EQ(BrimorUI::GetSpritePrefix(eGameInput::kActionUp), "mobile_arrow_up_0");
    EXPECT_EQ(BrimorUI::GetInlineString(eGameInput::kActionUp), "[PAU]");

    // kJog: pad kR2, left Shift.
    Pad(eControlType::kPS3);
    EXPECT_EQ(BrimorUI::GetSpritePrefix(eGameInput::kJog), "Bouton_ps3_R2");
    EXPECT_EQ(BrimorUI::GetInlineString(eGameInput::kJog), "[PR2]");
    EXPECT_EQ(BrimorUI::GetSpriteName(eGameInput::kJog), "");

    Pad(eControlType::kXbox360);
    EXPECT_EQ(BrimorUI::GetInlineString(eGameInput::kOpenPause), "[XST]");
    EXPECT_EQ(BrimorUI::GetSpritePrefix(eGameInput::kOpenPause), "");
    Pad(eControlType::kXboxOne);
    EXPECT_EQ(BrimorUI::GetSpritePrefix(eGameInput::kOpenPause), "Bouton_One_Start");

    // Touch: prefixes as for an unknown pad, no tokens at all.
    UICamera::SetCurrentScheme(UICamera::ControlScheme::Touch);
    EXPECT_EQ(BrimorUI::GetSpritePrefix(eGameInput::kActionUp), "mobile_arrow_up_0");
    EXPECT_EQ(BrimorUI::GetSpritePrefix(eGameInput::kJog), "");
    for (eGameInput input : {eGameInput::kActionUp, eGameInput::kJog, eGameInput::kMenuBack, eGameInput::kInteract})
        EXPECT_EQ(BrimorUI::GetInlineString(input), "") << static_cast<int32_t>(input);

    // The platform override decides the scheme: kPC is the mouse scheme.
    Input().Debug_CyclePlatform();
    // UICamera was last set to Touch, so a mouse result here shows that the override wins over it.
    EXPECT_EQ(BrimorUI::CurrentScheme(), Scheme::Mouse);
    EXPECT_EQ(BrimorUI::GetInlineString(eGameInput::kInteract), "[MOUSEL]");
    EXPECT_EQ(BrimorUI::GetInlineString(eGameInput::kSkipCutscene), "[SPACE]");
}

TEST_F(BrimorUIGlyphsTest, MouseSchemeTakesTheFirstKeyWithAGlyphThenTheMouseButtons)
{
    Bind({eJoystickKey::kR1}, {12, 9}, {eMouseInput::kRightButton});  // a key without a glyph, then Tab
    // Key 12 has no glyph and is passed over, so key 9 supplies prefix and token. Mouse inputs
    // come after the keys, so the right button is not reached.
    EXPECT_EQ(BrimorUI::GetSpritePrefix(eGameInput::kActionUp), "Button_Tab");
    EXPECT_EQ(BrimorUI::GetInlineString(eGameInput::kActionUp), "[TAB]");
    // The name still depends on the pad key. kR1 has none, and Tab's own Button_Tab does not step
    // in.
    EXPECT_EQ(BrimorUI::GetSpriteName(eGameInput::kActionUp), "");
    EXPECT_FALSE(BrimorUI::CanAnimate(eGameInput::kActionUp));
    Bind({}, {12}, {eMouseInput::kRightButton, eMouseInput::kLeftButton});
    // With no usable key, the first mouse input in the binding's order wins, here right before
    // left. It brings a token but no prefix.
    EXPECT_EQ(BrimorUI::GetInlineString(eGameInput::kActionUp), "[MOUSER]");
    EXPECT_EQ(BrimorUI::GetSpritePrefix(eGameInput::kActionUp), "");
    // Key code 323 shares the token [MOUSEL] with eMouseInput::kLeftButton, but as a key it also
    // has a prefix and can animate.
    Bind({}, {323}, {});
    EXPECT_TRUE(BrimorUI::CanAnimate(eGameInput::kActionUp));
    Bind({eJoystickKey::kAction3}, {}, {});
    EXPECT_FALSE(BrimorUI::CanAnimate(eGameInput::kActionUp));
    EXPECT_EQ(BrimorUI::GetSpriteName(eGameInput::kActionUp), "mobile_arrow_right_01");
}

// The verb menu's buttons set their glyphs each time the menu shows: a sprite and animation that
// already show the input's glyph are set again without making a text, whatever the names' length.
TEST_F(BrimorUIGlyphsTest, SettingTheGlyphAgainAllocatesNothing)
{
    Entity* icon = Entity::Create("Icon");
    auto* sprite = icon->AddComponent<UISprite>();
    auto* animation = icon->AddComponent<UISpriteAnimation>();
    UICamera::SetCurrentScheme(UICamera::ControlScheme::Touch);
    BrimorUI::SetSprite(sprite, eGameInput::kActionUp, true);
    BrimorUI::SetSpriteAnimation(animation, eGameInput::kActionUp);
    int64_t allocations = 0;
    {
        // Counting starts after the first setting, which may allocate to store the names. At 17
        // and 18 characters they exceed the 15-character inline buffer of some std::string
        // implementations, so a temporary string would be counted there.
        BrimorTest::AllocationCounter counter;
        for (int i = 0; i < 3; ++i)
        {
            BrimorUI::SetSprite(sprite, eGameInput::kActionUp, true);
            BrimorUI::SetSpriteAnimation(animation, eGameInput::kActionUp);
        }
        // Copied out inside the scope so that the checks below run after counting has ended.
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(sprite->spriteName(), "mobile_arrow_up_01");
    EXPECT_EQ(animation->namePrefix(), "mobile_arrow_up_0");
}

TEST_F(BrimorUIGlyphsTest, AnUnboundInputGivesEmptyGlyphsAndHidesTheSprite)
{
    Entity* icon = Entity::Create("Icon");
    auto* sprite = icon->AddComponent<UISprite>();
    auto* animation = icon->AddComponent<UISpriteAnimation>();
    // Starts from a visible, animated icon so that the hiding below is a real change. Under the
    // mouse scheme the name comes from the pad key and the prefix from W.
    BrimorUI::SetAnimatedSprite(sprite, animation, eGameInput::kActionUp, false);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_EQ(sprite->spriteName(), "mobile_arrow_up_01");
    EXPECT_EQ(animation->namePrefix(), "mobile_arrow_up_");
    EXPECT_TRUE(animation->enabled());

    for (eGameInput input : {eGameInput::kDebugDisplay, eGameInput::kNone, eGameInput::kAny, static_cast<eGameInput>(26)})
    {
        EXPECT_EQ(BrimorUI::GetSpriteName(input), "");
        EXPECT_EQ(BrimorUI::GetSpritePrefix(input), "");
        EXPECT_EQ(BrimorUI::GetInlineString(input), "");
        EXPECT_FALSE(BrimorUI::CanAnimate(input));
    }
    // The same components are used again. A missing glyph switches off the whole entity, not just
    // the sprite, and disables the animation.
    BrimorUI::SetAnimatedSprite(sprite, animation, eGameInput::kDebugDisplay, true);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_FALSE(animation->enabled());
    // Nothing to show on is no failure.
    BrimorUI::SetAnimatedSprite(nullptr, nullptr, eGameInput::kActionUp, true);
}

// A plain TEST without the fixture, because the last checks need a state with no game master. The
// lookups by key, mouse input and pad button work without one.
TEST(BrimorUIGlyphTables, KeysMouseButtonsAndPadButtonsHaveTheirNames)
{
    const struct
    {
        int32_t key;
        const char* sprite;
        // Differs from the sprite in just four rows, 97, 100, 115 and 119, where it names an
        // arrow: 119 has the sprite BTN_Icon_W_01 but the prefix mobile_arrow_up_.
        const char* prefix;
        const char* token;
    } keys[] = {
        {9, "Button_Tab", "Button_Tab", "[TAB]"},
        {13, "Button_Enter", "Button_Enter", "[ENTER]"},
        {271, "Button_Enter", "Button_Enter", "[ENTER]"},
        {32, "Button_Spacebar", "Button_Spacebar", "[SPACE]"},
        {47, "Button_Back_Slash", "Button_Back_Slash", "[/]"},
        {92, "Button_Slash", "Button_Slash", "[B/]"},
        {48, "Button_0", "Button_0", "[0]"},
        {265, "Button_9", "Button_9", "[9]"},
        {96, "Button_Back_Quote", "Button_Back_Quote", "[`]"},
        {97, "BTN_Icon_A_01", "mobile_arrow_left_", "[A]"},
        {100, "BTN_Icon_D_01", "mobile_arrow_right_", "[D]"},
        {115, "BTN_Icon_S_01", "mobile_arrow_down_", "[S]"},
        {119, "BTN_Icon_W_01", "mobile_arrow_up_", "[W]"},
        {98, "Button_B", "Button_B", "[B]"},
        {122, "Button_Z", "Button_Z", "[Z]"},
        {127, "Button_Delete", "Button_Delete", "[DEL]"},
        {266, "Button_Period", "Button_Period", "[.]"},
        {269, "Button_Minus", "Button_Minus", "[MINUS]"},
        {273, "Button_Arrow_Up", "Button_Arrow_Up", "[BAU]"},
        {276, "Button_Arrow_Left", "Button_Arrow_Left", "[BAL]"},
        {281, "Button_PgDn", "Button_PgDn", "[PGDN]"},
        {303, "Button_Shift_Right", "Button_Shift_Right", "[RSHIFT]"},
        {308, "Button_Alt_Left", "Button_Alt_Left", "[LALT]"},
        {323, "Mouse_Left_Click_04", "Mouse_Left_Click_04", "[MOUSEL]"},
        {325, "Button_Scroll_Wheel", "Button_Scroll_Wheel", "[SCROLL]"},
        {328, "Mouse_Button_5", "Mouse_Button_5", "[MOUSE5]"},
        {329, "", "", ""},
        {12, "", "", ""},
        {-3, "", "", ""},
        {5000, "", "", ""},
    };
    // The last four rows are codes without a glyph, one negative and one far above the rest. The
    // lookup must answer them with empty text.
    for (const auto& k : keys)
    {
        const auto key = static_cast<KeyCode>(k.key);
        EXPECT_EQ(BrimorUI::GetSpriteName(key), k.sprite) << k.key;
        EXPECT_EQ(BrimorUI::GetSpritePrefix(key), k.prefix) << k.key;
        EXPECT_EQ(BrimorUI::GetInlineString(key), k.token) << k.key;
    }

    EXPECT_EQ(BrimorUI::GetInlineString(eMouseInput::kLeftButton), "[MOUSEL]");
    EXPECT_EQ(BrimorUI::GetInlineString(eMouseInput::kMiddleButton), "[SCROLL]");
    EXPECT_EQ(BrimorUI::GetInlineString(eMouseInput::kRightButton), "[MOUSER]");
    EXPECT_EQ(BrimorUI::GetInlineString(eMouseInput::kPositionX), "[MOUSE]");
    EXPECT_EQ(BrimorUI::GetSpriteName(eMouseInput::kLeftButton), "");
    EXPECT_EQ(BrimorUI::GetSpritePrefix(eMouseInput::kLeftButton), "");

    using J = eJoystickKey;
    using C = eControlType;
    // Each row names its family, so no scheme or pad service has to be set up. Different buttons
    // can share a token, as kR3 and kRightStickY do with [PR]; button number 40 gives empty text.
    const struct
    {
        J key;
        C family;
        const char* token;
        const char* prefix;
    } pads[] = {
        {J::kAction1, C::kPC, "AL]", "mobile_arrow_left_0"},
        {J::kAction4, C::kXboxOne, "[XAD]", "mobile_arrow_down_0"},
        {J::kStart, C::kXbox360, "[XST]", ""},
        {J::kSelect, C::kXboxOne, "[XSEL]", "Bouton_One_Select"},
        {J::kPlatform, C::kPS4, "PLAT]", ""},
        {J::kNone, C::kPS4, "", ""},
        {J::kR3, C::kPS4, "[PR]", "Bouton_ps4_R"},
        {J::kRightStickY, C::kPS3, "[PR]", "Bouton_ps3_R"},
        {J::kLeftStickX, C::kPS4, "[PL]", "Bouton_ps4_L"},
        {J::kL1, C::kPS3, "[PL1]", "Bouton_ps3_L1"},
        {J::kL2, C::kLinux, "L2]", ""},
        {J::kDPadDown, C::kMac, "DPD]", ""},
        {J::kR1, C::kUnknown, "R1]", ""},
        {static_cast<J>(40), C::kPS4, "", ""},
    };
    for (const auto& p : pads)
    {
        EXPECT_EQ(BrimorUI::GetInlineString(p.key, p.family), p.token) << static_cast<int32_t>(p.key);
        EXPECT_EQ(BrimorUI::GetSpritePrefix(p.key, p.family), p.prefix) << static_cast<int32_t>(p.key);
    }
    // For these action buttons the name is the prefix plus a final 1: mobile_arrow_left_0 becomes
    // mobile_arrow_left_01.
    EXPECT_EQ(BrimorUI::GetSpriteName(J::kAction1, C::kPS4), "mobile_arrow_left_01");
    EXPECT_EQ(BrimorUI::GetSpriteName(J::kAction3, C::kUnknown), "mobile_arrow_right_01");
    EXPECT_EQ(BrimorUI::GetSpriteName(J::kR2, C::kPS3), "");

    // Without a game master no input has a binding.
    EXPECT_EQ(BrimorUI::GetSpriteName(eGameInput::kActionUp), "");
    EXPECT_FALSE(BrimorUI::CanAnimate(eGameInput::kActionUp));
}
