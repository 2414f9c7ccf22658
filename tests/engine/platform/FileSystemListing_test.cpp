#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "engine/platform/FileSystem.h"
#include "support/PlatformTestFolder.h"

using namespace QuorvEngine;

class FileSystemListingTest : public PlatformTestFolder {};

namespace {

// Makes an entry that is neither a file nor a folder; false when it could not be made.
bool MakeOddEntry(const std::string& kind, const std::string& path)
{
    std::error_code error;
    if (kind == "fifo")
        return ::mkfifo(path.c_str(), 0644) == 0;
    if (kind == "dangling link")
        return std::filesystem::create_symlink(path + ".gone", path, error), !error;
    if (kind == "looping link")
        return std::filesystem::create_symlink(path, path, error), !error;
    if (kind == "socket") {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof(address.sun_path)) return false;
        std::memcpy(address.sun_path, path.c_str(), path.size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        if (fd >= 0) ::close(fd);
        return bound;
    }
    return false;
}

}  // namespace

// An entry that is neither a file nor a folder is left out of both listings, and each reports it by
// name with what it is, so that a caller that must read every file learns that it cannot. A link to a
// file or to a folder counts as what it leads to, and an entry outside the pattern is not looked at.
TEST_F(FileSystemListingTest, AnEntryThatIsNeitherAFileNorAFolderIsReportedByName) {
    struct Case {
        const char* kind;
        const char* said;
    };
    const Case cases[] = {
        {"fifo", "a FIFO, neither a file nor a folder"},
        {"dangling link", "a link that leads nowhere, neither a file nor a folder"},
        {"looping link", "cannot be looked at: "},
        {"socket", "a socket, neither a file nor a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string root = m_folder + "/case" + std::to_string(&c - cases);
        ASSERT_TRUE(FileSystem::CreateDirectory(root + "/Deep/Sub"));
        ASSERT_TRUE(FileSystem::WriteAllText(root + "/Deep/a.txt", "a"));
        std::filesystem::create_symlink(root + "/Deep/a.txt", root + "/Deep/linked.txt");
        std::filesystem::create_symlink(root + "/Deep/Sub", root + "/Deep/LinkedSub");
        ASSERT_TRUE(MakeOddEntry(c.kind, root + "/Deep/odd.txt"));
        const std::string odd = root + "/Deep/odd.txt";

        m_messages.clear();
        EXPECT_EQ(FileSystem::GetFiles(root, "*", true),
                  (std::vector<std::string>{root + "/Deep/a.txt", root + "/Deep/linked.txt"}));
        ASSERT_EQ(CountErrors(), 1);
        EXPECT_EQ(m_messages.back().text.rfind("FileSystem.GetFiles: " + odd + " - " + c.said, 0), 0u) << m_messages.back().text;

        m_messages.clear();
        EXPECT_EQ(FileSystem::GetDirectories(root + "/Deep"),
                  (std::vector<std::string>{root + "/Deep/LinkedSub", root + "/Deep/Sub"}));
        ASSERT_EQ(CountErrors(), 1);
        EXPECT_EQ(m_messages.back().text.rfind("FileSystem.GetDirectories: " + odd + " - " + c.said, 0), 0u) << m_messages.back().text;

        // Outside the pattern it is not the caller's business.
        m_messages.clear();
        EXPECT_EQ(FileSystem::GetFiles(root + "/Deep", "a.*"), (std::vector<std::string>{root + "/Deep/a.txt"}));
        EXPECT_EQ(CountErrors(), 0);
    }
}
