#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/ProtectedPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "support/PlatformTestFolder.h"

using namespace QuorvEngine;

namespace {

class StoreFilesTest : public PlatformTestFolder {
protected:
    void SetUp() override {
        PlatformTestFolder::SetUp();
        Application::SetPersistentDataPath(m_folder + "/persistent");
        ASSERT_TRUE(FileSystem::CreateDirectory(Application::persistentDataPath()));
        m_key = m_folder + "/online.key";
        std::ofstream(m_key, std::ios::binary) << std::string(32, 'k');
        ::chmod(m_key.c_str(), 0600);
    }

    std::string m_key;
};

std::string Bytes(const std::string& path) {
    std::string text;
    FileSystem::ReadAllText(path, text);
    return text;
}

}  // namespace

// A damaged store that cannot be set aside (every name for a set-aside copy is taken, each by a copy of
// the player's) is not replaced: it is named with the reason, left byte for byte run after run, the
// run's state stays in memory, and no set-aside copy is touched.
TEST_F(StoreFilesTest, ADamagedStoreThatCannotBeSetAsideIsLeftAsItIsAndNothingIsWrittenOverIt) {
    struct Case {
        const char* fileName;
        const char* damage;
        // Reads the store as a run starts and changes what it holds; gives the read's notice.
        std::function<std::string()> run;
    };
    const Case cases[] = {
        {PlayerPrefs::c_fileName, "{ not json",
         [] {
             PlayerPrefs::Reset();
             EXPECT_EQ(PlayerPrefs::GetString("s_UID", "none"), "none");
             EXPECT_TRUE(PlayerPrefs::WasLeftUnread());
             PlayerPrefs::SetString("s_UID", "device-2");
             EXPECT_FALSE(PlayerPrefs::Save()) << "not written over the file";
             EXPECT_EQ(PlayerPrefs::GetString("s_UID"), "device-2") << "held for the run";
             return PlayerPrefs::TakeReadNotice();
         }},
        {ProtectedPrefs::c_fileName, "garbage where the store was",
         [this] {
             EXPECT_TRUE(ProtectedPrefs::UseKeyFile(m_key));
             EXPECT_EQ(ProtectedPrefs::GetString("s_accessKey", "none"), "none");
             EXPECT_NE(ProtectedPrefs::LeftUnreadCause(), "");
             EXPECT_FALSE(ProtectedPrefs::SetString("s_accessKey", "a new identity")) << "not written over the file";
             EXPECT_EQ(ProtectedPrefs::GetString("s_accessKey"), "a new identity") << "held for the run";
             return ProtectedPrefs::TakeReadNotice();
         }},
        {LocalNotifications::c_fileName, "{ not json",
         [] {
             LocalNotifications::Reset();
             LocalNotifications::RegisterChannel({"Vmr", "Game Notification", "Android channel notification"});
             EXPECT_TRUE(LocalNotifications::pending().empty());
             EXPECT_EQ(LocalNotifications::Schedule({0, "Next", "Body", "", 9}), 1);
             LocalNotifications::CancelAll();
             EXPECT_EQ(LocalNotifications::Schedule({0, "Again", "Body", "", 9}), 2);
             EXPECT_EQ(LocalNotifications::pending().size(), 1u) << "held for the run";
             return LocalNotifications::TakeReadNotice();
         }},
        {"deviceid", "not an id",
         [] {
             SystemInfo::Reset();
             const std::string id = SystemInfo::deviceUniqueIdentifier();
             EXPECT_EQ(id.size(), 32u);
             EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id) << "the same for the whole run";
             return SystemInfo::TakeReadNotice();
         }},
    };
    constexpr int c_copies = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        const std::string path = FileSystem::Combine(Application::persistentDataPath(), c.fileName);
        const auto copyName = [&path](int nth) {
            return path + ".damaged" + (nth == 1 ? "" : "." + std::to_string(nth));
        };
        ASSERT_TRUE(FileSystem::WriteAllText(path, c.damage));
        for (int nth = 1; nth <= c_copies; ++nth)
            ASSERT_TRUE(FileSystem::WriteAllText(copyName(nth), "the player's copy " + std::to_string(nth)));

        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(run);
            m_messages.clear();
            const std::string notice = c.run();
            EXPECT_NE(notice.find(path), std::string::npos) << notice;
            EXPECT_NE(notice.find("is damaged"), std::string::npos) << notice;
            EXPECT_NE(notice.find("could not be set aside"), std::string::npos) << notice;
            EXPECT_EQ(Bytes(path), c.damage) << "left byte for byte";
            for (int nth = 1; nth <= c_copies; ++nth)
                EXPECT_EQ(Bytes(copyName(nth)), "the player's copy " + std::to_string(nth)) << nth;
            EXPECT_FALSE(std::filesystem::exists(copyName(c_copies + 1)));
        }
    }
}
