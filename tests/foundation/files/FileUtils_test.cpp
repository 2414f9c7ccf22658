#include "foundation/files/FileUtils.h"

#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"

#include "FilesTestFolder.h"

#include "foundation/output/LogFile.h"

#include <algorithm>
#include <map>

using QuorvEngine::Application;

namespace {

std::vector<std::string> Sorted(std::vector<std::string> paths)
{
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace

// The packaged folder lies inside an application archive: only the manifest knows what is in it.
class FileUtilsPackaged : public FilesTestFolder {
protected:
    void SetUp() override
    {
        FilesTestFolder::SetUp();
        m_archive = "jar:file://" + m_root + "/game.apk!/assets";
        Application::SetStreamingAssetsPath(m_archive);
        // Every line ending the build step might produce, blank lines and one backslashed entry.
        FileUtils::SetResourceTextLoader([this](std::string_view name) -> std::optional<std::string> {
            ++m_manifestLoads;
            if (name != FileUtils::c_manifestResource || !m_manifest) {
                return std::nullopt;
            }
            return m_manifest;
        });
        FileUtils::SetUrlReader([this](std::string_view url, std::vector<uint8_t>& bytes, std::string& error) {
            m_requested.emplace_back(url);
            const auto found = m_archiveFiles.find(std::string(url));
            if (found == m_archiveFiles.end()) {
                error = "404";
                return false;
            }
            bytes.assign(found->second.begin(), found->second.end());
            return true;
        });
    }

    std::string P(std::string_view relative) const { return m_archive + "/" + std::string(relative); }

    std::string m_archive;
    std::optional<std::string> m_manifest = std::string(
        "Audio/Music/theme.acb\r\nAudio\\Voice\\en\\line.acb\n\nBundles/level_a.bytes\rData/Config.txt\n");
    std::map<std::string, std::string> m_archiveFiles;
    std::vector<std::string> m_requested;
    int m_manifestLoads = 0;
};

TEST_F(FileUtilsPackaged, FileExistsAnswersPackagedPathsFromTheManifestAndOthersFromDisk)
{
    WriteFile(m_persistent + "/save.sav", "x");
    struct Case {
        std::string path;
        bool exists;
    };
    const Case cases[] = {
        {"", false},
        {P("Bundles/level_a.bytes"), true},
        {m_archive + "\\Bundles\\level_a.bytes", true},    // backslashes are turned into slashes
        {P("Audio/Voice/en/line.acb"), true},              // listed with backslashes
        {P("Bundles/Level_A.bytes"), false},               // letter case counts
        {P("Bundles/level_b.bytes"), false},
        {P("Bundles"), false},                             // a folder is no file
        {m_persistent + "/save.sav", true},                // beside the packaged files
        {m_persistent + "/other.sav", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileUtils::FileExists(c.path), c.exists) << c.path;
    }
    EXPECT_EQ(m_manifestLoads, 1);
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
}

TEST_F(FileUtilsPackaged, FolderTestsAndListingsWalkTheWholeManifest)
{
    EXPECT_TRUE(FileUtils::DirectoryExists(P("Audio")));
    EXPECT_TRUE(FileUtils::DirectoryExists(P("Audio\\Voice")));
    EXPECT_FALSE(FileUtils::DirectoryExists(P("Video")));

    struct Case {
        std::string folder;
        std::string pattern;
        std::vector<std::string> files;
    };
    const Case fileCases[] = {
        // Entries at every depth below the folder, whatever the search option says.
        {P("Audio"), "*.acb", {P("Audio/Music/theme.acb"), P("Audio/Voice/en/line.acb")}},
        {P("Audio"), "*.ACB", {P("Audio/Music/theme.acb"), P("Audio/Voice/en/line.acb")}},
        {m_archive, "*", {P("Audio/Music/theme.acb"), P("Audio/Voice/en/line.acb"), P("Bundles/level_a.bytes"),
                          P("Data/Config.txt")}},
        {m_archive, "*config.txt", {}},  // the pattern is lower-cased, the path is not
        {P("Bundles"), "*.acb", {}},
    };
    for (const Case& c : fileCases) {
        EXPECT_EQ(Sorted(FileUtils::DirectoryGetFiles(c.folder, c.pattern, SearchOption::TopDirectoryOnly)), c.files)
            << c.folder << " " << c.pattern;
    }

    EXPECT_EQ(Sorted(FileUtils::DirectoryGetDirectories(P("Audio"), "*", SearchOption::TopDirectoryOnly)),
              (std::vector<std::string>{P("Audio/Music"), P("Audio/Voice/en")}));
    // The folder itself is among them when files lie directly in it; each folder comes once.
    EXPECT_EQ(Sorted(FileUtils::DirectoryGetDirectories(P("Bundles"), "*", SearchOption::AllDirectories)),
              (std::vector<std::string>{P("Bundles")}));
    EXPECT_EQ(Sorted(FileUtils::DirectoryGetDirectories(m_archive, "*en", SearchOption::TopDirectoryOnly)),
              (std::vector<std::string>{P("Audio/Voice/en")}));
}

TEST_F(FileUtilsPackaged, PackagedFilesAreReadByRequestOnlyWhenListed)
{
    m_archiveFiles[P("Data/Config.txt")] = "\xEF\xBB\xBFkey=value";
    m_archiveFiles[P("Bundles/level_a.bytes")] = "abc";

    std::vector<uint8_t> bytes;
    EXPECT_TRUE(FileUtils::ReadByteFile(m_archive + "\\Bundles\\level_a.bytes", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
    EXPECT_TRUE(m_output.HasMsg("FileUtils::ReadByteFile() - Reading bytes from " + P("Bundles/level_a.bytes")));
    EXPECT_TRUE(m_output.HasMsg("FileUtils::ReadByteFile() - Read bytes from " + P("Bundles/level_a.bytes") + ", size: 3"));

    std::string text;
    EXPECT_TRUE(FileUtils::ReadTextFile(P("Data/Config.txt"), text));
    EXPECT_EQ(text, "key=value");

    // Listed but failing: reported. Not listed: absent, never requested, no message.
    m_requested.clear();
    m_output.Clear();
    EXPECT_FALSE(FileUtils::ReadByteFile(P("Audio/Music/theme.acb")).has_value());
    EXPECT_TRUE(m_output.HasError("FileUtils::ReadByteFile() - Error in FileUtils.ReadByteFile - 404"));
    EXPECT_FALSE(FileUtils::ReadTextFile(P("Audio/Music/theme.acb"), text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(m_requested.size(), 2u);
    m_output.Clear();
    EXPECT_FALSE(FileUtils::ReadByteFile(P("Bundles/level_b.bytes")).has_value());
    EXPECT_FALSE(FileUtils::ReadTextFile(P("Bundles/level_b.bytes"), text));
    EXPECT_EQ(m_requested.size(), 2u);
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
}

TEST_F(FileUtilsPackaged, MissingManifestIsReportedOnceAndEveryPackagedTestFails)
{
    m_manifest.reset();
    EXPECT_FALSE(FileUtils::FileExists(P("Bundles/level_a.bytes")));
    EXPECT_FALSE(FileUtils::DirectoryExists(P("Bundles")));
    EXPECT_TRUE(FileUtils::DirectoryGetFiles(m_archive, "*", SearchOption::AllDirectories).empty());
    EXPECT_EQ(m_output.Errors(),
              std::vector<std::string>{"Error in FileUtils.StreamingAssetsFileExists - could not load streaming "
                                       "assets manifest from resources"});
    EXPECT_EQ(m_manifestLoads, 1);
}

TEST_F(FileUtilsPackaged, DamagedManifestLinesAreReportedAndSkipped)
{
    using namespace std::string_literals;
    m_manifest = "Bundles/level_a.bytes\n../../outside.txt\n/etc/passwd\nbad\xFF.bin\nnul\0x\nData/Config.txt"s;
    EXPECT_TRUE(FileUtils::FileExists(P("Bundles/level_a.bytes")));
    EXPECT_TRUE(FileUtils::FileExists(P("Data/Config.txt")));
    EXPECT_FALSE(FileUtils::FileExists(P("../../outside.txt")));
    EXPECT_EQ(FileUtils::DirectoryGetFiles(m_archive, "*", SearchOption::AllDirectories).size(), 2u);
    ASSERT_EQ(m_output.Errors().size(), 1u) << m_output.Dump();
    EXPECT_TRUE(m_output.HasError("manifest has 4 damaged line(s), first at line 2"));
}

TEST_F(FilesTestFolder, DefaultManifestLoaderReadsTheBuiltInResources)
{
    WriteFile(m_root + "/Resources/Manifests/StreamingAssetsManifest.txt", "Bundles/a.bytes\n");
    QuorvEngine::Application::SetResourcesPath(m_root + "/Resources");
    QuorvEngine::Resources::Refresh();
    FileUtils::EnsureStreamingAssetsManifestLoaded();
    EXPECT_TRUE(FileUtils::StreamingAssetsFileExists(m_packaged + "/Bundles/a.bytes"));
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
}

TEST_F(FilesTestFolder, PlainFoldersGoToTheFileSystem)
{
    WriteFile(m_persistent + "/slots/a.sav", "a");
    WriteFile(m_persistent + "/slots/deep/b.sav", "b");
    WriteFile(m_persistent + "/slots/c.txt", "c");
    EXPECT_EQ(FileUtils::DirectoryGetFiles(m_persistent + "/slots", "*.sav", SearchOption::TopDirectoryOnly),
              std::vector<std::string>{m_persistent + "/slots/a.sav"});
    EXPECT_EQ(FileUtils::DirectoryGetFiles(m_persistent + "\\slots", "*.sav", SearchOption::AllDirectories),
              (std::vector<std::string>{m_persistent + "/slots/a.sav", m_persistent + "/slots/deep/b.sav"}));
    EXPECT_TRUE(FileUtils::DirectoryExists(m_persistent + "/slots/deep"));

    std::string text = "stale";
    EXPECT_FALSE(FileUtils::ReadTextFile(m_persistent + "/missing.txt", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(FileUtils::ReadTextFile(m_persistent + "/slots/c.txt", text));
    EXPECT_EQ(text, "c");
    EXPECT_EQ(m_output.Count(), 0u) << m_output.Dump();
}

TEST(FileUtilsPaths, CombineDirectoryNameAndPatterns)
{
    EXPECT_EQ(FileUtils::PathCombine("base", "\\sub\\x.txt"), "base/sub\\x.txt");
    EXPECT_EQ(FileUtils::PathCombine("base/", "x"), "base/x");
    EXPECT_EQ(FileUtils::PathCombine("base\\", "x"), "base\\x");
    EXPECT_EQ(FileUtils::PathCombine("base", "/rooted"), "/rooted");
    EXPECT_EQ(FileUtils::PathCombine("", "x"), "x");
    EXPECT_EQ(FileUtils::PathCombine("base", ""), "base");
    EXPECT_EQ(FileUtils::PathGetDirectoryName("jar:file:///a.apk!/assets/x.txt"), "jar:file:///a.apk!/assets");
    EXPECT_EQ(FileUtils::SanitizePathForCompare("a\\b/c\\"), "a/b/c/");

    struct Case {
        const char* path;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"anything", "*", true},     {"a/b.acb", "*.acb", true},  {"a/b.acb", "*.ACB", true},
        {"a/B.ACB", "*.acb", false}, {"a/b.acbx", "*.acb", false}, {"a/theme.acb", "t*e.acb", false},
        {"a/b.acb", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileUtils::MatchSearchPattern(c.path, c.pattern), c.matches) << c.path << " " << c.pattern;
    }
    EXPECT_TRUE(FileUtils::IsStreamingAssetsPath("JAR:FILE:///x"));
    EXPECT_FALSE(FileUtils::IsStreamingAssetsPath("file:///x"));
}

TEST_F(FilesTestFolder, InitializePointsTheLogFileAtThePersistentFolder)
{
    FileUtils::Initialize();
    EXPECT_EQ(CommonTools::LogFile::ApplicationDataFolder(), m_persistent);
    CommonTools::LogFile::SetApplicationDataFolder("");
}
