#include "engine/platform/Platform.h"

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
