#include "engine/platform/PlayerPrefs.h"

#include <simdjson.h>

#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "support/PlatformTestFolder.h"

using namespace QuorvEngine;

class PlayerPrefsTest : public PlatformTestFolder {
protected:
    void SetUp() override {
        PlatformTestFolder::SetUp();
        // A folder that does not exist yet: the first save has to create it.
        Application::SetPersistentDataPath(m_folder + "/persistent");
    }
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestartOverTheSameFolder) {
    const std::string awkward = "quote\" back\\slash\nline \x01 caf\xC3\xA9 \xF0\x9F\x98\x80";
    PlayerPrefs::SetInt("s_googlePlayPref", 2);
    PlayerPrefs::SetInt("min", INT32_MIN);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetFloat("whole", 100.0f);
    PlayerPrefs::SetString("s_UID", awkward);
    PlayerPrefs::SetString("gone", "x");
    PlayerPrefs::DeleteKey("gone");
    EXPECT_FALSE(FileSystem::FileExists(PlayerPrefs::FilePath()));  // nothing is written before Save
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(FileSystem::FileExists(PlayerPrefs::FilePath() + ".tmp"));

    PlayerPrefs::Reset();  // as a new run would start
    EXPECT_EQ(PlayerPrefs::GetInt("s_googlePlayPref"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 100.0f);
    EXPECT_EQ(PlayerPrefs::GetString("s_UID"), awkward);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    // A key holds one kind of value; reading it as another gives the default.
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -7), -7);
    EXPECT_EQ(PlayerPrefs::GetString("s_googlePlayPref", "none"), "none");
    EXPECT_EQ(CountErrors(), 0);

    // Unsaved changes are not kept; DeleteAll saved leaves an empty store.
    PlayerPrefs::SetInt("unsaved", 1);
    PlayerPrefs::Load();
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    PlayerPrefs::DeleteAll();
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("s_UID"));
}

TEST_F(PlayerPrefsTest, WrittenFileIsPlainAsciiJsonInStableOrder) {
    PlayerPrefs::SetString("b", "\xE2\x82\xAC bad\xFF");
    PlayerPrefs::SetString("a", "1");
    ASSERT_TRUE(PlayerPrefs::Save());
    std::string text;
    ASSERT_TRUE(FileSystem::ReadAllText(PlayerPrefs::FilePath(), text));
    for (char c : text) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    EXPECT_LT(text.find("\"a\""), text.find("\"b\""));
    EXPECT_NE(text.find("\\u20ac bad\\ufffd"), std::string::npos);
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    EXPECT_FALSE(parser.parse(text).get(root));
}

TEST_F(PlayerPrefsTest, DamagedFileIsReportedAndReplacedByAnEmptyStore) {
    for (const char* damaged : {"{\"ints\": {\"a\": 1", "", "[1,2]", "{\"ints\": {\"a\": \"text\"}}",
                                "{\"ints\": {\"a\": 4294967296}}"}) {
        SCOPED_TRACE(damaged);
        m_messages.clear();
        PlayerPrefs::Reset();
        ASSERT_TRUE(FileSystem::CreateDirectory(Application::persistentDataPath()));
        ASSERT_TRUE(FileSystem::WriteAllText(PlayerPrefs::FilePath(), damaged));

        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_EQ(CountErrors(), 1);
        EXPECT_TRUE(FileSystem::FileExists(PlayerPrefs::FilePath() + ".damaged"));

        PlayerPrefs::SetInt("fresh", 5);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Reset();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 5);
        EXPECT_EQ(CountErrors(), 1);
    }
}

TEST_F(PlayerPrefsTest, InMemoryStoreTouchesNoFile) {
    PlayerPrefs::SetInMemoryOnly(true);
    PlayerPrefs::SetInt("a", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(FileSystem::DirectoryExists(Application::persistentDataPath()));
}
