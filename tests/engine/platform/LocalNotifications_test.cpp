#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/Application.h"
#include "engine/platform/GamesService.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Platform.h"
#include "tests/support/PlatformTestFolder.h"

namespace {

using namespace QuorvEngine;

class LocalNotificationsTest : public PlatformTestFolder
{
protected:
    void SetUp() override
    {
        PlatformTestFolder::SetUp();
        Application::SetPersistentDataPath(m_folder);
        LocalNotifications::SetClock([] { return int64_t{1'800'000'000}; });
    }

    std::string File() const { return m_folder + "/" + LocalNotifications::c_fileName; }
};

// Channels: a notification without one goes on the first registered; an unknown channel, or none at
// all, is refused. Pending notifications outlive the run and a later run's cancel-all removes them.
TEST_F(LocalNotificationsTest, PendingNotificationsOutliveTheRunUntilCancelled)
{
    EXPECT_EQ(LocalNotifications::Schedule({0, "Early", "No channel yet", "", 0}), -1);
    EXPECT_EQ(CountErrors(), 1);
    LocalNotifications::RegisterChannel({"Vmr", "Game Notification", "Android channel notification"});
    LocalNotifications::RegisterChannel({"Other", "Other", "Other"});
    LocalNotifications::RegisterChannel({"Vmr", "Renamed", "Android channel notification"});
    ASSERT_EQ(LocalNotifications::channels().size(), 2u);
    EXPECT_EQ(LocalNotifications::channels()[0].name, "Renamed") << "registering an id again replaces it";

    std::optional<LocalNotification> made = LocalNotifications::CreateNotification();
    ASSERT_TRUE(made);
    made->title = "Tide";
    made->body = "Come back";
    made->deliveryTime = LocalNotifications::Now() + 3600;
    EXPECT_EQ(LocalNotifications::Schedule(*made), 1);
    EXPECT_EQ(LocalNotifications::SendNotification("Other", "Direct", "Text", 5), 2);
    EXPECT_EQ(LocalNotifications::SendNotification("Missing", "Lost", "Text", 5), -1);
    ASSERT_EQ(LocalNotifications::pending().size(), 2u);
    EXPECT_EQ(LocalNotifications::pending()[0].channelId, "Vmr");
    EXPECT_EQ(LocalNotifications::pending()[1].channelId, "Other");

    // The next run: channels are registered again, the pending ones come from the file.
    LocalNotifications::Reset();
    ASSERT_EQ(LocalNotifications::pending().size(), 2u);
    EXPECT_EQ(LocalNotifications::pending()[0].title, "Tide");
    EXPECT_EQ(LocalNotifications::pending()[0].deliveryTime, 1'800'003'600);
    LocalNotifications::RegisterChannel({"Vmr", "Game Notification", "Android channel notification"});
    EXPECT_EQ(LocalNotifications::Schedule({0, "Next", "Body", "", 9}), 3) << "ids go on from the earlier run's";
    LocalNotifications::CancelAll();
    LocalNotifications::Reset();
    EXPECT_TRUE(LocalNotifications::pending().empty());

    // A creation can be made to fail, once.
    LocalNotifications::FailCreation(2);
    EXPECT_TRUE(LocalNotifications::CreateNotification());
    EXPECT_FALSE(LocalNotifications::CreateNotification());
    EXPECT_TRUE(LocalNotifications::CreateNotification());
}

// A damaged file is set aside with a log line and the run starts with nothing pending.
TEST_F(LocalNotificationsTest, ADamagedFileIsSetAsideAndGivesAnEmptyList)
{
    for (const char* damaged : {"{ not json", R"({"pending":[{"id":1,"title":"x"}]})", R"({"other":[]})"})
    {
        SCOPED_TRACE(damaged);
        LocalNotifications::Reset();
        m_messages.clear();
        std::ofstream(File()) << damaged;
        EXPECT_TRUE(LocalNotifications::pending().empty());
        EXPECT_EQ(CountErrors(), 1);
        EXPECT_FALSE(std::filesystem::exists(File()));
        std::ifstream kept(File() + ".damaged");
        std::stringstream text;
        text << kept.rdbuf();
        EXPECT_EQ(text.str(), damaged);
    }
}

// The games service answers a sign-in on the next frame with the chosen answer; a reset drops an answer
// still under way, and without an engine the request fails at once.
TEST_F(LocalNotificationsTest, TheGamesServiceAnswersASignInOnTheNextFrame)
{
    int32_t answers = 0;
    GamesService::Authenticate([&answers](bool success) { answers += success ? 100 : 1; });
    EXPECT_EQ(answers, 1) << "no engine: failed at once";
    EXPECT_EQ(CountErrors(), 1);

    Engine engine;
    bool answer = false;
    GamesService::Authenticate([&answer, &answers](bool success) {
        answer = success;
        ++answers;
    });
    EXPECT_EQ(answers, 1);
    engine.Step(0.02f);
    EXPECT_EQ(answers, 2);
    EXPECT_TRUE(answer);
    EXPECT_TRUE(GamesService::IsAuthenticated());

    Platform::ApplyCommandLine({"brimor", "--games-service-sign-in", "fail"});
    EXPECT_FALSE(GamesService::signInAnswer());
    GamesService::Authenticate([&answer](bool success) { answer = success; });
    engine.Step(0.02f);
    EXPECT_FALSE(answer);
    EXPECT_FALSE(GamesService::IsAuthenticated());

    GamesService::SetSignInAnswer(true);
    GamesService::Authenticate([&answers](bool) { ++answers; });
    GamesService::Reset();
    engine.Step(0.02f);
    EXPECT_EQ(answers, 2) << "reset before the answer: nothing arrives";
    EXPECT_FALSE(GamesService::IsAuthenticated());
    GamesService::ShowAchievementsUI();
    EXPECT_EQ(GamesService::achievementScreensShown(), 1);
}

}  // namespace
