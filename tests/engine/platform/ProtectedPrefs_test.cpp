#include "engine/platform/ProtectedPrefs.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "support/OtherUser.h"
#include "support/PlatformTestFolder.h"

using namespace QuorvEngine;

class ProtectedPrefsTest : public PlatformTestFolder {
protected:
    void SetUp() override {
        PlatformTestFolder::SetUp();
        Application::SetPersistentDataPath(m_folder + "/persistent");
    }

    std::string KeyFile(const std::string& name, const std::string& bytes, mode_t mode = 0600) {
        const std::string path = m_folder + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        ::chmod(path.c_str(), mode);
        return path;
    }

    std::string FileBytes() {
        std::string text;
        FileSystem::ReadAllText(ProtectedPrefs::FilePath(), text);
        return text;
    }

    bool Logged(LogType type, std::string_view fragment) const {
        for (const Message& m : m_messages)
            if (m.type == type && m.text.find(fragment) != std::string::npos) return true;
        return false;
    }

    const std::string m_secret = "sk-1f2e3d4c5b6a";
};

TEST_F(ProtectedPrefsTest, ValuesSurviveARestartEncryptedOwnerOnlyAndNeverInTheClear) {
    const std::string key = KeyFile("online.key", std::string(32, 'k'));
    ASSERT_TRUE(ProtectedPrefs::UseKeyFile(key));
    EXPECT_TRUE(ProtectedPrefs::SetString("s_accessKey", m_secret));
    EXPECT_TRUE(ProtectedPrefs::SetString("LONG_TERM_TOKEN_MOBILE", "ltt-\"quoted\"\n"));
    const std::string first = FileBytes();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.find(m_secret), std::string::npos);
    EXPECT_EQ(first.find("s_accessKey"), std::string::npos) << "the names are encrypted too";
    struct stat facts {};
    ASSERT_EQ(::stat(ProtectedPrefs::FilePath().c_str(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 0777, 0600u);
    EXPECT_FALSE(FileSystem::FileExists(ProtectedPrefs::FilePath() + ".tmp"));

    // The same values written again differ on disk: every write takes a fresh nonce.
    EXPECT_TRUE(ProtectedPrefs::SetString("s_accessKey", m_secret));
    EXPECT_NE(FileBytes(), first);

    ProtectedPrefs::Reset();  // as a new run would start
    ASSERT_TRUE(ProtectedPrefs::UseKeyFile(key));
    EXPECT_EQ(ProtectedPrefs::GetString("s_accessKey"), m_secret);
    EXPECT_EQ(ProtectedPrefs::GetString("LONG_TERM_TOKEN_MOBILE"), "ltt-\"quoted\"\n");
    EXPECT_TRUE(ProtectedPrefs::DeleteKey("LONG_TERM_TOKEN_MOBILE"));
    ProtectedPrefs::Reset();
    ASSERT_TRUE(ProtectedPrefs::UseKeyFile(key));
    EXPECT_FALSE(ProtectedPrefs::HasKey("LONG_TERM_TOKEN_MOBILE"));
    EXPECT_EQ(CountErrors(), 0);
    for (const Message& m : m_messages) EXPECT_EQ(m.text.find(m_secret), std::string::npos) << m.text;
}

// A damaged store (empty, not in the store's form, larger than any store) is set aside, beside every
// earlier copy, with its reason in the error, and the next write makes a new store.
TEST_F(ProtectedPrefsTest, ADamagedFileReadsAsEmptyWithItsReasonAndIsSetAsideForANewStore) {
    const std::string key = KeyFile("online.key", std::string(32, 'k'));
    ASSERT_TRUE(ProtectedPrefs::UseKeyFile(key));
    ASSERT_TRUE(ProtectedPrefs::SetString("s_accessKey", m_secret));
    const std::string good = FileBytes();

    struct Case {
        const char* what;
        std::string fileBytes;
        std::string reason;
    };
    const Case cases[] = {
        {"cut to the magic", good.substr(0, 4), "it is not in the store's form"},
        {"empty", std::string(), "it is empty"},
        {"not ours", std::string(3000, '\0'), "it is not in the store's form"},
        {"oversized", "QPP1" + std::string(2 << 20, 'Q'), "it holds 2097156 bytes, more than the 1048576 a store may"},
        {"one byte past a store", good + std::string(FileSystem::c_maxStoreBytes + 1 - good.size(), 'Q'),
         "it holds 1048577 bytes, more than the 1048576 a store may"},
    };
    std::vector<std::string> setAside;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.clear();
        ASSERT_TRUE(FileSystem::WriteAllText(ProtectedPrefs::FilePath(), c.fileBytes));
        ASSERT_TRUE(ProtectedPrefs::UseKeyFile(key));
        EXPECT_EQ(ProtectedPrefs::GetString("s_accessKey", "none"), "none");
        EXPECT_TRUE(Logged(LogType::Error, ProtectedPrefs::FilePath())) << "the error names the file";
        EXPECT_TRUE(ProtectedPrefs::WasUnreadable());
        EXPECT_EQ(ProtectedPrefs::LeftUnreadCause(), "") << "set aside: nothing of it is waiting to be read";
        const std::string copy = ProtectedPrefs::FilePath() + ".damaged" +
                                 (setAside.empty() ? std::string() : "." + std::to_string(setAside.size() + 1));
        EXPECT_EQ(ProtectedPrefs::DamagedCopy(), copy);
        const std::string notice = ProtectedPrefs::TakeReadNotice();
        EXPECT_NE(notice.find("is damaged (" + c.reason + ")"), std::string::npos) << notice;
        EXPECT_NE(notice.find(copy), std::string::npos) << notice;
        setAside.push_back(copy);
        for (size_t i = 0; i < setAside.size(); ++i) {
            std::vector<uint8_t> kept;
            ASSERT_TRUE(FileSystem::ReadAllBytes(setAside[i], kept)) << setAside[i];
            EXPECT_EQ(std::string(kept.begin(), kept.end()), cases[i].fileBytes) << "no earlier copy is replaced";
        }
        // The next write makes a new store, one this key reads.
        EXPECT_TRUE(ProtectedPrefs::SetString("s_UIDKey", "fresh"));
        ProtectedPrefs::Reset();
        ASSERT_TRUE(ProtectedPrefs::UseKeyFile(key));
        EXPECT_EQ(ProtectedPrefs::GetString("s_UIDKey"), "fresh");
        EXPECT_FALSE(ProtectedPrefs::WasUnreadable()) << "the store that replaced it reads";
        EXPECT_EQ(ProtectedPrefs::DamagedCopy(), "");
    }
}

