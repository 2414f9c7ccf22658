/*
 * Runs InputTester in scripted engine frames and looks for its messages in the captured output,
 * then drives AndroidVibration through its static state with no engine at all. Scripted input
 * takes effect on numbered frames, so the order of Frame calls and component creation decides what
 * the tester can notice.
 */
#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/platform/AndroidJavaObject.h"
#include "support/CaptureOutput.h"
#include "tests/ui/input/InputTestSupport.h"
#include "ui/input/AndroidVibration.h"
#include "ui/input/InputTester.h"

using namespace QuorvEngine;

namespace {

class InputTesterTest : public BrimorTest::InputFixture
{
protected:
    BrimorTest::CaptureOutput m_output;
};

}  // namespace

TEST_F(InputTesterTest, LogsPadsKeysMovingAxesAndSchemeSwitches)
{
    Script().At(1).PadConnect("Pad One").Axis("Joystick4", 0.5f);
    Frame();
    Entity::Create("Tester")->AddComponent<InputTester>();
    // Frame 2 starts the tester with the axis at 0.5, so the changes wait for frame 3, where -0.25
    // counts as movement.
    Script().At(3).KeyPress(KeyCode::Space).Axis("Joystick4", -0.25f);
    Frame();  // starts: the current axis values are the baseline
    Frame();
    Frame();
    UICamera::SetCurrentScheme(UICamera::ControlScheme::Controller);
    EXPECT_TRUE(m_output.HasMsg("Controller found: Pad One")) << m_output.Dump();
    EXPECT_TRUE(m_output.HasMsg("Space key down")) << m_output.Dump();
    EXPECT_TRUE(m_output.HasMsg("Joystick Axis 4: -0.25")) << m_output.Dump();
    EXPECT_FALSE(m_output.HasMsg("Joystick Axis 4: 0.5")) << m_output.Dump();
    EXPECT_TRUE(m_output.HasMsg("Input type switched to Controller")) << m_output.Dump();
}

TEST_F(InputTesterTest, ADestroyedTesterNoLongerHearsSchemeSwitches)
{
    Entity* entity = Entity::Create("Tester");
    entity->AddComponent<InputTester>();
    Frame();
    Engine::DestroyImmediate(entity);
    UICamera::SetCurrentScheme(UICamera::ControlScheme::Touch);
    EXPECT_FALSE(m_output.HasMsg("Input type switched to Touch")) << m_output.Dump();
}

TEST(AndroidVibrationTest, VibrateLooksTheVibratorUpFirstAndVibratesOnlyWithOne)
{
    HeadlessAndroid::Reset();
    AndroidVibration::Reset();
    AndroidVibration::Vibrate(25);
    EXPECT_FALSE(AndroidVibration::hasVibrator());
    // The lookup leaves an object behind even when nothing can vibrate, so a non-null vibrator
    // does not imply hasVibrator().
    EXPECT_FALSE(AndroidVibration::vibrator.isNull());
    EXPECT_TRUE(HeadlessAndroid::vibrations().empty());

    // Drops the result of the first lookup before the setup changes, so the next Vibrate starts
    // afresh.
    AndroidVibration::Reset();
    HeadlessAndroid::SetUpVibrator(true);
    AndroidVibration::Vibrate(25);
    EXPECT_TRUE(AndroidVibration::hasVibrator());
    AndroidVibration::Vibrate(40);
    EXPECT_EQ(HeadlessAndroid::vibrations(), (std::vector<int64_t>{25, 40}));
    HeadlessAndroid::Reset();
    AndroidVibration::Reset();
}
