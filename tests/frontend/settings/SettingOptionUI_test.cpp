/*
 * Drives a settings picker by left and right presses and by a held stick, and checks the chosen
 * index, the label, the vibration and what is reported. Picker builds one under a root of its own
 * and records its change callbacks in m_changes. Pickers made in the same test share that log, so
 * it is cleared where earlier entries would get in the way. The stick is read as frames pass, so a
 * new position is followed by a call to Frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/AndroidJavaObject.h"
#include "engine/ui/UICamera.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/settings/BrimorSettingsManager.h"
#include "frontend/settings/SettingOptionUI.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tests/ui/input/InputTestSupport.h"
#include "ui/input/AndroidVibration.h"
#include "ui/input/JoystickInputManager.h"
#include "ui/text/OmbrelUiLabel.h"

using namespace QuorvEngine;

namespace {

// A started game (for its input service) with a picker of three texts under a root that holds a UI
// camera; every change is written into a log.
class SettingOptionUITest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        ASSERT_NE(Boot(), nullptr);
        OmbrelLanguage::AddEntry("global", "SETTINGS_UI_OFF", "Off");
        OmbrelLanguage::AddEntry("global", "SETTINGS_UI_ON", "On");
        Frames(1);
    }
    // The input manager is given the address of a fixture member, so the stick is unregistered
    // before the fixture is destroyed. This runs even for tests that never registered it. The base
    // TearDown comes last, just as its SetUp came first.
    void TearDown() override
    {
        if (JoystickInputManager* pads = JoystickInputManager::Singleton())
            pads->UnregisterDigitalThumbstick(&m_stick);
        HeadlessAndroid::Reset();
        Input::Reset();
        GameMasterFixture::TearDown();
    }

    SettingOptionUI* Picker(bool lastSelectable, bool withCamera = true)
    {
        Entity* root = Entity::Create("Root", m_engine->entryScene());
        if (withCamera)
            Child(root, "UICamera")->AddComponent<UICamera>();
        Entity* node = Child(root, "Picker");
        // The node stays inactive during the setup, so the picker first becomes active with its
        // texts, keys and callback in place.
        node->SetActive(false);
        Child(node, "Label")->AddComponent<OmbrelUiLabel>();
        auto* picker = node->AddComponent<SettingOptionUI>();
        picker->m_optionText = {"Off", "On", "Hold"};
        // There is one key fewer than there are texts: Hold has none, and the label test relies on
        // that.
        picker->m_optionTextKeys = {"SETTINGS_UI_OFF", "SETTINGS_UI_ON"};
        picker->m_lastItemSelectable = lastSelectable;
        picker->m_changedCallback = [this](int32_t index) { m_changes.push_back(index); };
        node->SetActive(true);
        Frames(1);
        return picker;
    }

    Entity* Child(Entity* parent, const char* name)
    {
        Entity* child = Entity::Create(name, m_engine->entryScene());
        child->transform()->SetParent(parent->transform(), false);
        return child;
    }

    std::vector<int32_t> m_changes;
    BrimorTest::FakeThumbstick m_stick{eJoystickKey::kLeftStickX, eJoystickKey::kLeftStickY};
};

}  // namespace

TEST_F(SettingOptionUITest, CyclingSkipsAnUnselectableLastTextBothWays)
{
    // With an unselectable last text, index 2 is stepped over, so left from 0 gives 1. When it is
    // selectable, left from 0 wraps to 2 and right from 2 wraps to 0.
    struct Case
    {
        bool lastSelectable;
        bool right;
        std::vector<int32_t> visited;
    } cases[] = {
        {false, true, {1, 0, 1}},
        {false, false, {1, 0, 1}},
        {true, true, {1, 2, 0}},
        {true, false, {2, 1, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.lastSelectable ? "selectable" : "not selectable") + (c.right ? " right" : " left"));
        SettingOptionUI* picker = Picker(c.lastSelectable);
        picker->SetCurrentOption(0);
        // Setting the start index can itself be reported, so the log is emptied before the steps
        // are recorded.
        m_changes.clear();
        std::vector<int32_t> visited;
        for (size_t i = 0; i < c.visited.size(); ++i)
        {
            c.right ? picker->RightPressed() : picker->LeftPressed();
            visited.push_back(picker->CurrentOption());
        }
        EXPECT_EQ(visited, c.visited);
        EXPECT_EQ(m_changes, c.visited) << "every step tells the change callback";
    }
}

TEST_F(SettingOptionUITest, AnOutsideIndexClampsAndRefreshesWithoutTheCallbackAndTheLabelFollowsTheKeys)
{
    SettingOptionUI* picker = Picker(true);
    OmbrelUiLabel* label = picker->m_label.get();
    picker->SetCurrentOption(1);
    EXPECT_EQ(label->textKey(), "SETTINGS_UI_ON");
    EXPECT_EQ(m_changes, std::vector<int32_t>{1});

    // The field is put out of range directly. An outside argument is not taken over or clamped
    // itself; it only causes a refresh, which brings the current index from 7 to 2. That is why -4
    // below leaves 2 in place instead of giving 0.
    picker->m_currentOption = 7;
    picker->SetCurrentOption(7);
    EXPECT_EQ(picker->CurrentOption(), 2) << "clamped into the texts";
    EXPECT_EQ(label->text(), "Hold");
    EXPECT_EQ(label->textKey(), "") << "no key for the third text: the plain text shows";
    picker->SetCurrentOption(-4);
    EXPECT_EQ(picker->CurrentOption(), 2);
    EXPECT_EQ(m_changes, std::vector<int32_t>{1}) << "outside indices never reach the callback";

    // Without texts there is no valid index, and the picker settles on 0 with an empty label.
    picker->m_optionText.clear();
    picker->m_optionTextKeys.clear();
    picker->RefreshOption();
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(picker->CurrentOption(), 0);
}

TEST_F(SettingOptionUITest, AHeldStickStepsOnceUntilItReturnsWithinTheThreshold)
{
    SettingOptionUI* picker = Picker(true);
    picker->SetCurrentOption(0);
    picker->Highlight(true, true, false);
    JoystickInputManager::Singleton()->RegisterDigitalThumbstick(&m_stick);
    m_changes.clear();

    // A push to 0.5 steps once although it lasts four frames. Easing off to 0.35 does not arm the
    // picker again, but 0.1 does, so the next 0.5 steps from 1 to 2.
    m_stick.m_horizontal = 0.5f;
    Frames(4);
    EXPECT_EQ(m_changes, std::vector<int32_t>{1});
    m_stick.m_horizontal = 0.35f;
    Frames(2);
    EXPECT_EQ(m_changes, std::vector<int32_t>{1}) << "still outside the rest zone";
    m_stick.m_horizontal = 0.1f;
    Frames(1);
    m_stick.m_horizontal = 0.5f;
    Frames(2);
    EXPECT_EQ(m_changes, (std::vector<int32_t>{1, 2}));

    // Not selected, the picker ignores the stick.
    picker->Highlight(false, true, false);
    // The stick rests first so that -0.9 would count as a new push; only the lost selection keeps
    // it from stepping.
    m_stick.m_horizontal = 0.0f;
    Frames(1);
    m_stick.m_horizontal = -0.9f;
    Frames(2);
    EXPECT_EQ(m_changes, (std::vector<int32_t>{1, 2}));
}

TEST_F(SettingOptionUITest, AStepVibratesFor25MillisecondsOnlyWithVibrationOnAndSettingAnIndexNever)
{
    HeadlessAndroid::SetUpVibrator(true);
    AndroidVibration::Reset();
    SettingOptionUI* picker = Picker(true);
    picker->SetCurrentOption(1);
    EXPECT_TRUE(HeadlessAndroid::vibrations().empty());
    picker->RightPressed();
    EXPECT_EQ(HeadlessAndroid::vibrations(), std::vector<int64_t>{25});
    // With vibration off, the step to the left adds no entry, so the list still holds the single
    // 25 from the step before.
    BrimorSettingsManager::ControlSettingsManager::SetVibration(0);
    picker->LeftPressed();
    EXPECT_EQ(HeadlessAndroid::vibrations(), std::vector<int64_t>{25});
}

TEST_F(SettingOptionUITest, WithoutAUICameraThePickerSaysSoAndStillWorks)
{
    SettingOptionUI* picker = Picker(true, false);
    EXPECT_TRUE(m_output.HasError("No UI camera was found for Picker")) << m_output.Dump();
    picker->m_usesRaycastDepth = true;
    // No index was set on this picker, and its first step right lands on 0; from index 0 it would
    // have gone to 1.
    picker->RightPressed();
    Frames(1);
    EXPECT_EQ(picker->CurrentOption(), 0);
}

TEST_F(SettingOptionUITest, DisablingGreysBothLabelsAndEnablingRestoresTheColour)
{
    SettingOptionUI* picker = Picker(true);
    // Title and option label are made the same object, so one colour index is read for both.
    picker->m_titleLabel = picker->m_label;
    EXPECT_EQ(picker->m_label->insideColorIndex(), 1);
    picker->Highlight(true, true, false);
    // Disabling also drops the selection given just above and switches the component off, so
    // greying the label is only part of it.
    picker->DisableOption(true);
    EXPECT_EQ(picker->m_label->insideColorIndex(), SettingOptionUI::c_disabledColor);
    EXPECT_FALSE(picker->Selected());
    EXPECT_FALSE(picker->enabled());
    picker->DisableOption(false);
    EXPECT_EQ(picker->m_label->insideColorIndex(), 1);
    EXPECT_TRUE(picker->enabled());
}