// A file in the store's form that does not open with the key may be another key's store, the only copy
// of the device's credentials (the key file changed): it is neither set aside nor written over, and the
// run's values stay in memory; a later run given its key reads it.
TEST_F(ProtectedPrefsTest, AFileInTheStoresFormThatDoesNotOpenWithTheKeyIsLeftForARunGivenItsKey) {
    const std::string key = KeyFile("online.key", std::string(32, 'k'));
    ASSERT_TRUE(ProtectedPrefs::UseKeyFile(key));
    ASSERT_TRUE(ProtectedPrefs::SetString("s_accessKey", m_secret));
    const std::string good = FileBytes();
    std::string flipped = good;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x20);
    struct Case {
        const char* what;
        std::string fileBytes;
        std::string keyBytes;
    };
    const Case cases[] = {
        {"another key", good, std::string(32, 'x')},
        {"one byte flipped", flipped, std::string(32, 'k')},
        {"cut short", good.substr(0, good.size() - 5), std::string(32, 'k')},
    };
    const std::string path = ProtectedPrefs::FilePath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.clear();
        ASSERT_TRUE(FileSystem::WriteAllText(path, c.fileBytes));
        ASSERT_TRUE(ProtectedPrefs::UseKeyFile(KeyFile("other.key", c.keyBytes)));
        EXPECT_EQ(ProtectedPrefs::GetString("s_accessKey", "none"), "none");
        EXPECT_TRUE(ProtectedPrefs::WasUnreadable());
        EXPECT_EQ(ProtectedPrefs::LeftUnreadCause(),
                  "\"" + path + "\" does not open with the key file given (written under another key, or damaged)");
        EXPECT_EQ(ProtectedPrefs::DamagedCopy(), "");
        const std::string notice = ProtectedPrefs::TakeReadNotice();
        EXPECT_NE(notice.find("\"" + path + "\" does not open with this key"), std::string::npos) << notice;
        EXPECT_NE(notice.find("kept in memory for this run"), std::string::npos) << notice;
        EXPECT_TRUE(Logged(LogType::Error, notice)) << "and in the engine's log";
        EXPECT_FALSE(ProtectedPrefs::SetString("s_accessKey", "a new identity")) << "not on disk";
        EXPECT_EQ(ProtectedPrefs::GetString("s_accessKey"), "a new identity") << "held for the run";
        EXPECT_EQ(FileBytes(), c.fileBytes) << "left byte for byte";
        EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
        for (const Message& m : m_messages) EXPECT_EQ(m.text.find(m_secret), std::string::npos) << m.text;
    }
    // The store's own key given again: what it holds is back.
    ASSERT_TRUE(FileSystem::WriteAllText(path, good));
    ASSERT_TRUE(ProtectedPrefs::UseKeyFile(KeyFile("other.key", std::string(32, 'x'))));
    EXPECT_NE(ProtectedPrefs::LeftUnreadCause(), "");
    ASSERT_TRUE(ProtectedPrefs::UseKeyFile(key));
    EXPECT_EQ(ProtectedPrefs::GetString("s_accessKey"), m_secret);
    EXPECT_EQ(ProtectedPrefs::LeftUnreadCause(), "");
}

