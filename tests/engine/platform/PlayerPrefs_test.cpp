#include "engine/platform/PlayerPrefs.h"

#include <simdjson.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "support/OtherUser.h"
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

// A damaged store is set aside beside every earlier set-aside copy, each keeping its bytes; one far past
// any store is damaged unread, though it would parse.
TEST_F(PlayerPrefsTest, DamagedFileIsReportedAndReplacedByAnEmptyStore) {
    const std::string oversized = "{\"ints\": {\"a\": 1}}" + std::string(PlayerPrefs::c_maxFileBytes, ' ');
    const std::string cases[] = {"{\"ints\": {\"a\": 1", "", "[1,2]", "{\"ints\": {\"a\": \"text\"}}",
                                 "{\"ints\": {\"a\": 4294967296}}", oversized};
    std::vector<std::string> setAside;
    for (const std::string& damaged : cases) {
        SCOPED_TRACE(damaged.substr(0, 40));
        m_messages.clear();
        PlayerPrefs::Reset();
        ASSERT_TRUE(FileSystem::CreateDirectory(Application::persistentDataPath()));
        ASSERT_TRUE(FileSystem::WriteAllText(PlayerPrefs::FilePath(), damaged));

        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_EQ(CountErrors(), 1);
        const std::string copy = PlayerPrefs::FilePath() + ".damaged" +
                                 (setAside.empty() ? std::string() : "." + std::to_string(setAside.size() + 1));
        EXPECT_NE(PlayerPrefs::TakeReadNotice().find("kept as " + copy), std::string::npos);
        EXPECT_FALSE(PlayerPrefs::WasLeftUnread()) << "set aside: nothing of it is waiting to be read";
        setAside.push_back(copy);
        for (size_t i = 0; i < setAside.size(); ++i) {
            std::string text;
            ASSERT_TRUE(FileSystem::ReadAllText(setAside[i], text)) << setAside[i];
            EXPECT_EQ(text, cases[i]) << "no earlier copy is replaced";
        }

        PlayerPrefs::SetInt("fresh", 5);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Reset();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 5);
        EXPECT_EQ(CountErrors(), 1);
        EXPECT_EQ(PlayerPrefs::TakeReadNotice(), "");
        ASSERT_TRUE(FileSystem::DeleteFile(PlayerPrefs::FilePath()));
    }
}

