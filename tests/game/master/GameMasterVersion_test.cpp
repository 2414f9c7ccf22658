/*
 * Checks how the version resource becomes the text shown to players and developers. Each test
 * writes or removes BrimorGameVersion.txt and calls GetVersionString(true) to force a fresh read
 * into the cache. BuildVersionString then shapes the cached text by build target and debug flag,
 * so the forced read has to come before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Debug.h"
#include "game/master/GameMaster.h"
#include "tests/game/master/GameMasterFixture.h"

using namespace QuorvEngine;
using Target = GameMaster::eBuildTarget;

using GameMasterVersionTest = GameMasterFixture;

TEST_F(GameMasterVersionTest, VersionTextIsReadIntoPrefixAndDottedNumbers)
{
    struct Case
    {
        const char* text;
        const char* version;
        // Null means that no error may be logged at all.
        const char* error;
    };
    // Dots, semicolons, spaces and line ends all separate numbers, and a run of them counts as
    // one. At least four numbers are required and at most five are kept: "1.0.3.7.22.9" loses its
    // 9, while "1.0.3" is refused.
    const Case cases[] = {
        {"1.0.3.7", "Brimor 1.0.3.7", nullptr},
        {"1.0;3 7", "Brimor 1.0.3.7", nullptr},
        {"1..0;; 3   7", "Brimor 1.0.3.7", nullptr},
        {"1.0.3.7.22.9", "Brimor 1.0.3.7.22", nullptr},
        {"0.1.0.0\n", "Brimor 0.1.0.0", nullptr},
        {"1.0.3", "ImproperVersionFormat", "Version file is improperly formatted!"},
        {" ..; ", "ImproperVersionFormat", "Version file is improperly formatted!"},
        {"", "EmptyVersionFile", "Version file is empty"},
    };
    for (const Case& c : cases)
    {
        // Errors from the previous text would otherwise fail the next one that expects none.
        m_output.Clear();
        WriteResource("BrimorGameVersion.txt", c.text);
        EXPECT_EQ(GameMaster::GetVersionString(true), c.version) << '"' << c.text << '"';
        if (c.error != nullptr)
            EXPECT_TRUE(m_output.HasError(c.error)) << m_output.Dump();
        else
            EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
    }
}

TEST_F(GameMasterVersionTest, AMissingResourceReadsAsAnEmptyVersion)
{
    std::vector<std::string> engineLog;
    Debug::SetSink([&](LogType, std::string_view text) { engineLog.emplace_back(text); });
    RemoveResource("BrimorGameVersion.txt");
    EXPECT_EQ(GameMaster::GetVersionString(true), "EmptyVersionFile");
    EXPECT_TRUE(m_output.HasError("Version file is empty"));
    // The whole engine log is compared, so one more or one fewer line fails the test.
    EXPECT_EQ(engineLog, (std::vector<std::string>{"Loading version from resources", "Version asset file is null!"}));
}

TEST_F(GameMasterVersionTest, TheCacheIsFilledAtCreationAndRefreshedOnlyWhenForced)
{
    WriteResource("BrimorGameVersion.txt", "2.0.0.1");
    GameMaster::GetVersionString(true);
    WriteResource("BrimorGameVersion.txt", "2 0 0 2");
    ASSERT_NE(Boot(), nullptr);
    EXPECT_EQ(GameMaster::GetVersionString(false), "Brimor 2.0.0.1");
    EXPECT_EQ(GameMaster::GetVersionString(true), "Brimor 2.0.0.2");
}

TEST_F(GameMasterVersionTest, PlayerBuildsShowTheBareNumber)
{
    WriteResource("BrimorGameVersion.txt", "1.0.3.7");
    GameMaster::GetVersionString(true);
    EXPECT_EQ(GameMaster::BuildVersionString(), " 1.0.3.7") << "no game master yet";
    ASSERT_NE(Boot(Target::kStandaloneGame, false), nullptr);
    EXPECT_EQ(GameMaster::GAME_VERSION(), " 1.0.3.7");

    // The error words pass unchanged.
    WriteResource("BrimorGameVersion.txt", "1.0");
    GameMaster::GetVersionString(true);
    EXPECT_EQ(GameMaster::BuildVersionString(), "ImproperVersionFormat");
}

TEST_F(GameMasterVersionTest, DebugBuildsAddTheBuildKind)
{
    WriteResource("BrimorGameVersion.txt", "1.0.3.7");
    GameMaster::GetVersionString(true);
    struct Case
    {
        Target target;
        const char* shown;
    };
    for (const Case& c : {Case{Target::kStandaloneGame, "Brimor 1.0.3.7\nGame Debug"}, Case{Target::kPrototype, "Brimor 1.0.3.7\nPrototype Debug"},
                          Case{Target::kToolViewer, "Brimor 1.0.3.7\nTool Debug"}})
    {
        GameMaster* master = Boot(c.target, true);
        ASSERT_NE(master, nullptr);
        EXPECT_EQ(GameMaster::BuildVersionString(), c.shown);
        // A second game master is refused while one lives, so this one has to go before the next
        // target is booted.
        DestroyImmediate(master->entity());
        m_engine->Step(c_frame);
    }
}
