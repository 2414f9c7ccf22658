/*
 * Exercises the file layer end to end: files are written, read, listed, renamed and deleted on a
 * real disk, and the path helpers are checked as plain string functions. The disk tests share a
 * fixture whose folder holds everything they create. Within a test, later checks build on the
 * files that earlier steps left, so the order of statements matters. Failures are brought about by
 * real obstacles, such as a folder or a link in the way, or by faults injected for a named path
 * and an error number.
 */
#include "engine/platform/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "support/PlatformTestFolder.h"

using namespace QuorvEngine;

// Gives the disk tests their suite name; the folder, the recorded messages and the error count
// come from the base. The path tests further down use plain TEST because they touch no disk.
class FileSystemTest : public PlatformTestFolder {};

namespace {
// Copies by the view's length, so zero bytes survive if the caller passes a std::string of known
// length. A bare literal would be cut at its first zero byte.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
}  // namespace

TEST_F(FileSystemTest, ReadWriteListAndDeleteWithBackslashPaths) {
    const std::string root = m_folder + "\\Data";
    ASSERT_TRUE(FileSystem::CreateDirectory(root + "\\Audio\\Deep"));
    ASSERT_TRUE(FileSystem::WriteAllText(root + "\\Audio\\a.acb", "cue"));
    // The length 3 has to be given: the data starts with a zero byte, so without it the string
    // would be empty.
    ASSERT_TRUE(FileSystem::WriteAllBytes(root + "\\Audio\\Deep\\b.acb", Bytes(std::string("\0\1\2", 3))));
    ASSERT_TRUE(FileSystem::WriteAllText(root + "/Audio/a.awb", ""));

    std::string text;
    // Written with backslashes and read back with forward slashes, so both spellings must reach
    // the same file.
    ASSERT_TRUE(FileSystem::ReadAllText(m_folder + "/Data/Audio/a.acb", text));
    EXPECT_EQ(text, "cue");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(FileSystem::ReadAllBytes(root + "\\Audio\\Deep\\b.acb", bytes));
    EXPECT_EQ(bytes, Bytes(std::string("\0\1\2", 3)));
    EXPECT_EQ(FileSystem::FileSize(root + "\\Audio\\Deep\\b.acb"), 3);
    EXPECT_TRUE(FileSystem::FileExists(root + "\\Audio\\a.awb"));
    EXPECT_TRUE(FileSystem::DirectoryExists(root + "\\Audio\\"));
    EXPECT_FALSE(FileSystem::FileExists(root + "\\Audio"));
    EXPECT_FALSE(FileSystem::FileExists(""));

    // Listings are expected with forward slashes throughout, even though the folder is asked for
    // with backslashes.
    const std::string audio = m_folder + "/Data/Audio";
    EXPECT_EQ(FileSystem::GetFiles(root + "\\Audio", "*.acb"), (std::vector<std::string>{audio + "/a.acb"}));
    // The vectors compare in order. Deep/b.acb precedes a.acb because 'D' (0x44) sorts before 'a'
    // (0x61) by byte value.
    EXPECT_EQ(FileSystem::GetFiles(root + "\\Audio", "*.acb", true),
              (std::vector<std::string>{audio + "/Deep/b.acb", audio + "/a.acb"}));
    EXPECT_EQ(FileSystem::GetFiles(root + "\\Audio", "a.*"),
              (std::vector<std::string>{audio + "/a.acb", audio + "/a.awb"}));
    EXPECT_EQ(FileSystem::GetDirectories(root, "*", true), (std::vector<std::string>{audio, audio + "/Deep"}));

    ASSERT_TRUE(FileSystem::Rename(root + "\\Audio\\a.awb", root + "\\Audio\\c.awb"));
    EXPECT_FALSE(FileSystem::Rename(root + "\\Audio\\c.awb", root + "\\Audio\\a.acb"));  // no silent overwrite
    EXPECT_TRUE(FileSystem::Rename(root + "\\Audio\\c.awb", root + "\\Audio\\a.acb", true));
    // The renamed file was the empty one, so size 0 proves the old three bytes "cue" were
    // replaced.
    EXPECT_EQ(FileSystem::FileSize(root + "\\Audio\\a.acb"), 0);

    EXPECT_TRUE(FileSystem::DeleteFile(root + "\\Audio\\a.acb"));
    EXPECT_FALSE(FileSystem::FileExists(root + "\\Audio\\a.acb"));
    // Deep and its b.acb are still inside, which makes the non-recursive delete refuse.
    EXPECT_FALSE(FileSystem::DeleteDirectory(root + "\\Audio", false));  // not empty
    EXPECT_TRUE(FileSystem::DeleteDirectory(root + "\\Audio", true));
    EXPECT_FALSE(FileSystem::DirectoryExists(root + "\\Audio"));
}

