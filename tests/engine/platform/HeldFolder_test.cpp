#include "engine/platform/HeldFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/ProtectedPrefs.h"
#include "engine/platform/SystemInfo.h"
#include "support/PlatformTestFolder.h"

using namespace QuorvEngine;

namespace {

std::vector<uint8_t> HeldBytes(std::string_view text) { return {text.begin(), text.end()}; }

// Every entry below a folder (links as links) with a file's bytes, to see that nothing there changed.
std::map<std::string, std::string> EntriesBelow(const std::string& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::string text = "(folder)";
        if (entry.is_regular_file()) FileSystem::ReadAllText(entry.path().string(), text);
        entries[entry.path().string()] = text;
    }
    return entries;
}

}  // namespace

class HeldFolderTest : public PlatformTestFolder {
protected:
    void SetUp() override {
        PlatformTestFolder::SetUp();
        m_persistent = m_folder + "/Persistent";
        m_outside = m_folder + "/Outside";
        Application::SetPersistentDataPath(m_persistent);
        ASSERT_TRUE(FileSystem::CreateDirectory(m_persistent + "/Saves"));
        ASSERT_TRUE(FileSystem::WriteAllText(m_persistent + "/Saves/slot.bin", "the game's slot"));
        std::filesystem::create_directories(m_outside);
        // The user's own files, under the names the writes use.
        for (const char* name : {"slot.bin", "slot.bin.tmp", "new.bin", "slot.bin.damaged", "moved.bin"})
            ASSERT_TRUE(FileSystem::WriteAllText(m_outside + "/" + name, std::string("the user's ") + name));
    }

    // Another process swaps the save folder for a link to the outside folder.
    void SwapSavesForALink() {
        std::filesystem::rename(m_persistent + "/Saves", m_persistent + "/Saves.aside");
        std::filesystem::create_directory_symlink(m_outside, m_persistent + "/Saves");
    }

    std::string m_persistent;
    std::string m_outside;
};

