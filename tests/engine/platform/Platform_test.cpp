#include "engine/platform/Platform.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/Environment.h"
#include "engine/platform/FileSystem.h"
#include "support/PlatformTestFolder.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"

using namespace QuorvEngine;

class PlatformTest : public PlatformTestFolder {};

TEST_F(PlatformTest, CommandLineSetsTheFolders) {
    const std::vector<std::string> args{"brimor", "--persistent", m_folder + "\\save\\", "-bakeAnimations",
                                        "--content", "content/built", "--content"};
    Platform::ApplyCommandLine(args);
    EXPECT_EQ(Environment::GetCommandLineArgs(), args);
    EXPECT_EQ(Application::persistentDataPath(), m_folder + "/save");
    EXPECT_EQ(Application::streamingAssetsPath(), "content/built/StreamingAssets");
    EXPECT_EQ(Application::resourcesPath(), "content/built/Resources");
    EXPECT_EQ(CountErrors(), 1);  // the trailing option without a folder
}

TEST_F(PlatformTest, DefaultPersistentFolderFollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string restore = saved != nullptr ? saved : "";
    ::setenv("XDG_DATA_HOME", m_folder.c_str(), 1);
    Application::Reset();
    EXPECT_EQ(Application::persistentDataPath(), m_folder + "/brimor");
    if (saved != nullptr) {
        ::setenv("XDG_DATA_HOME", restore.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

TEST_F(PlatformTest, DeviceIdIsStableOverTheSamePersistentFolder) {
    Application::SetPersistentDataPath(m_folder + "/p");
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    SystemInfo::Reset();
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);

    Application::SetPersistentDataPath(m_folder + "/other");
    SystemInfo::Reset();
    EXPECT_NE(SystemInfo::deviceUniqueIdentifier(), id);

    // The machine's facts are plausible, and tests can pin them.
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    EXPECT_GE(SystemInfo::processorCount(), 1);
    SystemInfo::SetDeviceModel("Test Phone");
    EXPECT_EQ(SystemInfo::deviceModel(), "Test Phone");
}

// The id's file that is there but cannot be read still holds the device's id: it is left as it is and
// a new id serves this run only, so a later run that can read it has the old id back. A damaged one is
// set aside beside any earlier copy and a new id is kept in its place. (Tests run as root, whom mode
// bits do not stop: the refusal comes from the file system's seam.)
TEST_F(PlatformTest, AnUnreadableDeviceIdIsKeptAndADamagedOneSetAside) {
    Application::SetPersistentDataPath(m_folder);
    const std::string path = m_folder + "/deviceid";
    const std::string id = SystemInfo::deviceUniqueIdentifier();
    struct Case {
        const char* what;
        int error;  // injected when opening the file; 0 for a folder in its place
        const char* said;
    };
    const Case cases[] = {
        {"no permission", EACCES, "cannot be read (Permission denied)"},
        {"a failing disk", EIO, "cannot be read (Input/output error)"},
        {"a folder in its place", 0, "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SystemInfo::Reset();
        m_messages.clear();
        if (c.error != 0) {
            FileSystem::InjectFault(FileSystem::FaultPoint::kOpenForReading, path, c.error);
        } else {
            ASSERT_TRUE(FileSystem::DeleteFile(path));
            ASSERT_TRUE(FileSystem::CreateDirectory(path + "/inside"));
        }
        const std::string forTheRun = SystemInfo::deviceUniqueIdentifier();
        EXPECT_EQ(forTheRun.size(), 32u);
        EXPECT_NE(forTheRun, id);
        EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), forTheRun) << "the same for the whole run";
        const std::string notice = SystemInfo::TakeReadNotice();
        EXPECT_NE(notice.find(path + " " + c.said), std::string::npos) << notice;
        EXPECT_NE(notice.find("a new id serves for this run only"), std::string::npos) << notice;
        EXPECT_EQ(SystemInfo::TakeReadNotice(), "");
        EXPECT_TRUE(std::any_of(m_messages.begin(), m_messages.end(), [&](const Message& m) { return m.text == notice; }))
            << "and in the engine's log";
        EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
        FileSystem::InjectFault(FileSystem::FaultPoint::kOpenForReading, path, 0);
        if (c.error == 0) {
            EXPECT_TRUE(FileSystem::DirectoryExists(path + "/inside"));
            std::filesystem::remove_all(path);
            ASSERT_TRUE(FileSystem::WriteAllText(path, id));
        }
        SystemInfo::Reset();  // a later run, the file readable again
        EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
    }

    // The last is the id itself, but in a file far past any the game writes: it is not read.
    const std::string damaged[] = {"not an id", "0123456789abcdef0123456789ABCDEF",
                                   id + std::string(FileSystem::c_maxStoreBytes, '\n')};
    for (size_t i = 0; i < std::size(damaged); ++i) {
        SCOPED_TRACE(damaged[i].substr(0, 40));
        ASSERT_TRUE(FileSystem::WriteAllText(path, damaged[i]));
        SystemInfo::Reset();
        const std::string fresh = SystemInfo::deviceUniqueIdentifier();
        EXPECT_EQ(fresh.size(), 32u);
        const auto copyName = [&path](size_t nth) { return path + ".damaged" + (nth == 0 ? std::string() : "." + std::to_string(nth + 1)); };
        const std::string copy = copyName(i);
        EXPECT_NE(SystemInfo::TakeReadNotice().find("the old file is kept as " + copy), std::string::npos);
        for (size_t earlier = 0; earlier <= i; ++earlier) {
            std::string text;
            ASSERT_TRUE(FileSystem::ReadAllText(copyName(earlier), text));
            EXPECT_EQ(text, damaged[earlier]) << "no earlier copy is replaced";
        }
        SystemInfo::Reset();
        EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), fresh) << "the new id is kept";
        EXPECT_NE(fresh, id);
    }
}

TEST_F(PlatformTest, LogSwitchConsoleAndRecordedRequests) {
    Debug::Log("shown");
    Debug::SetLogEnabled(false);
    Debug::LogError("hidden");
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].text, "shown");

    DebugConsole::Log("ignored in a player build");
    EXPECT_TRUE(DebugConsole::Lines().empty());
    DebugConsole::SetPlayerBuild(false);
    DebugConsole::LogWarning("kept");
    ASSERT_EQ(DebugConsole::Lines().size(), 1u);
    EXPECT_EQ(DebugConsole::Lines()[0].type, LogType::Warning);

    EXPECT_FALSE(Application::isMobilePlatform());
    Application::SetPlatform(RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    EXPECT_FALSE(Application::isEditor());

    Application::OpenURL("https://example.invalid/support");
    Application::Quit();
    Screen::sleepTimeout = SleepTimeout::NeverSleep;
    EXPECT_EQ(Application::openedURLs(), (std::vector<std::string>{"https://example.invalid/support"}));
    EXPECT_TRUE(Application::quitRequested());

    Platform::ResetForTests();
    EXPECT_TRUE(Application::openedURLs().empty());
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::SystemSetting);
    EXPECT_TRUE(DebugConsole::IsPlayerBuild());
}