TEST_F(FileSystemTest, FailuresAreLoggedAndAnsweredEmpty) {
    // Both outputs start out filled, so finding them empty shows that a failed read clears them.
    std::vector<uint8_t> bytes{1};
    std::string text = "old";
    EXPECT_FALSE(FileSystem::ReadAllBytes(m_folder + "/missing", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(FileSystem::ReadAllText(m_folder + "/missing", text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(FileSystem::WriteAllText(m_folder + "/no/such/folder/file", "x"));
    // A missing file gives -1, which keeps it apart from an empty file's 0.
    EXPECT_EQ(FileSystem::FileSize(m_folder + "/missing"), -1);
    EXPECT_TRUE(FileSystem::GetFiles(m_folder + "/missing").empty());
    ASSERT_TRUE(FileSystem::WriteAllText(m_folder + "/file", "x"));
    EXPECT_FALSE(FileSystem::CreateDirectory(m_folder + "/file/sub"));
    // Six calls above fail, and the successful write of "file" adds nothing. Adding another logged
    // failure to this test means raising the number.
    EXPECT_EQ(CountErrors(), 6);
}

// Every way an atomic write can fail says why, the temporary that cannot be made included (a full
// disk often fails there), and the target stays as it was.
TEST_F(FileSystemTest, AnAtomicWriteThatCannotMakeItsTemporarySaysWhy) {
    const std::string target = m_folder + "/slot.Save";
    ASSERT_TRUE(FileSystem::WriteAllText(target, "old"));
    // A folder where the temporary goes: it cannot be opened for writing.
    ASSERT_TRUE(FileSystem::CreateDirectory(target + ".tmp"));
    std::string reason;
    EXPECT_FALSE(FileSystem::WriteAllBytesAtomic(target, Bytes("new"), reason));
    EXPECT_FALSE(reason.empty());
    std::string text;
    ASSERT_TRUE(FileSystem::ReadAllText(target, text));
    EXPECT_EQ(text, "old");
}

// The seam's write point fails every write into its file, on each road the file layer writes by,
// with the disk's own words for the error given; other files are written, and the target of an atomic
// write stays as it was.
TEST_F(FileSystemTest, TheWritePointFailsWritesIntoItsFileWithTheErrorGiven) {
    const std::string target = m_folder + "/slot.Save";
    ASSERT_TRUE(FileSystem::WriteAllText(target, "old"));
    // The fault is set on the temporary's name, because an atomic write puts its bytes there
    // before the target is replaced.
    FileSystem::InjectFault(FileSystem::FaultPoint::kWrite, target + ".tmp", ENOSPC);
    FileSystem::InjectFault(FileSystem::FaultPoint::kWrite, m_folder + "/scratch", EIO);
    std::string reason;
    EXPECT_FALSE(FileSystem::WriteAllBytesAtomic(target, Bytes("new"), reason));
    EXPECT_EQ(reason, "There is not enough space on the disk.");
    EXPECT_FALSE(FileSystem::FileExists(target + ".tmp"));
    std::string text;
    ASSERT_TRUE(FileSystem::ReadAllText(target, text));
    EXPECT_EQ(text, "old");

    int error = 0;
    // Creating the file succeeds despite the fault on its path, since that fault concerns writing
    // bytes only.
    const int fd = FileSystem::CreateNewFile(m_folder + "/scratch", 0644, error);
    ASSERT_GE(fd, 0) << error;
    // The fault is matched by the path passed in, with either separator, and not by the
    // descriptor: the same fd succeeds below under another name.
    EXPECT_FALSE(FileSystem::WriteToFile(fd, m_folder + "\\scratch", Bytes("body"), error));
    EXPECT_EQ(error, EIO);
    EXPECT_TRUE(FileSystem::WriteToFile(fd, m_folder + "/other", Bytes("body"), error)) << error;
    ::close(fd);
    EXPECT_FALSE(FileSystem::WriteAllText(m_folder + "/scratch", "x"));
    EXPECT_TRUE(FileSystem::WriteAllText(m_folder + "/other", "x"));

    // Error 0 lifts the fault, so the same atomic write now goes through.
    FileSystem::InjectFault(FileSystem::FaultPoint::kWrite, target + ".tmp", 0);
    EXPECT_TRUE(FileSystem::WriteAllBytesAtomic(target, Bytes("new"), reason)) << reason;

    // Without the seam, the disk's own refusal comes back the same way: a device that is always full.
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(full, 0);
    EXPECT_FALSE(FileSystem::WriteToFile(full, "/dev/full", Bytes("body"), error));
    EXPECT_EQ(error, ENOSPC);
    ::close(full);
}

// A bounded read refuses a file beyond its bound whatever it holds, and reads one at the bound.
TEST_F(FileSystemTest, ABoundedReadRefusesAFileBeyondItsBound) {
    const std::string path = m_folder + "/big";
    const size_t bound = 200000;  // beyond one read buffer, so the bound holds across reads
    // Sizes 200000 and 200001 sit on either side of the limit: the first is read whole, the second
    // is refused and leaves no partial bytes.
    for (const size_t size : {bound, bound + 1}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(FileSystem::WriteAllBytes(path, std::vector<uint8_t>(size, 7)));
        std::vector<uint8_t> bytes;
        std::string reason;
        const bool read = FileSystem::ReadAllBytes(path, bytes, reason, bound);
        EXPECT_EQ(read, size <= bound);
        EXPECT_EQ(bytes.size(), read ? size : 0u);
        EXPECT_EQ(reason.empty(), read) << reason;
    }
}

// A link planted under the temporary's name (to a file, to nothing, to a folder) is removed as a link:
// what it names is never written, and the target ends up a file of its own, not the link.
TEST_F(FileSystemTest, AnAtomicWriteNeverWritesThroughALinkAtItsTemporary) {
    const std::string outsideFile = m_folder + "/outside.txt";
    const std::string outsideFolder = m_folder + "/outside-folder";
    ASSERT_TRUE(FileSystem::CreateDirectory(outsideFolder));
    const std::string target = m_folder + "/inside/Data.Save";
    ASSERT_TRUE(FileSystem::CreateDirectory(m_folder + "/inside"));
    for (const std::string& pointsAt : {outsideFile, m_folder + "/nothing-here", outsideFolder}) {
        SCOPED_TRACE(pointsAt);
        ASSERT_TRUE(FileSystem::WriteAllText(outsideFile, "precious"));
        // Clearing the target each round means "saved" can only come from this round's write. The
        // link can be planted again only because the previous round left nothing under the
        // temporary's name; create_symlink throws if the name is taken.
        std::filesystem::remove(target);
        std::filesystem::create_symlink(pointsAt, target + ".tmp");
        std::string reason;
        ASSERT_TRUE(FileSystem::WriteAllBytesAtomic(target, Bytes("saved"), reason, 0600)) << reason;
        std::string text;
        ASSERT_TRUE(FileSystem::ReadAllText(outsideFile, text));
        EXPECT_EQ(text, "precious");
        EXPECT_FALSE(std::filesystem::exists(m_folder + "/nothing-here"));
        EXPECT_TRUE(std::filesystem::is_empty(outsideFolder));
        EXPECT_FALSE(std::filesystem::is_symlink(target));
        ASSERT_TRUE(FileSystem::ReadAllText(target, text));
        EXPECT_EQ(text, "saved");
        // symlink_status looks at the link itself. A plain exists would follow a dangling link,
        // answer false and hide a leftover.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target + ".tmp")));
    }
}

TEST_F(FileSystemTest, TextReadingHonoursByteOrderMarks) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    // Explicit lengths keep the zero bytes of the UTF-16 cases. In the big-endian one, D83D DE00
    // is a surrogate pair: 0x10000 + (0x3D << 10) + 0x200 = U+1F600, four bytes in UTF-8. In the
    // broken one, the lone D800 and the leftover byte each become U+FFFD.
    const Case cases[] = {
        {"\xEF\xBB\xBFplain", "plain"},
        {std::string("\xFF\xFEh\0\xE9\0", 6), "h\xC3\xA9"},
        {std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), "\xF0\x9F\x98\x80"},
        {std::string("\xFF\xFE\x00\xD8x", 5), "\xEF\xBF\xBD\xEF\xBF\xBD"},  // lone surrogate, odd byte
        {"no mark \xC3\xA9", "no mark \xC3\xA9"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(FileSystem::WriteAllBytes(m_folder + "/t.txt", Bytes(c.bytes)));
        std::string text;
        ASSERT_TRUE(FileSystem::ReadAllText(m_folder + "/t.txt", text));
        EXPECT_EQ(text, c.text);
    }
}

TEST(FileSystemPaths, CombineDirectoryNameAndPattern) {
    EXPECT_EQ(FileSystem::Combine("a\\b", "c\\d.txt"), "a/b/c/d.txt");
    EXPECT_EQ(FileSystem::Combine("a/", "c"), "a/c");
    // A rooted second part replaces the first instead of being appended to it.
    EXPECT_EQ(FileSystem::Combine("a", "/rooted"), "/rooted");
    EXPECT_EQ(FileSystem::Combine("", "c"), "c");
    EXPECT_EQ(FileSystem::GetDirectoryName("a\\b\\c.txt"), "a/b");
    // The root keeps its slash, whereas a bare file name has an empty folder.
    EXPECT_EQ(FileSystem::GetDirectoryName("/c.txt"), "/");
    EXPECT_EQ(FileSystem::GetDirectoryName("c.txt"), "");
    EXPECT_EQ(FileSystem::GetFileName("a\\b\\c.txt"), "c.txt");

    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    };
    // A pattern must cover the whole name, is case-sensitive, and '?' takes exactly one character.
    // The last case can't match, as the name has no 'c'; a matcher that retried every split among
    // the stars would take very long to find that out.
    const Case cases[] = {
        {"a.acb", "*", true},         {"a.acb", "*.acb", true},     {"a.acb.bak", "*.acb", false},
        {"a.ACB", "*.acb", false},    {"ab.txt", "a?.txt", true},   {"a.txt", "a?.txt", false},
        {"__1F2A", "__*", true},      {"x", "", false},             {"", "*", true},
        {"aaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*c", false},
    };
    for (const Case& c : cases) EXPECT_EQ(FileSystem::MatchPattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}