// A store that is there but cannot be read is not damaged: it is left byte for byte, the run keeps its
// preferences in memory and saves nothing over it, and a later run that can read it finds it whole.
// (Tests run as root, whom mode bits do not stop: the refusal comes from the file system's seam.)
TEST_F(PlayerPrefsTest, AStoreThatCannotBeReadIsLeftAsItIsAndKeptInMemoryForTheRun) {
    struct Case {
        const char* what;
        int error;  // injected when opening the file; 0 for something else in its place
        bool link;  // a link into a folder not mounted for the run, else a folder
        const char* said;
    };
    const Case cases[] = {
        {"no permission", EACCES, false, "Permission denied"},
        {"a failing disk", EIO, false, "Input/output error"},
        {"a folder in its place", 0, false, "is a folder"},
        {"a link into a folder not mounted", 0, true, "is a link that leads to no file"},
    };
    const std::string unmounted = m_folder + "/unmounted";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::Reset();
        m_messages.clear();
        const std::string path = PlayerPrefs::FilePath();
        std::filesystem::remove_all(path);
        std::string before;
        if (c.error != 0) {
            PlayerPrefs::SetString("s_UID", "device-1");
            ASSERT_TRUE(PlayerPrefs::Save());
            PlayerPrefs::Reset();
            ASSERT_TRUE(FileSystem::ReadAllText(path, before));
            FileSystem::InjectFault(FileSystem::FaultPoint::kOpenForReading, path, c.error);
        } else if (c.link) {
            ASSERT_TRUE(FileSystem::CreateDirectory(Application::persistentDataPath()));
            std::filesystem::create_symlink(unmounted + "/" + PlayerPrefs::c_fileName, path);
        } else {
            ASSERT_TRUE(FileSystem::CreateDirectory(path + "/inside"));
        }

        EXPECT_EQ(PlayerPrefs::GetString("s_UID"), "");
        EXPECT_TRUE(PlayerPrefs::WasLeftUnread());
        PlayerPrefs::SetString("s_UID", "device-2");
        EXPECT_EQ(PlayerPrefs::GetString("s_UID"), "device-2") << "held for the run";
        EXPECT_FALSE(PlayerPrefs::Save()) << "not written over the file";
        const std::string notice = PlayerPrefs::TakeReadNotice();
        EXPECT_NE(notice.find(path), std::string::npos) << notice;
        EXPECT_NE(notice.find(c.said), std::string::npos) << notice;
        EXPECT_NE(notice.find("kept in memory for this run"), std::string::npos) << notice;
        EXPECT_EQ(PlayerPrefs::TakeReadNotice(), "") << "said once";
        EXPECT_TRUE(std::any_of(m_messages.begin(), m_messages.end(), [&](const Message& m) { return m.text == notice; }))
            << "and in the engine's log";
        EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));

        FileSystem::InjectFault(FileSystem::FaultPoint::kOpenForReading, path, 0);
        if (c.error != 0) {
            std::string after;
            ASSERT_TRUE(FileSystem::ReadAllText(path, after));
            EXPECT_EQ(after, before);
            PlayerPrefs::Reset();  // a later run, the file readable again
            EXPECT_EQ(PlayerPrefs::GetString("s_UID"), "device-1");
            EXPECT_FALSE(PlayerPrefs::WasLeftUnread());
        } else if (c.link) {
            EXPECT_TRUE(std::filesystem::is_symlink(path)) << "the link is not replaced";
            EXPECT_FALSE(std::filesystem::exists(unmounted)) << "nothing is written through it";
            // A later run, the folder mounted again with the store in it: the link leads to it.
            ASSERT_TRUE(FileSystem::CreateDirectory(unmounted));
            ASSERT_TRUE(FileSystem::WriteAllText(unmounted + "/" + PlayerPrefs::c_fileName,
                                                 R"({"strings": {"s_UID": "device-1"}})"));
            PlayerPrefs::Reset();
            EXPECT_EQ(PlayerPrefs::GetString("s_UID"), "device-1");
            EXPECT_FALSE(PlayerPrefs::WasLeftUnread());
            std::filesystem::remove_all(unmounted);
        } else {
            EXPECT_TRUE(FileSystem::DirectoryExists(path + "/inside"));
        }
    }
}

// The same with a real refusal rather than the seam's: the store closed to the user the game runs as.
TEST_F(PlayerPrefsTest, AStoreTheUserMayNotOpenIsLeftAsItIsAndKeptInMemoryForTheRun) {
    BrimorTest::RunAsAnotherUserThanTheSuperuser(m_folder, [this] {
        const std::string path = PlayerPrefs::FilePath();
        PlayerPrefs::SetString("s_UID", "device-1");
        ASSERT_TRUE(PlayerPrefs::Save());
        std::string before;
        ASSERT_TRUE(FileSystem::ReadAllText(path, before));
        std::filesystem::permissions(path, std::filesystem::perms::none);
        PlayerPrefs::Reset();  // as a new run would start
        m_messages.clear();

        EXPECT_EQ(PlayerPrefs::GetString("s_UID"), "");
        PlayerPrefs::SetString("s_UID", "device-2");
        EXPECT_EQ(PlayerPrefs::GetString("s_UID"), "device-2") << "held for the run";
        EXPECT_FALSE(PlayerPrefs::Save()) << "not written over the file";
        const std::string notice = PlayerPrefs::TakeReadNotice();
        EXPECT_NE(notice.find(path + " cannot be read (Permission denied)"), std::string::npos) << notice;
        EXPECT_NE(notice.find("kept in memory for this run"), std::string::npos) << notice;
        EXPECT_TRUE(std::any_of(m_messages.begin(), m_messages.end(), [&](const Message& m) { return m.text == notice; }))
            << "and in the engine's log";
        EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));

        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        std::string after;
        ASSERT_TRUE(FileSystem::ReadAllText(path, after));
        EXPECT_EQ(after, before);
        PlayerPrefs::Reset();  // a later run, the file readable again
        EXPECT_EQ(PlayerPrefs::GetString("s_UID"), "device-1");
    });
}

TEST_F(PlayerPrefsTest, InMemoryStoreTouchesNoFile) {
    PlayerPrefs::SetInMemoryOnly(true);
    PlayerPrefs::SetInt("a", 1);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(FileSystem::DirectoryExists(Application::persistentDataPath()));
}
