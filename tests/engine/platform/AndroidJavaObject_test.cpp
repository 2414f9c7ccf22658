#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/AndroidJavaObject.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Platform.h"

using namespace QuorvEngine;

namespace {

class AndroidJavaObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::ResetForTests();
        Debug::SetSink([this](LogType, std::string_view text) { log.emplace_back(text); });
    }
    void TearDown() override { Platform::ResetForTests(); }

    // The walk the vibration service makes: activity, vibrator service, and whether one is fitted.
    static AndroidJavaObject Vibrator()
    {
        AndroidJavaObject activity = AndroidJavaClass(AndroidJavaClass::c_playerClass).GetStaticObject("currentActivity");
        return activity.CallObject("getSystemService", "vibrator");
    }

    std::vector<std::string> log;
};

TEST_F(AndroidJavaObjectTest, TheHeadlessPhoneHasNoVibratorByDefault)
{
    AndroidJavaObject vibrator = Vibrator();
    // The service object exists even when no vibrator is fitted; only hasVibrator tells the
    // difference, and vibrating is then quietly ignored.
    ASSERT_FALSE(vibrator.isNull());
    EXPECT_FALSE(vibrator.CallBool("hasVibrator"));
    vibrator.Call("vibrate", int64_t{25});
    EXPECT_TRUE(HeadlessAndroid::vibrations().empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(AndroidJavaObjectTest, AVibratorRecordsEachVibrationWithItsLength)
{
    HeadlessAndroid::SetUpVibrator(true);
    AndroidJavaObject vibrator = Vibrator();
    EXPECT_TRUE(vibrator.CallBool("hasVibrator"));
    vibrator.Call("vibrate", int64_t{25});
    EXPECT_EQ(HeadlessAndroid::vibrations(), (std::vector<int64_t>{25}));
    vibrator.Call("vibrate", int64_t{-3});  // reported, not recorded
    // Still the one vibration of 25; the negative length only added a log message.
    EXPECT_EQ(HeadlessAndroid::vibrations().size(), 1u);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(AndroidJavaObjectTest, UnknownClassesFieldsServicesAndMethodsAnswerNothing)
{
    // A vibrator is fitted, so the empty answers below come from the wrong calls and not from
    // missing hardware.
    HeadlessAndroid::SetUpVibrator(true);
    EXPECT_TRUE(AndroidJavaClass("com.example.Other").GetStaticObject("currentActivity").isNull());
    AndroidJavaClass player(AndroidJavaClass::c_playerClass);
    EXPECT_TRUE(player.GetStaticObject("currentView").isNull());
    AndroidJavaObject activity = player.GetStaticObject("currentActivity");
    EXPECT_TRUE(activity.CallObject("getSystemService", "camera").isNull());
    EXPECT_TRUE(activity.CallObject("getService", "vibrator").isNull());
    EXPECT_FALSE(activity.CallBool("hasVibrator"));
    activity.Call("vibrate", int64_t{25});
    // A default-made object holds nothing; calls on it must answer false or null instead of
    // crashing.
    AndroidJavaObject none;
    EXPECT_FALSE(none.CallBool("hasVibrator"));
    none.Call("vibrate", int64_t{25});
    EXPECT_TRUE(none.CallObject("getSystemService", "vibrator").isNull());
    EXPECT_FALSE(Vibrator().CallBool("hasVibrators"));
    EXPECT_TRUE(HeadlessAndroid::vibrations().empty());
    // One message for each refused call: two on classes, four on the activity, three on the empty
    // object and one on the vibrator.
    EXPECT_EQ(log.size(), 10u);
}

}  // namespace
