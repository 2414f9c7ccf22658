#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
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

// A damaged file is set aside with a log line, beside every earlier set-aside copy, and the run starts
// with nothing pending.
TEST_F(LocalNotificationsTest, ADamagedFileIsSetAsideAndGivesAnEmptyList)
{
    // The last is a list in the form the game writes, but far past any the game writes: it is not read.
    const std::string cases[] = {"{ not json", R"({"pending":[{"id":1,"title":"x"}]})", R"({"other":[]})",
                                 R"({"pending":[]})" + std::string(QuorvEngine::FileSystem::c_maxStoreBytes, ' ')};
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].substr(0, 40));
        LocalNotifications::Reset();
        m_messages.clear();
        std::ofstream(File()) << cases[i];
        EXPECT_TRUE(LocalNotifications::pending().empty());
        EXPECT_EQ(CountErrors(), 1);
        EXPECT_FALSE(std::filesystem::exists(File()));
        const std::string copy = File() + ".damaged" + (i == 0 ? std::string() : "." + std::to_string(i + 1));
        EXPECT_NE(LocalNotifications::TakeReadNotice().find("the old file is kept as " + copy), std::string::npos);
        for (size_t earlier = 0; earlier <= i; ++earlier)
        {
            const std::string name = File() + ".damaged" + (earlier == 0 ? std::string() : "." + std::to_string(earlier + 1));
            std::ifstream kept(name);
            std::stringstream text;
            text << kept.rdbuf();
            EXPECT_EQ(text.str(), cases[earlier]) << "no earlier copy is replaced: " << name;
        }
    }
}

// A file that is there but cannot be read is not damaged: it is left as it is, the run keeps its list in
// memory and writes nothing over the file, and a later run that can read it still finds (and can cancel)
// what an earlier run scheduled. (Tests run as root, whom mode bits do not stop: the refusal comes from
// the file system's seam.)
TEST_F(LocalNotificationsTest, AFileThatCannotBeReadIsLeftAsItIsAndTheListKeptInMemory)
{
    struct Case
    {
        const char* what;
        int error;  // injected when opening the file; 0 for something else in its place
        bool fifo;
        bool link;  // a link to the earlier run's file in a folder not mounted for this run
        const char* said;
    };
    const Case cases[] = {
        {"no permission", EACCES, false, false, "cannot be read (Permission denied)"},
        {"a failing disk", EIO, false, false, "cannot be read (Input/output error)"},
        {"a folder in its place", 0, false, false, "is a folder"},
        {"a FIFO in its place", 0, true, false, "it is not a file"},
        {"a link into a folder not mounted", 0, false, true, "is a link that leads to no file"},
    };
    const std::string unmounted = m_folder + "/unmounted";
    const std::string linked = unmounted + "/" + LocalNotifications::c_fileName;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LocalNotifications::Reset();
        std::filesystem::remove_all(File());
        std::filesystem::remove_all(File() + ".damaged");
        std::string before;
        LocalNotifications::RegisterChannel({"Vmr", "Game Notification", "Android channel notification"});
        if (c.error != 0 || c.link)
        {
            ASSERT_EQ(LocalNotifications::Schedule({0, "Tide", "Come back", "", 7}), 1);
            LocalNotifications::Reset();
            ASSERT_TRUE(FileSystem::ReadAllText(File(), before));
        }
        if (c.error != 0)
            FileSystem::InjectFault(FileSystem::FaultPoint::kOpenForReading, File(), c.error);
        else if (c.link)
        {
            ASSERT_TRUE(FileSystem::CreateDirectory(unmounted));
            std::filesystem::rename(File(), linked);
            std::filesystem::create_symlink(linked, File());
            std::filesystem::rename(unmounted, unmounted + ".away");
        }
        else if (c.fifo)
            ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
        else
            ASSERT_TRUE(FileSystem::CreateDirectory(File() + "/inside"));
        m_messages.clear();

        LocalNotifications::RegisterChannel({"Vmr", "Game Notification", "Android channel notification"});
        EXPECT_TRUE(LocalNotifications::pending().empty());
        LocalNotifications::CancelAll();
        EXPECT_EQ(LocalNotifications::Schedule({0, "Next", "Body", "", 9}), 1);
        ASSERT_EQ(LocalNotifications::pending().size(), 1u) << "held for the run";
        const std::string notice = LocalNotifications::TakeReadNotice();
        EXPECT_NE(notice.find(File()), std::string::npos) << notice;
        EXPECT_NE(notice.find(c.said), std::string::npos) << notice;
        EXPECT_NE(notice.find("kept in memory for this run"), std::string::npos) << notice;
        EXPECT_EQ(LocalNotifications::TakeReadNotice(), "") << "said once";
        EXPECT_TRUE(std::any_of(m_messages.begin(), m_messages.end(), [&](const Message& m) { return m.text == notice; }))
            << "and in the engine's log";
        EXPECT_FALSE(std::filesystem::exists(File() + ".damaged"));

        FileSystem::InjectFault(FileSystem::FaultPoint::kOpenForReading, File(), 0);
        if (c.link)
        {
            EXPECT_TRUE(std::filesystem::is_symlink(File())) << "the link is not replaced";
            EXPECT_FALSE(std::filesystem::exists(unmounted)) << "nothing is written through it";
            std::filesystem::rename(unmounted + ".away", unmounted);  // mounted again
        }
        if (c.error != 0 || c.link)
        {
            std::string after;
            ASSERT_TRUE(FileSystem::ReadAllText(File(), after));
            EXPECT_EQ(after, before) << "nothing written over it";
            LocalNotifications::Reset();  // a later run, the file readable again
            ASSERT_EQ(LocalNotifications::pending().size(), 1u);
            EXPECT_EQ(LocalNotifications::pending()[0].title, "Tide");
        }
        else if (c.fifo)
            EXPECT_TRUE(std::filesystem::is_fifo(File()));
        else
            EXPECT_TRUE(FileSystem::DirectoryExists(File() + "/inside"));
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
