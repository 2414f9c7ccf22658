#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/LocalNotifications.h"
#include "foundation/text/OmbrelLanguage.h"
#include "save/NotificationManager.h"
#include "support/ResetGameStatics.h"

namespace {

using namespace QuorvEngine;

constexpr int64_t c_start = 1'800'000'000;

// The start-up scene's pair: the service's component and the manager on one entity, in a run whose
// persistent folder outlives it, as the device's notification store does.
class NotificationManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BrimorTest::ResetGameStatics();
        std::string pattern = (std::filesystem::temp_directory_path() / "brimor-notify-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        Application::SetPersistentDataPath(m_folder);
        Debug::SetSink([this](LogType, std::string_view text) { m_engineLog.emplace_back(text); });
        LocalNotifications::SetClock([this] { return m_now; });
    }

    void TearDown() override
    {
        m_engine.reset();
        BrimorTest::ResetGameStatics();
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    // A fresh run: the service forgets what it held in memory, the scene comes up again.
    void StartRun()
    {
        m_engine.reset();
        LocalNotifications::Reset();
        LocalNotifications::SetClock([this] { return m_now; });
        m_engine = std::make_unique<Engine>();
        // The sheet in force for this run, over what the language service reads at its start.
        OmbrelLanguage::LoadCriticalLocalization();
        OmbrelLanguage::AddEntry("global", "PUSH_LOCAL_24H", m_dayText);
        OmbrelLanguage::AddEntry("global", "PUSH_LOCAL_2D", "Two days");
        OmbrelLanguage::AddEntry("global", "PUSH_LOCAL_7D", "A week");
        Entity* node = Entity::Create("GameNotifications", m_engine->entryScene());
        node->SetActive(false);
        m_service = node->AddComponent<GameNotifications>();
        m_manager = node->AddComponent<NotificationManager>();
        node->SetActive(true);
    }

    void Seconds(double seconds)
    {
        for (int32_t i = 0; i < static_cast<int32_t>(seconds * 30.0 + 0.5); ++i)
            m_engine->Step(1.0f / 30.0f);
    }

    std::string m_folder;
    int64_t m_now = c_start;
    std::string m_dayText = "Quenna waits";
    std::vector<std::string> m_engineLog;
    std::unique_ptr<Engine> m_engine;
    GameNotifications* m_service = nullptr;
    NotificationManager* m_manager = nullptr;
};

// Two starts an hour apart leave exactly the nine reminders of the second, counted from it, on the
// first registered channel, with the bodies of the sheet in force when they were scheduled.
TEST_F(NotificationManagerTest, TwoStartsAnHourApartLeaveNineRemindersCountedFromTheSecond)
{
    StartRun();
    EXPECT_EQ(m_manager->m_gameNotifications.get(), m_service) << "taken from its own entity";
    Seconds(10.2);
    ASSERT_EQ(LocalNotifications::pending().size(), 9u);
    EXPECT_EQ(LocalNotifications::pending()[0].body, "Quenna waits");

    m_now = c_start + 3600;
    m_dayText = "Quenna wartet";
    StartRun();
    Seconds(4.0);
    EXPECT_TRUE(m_service->initialized());
    ASSERT_EQ(LocalNotifications::channels().size(), 3u);
    EXPECT_EQ(LocalNotifications::channels()[2].id, "ReminderChannelId");
    EXPECT_EQ(LocalNotifications::pending().size(), 9u) << "the old series is still pending before 5 s";
    Seconds(6.2);
    const std::vector<LocalNotification>& pending = LocalNotifications::pending();
    ASSERT_EQ(pending.size(), 9u);
    const int64_t days[] = {0, 1, 2, 4, 6, 7, 14, 21, 28};
    for (size_t i = 0; i < pending.size(); ++i)
    {
        SCOPED_TRACE(i);
        const int64_t delay = i == 0 ? 6 * NotificationManager::c_hour : days[i] * NotificationManager::c_day;
        EXPECT_EQ(pending[i].deliveryTime, c_start + 3600 + delay);
        EXPECT_EQ(pending[i].channelId, "Vmr");
        EXPECT_EQ(pending[i].title, i == 0 ? NotificationManager::c_firstTitle : NotificationManager::c_title);
    }
    EXPECT_EQ(pending[0].body, "Quenna wartet");
    EXPECT_EQ(pending[1].body, "Quenna wartet");
    EXPECT_EQ(pending[2].body, "Two days");
    EXPECT_EQ(pending[8].body, "A week");
    Seconds(20);
    EXPECT_EQ(LocalNotifications::pending().size(), 9u) << "one series a start";

    // The waits run on game time: while time stands still nothing happens.
    StartRun();
    QuorvEngine::Time::SetTimeScale(0.0f);
    Seconds(30);
    EXPECT_EQ(LocalNotifications::pending().size(), 9u);
    EXPECT_FALSE(m_service->initialized());
    QuorvEngine::Time::SetTimeScale(1.0f);
    Seconds(7);
    EXPECT_TRUE(LocalNotifications::pending().empty());
}

// A run that ends between 5 and 10 seconds has cancelled the old series and scheduled none; one
// creation that fails is logged and skipped, the other eight are scheduled.
TEST_F(NotificationManagerTest, AShortRunCancelsAndAFailedCreationIsSkipped)
{
    StartRun();
    Seconds(10.2);
    ASSERT_EQ(LocalNotifications::pending().size(), 9u);
    StartRun();
    Seconds(7.0);
    EXPECT_TRUE(LocalNotifications::pending().empty());
    StartRun();
    EXPECT_TRUE(LocalNotifications::pending().empty()) << "the cancel reached the stored list";

    LocalNotifications::FailCreation(4);
    m_engineLog.clear();
    Seconds(10.2);
    EXPECT_EQ(LocalNotifications::pending().size(), 8u);
    EXPECT_EQ(std::count(m_engineLog.begin(), m_engineLog.end(), "Notification Create ERROR"), 1);
    EXPECT_EQ(LocalNotifications::pending()[3].deliveryTime - c_start, 6 * NotificationManager::c_day) << "the 4-day one is the gap";

    // The debug entries: a minute ahead through the manager; directly on a channel of their own.
    m_manager->TestNotification();
    m_manager->TestDirtyDirect();
    ASSERT_EQ(LocalNotifications::pending().size(), 10u);
    EXPECT_EQ(LocalNotifications::pending()[8].title, "Vellmar: Test Notification Button");
    EXPECT_EQ(LocalNotifications::pending()[8].deliveryTime, c_start + 60);
    EXPECT_EQ(LocalNotifications::pending()[9].channelId, "channel_id");
    EXPECT_EQ(LocalNotifications::pending()[9].body, "Your Text");
    m_manager->ClearAllNotifications();
    EXPECT_TRUE(LocalNotifications::pending().empty());
}

// A start that cannot read the stored list (here refused by the file system's seam, as a file the
// user may not read would be: tests run as root) keeps the file as it is and its own series in memory,
// so the next start that can read it still finds the nine reminders scheduled before and cancels them.
TEST_F(NotificationManagerTest, AStartThatCannotReadTheListLeavesItForTheNextToCancel)
{
    StartRun();
    Seconds(10.2);
    ASSERT_EQ(LocalNotifications::pending().size(), 9u);
    const std::string file = m_folder + "/" + LocalNotifications::c_fileName;
    std::string before;
    ASSERT_TRUE(FileSystem::ReadAllText(file, before));

    m_now = c_start + 3600;
    FileSystem::InjectFault(FileSystem::FaultPoint::kOpenForReading, file, EACCES);
    StartRun();
    Seconds(10.2);
    EXPECT_EQ(LocalNotifications::pending().size(), 9u) << "this start's series, in memory";
    EXPECT_EQ(LocalNotifications::pending()[0].deliveryTime, c_start + 3600 + 6 * NotificationManager::c_hour);
    FileSystem::InjectFault(FileSystem::FaultPoint::kOpenForReading, file, 0);
    std::string after;
    ASSERT_TRUE(FileSystem::ReadAllText(file, after));
    EXPECT_EQ(after, before) << "the kept list is not written over";
    EXPECT_FALSE(std::filesystem::exists(file + ".damaged"));

    m_now = c_start + 7200;
    StartRun();
    Seconds(4.0);
    ASSERT_EQ(LocalNotifications::pending().size(), 9u) << "the first start's series, found again";
    EXPECT_EQ(LocalNotifications::pending()[0].deliveryTime, c_start + 6 * NotificationManager::c_hour);
    Seconds(6.2);
    ASSERT_EQ(LocalNotifications::pending().size(), 9u);
    EXPECT_EQ(LocalNotifications::pending()[0].deliveryTime, c_start + 7200 + 6 * NotificationManager::c_hour);
}

}  // namespace