// A store that is there but cannot be read still holds the device's credentials: it is named in the
// log, left byte for byte, and the run's values stay in memory; a later run that can read it finds them.
// (Tests run as root, whom mode bits do not stop: the refusal comes from the file system's seam.)
TEST_F(ProtectedPrefsTest, AStoreThatCannotBeReadOrIsAFolderIsNamedAndLeftWhileValuesStayInMemory) {
    const std::string key = KeyFile("online.key", std::string(32, 'k'));
    const std::string path = ProtectedPrefs::FilePath();
    struct Case {
        const char* what;
        int error;  // injected when opening the file; 0 for something else in its place
        bool link;  // a link to a store in a folder not mounted for the run, else a folder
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
        std::filesystem::remove_all(path);
        ASSERT_TRUE(ProtectedPrefs::UseKeyFile(key));
        std::string before;
        if (c.error != 0 || c.link) {
            ASSERT_TRUE(ProtectedPrefs::SetString("s_accessKey", m_secret));
            before = FileBytes();
        }
        if (c.error != 0) {
            FileSystem::InjectFault(FileSystem::FaultPoint::kOpenForReading, path, c.error);
        } else if (c.link) {
            // The store lives in a folder that is not mounted for this run.
            ASSERT_TRUE(FileSystem::CreateDirectory(unmounted));
            std::filesystem::rename(path, unmounted + "/" + ProtectedPrefs::c_fileName);
            std::filesystem::create_symlink(unmounted + "/" + ProtectedPrefs::c_fileName, path);
            std::filesystem::rename(unmounted, unmounted + ".away");
        } else {
            ASSERT_TRUE(FileSystem::CreateDirectory(path));
        }
        ASSERT_TRUE(ProtectedPrefs::UseKeyFile(key));  // as a new run would start
        m_messages.clear();

        EXPECT_EQ(ProtectedPrefs::GetString("s_accessKey", "none"), "none");
        EXPECT_TRUE(ProtectedPrefs::WasUnreadable());
        EXPECT_TRUE(Logged(LogType::Error, path)) << "the error names the file";
        const std::string notice = ProtectedPrefs::TakeReadNotice();
        EXPECT_NE(notice.find(path), std::string::npos) << notice;
        EXPECT_NE(notice.find(c.said), std::string::npos) << notice;
        EXPECT_NE(notice.find("kept in memory for this run"), std::string::npos) << notice;
        EXPECT_EQ(ProtectedPrefs::LeftUnreadCause(), "\"" + path + "\" cannot be read");
        EXPECT_FALSE(ProtectedPrefs::SetString("s_accessKey", "a new identity")) << "not on disk";
        EXPECT_EQ(ProtectedPrefs::GetString("s_accessKey"), "a new identity") << "held for the run";
        EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));

        FileSystem::InjectFault(FileSystem::FaultPoint::kOpenForReading, path, 0);
        if (c.link) {
            EXPECT_TRUE(std::filesystem::is_symlink(path)) << "the link is not replaced";
            EXPECT_FALSE(std::filesystem::exists(unmounted)) << "nothing is written through it";
            std::filesystem::rename(unmounted + ".away", unmounted);  // mounted again
        }
        if (c.error != 0 || c.link) {
            EXPECT_EQ(FileBytes(), before);
            ASSERT_TRUE(ProtectedPrefs::UseKeyFile(key));  // a later run, the file readable again
            EXPECT_EQ(ProtectedPrefs::GetString("s_accessKey"), m_secret);
            EXPECT_EQ(ProtectedPrefs::LeftUnreadCause(), "");
        } else {
            EXPECT_TRUE(FileSystem::DirectoryExists(path));
        }
        for (const Message& m : m_messages) EXPECT_EQ(m.text.find(m_secret), std::string::npos) << m.text;
        std::filesystem::remove_all(unmounted);
    }
}

