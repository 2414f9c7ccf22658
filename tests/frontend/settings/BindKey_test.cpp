/*
 * Tests key rebinding from a click on a row to the stored preference. The fixture boots the game
 * and builds a panel of nine rows. A test starts capture on one row, feeds it scripted key events
 * frame by frame, then compares the row, the input manager's binding and the saved string. The
 * rows share static lists and one static capture query, so a change to one row can show up in
 * another, as when two rows swap keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "frontend/settings/BindKey.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "save/OmbrelPrefs.h"
#include "support/AllocationCounter.h"
#include "support/TestPopup.h"
#include "tests/game/master/GameMasterFixture.h"
#include "ui/input/InputManager.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/ModalPopup.h"

using namespace QuorvEngine;

namespace {

// A booted game (for its input service) with the shared popup and the key-binding panel's nine rows,
// each a label with a glyph sprite below it.
class BindKeyTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on a
        // booted game.
        ASSERT_NE(Boot(), nullptr);
        m_popup = BrimorTest::MakePopup(m_engine->entryScene());
        Frames(1);
        Entity* panelNode = Entity::Create("Keybindings", m_engine->entryScene());
        // The panel stays inactive while its rows are put together and is switched on once each
        // row has its input, default key and menu.
        panelNode->SetActive(false);
        Entity* menuNode = Child(panelNode, "Menu");
        auto* menu = menuNode->AddComponent<ButtonMenu>();
        const struct
        {
            const char* name;
            eGameInput input;
            int32_t key;
        } rows[] = {
            {"Forward", eGameInput::kMovementYPositive, 119}, {"Left", eGameInput::kMovementXNegative, 97},
            {"Right", eGameInput::kMovementXPositive, 100},   {"Back", eGameInput::kMovementYNegative, 115},
            {"Jog", eGameInput::kJog, 304},                   {"Skip", eGameInput::kSkipCutscene, 32},
            {"Reminder", eGameInput::kCheckObjective, 324},   {"Journal", eGameInput::kOpenJournal, 9},
            {"Interact", eGameInput::kInteract, 323},
        };
        for (const auto& row : rows)
        {
            Entity* node = Child(menuNode, row.name);
            Entity* label = Child(node, "Label");
            label->AddComponent<OmbrelUiLabel>();
            Child(label, "Glyph")->AddComponent<UISprite>();
            auto* key = node->AddComponent<BindKey>();
            key->m_gameInput = {row.input};
            key->m_defaultKey = row.key;
            key->m_buttons = menu;
            m_rows.push_back(key);
        }
        m_panel = panelNode->AddComponent<KeybindingsUI>();
        m_panel->m_buttons = menu;
        panelNode->SetActive(true);
        m_panel->Setup();
        Frames(1);
    }
    void TearDown() override
    {
        // The input script is reached through static calls, so without this reset its events could
        // carry over into the next test.
        Input::Reset();
        GameMasterFixture::TearDown();
    }

    Entity* Child(Entity* parent, const std::string& name)
    {
        Entity* child = Entity::Create(name, m_engine->entryScene());
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }
    BindKey* Row(const char* name) const
    {
        // Rows are found by entity name. An unknown name gives null, which the tests dereference
        // unchecked, so names must match the table in SetUp.
        for (BindKey* row : m_rows)
            if (row->entity()->name() == name)
                return row;
        return nullptr;
    }
    void StartCapture(BindKey* row)
    {
        UICamera::SetSelectedObject(row->entity());
        row->OnClick();
        // ASSERT leaves this helper only; the calling test carries on after a failure here.
        ASSERT_TRUE(row->m_isKeybinding);
    }
    // The keys go down together in the next frame and come up in the one after.
    void Press(const std::vector<int32_t>& keys)
    {
        // Events are scheduled relative to the current frame. At frame 40 the keys go down in 41
        // and up in 42, and Frames(2) runs both, so no key is still held when Press returns.
        InputScript& script = Input::script();
        script.At(Time::frameCount() + 1);
        for (int32_t key : keys)
            script.KeyPress(key);
        script.At(Time::frameCount() + 2);
        for (int32_t key : keys)
            script.KeyRelease(key);
        Frames(2);
    }
    std::vector<int32_t> Keys(eGameInput input) const
    {
        return GameMaster::Instance()->m_inputManager->GetKeyBinding(input)->m_key;
    }
    // Tells that some modal popup is up, not which one, so a popup left open from an earlier step
    // would count too.
    bool InvalidKeyPopup() const
    {
        const auto shown = CUIManager::Instance()->shownPopup();
        return shown.has_value() && CUIManager::Instance()->IsModalActive();
    }

    ModalPopup* m_popup = nullptr;
    KeybindingsUI* m_panel = nullptr;
    std::vector<BindKey*> m_rows;
};

}  // namespace

TEST_F(BindKeyTest, TheRowsShowTheirKeysAsGlyphsOrNames)
{
    // Both static lists hold one entry per row of the open panel.
    EXPECT_EQ(BindKey::s_AllKeys.size(), 9u);
    EXPECT_EQ(BindKey::s_OpenKeys.size(), 9u);
    UISprite* glyph = Row("Forward")->m_bindingSprite.get();
    ASSERT_NE(glyph, nullptr);
    EXPECT_TRUE(glyph->entity()->activeSelf());
    EXPECT_EQ(glyph->spriteName(), "BTN_Icon_W_01");
    struct Case
    {
        int32_t code;
        const char* name;
    } names[] = {{39, "'"}, {53, "5"}, {92, "\\"}, {96, "`"}, {282, "F1"}, {261, "Keypad5"}, {326, "Mouse3"}, {113, "Q"}};
    // The names cover punctuation, a digit, a function key, the keypad, the mouse and a letter,
    // which comes back as a capital although 113 is the code of a small q.
    for (const Case& c : names)
        EXPECT_EQ(BindKey::KeyCodeAltName(c.code), c.name) << c.code;
}

TEST_F(BindKeyTest, BindingForwardToFiveBindsItsKeypadTwinAndStoresBoth)
{
    StartCapture(Row("Forward"));
    EXPECT_EQ(Row("Forward")->GetOptionsLabel()->text(), ". . .");
    EXPECT_TRUE(BindKey::IsKeybinding());
    Press({53});
    EXPECT_FALSE(BindKey::IsKeybinding());
    // The pressed key comes first and its twin second: 53 is the 5 on the main row and 261 is
    // keypad 5. The preference holds the same codes in the same order, joined by a comma.
    EXPECT_EQ(Keys(eGameInput::kMovementYPositive), (std::vector<int32_t>{53, 261}));
    EXPECT_EQ(OmbrelPrefs::ReadString("KeyBind_Forward", ""), "53,261");
}

TEST_F(BindKeyTest, CaptureSwapsBetweenRowsOfOneKindAndRefusesKeysTheKindDoesNotTake)
{
    // Jog (a menu row) to D, which right (a movement row) holds: right refuses LeftShift, so both keep theirs.
    StartCapture(Row("Jog"));
    Press({100});
    EXPECT_TRUE(InvalidKeyPopup());
    EXPECT_EQ(Row("Jog")->m_boundKey, 304);
    EXPECT_EQ(Row("Right")->m_boundKey, 100);
    EXPECT_EQ(Keys(eGameInput::kJog), std::vector<int32_t>{304});
    EXPECT_EQ(Keys(eGameInput::kMovementXPositive), std::vector<int32_t>{100});
    // The popup has to be closed here, or the next InvalidKeyPopup check would still see this one.
    CUIManager::Instance()->DisablePopup();
    Frames(1);

    // Interact to Space, which skip-cutscene holds: both menu rows, so they swap.
    StartCapture(Row("Interact"));
    Press({32});
    EXPECT_FALSE(InvalidKeyPopup());
    EXPECT_EQ(Keys(eGameInput::kInteract), std::vector<int32_t>{32});
    // The partner gets the key that Interact gave up, 323, and its preference is rewritten too,
    // although capture ran on the other row.
    EXPECT_EQ(Keys(eGameInput::kSkipCutscene), std::vector<int32_t>{323});
    EXPECT_EQ(OmbrelPrefs::ReadString("KeyBind_SkipCutscene", ""), "323");

    // Escape suits no row.
    StartCapture(Row("Journal"));
    Press({27});
    EXPECT_TRUE(InvalidKeyPopup());
    EXPECT_FALSE(BindKey::IsKeybinding());
    EXPECT_EQ(Keys(eGameInput::kOpenJournal), std::vector<int32_t>{9});
}

TEST_F(BindKeyTest, TwoKeysInOneFrameBindNothingAndTheRowsOwnKeyEndsCapture)
{
    BindKey* forward = Row("Forward");
    StartCapture(forward);
    // With two keys down in one frame there is no single choice, so nothing is bound and the row
    // goes on waiting.
    Press({113, 101});
    EXPECT_TRUE(forward->m_isKeybinding) << "still capturing";
    EXPECT_EQ(Keys(eGameInput::kMovementYPositive), std::vector<int32_t>{119});
    m_panel->Back();
    EXPECT_TRUE(m_panel->entity()->activeSelf()) << "back is refused during capture";
    // The row already holds 119, so pressing it ends capture and leaves the binding as it was.
    Press({119});
    EXPECT_FALSE(forward->m_isKeybinding);
    EXPECT_EQ(Keys(eGameInput::kMovementYPositive), std::vector<int32_t>{119});
}

TEST_F(BindKeyTest, AKeyHeldOnlyAsATwinMakesItsRowTheSwapPartner)
{
    StartCapture(Row("Forward"));
    Press({53});
    // Left to keypad 5, which forward holds as the twin of 5: the two rows swap.
    StartCapture(Row("Left"));
    Press({261});
    // Forward held {53, 261} and left held {97}. Left now has the pressed 261 first and its twin
    // 53 second, so forward loses both codes and takes 97, which has no twin.
    EXPECT_EQ(Keys(eGameInput::kMovementXNegative), (std::vector<int32_t>{261, 53}));
    EXPECT_EQ(Keys(eGameInput::kMovementYPositive), std::vector<int32_t>{97});
}

TEST_F(BindKeyTest, ADestroyedRowLeavesOnlyItselfAndResetRestoresTheDefaults)
{
    Entity* other = Entity::Create("OtherRow", m_engine->entryScene());
    // This tenth row repeats the journal's input and key, so its removal must go by the object
    // itself and not by what it binds.
    auto* extra = other->AddComponent<BindKey>();
    extra->m_defaultKey = 9;
    extra->m_gameInput = {eGameInput::kOpenJournal};
    Frames(1);
    ASSERT_EQ(BindKey::s_AllKeys.size(), 10u);
    Engine::DestroyImmediate(other);
    EXPECT_EQ(BindKey::s_AllKeys.size(), 9u) << "the panel's rows stay registered";
    EXPECT_EQ(BindKey::s_OpenKeys.size(), 9u);
    StartCapture(Row("Jog"));
    EXPECT_TRUE(BindKey::IsKeybinding()) << "the pause exit still sees the capture";
    Press({306});
    EXPECT_EQ(Keys(eGameInput::kJog), std::vector<int32_t>{306});

    // Reset goes back to the row's m_defaultKey, 304 for jog, and writes it to the preference as
    // well as to the input manager.
    m_panel->ResetChangesPressed();
    EXPECT_EQ(Keys(eGameInput::kJog), std::vector<int32_t>{304});
    EXPECT_EQ(OmbrelPrefs::ReadString("KeyBind_Jog", ""), "304");
    EXPECT_TRUE(BindKey::IsDefaultBinding(eGameInput::kJog));
    m_panel->Back();
    EXPECT_FALSE(m_panel->entity()->activeSelf());
    // Closing the panel empties the list of open rows, which the destroyed row had left at nine.
    EXPECT_TRUE(BindKey::s_OpenKeys.empty());
}

TEST_F(BindKeyTest, ACaptureFrameScansTheKeyTableWithoutAllocating)
{
    BindKey* forward = Row("Forward");
    StartCapture(forward);
    // The keys are pressed and not released, so both Binding calls below find two keys down, scan
    // the table and leave capture running.
    Input::script().At(Time::frameCount() + 1).KeyPress(113).KeyPress(101);
    Frames(1);
    // Counting starts after the frame has run, which keeps the engine's own allocations out of the
    // figure.
    BrimorTest::AllocationCounter counter;
    forward->Binding();
    forward->Binding();
    EXPECT_EQ(counter.count(), 0);
    EXPECT_TRUE(forward->m_isKeybinding);
}

TEST_F(BindKeyTest, ReApplyingTheStoredBindingsReloadsEveryRow)
{
    OmbrelPrefs::WriteString("KeyBind_Forward", "113");
    // Split at the commas this gives "x", an empty part and "96", of which only the last is a key
    // code.
    OmbrelPrefs::WriteString("KeyBind_Journal", "x,,96");
    // No row is called directly: this one call has to refresh the bound key and the glyph of the
    // rows already on screen.
    BrimorSettingsManager::KeyBindingSettingsManager::ResetAllSettingsFromPrefs();
    EXPECT_EQ(Row("Forward")->m_boundKey, 113);
    EXPECT_EQ(Row("Forward")->m_bindingSprite->spriteName(), "Button_Q");
    EXPECT_EQ(Row("Journal")->m_boundKey, 96) << "junk parts dropped";
    EXPECT_EQ(Row("Journal")->m_bindingSprite->spriteName(), "Button_Back_Quote");
}