// A folder swapped for a link to another place between the walk and the step (making the file,
// renaming it into place or aside, deleting) is never written, renamed or deleted through: the step is
// refused and told, and the other place keeps every byte. Each kind of write is swapped at each of its
// steps; a write with no swap succeeds, so the refusal is the swap's.
TEST_F(HeldFolderTest, AFolderSwappedForALinkAtAnyStepOfAWriteIsNeverWrittenThrough) {
    using Step = FileSystem::WriteStep;
    struct Case {
        const char* what;
        Step swappedAt;
        std::function<bool(const std::string& saves)> write;  // true when it reports success
    };
    const std::vector<Case> cases = {
        {"an atomic write, before its temporary is made", Step::kCreate,
         [](const std::string& saves) { return FileSystem::WriteAllBytesAtomic(saves + "/slot.bin", HeldBytes("new")); }},
        {"an atomic write, before its rename", Step::kRename,
         [](const std::string& saves) { return FileSystem::WriteAllBytesAtomic(saves + "/slot.bin", HeldBytes("new")); }},
        {"a plain write", Step::kCreate,
         [](const std::string& saves) { return FileSystem::WriteAllBytes(saves + "/new.bin", HeldBytes("new")); }},
        {"a file made anew", Step::kCreate,
         [](const std::string& saves) {
             int error = 0;
             const int fd = FileSystem::CreateNewFile(saves + "/new.bin", 0644, error);
             if (fd >= 0) ::close(fd);
             return fd >= 0;
         }},
        {"a file opened to append", Step::kCreate,
         [](const std::string& saves) {
             int error = 0;
             const int fd = FileSystem::OpenForWriting(saves + "/slot.bin", O_WRONLY | O_APPEND, 0644, error);
             const bool written = fd >= 0 && ::write(fd, "more", 4) == 4;
             if (fd >= 0) ::close(fd);
             return written;
         }},
        {"a rename into place", Step::kRename,
         [](const std::string& saves) { return FileSystem::Rename(saves + "/slot.bin", saves + "/moved.bin", true); }},
        {"a file set aside", Step::kRename,
         [](const std::string& saves) { return !FileSystem::SetAside(saves + "/slot.bin", "damaged").empty(); }},
        {"a delete", Step::kDelete, [](const std::string& saves) { return FileSystem::DeleteFile(saves + "/slot.bin"); }},
        {"a folder's delete", Step::kDelete,
         [](const std::string& saves) { return FileSystem::DeleteDirectory(saves + "/Deep", true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(m_persistent);
        ASSERT_TRUE(FileSystem::CreateDirectory(m_persistent + "/Saves/Deep"));
        ASSERT_TRUE(FileSystem::WriteAllText(m_persistent + "/Saves/slot.bin", "the game's slot"));
        EXPECT_TRUE(c.write(m_persistent + "/Saves")) << "unswapped, the write succeeds";

        std::filesystem::remove_all(m_persistent);
        ASSERT_TRUE(FileSystem::CreateDirectory(m_persistent + "/Saves/Deep"));
        ASSERT_TRUE(FileSystem::WriteAllText(m_persistent + "/Saves/slot.bin", "the game's slot"));
        std::filesystem::create_directories(m_outside + "/Deep");
        const auto before = EntriesBelow(m_outside);
        int swaps = 0;
        FileSystem::SetWriteStepHook([&](Step step, const std::string&) {
            if (step == c.swappedAt && swaps++ == 0) SwapSavesForALink();
        });
        m_messages.clear();
        EXPECT_FALSE(c.write(m_persistent + "/Saves")) << "refused";
        FileSystem::SetWriteStepHook(nullptr);
        EXPECT_EQ(swaps, 1) << "the step was reached";
        EXPECT_EQ(EntriesBelow(m_outside), before) << "nothing written, renamed or deleted where the link points";
        EXPECT_TRUE(std::filesystem::is_symlink(m_persistent + "/Saves"));
        EXPECT_GE(CountErrors(), 1) << "the refusal is told";
    }
}

// The persistent folder is held from its first use: once the game writes there, a link put in the
// folder's own place later takes nothing elsewhere, and its folders stay the game's.
TEST_F(HeldFolderTest, ThePersistentFolderIsHeldOnceAndALinkInItsPlaceTakesNothing) {
    ASSERT_TRUE(FileSystem::WriteAllBytesAtomic(m_persistent + "/Saves/slot.bin", HeldBytes("first")));
    const auto before = EntriesBelow(m_outside);
    std::filesystem::rename(m_persistent, m_folder + "/Persistent.aside");
    std::filesystem::create_directory_symlink(m_outside, m_persistent);
    EXPECT_TRUE(FileSystem::WriteAllBytesAtomic(m_persistent + "/slot.bin", HeldBytes("second")));
    EXPECT_TRUE(FileSystem::DeleteFile(m_persistent + "/new.bin"));
    EXPECT_EQ(EntriesBelow(m_outside), before);
    std::string text;
    ASSERT_TRUE(FileSystem::ReadAllText(m_folder + "/Persistent.aside/slot.bin", text));
    EXPECT_EQ(text, "second");
}

// Walks refuse what a link, a file or a climb puts in the way of a folder below the persistent folder,
// naming the link; the persistent folder itself and paths elsewhere are taken as named.
TEST_F(HeldFolderTest, TheWalkRefusesLinksFilesAndClimbsOnTheWay) {
    std::filesystem::create_directory_symlink(m_outside, m_persistent + "/Linked");
    ASSERT_TRUE(FileSystem::WriteAllText(m_persistent + "/AFile", "x"));
    struct Case {
        std::string path;
        int errorNumber;
        std::string why;
    };
    const Case cases[] = {
        {m_persistent + "/Linked/Deeper/x.bin", ELOOP, m_persistent + "/Linked is a link, not a folder"},
        {m_persistent + "/Saves/../../Outside/x.bin", EINVAL, "the name climbs out of its folder"},
        {m_persistent + "/AFile/x.bin", ENOTDIR, FileSystem::ErrorText(ENOTDIR)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HeldFolder folder;
        int error = 0;
        EXPECT_FALSE(folder.OpenParent(c.path, true, error));
        EXPECT_EQ(error, c.errorNumber);
        EXPECT_EQ(folder.Why(error), c.why);
    }
    EXPECT_FALSE(std::filesystem::exists(m_outside + "/Deeper")) << "nothing made through the link";
    HeldFolder elsewhere;
    int error = 0;
    EXPECT_TRUE(elsewhere.OpenParent(m_outside + "/slot.bin", false, error));
    EXPECT_FALSE(elsewhere.confined());
}

// The stores kept at the top of the persistent folder (both preference stores, the pending
// notifications, the device's id) write into the folder held: one swapped for a link to another place
// while a store is being written takes nothing there, and the store lands in the game's own folder.
TEST_F(HeldFolderTest, TheStoresWriteIntoTheHeldFolderWhenItIsSwappedForALink) {
    const std::string key = m_folder + "/online.key";
    ASSERT_TRUE(FileSystem::WriteAllText(key, std::string(32, 'k')));
    std::filesystem::permissions(key, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    struct Case {
        const char* what;
        std::string file;
        std::function<void()> write;
    };
    const std::vector<Case> cases = {
        {"the preferences", PlayerPrefs::FilePath(),
         [] {
             PlayerPrefs::SetString("Volume", "7");
             PlayerPrefs::Save();
         }},
        {"the protected preferences", ProtectedPrefs::FilePath(),
         [&] {
             ASSERT_TRUE(ProtectedPrefs::UseKeyFile(key));
             ProtectedPrefs::SetString("token", "secret");
         }},
        {"the pending notifications", m_persistent + "/" + LocalNotifications::c_fileName,
         [] {
             LocalNotifications::RegisterChannel({"Vmr", "Game Notification", "Android channel notification"});
             LocalNotifications::SendNotification("Vmr", "Tide", "Come back", 5);
         }},
        {"the device's id", m_persistent + "/deviceid", [] { EXPECT_FALSE(SystemInfo::deviceUniqueIdentifier().empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::ResetForTests();
        std::filesystem::remove_all(m_persistent);
        std::filesystem::remove_all(m_folder + "/Persistent.aside");
        Application::SetPersistentDataPath(m_persistent);
        ASSERT_TRUE(FileSystem::CreateDirectory(m_persistent + "/Saves"));
        const auto before = EntriesBelow(m_outside);
        int swaps = 0;
        FileSystem::SetWriteStepHook([&](FileSystem::WriteStep step, const std::string&) {
            if (step != FileSystem::WriteStep::kCreate || swaps++ != 0) return;
            std::filesystem::rename(m_persistent, m_folder + "/Persistent.aside");
            std::filesystem::create_directory_symlink(m_outside, m_persistent);
        });
        c.write();
        FileSystem::SetWriteStepHook(nullptr);
        EXPECT_EQ(swaps, 1) << "the store was written";
        EXPECT_EQ(EntriesBelow(m_outside), before) << "nothing written where the link points";
        const std::string name = c.file.empty() ? std::string() : FileSystem::GetFileName(c.file);
        if (!name.empty()) {
            EXPECT_TRUE(FileSystem::FileExists(m_folder + "/Persistent.aside/" + name)) << name;
        }
        std::filesystem::remove(m_persistent);
    }
}