// The same with a real refusal rather than the seam's: the store closed to the user the game runs as
// (who owns the key file, as the key file must be).
TEST_F(ProtectedPrefsTest, AStoreTheUserMayNotOpenIsNamedAndLeftWhileValuesStayInMemory) {
    BrimorTest::RunAsAnotherUserThanTheSuperuser(m_folder, [this] {
        const std::string key = KeyFile("online.key", std::string(32, 'k'));
        const std::string path = ProtectedPrefs::FilePath();
        ASSERT_TRUE(ProtectedPrefs::UseKeyFile(key));
        ASSERT_TRUE(ProtectedPrefs::SetString("s_accessKey", m_secret));
        const std::string before = FileBytes();
        ASSERT_FALSE(before.empty());
        std::filesystem::permissions(path, std::filesystem::perms::none);
        ASSERT_TRUE(ProtectedPrefs::UseKeyFile(key));  // as a new run would start
        m_messages.clear();

        EXPECT_EQ(ProtectedPrefs::GetString("s_accessKey", "none"), "none");
        EXPECT_TRUE(ProtectedPrefs::WasUnreadable());
        const std::string notice = ProtectedPrefs::TakeReadNotice();
        EXPECT_NE(notice.find("\"" + path + "\" cannot be read (Permission denied)"), std::string::npos) << notice;
        EXPECT_NE(notice.find("kept in memory for this run"), std::string::npos) << notice;
        EXPECT_TRUE(Logged(LogType::Error, notice)) << "and in the engine's log";
        EXPECT_FALSE(ProtectedPrefs::SetString("s_accessKey", "a new identity")) << "not on disk";
        EXPECT_EQ(ProtectedPrefs::GetString("s_accessKey"), "a new identity") << "held for the run";
        EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));

        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_EQ(FileBytes(), before);
        ASSERT_TRUE(ProtectedPrefs::UseKeyFile(key));  // a later run, the file readable again
        EXPECT_EQ(ProtectedPrefs::GetString("s_accessKey"), m_secret);
        for (const Message& m : m_messages) EXPECT_EQ(m.text.find(m_secret), std::string::npos) << m.text;
    });
}

TEST_F(ProtectedPrefsTest, ARefusedOrMissingKeyKeepsValuesInMemoryWithOneWarningAndWritesNothing) {
    struct Case {
        const char* what;
        std::string bytes;
        mode_t mode;
        const char* reason;
    };
    const Case cases[] = {
        {"readable by others", std::string(32, 'k'), 0644, "others may read"},
        {"too short", std::string(31, 'k'), 0600, "exactly 32 bytes"},
        {"too long", std::string(33, 'k'), 0600, "exactly 32 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_messages.clear();
        const std::string path = KeyFile("bad.key", c.bytes, c.mode);
        EXPECT_FALSE(ProtectedPrefs::UseKeyFile(path));
        EXPECT_TRUE(Logged(LogType::Error, path));
        EXPECT_TRUE(Logged(LogType::Error, c.reason));
        EXPECT_FALSE(ProtectedPrefs::IsPersistent());
        // Whatever a store holds, this run cannot know: callers must not take it for empty.
        EXPECT_EQ(ProtectedPrefs::LeftUnreadCause(), "the key file of \"" + ProtectedPrefs::FilePath() + "\" was refused");
    }
    EXPECT_FALSE(ProtectedPrefs::UseKeyFile(m_folder + "/absent.key"));
    EXPECT_TRUE(Logged(LogType::Error, "absent.key"));

    // Through the command line, as the game starts; then without any key.
    Platform::ApplyCommandLine(std::vector<std::string>{"brimor", "--protected-key-file", KeyFile("good.key", std::string(32, 'g'))});
    EXPECT_TRUE(ProtectedPrefs::IsPersistent());
    EXPECT_EQ(ProtectedPrefs::LeftUnreadCause(), "");
    ProtectedPrefs::Reset();
    m_messages.clear();
    EXPECT_EQ(ProtectedPrefs::LeftUnreadCause(), "") << "no key and no store: nothing is out of reach";
    EXPECT_FALSE(ProtectedPrefs::SetString("s_accessKey", m_secret)) << "not on disk";
    EXPECT_FALSE(ProtectedPrefs::SetString("LONG_TERM_TOKEN_MOBILE", "ltt"));
    EXPECT_EQ(ProtectedPrefs::GetString("s_accessKey"), m_secret) << "held for the run";
    EXPECT_FALSE(FileSystem::FileExists(ProtectedPrefs::FilePath()));
    int warnings = 0;
    for (const Message& m : m_messages) warnings += m.type == LogType::Warning ? 1 : 0;
    EXPECT_EQ(warnings, 1);

    // A store on disk that this run has no key for may hold the device's credentials.
    ASSERT_TRUE(ProtectedPrefs::UseKeyFile(KeyFile("good.key", std::string(32, 'g'))));
    ASSERT_TRUE(ProtectedPrefs::SetString("s_accessKey", m_secret));
    const std::string stored = FileBytes();
    ProtectedPrefs::Reset();
    EXPECT_EQ(ProtectedPrefs::LeftUnreadCause(),
              "\"" + ProtectedPrefs::FilePath() + "\" is there but no key file was given to open it");
    EXPECT_FALSE(ProtectedPrefs::SetString("s_accessKey", "a new identity"));
    EXPECT_EQ(FileBytes(), stored);

    // Where the store's name cannot even be looked at, the cause says why, not that a store is there.
    struct Unseen {
        const char* what;
        std::string folder;
        bool link;
        std::string cause;
    };
    const Unseen unseen[] = {
        {"a folder name too long", m_folder + "/" + std::string(300, 'p'), false,
         "cannot be read (File name too long)"},
        {"a link into a folder not mounted", m_folder + "/linked", true, "is a link that leads to no file"},
    };
    for (const Unseen& u : unseen) {
        SCOPED_TRACE(u.what);
        Application::SetPersistentDataPath(u.folder);
        if (u.link) {
            ASSERT_TRUE(FileSystem::CreateDirectory(u.folder));
            std::filesystem::create_symlink(m_folder + "/unmounted/" + ProtectedPrefs::c_fileName,
                                            ProtectedPrefs::FilePath());
        }
        ProtectedPrefs::Reset();
        EXPECT_EQ(ProtectedPrefs::LeftUnreadCause(), "\"" + ProtectedPrefs::FilePath() + "\" " + u.cause);
    }
}

TEST_F(ProtectedPrefsTest, AnUnwritableFolderIsReportedAndTheValueIsKeptForTheRun) {
    ASSERT_TRUE(ProtectedPrefs::UseKeyFile(KeyFile("online.key", std::string(32, 'k'))));
    // A file where the folder should be: nothing can be created inside it.
    ASSERT_TRUE(FileSystem::WriteAllText(m_folder + "/blocked", "x"));
    Application::SetPersistentDataPath(m_folder + "/blocked/persistent");
    EXPECT_FALSE(ProtectedPrefs::SetString("s_accessKey", m_secret));
    EXPECT_GE(CountErrors(), 1);
    EXPECT_EQ(ProtectedPrefs::GetString("s_accessKey"), m_secret);
}
