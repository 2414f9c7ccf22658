/*
 * Drives the content manager singleton through small CSV manifests and checks which rows it keeps,
 * what it logs about the others, and what it then reports as installed. The fixture gives each
 * test a persistent folder, preferences and a manager with nothing left over from the test before.
 * Most tests parse a text, then either compare the stored rows or put files and version records in
 * place and ask for the install state. That state hangs on three things together: the manifest
 * row, the file in the persistent folder and the record in the preferences. Tests that loop over
 * cases therefore reset the manager, and often the preferences and captured log too, before each
 * case.
 */
#include "game/content/MobileContentManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/PrintableText.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "game/content/ManifestItem.h"
#include "save/OmbrelPrefs.h"
#include "support/BuildPaths.h"
#include "support/CaptureOutput.h"
#include "support/PlatformTestFolder.h"

using QuorvEngine::Application;
using namespace std::string_literals;

namespace {

// A persistent data folder of its own, the preferences available, and a fresh content manager.
class MobileContentManagerTest : public PlatformTestFolder
{
protected:
    // The base SetUp runs first because m_folder is used right after it. The manager and the
    // preferences are process-wide state, so both are reset here as well as in TearDown; otherwise
    // the manifests or records of one test would decide the result of the next.
    void SetUp() override
    {
        PlatformTestFolder::SetUp();
        std::filesystem::create_directories(m_folder + "/persistent");
        Application::SetPersistentDataPath(m_folder + "/persistent");
        OmbrelPrefs::ResetForTests();
        // Set by hand after the reset, since no test here goes through a regular start of the
        // preferences. Tests that reset the preferences halfway repeat this line before they read
        // or write a record.
        OmbrelPrefs::s_prefsInitialized = true;
        manager.ResetForTests();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the manager and the preferences let go of this test's data
        // before the base class ends the folder's use.
        manager.ResetForTests();
        OmbrelPrefs::ResetForTests();
        PlatformTestFolder::TearDown();
    }

    // A content file present in the persistent folder with this recorded version (none: no record).
    void Install(const std::string& relativePath, int32_t recordedVersion)
    {
        // Plain concatenation works because the paths passed in begin with "/": "/Audio/a" becomes
        // m_folder + "/persistent/Audio/a".
        std::filesystem::path path = m_folder + "/persistent" + relativePath;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete on disk before the record is written.
        std::ofstream(path) << "bundle";
        ManifestItem item;
        item.m_relativePath = relativePath;
        item.m_version = recordedVersion;
        // Writes the version straight to the preferences and leaves the path key alone, which is
        // the older form of a record. A test that needs the path beside it calls SetCurrent on the
        // item afterwards.
        OmbrelPrefs::WriteNumber(item.PrefsKey(), static_cast<float>(recordedVersion));
    }

    // Returns the scenes in stored order, which is what the sorting tests look at. An unknown id
    // gives an empty list, the same as an id without rows.
    std::vector<std::string> Scenes(const std::string& id) const
    {
        std::vector<std::string> scenes;
        if (const Manifest* manifest = manager.FindManifest(id))
            for (const ManifestItem& item : manifest->m_items)
                scenes.push_back(item.m_scene);
        return scenes;
    }

    // Collects the log over the whole test. Tests that compare the exact errors of one case call
    // Clear first, or the errors of earlier cases would be counted again.
    BrimorTest::CaptureOutput output;
    // A reference to the one instance in the process, not an object of the fixture's own; a new
    // fixture does not give a new manager, hence the resets.
    MobileContentManager& manager = MobileContentManager::Instance();
};

// A flat copy of one manifest item together with the id it is filed under, so a whole expected
// table can be compared in a single assertion.
struct Row
{
    std::string id;
    std::string scene;
    std::string path;
    std::string file;
    int32_t version;
};

// Goes through the ids in the order given and through each manifest in stored order, so the
// comparison also checks row order. An id without a manifest adds nothing, which lets an expected
// empty list prove that none of the listed ids kept a row.
std::vector<Row> RowsOf(const MobileContentManager& manager, const std::vector<std::string>& ids)
{
    std::vector<Row> rows;
    for (const std::string& id : ids)
        if (const Manifest* manifest = manager.FindManifest(id))
            for (const ManifestItem& item : manifest->m_items)
                rows.push_back({id, item.m_scene, item.m_relativePath, item.m_fileName, item.m_version});
    return rows;
}

// Found by argument-dependent lookup when googletest compares two vectors of rows, which is why it
// sits in the same namespace as Row.
bool operator==(const Row& a, const Row& b)
{
    return a.id == b.id && a.scene == b.scene && a.path == b.path && a.file == b.file && a.version == b.version;
}

// googletest picks this up by its name and signature and uses it in failure messages; without it a
// differing row would be shown as raw bytes.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << "{" << row.id << "|" << row.scene << "|" << row.path << "|" << row.file << "|" << row.version << "}";
}

}  // namespace

TEST_F(MobileContentManagerTest, ParsesLineBreaksBlanksVersionsAndTheLastPartialRow)
{
    struct Case
    {
        const char* name;
        std::string text;
        // Ids to look up after the parse. Rows stored under an id not listed here go unchecked, as
        // in the cases that list "E5" but say nothing about the empty id.
        std::vector<std::string> ids;
        std::vector<Row> rows;
    };
    // Values are read in fives, with a line break counting as one more separator and not as the
    // end of a row. So "E5,a,/Audio/a,a\nE5,b,/Audio/b,b,2" gives the row E5, a, /Audio/a, a,
    // "E5", whose version is no number, and then b, /Audio/b, "b", 2, whose path lacks the leading
    // "/". A row cut short by the end of the text differs from a full one: its missing version is
    // stored as 0, while an empty version in a full row is refused.
    const std::vector<Case> cases = {
        {"CR LF break ends in one empty row under the empty id",
         "E1,s01_a,/Bundles/a.bytes,a.bytes,3\r\n",
         {"E1", ""},
         {{"E1", "s01_a", "/Bundles/a.bytes", "a.bytes", 3}, {"", "", "", "", 0}}},
        {"no final break: the end is only found by the next row, which is stored empty",
         "E1,s01_a,/Bundles/a.bytes,a.bytes,3",
         {"E1", ""},
         {{"E1", "s01_a", "/Bundles/a.bytes", "a.bytes", 3}, {"", "", "", "", 0}}},
        {"a byte-order mark, served or packaged, is not part of the first id",
         "\xEF\xBB\xBF" "E1,s01_a,/Bundles/a.bytes,a.bytes,3\r\n",
         {"E1", ""},
         {{"E1", "s01_a", "/Bundles/a.bytes", "a.bytes", 3}, {"", "", "", "", 0}}},
        {"LF and lone CR read alike",
         "E5,x,/Audio/a,a,1\nE5,y,/Audio/b,b,2\rE5,z,/Audio/c,c,3",
         {"E5"},
         {{"E5", "x", "/Audio/a", "a", 1}, {"E5", "y", "/Audio/b", "b", 2}, {"E5", "z", "/Audio/c", "c", 3}}},
        {"blanks kept, scene lower-cased",
         "E1, S02 ,/Audio/p,f,4",
         {"E1"},
         {{"E1", " s02 ", "/Audio/p", "f", 4}}},
        {"signed versions with blanks; a negative one, an overflow and junk refused",
         "E6,a,/Audio/a,a, -7 \nE6,b,/Audio/b,b,+12\nE6,c,/Audio/c,c,99999999999\nE6,d,/Audio/d,d,4x\nE6,e,/Audio/e,e,+-3",
         {"E6"},
         {{"E6", "b", "/Audio/b", "b", 12}}},
        {"a row of four values shifts the next row by one value, whose values then are refused (the version \"E5\", the path "
         "\"b\")",
         "E5,a,/Audio/a,a\nE5,b,/Audio/b,b,2",
         {"E5", "b"},
         {}},
        {"a partial last row keeps its missing values empty",
         "E5,a,/Audio/a,a,1\nE5,b",
         {"E5"},
         {{"E5", "a", "/Audio/a", "a", 1}, {"E5", "b", "", "", 0}}},
        {"CR LF CR LF is a blank line, which is one empty value and shifts what follows",
         "E5,a,/Audio/a,a,1\r\n\r\nE5,/Audio/b,b,2",
         {"E5", ""},
         {{"E5", "a", "/Audio/a", "a", 1}, {"", "e5", "/Audio/b", "b", 2}, {"", "", "", "", 0}}},
    };
    for (const Case& c : cases)
    {
        // Needed between cases because a text that yields no usable row leaves the earlier
        // manifests in place, and the previous case's rows would then be compared.
        manager.ResetForTests();
        manager.ParseManifestCSV(c.text);
        EXPECT_EQ(RowsOf(manager, c.ids), c.rows) << c.name;
    }
}

TEST_F(MobileContentManagerTest, BlankTextKeepsThePreviousManifestsAndANewOneReplacesThemAll)
{
    manager.ParseManifestCSV("E1,s01,/Audio/a,a,1\nE2,s01,/Audio/b,b,1");
    // Three kinds of blank: no characters, spaces, and line breaks with a tab. The last would
    // split into values if it were parsed as rows.
    for (const char* blank : {"", "   ", "\r\n\t"})
    {
        manager.ParseManifestCSV(blank);
        EXPECT_NE(manager.FindManifest("E1"), nullptr) << '"' << blank << '"';
    }
    // A successful parse swaps the whole set and does not merge, so E1 and E2 vanish although the
    // new text does not mention them.
    manager.ParseManifestCSV("E3,s01,/Audio/c,c,1");
    EXPECT_EQ(manager.FindManifest("E1"), nullptr);
    EXPECT_EQ(manager.FindManifest("E2"), nullptr);
    ASSERT_NE(manager.FindManifest("E3"), nullptr);
    // Ids are matched with their case.
    EXPECT_EQ(manager.FindManifest("e3"), nullptr);
}

TEST_F(MobileContentManagerTest, EpisodeRowsAreSortedByScene)
{
    // E1 and E5 carry the same scenes in the same file order, s03, s01, s02, interleaved row by
    // row, so the two results below differ by the sorting alone. The "S01" of E1 also shows that
    // scenes are lower-cased, and the empty scene of E4 has to come out first.
    manager.ParseManifestCSV("E1,s03,/Audio/c,c,1\nE5,s03,/Audio/c,c,1\nE1,S01,/Audio/a,a,1\nE5,s01,/Audio/a,a,1\nE1,s02,/Audio/b,b,1\nE5,s02,/Audio/b,b,1\n"
                             "E4,s01_b,/Audio/x,x,1\nE4,,/Audio/y,y,1\nE4,s01_a,/Audio/z,z,1");
    EXPECT_EQ(Scenes("E1"), (std::vector<std::string>{"s01", "s02", "s03"}));
    EXPECT_EQ(Scenes("E5"), (std::vector<std::string>{"s03", "s01", "s02"}));  // not an episode: file order
    EXPECT_EQ(Scenes("E4"), (std::vector<std::string>{"", "s01_a", "s01_b"}));
}

TEST_F(MobileContentManagerTest, RowsWhosePathWouldLeaveThePersistentFolderAreRefused)
{
    // The row with the NUL needs the s suffix: as a plain literal it would end at "/nul" and the
    // rest of the row would be lost. The last row has an empty path, which is accepted at this
    // stage and names no file.
    manager.ParseManifestCSV("E1,s01,/Bundles/good.bytes,good.bytes,1\n"
                             "E1,s01,/../escape.bytes,escape.bytes,1\n"
                             "E1,s01,/Bundles/../../escape.bytes,escape.bytes,1\n"
                             "E1,s01,Bundles/sibling.bytes,sibling.bytes,1\n"
                             "E1,s01,//etc/passwd,passwd,1\n"
                             "E1,s01,/C:/x.bytes,x.bytes,1\n"
                             "E1,s01,/Bundles\\win.bytes,win.bytes,1\n"
                             "E1,s01,/,slash,1\n" +
                             "E1,s01,/nul\0.bytes,nul.bytes,1\n"s + "E1,s02,,empty.bytes,1");
    std::vector<Row> kept = RowsOf(manager, {"E1"});
    EXPECT_EQ(kept, (std::vector<Row>{{"E1", "s01", "/Bundles/good.bytes", "good.bytes", 1}, {"E1", "s02", "", "empty.bytes", 1}}));
    // One error for each refused row: ten rows go in, two are kept, eight are reported.
    EXPECT_EQ(output.Errors().size(), 8u) << output.Dump();
    EXPECT_TRUE(output.HasError("refused the row of \"E1\" with the path \"/../escape.bytes\""));
    EXPECT_TRUE(output.HasError("\"Bundles/sibling.bytes\": it does not begin with \"/\""));
}

TEST_F(MobileContentManagerTest, RowsMayNameOnlyFilesBelowTheContentFolders)
{
    struct Case
    {
        const char* path;
        bool kept;
    };
    // The folder names are matched with their case, so "/bundles/e1.bytes" is refused while
    // "/Bundles/e1_s01_a.bytes" is kept. A content folder by itself, with or without the final
    // "/", names no file below it. The other refused paths stay inside the persistent folder and
    // are still turned away, because a download there would overwrite saves, preferences or game
    // data.
    const Case cases[] = {
        {"/Saves/SLOT_00/Data.Save", false},
        {"/playerprefs.json", false},
        {"/protectedprefs.bin", false},
        {"/notifications.json", false},
        {"/Data/DataScripts/GameData.et.bytes", false},
        {"/bundles/e1.bytes", false},
        {"/Bundles", false},
        {"/Bundles/", false},
        {"/Bundles/e1_s01_a.bytes", true},
        {"/Bundles/UI/menu.bytes", true},
        {"/Localization/DE/e1.lsb", true},
        {"/Audio/PC/e1.acb", true},
        {"/Video/E1_HarbourArrival.usm", true},
    };
    for (const Case& c : cases)
    {
        output.Clear();
        manager.ResetForTests();
        // The first row is valid in every case, so the manifest exists even when the row under
        // test is refused. Without it such a parse would fail as a whole and FindManifest would
        // return null.
        manager.ParseManifestCSV(std::string("E1,s01,/Bundles/other.bytes,o,1\nE1,s01,") + c.path + ",f,1");
        ASSERT_NE(manager.FindManifest("E1"), nullptr);
        const auto& items = manager.FindManifest("E1")->m_items;
        const bool kept = std::any_of(items.begin(), items.end(), [&](const ManifestItem& i) { return i.m_relativePath == c.path; });
        EXPECT_EQ(kept, c.kept) << c.path;
        // Checks the reason as well as the refusal, so a row turned away by some other rule does
        // not pass for this one.
        EXPECT_EQ(output.HasError(std::string("with the path \"") + c.path + "\": it names no file below the content folders"),
                  !c.kept)
            << c.path << output.Dump();
    }
}

// A row must name a file the device can make; one naming a folder or a name longer than a folder
// entry may be (the file's own with room for the download's scratch ending) is a bad row, not a
// refusal of the device.
TEST_F(MobileContentManagerTest, RowsThatCannotBeAFileAreRefused)
{
    // The longest last name that still leaves room for the scratch ending. Folder names get no
    // such ending and may use the full length: with a NAME_MAX of 255, a folder of 255 characters
    // is kept and one of 256 refused, while a file name has to stop c_scratchEndingBytes earlier.
    const std::string longest(NAME_MAX - MobileContentManager::c_scratchEndingBytes, 'n');
    struct Case
    {
        std::string path;
        const char* why;  // "" when kept
    };
    // An empty part or a "." part anywhere in the path counts as naming a folder, also in the
    // middle, as in "/Bundles//e1.bytes". A name that merely starts with a dot, as ".e1.bytes"
    // does, is an ordinary file name.
    const Case cases[] = {
        {"/Bundles/Sub/", "it names a folder, not a file"},
        {"/Bundles/Sub/.", "it names a folder, not a file"},
        {"/Bundles/./e1.bytes", "it names a folder, not a file"},
        {"/Bundles//e1.bytes", "it names a folder, not a file"},
        {"/Bundles/" + longest + "x", "a name in it is longer than the device takes"},
        {"/Bundles/" + std::string(NAME_MAX + 1, 'f') + "/e1.bytes", "a name in it is longer than the device takes"},
        {"/Bundles/" + longest, ""},
        {"/Bundles/" + std::string(NAME_MAX, 'f') + "/e1.bytes", ""},
        {"/Bundles/.e1.bytes", ""},
        {"/Bundles/Sub/e1.bytes", ""},
    };
    for (const Case& c : cases)
    {
        // The long names run to hundreds of characters, so the trace shows just the start of the
        // path.
        SCOPED_TRACE(c.path.substr(0, 40));
        output.Clear();
        manager.ResetForTests();
        // The parse still returns true when the second row is refused: one kept row is enough for
        // success.
        ASSERT_TRUE(manager.ParseManifestCSV("E1,s01,/Bundles/other.bytes,o,1\nE1,s01," + c.path + ",f,1"));
        const auto& items = manager.FindManifest("E1")->m_items;
        const bool kept = std::any_of(items.begin(), items.end(), [&](const ManifestItem& i) { return i.m_relativePath == c.path; });
        EXPECT_EQ(kept, std::string(c.why).empty());
        if (!kept)
            EXPECT_TRUE(output.HasError("with the path \"" + c.path + "\": " + c.why)) << output.Dump();
        else
            EXPECT_EQ(output.Errors(), std::vector<std::string>{}) << output.Dump();
    }
}

TEST_F(MobileContentManagerTest, ATextWithoutAUsableRowIsAFailedReadThatKeepsTheManifests)
{
    ASSERT_TRUE(manager.ParseManifestCSV("E1,s01,/Bundles/a.bytes,a,1"));
    // Four ways to end without a usable row: a web page in place of the manifest, binary data, a
    // row whose path is not allowed, and rows made of empty values. The binary case takes the s
    // suffix so that its NUL bytes stay part of the string.
    const std::string cases[] = {
        "<html><body>Sign in to the hotel network</body></html>\n",
        "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s,
        "E1,s01,/Saves/SLOT_00/Data.Save,Data.Save,1\n",
        ",,,,\n,,,,\n",
    };
    for (const std::string& text : cases)
    {
        output.Clear();
        EXPECT_FALSE(manager.ParseManifestCSV(text)) << text;
        // The E1 found here is the one parsed before the loop. The loop does not reset the
        // manager, so each failed read has to leave it untouched for the next case too.
        ASSERT_NE(manager.FindManifest("E1"), nullptr) << text;
        EXPECT_EQ(manager.FindManifest("E1")->m_items.size(), 1u);
        EXPECT_TRUE(output.HasError("the manifest lists no file")) << output.Dump();
        // Nothing of the text reaches the log raw.
        for (const std::string& line : output.Errors())
            EXPECT_EQ(line.find_first_of("\x1a\r\n"s + '\0'), std::string::npos) << line;
    }
    output.Clear();
    // One good row next to a bad one makes the read a success, so this text does replace E1. The
    // path of the bad row holds an escape character and a byte that is not valid UTF-8; both have
    // to show up in the log as the visible text \x1B and \xFF.
    manager.ParseManifestCSV("E2,s01,/Saves/\x1b[2J\xff,x,1\nE2,s01,/Bundles/b.bytes,b,1");
    EXPECT_TRUE(output.HasError("with the path \"/Saves/\\x1B[2J\\xFF\"")) << output.Dump();
    EXPECT_EQ(manager.FindManifest("E1"), nullptr);
}

TEST_F(MobileContentManagerTest, RowsWithANegativeVersionOrAnotherPathsInstallRecordAreRefused)
{
    // -1 is the record's mark of an uninstalled file; and the record's key drops the "/" of the path,
    // so "/Bundles/e1/_s01_a.bytes" and "/Bundles/e1_s01_a.bytes" would share one record.
    manager.ParseManifestCSV("E1,s01,/Bundles/e1/_s01_a.bytes,a,1\n"
                             "E1,s01,/Bundles/minus.bytes,m,-1\n"
                             "E1,s01,/Bundles/e1_s01_a.bytes,b,2\n"
                             "E1,s01,/Bundles/far.bytes,f, -2147483648 \n"
                             "E1,s02,/Bundles/e1/_s01_a.bytes,a,1\n"
                             "E2,s01,/Bundles/e1_s01_a.bytes,b,2\n"
                             "E2,s01,/Bundles/zero.bytes,z,0\n");
    // Three of the seven rows remain. The first row claims the shared key, so the differing path
    // is refused under E1 and also under E2: keys are compared across the whole manifest, not per
    // id. The same path a second time, under s02, is no conflict, and version 0 is the lowest one
    // accepted.
    EXPECT_EQ(RowsOf(manager, {"E1", "E2"}),
              (std::vector<Row>{{"E1", "s01", "/Bundles/e1/_s01_a.bytes", "a", 1}, {"E1", "s02", "/Bundles/e1/_s01_a.bytes", "a", 1},
                                {"E2", "s01", "/Bundles/zero.bytes", "z", 0}}));
    // Compares the complete list, so it also fixes the order of the messages, that of the rows in
    // the text, and shows that the kept rows log nothing. The -2147483648 still fits the integer
    // range, so it is reported as negative and not as out of range.
    EXPECT_EQ(output.Errors(),
              (std::vector<std::string>{
                  "MobileContentManager.ParseManifestCSV: refused the row of \"E1\" with the path \"/Bundles/minus.bytes\": its "
                  "version -1 is negative",
                  "MobileContentManager.ParseManifestCSV: refused the row of \"E1\" with the path \"/Bundles/e1_s01_a.bytes\": its "
                  "install record BUNDLE_VERSION_Bundlese1_s01_a.bytes is already that of the path \"/Bundles/e1/_s01_a.bytes\"",
                  "MobileContentManager.ParseManifestCSV: refused the row of \"E1\" with the path \"/Bundles/far.bytes\": its "
                  "version -2147483648 is negative",
                  "MobileContentManager.ParseManifestCSV: refused the row of \"E2\" with the path \"/Bundles/e1_s01_a.bytes\": its "
                  "install record BUNDLE_VERSION_Bundlese1_s01_a.bytes is already that of the path \"/Bundles/e1/_s01_a.bytes\""}))
        << output.Dump();

    // Installing the one kept row leaves the other path not installed, whatever the shared key holds.
    Install("/Bundles/e1/_s01_a.bytes", 1);
    manager.FindManifest("E1")->m_items.front().SetCurrent();  // with its path, as an install records it
    // Both rows of E1 name the same path, so one file and one record satisfy the two of them and
    // the state is complete, not partial.
    EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kInstalled);
}

// A record from before paths were kept names no path. Where another path of the manifest, a refused
// row's or another id's, shares its key, it may be that path's, so it counts for neither; where none
// does, it counts as it always did.
TEST_F(MobileContentManagerTest, ARecordWithoutAPathCountsOnlyWhereNoOtherPathSharesItsKey)
{
    struct Case
    {
        const char* what;
        std::string manifest;
        bool counts;
    };
    // A refused row still marks its key as shared, whichever rule refused it: in the fourth case
    // the version "x" is what fails. The last case repeats one path, and a path does not compete
    // with itself, so the record counts.
    const Case cases[] = {
        {"the only path of its key", "E1,s01,/Bundles/e1/_s01_a.bytes,a,1\n", true},
        {"a refused row shares the key", "E1,s01,/Bundles/e1/_s01_a.bytes,a,1\nE1,s01,/Bundles/e1_s01_a.bytes,b,1\n", false},
        {"another id's refused row shares it", "E1,s01,/Bundles/e1/_s01_a.bytes,a,1\nE2,s01,/Bundles/e1_s01_a.bytes,b,1\n", false},
        {"a row refused for its version shares it", "E1,s01,/Bundles/e1/_s01_a.bytes,a,1\nE3,s01,/Bundles/e1_s01_a.bytes,b,x\n", false},
        {"the same path twice", "E1,s01,/Bundles/e1/_s01_a.bytes,a,1\nE1,s02,/Bundles/e1/_s01_a.bytes,a,1\n", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Manager and preferences are both reset. The SetCurrent at the end of the previous case
        // stored a path, and with that path still present the record written by Install would no
        // longer be one without a path.
        manager.ResetForTests();
        OmbrelPrefs::ResetForTests();
        OmbrelPrefs::s_prefsInitialized = true;
        ASSERT_TRUE(manager.ParseManifestCSV(c.manifest));
        Install("/Bundles/e1/_s01_a.bytes", 1);  // a file and a record without a path
        EXPECT_EQ(manager.IsContentInstalled("E1"), c.counts ? eMobileContentInstallState::kInstalled : eMobileContentInstallState::kNotInstalled);
        const ManifestItem& item = manager.FindManifest("E1")->m_items.front();
        // The item itself gives the same answer as the manager, so the knowledge that a key is
        // shared travels with the parsed row.
        EXPECT_EQ(item.HasInstallRecord(), c.counts);
        // The row's own install then records its path, and counts either way.
        item.SetCurrent();
        EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kInstalled);
    }
}

// A version is an optionally signed decimal whole number, blanks around it allowed. Anything else
// would read as 0, and an update of the file would then never be seen: such a row is refused, and
// the log says why.
TEST_F(MobileContentManagerTest, AVersionThatIsNoWholeNumberRefusesItsRow)
{
    struct Case
    {
        std::string version;
        int32_t read;  // -1: refused
        const char* why;
    };
    // "-0" passes because its value is 0, not below it. The limit lies between 2147483647 and
    // 2147483648; beyond it the message speaks of the range, however many digits there are, and
    // not of a malformed number.
    const Case cases[] = {
        {"1", 1, ""},
        {"0", 0, ""},
        {" 7 ", 7, ""},
        {"\t7\t", 7, ""},
        {"+12", 12, ""},
        {"007", 7, ""},
        {"-0", 0, ""},
        {"2147483647", 2147483647, ""},
        {"1e10", -1, "is not a whole decimal number"},
        {"NaN", -1, "is not a whole decimal number"},
        {"inf", -1, "is not a whole decimal number"},
        {"3.5", -1, "is not a whole decimal number"},
        {"3.5x", -1, "is not a whole decimal number"},
        {"0x10", -1, "is not a whole decimal number"},
        {"1 2", -1, "is not a whole decimal number"},
        {"", -1, "is not a whole decimal number"},
        {"   ", -1, "is not a whole decimal number"},
        {"+", -1, "is not a whole decimal number"},
        {"++1", -1, "is not a whole decimal number"},
        {"+-3", -1, "is not a whole decimal number"},
        {"-+3", -1, "is not a whole decimal number"},
        {"2147483648", -1, "is outside the range of versions"},
        {"99999999999999999999", -1, "is outside the range of versions"},
        {"-2147483649", -1, "is outside the range of versions"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("\"" + c.version + "\"");
        output.Clear();
        manager.ResetForTests();
        // The extra row keeps the manifest alive when the row under test is refused, and is taken
        // out again before the comparison.
        manager.ParseManifestCSV("E1,s01,/Bundles/other.bytes,o,1\nE1,s01,/Bundles/a.bytes,a," + c.version + "\n");
        std::vector<Row> rows = RowsOf(manager, {"E1"});
        std::erase_if(rows, [](const Row& row) { return row.path != "/Bundles/a.bytes"; });
        if (c.read >= 0)
        {
            EXPECT_EQ(rows, (std::vector<Row>{{"E1", "s01", "/Bundles/a.bytes", "a", c.read}}));
            EXPECT_EQ(output.Errors(), std::vector<std::string>{}) << output.Dump();
        }
        else
        {
            EXPECT_EQ(rows, std::vector<Row>{});
            // Exactly one error, with the version quoted as it was in the text; an empty version
            // therefore appears as a pair of quotes with nothing between them.
            EXPECT_EQ(output.Errors(),
                      std::vector<std::string>{"MobileContentManager.ParseManifestCSV: refused the row of \"E1\" with the path "
                                               "\"/Bundles/a.bytes\": its version \"" +
                                               QuorvEngine::PrintableText(c.version) + "\" " + c.why})
                << output.Dump();
        }
    }
    // Characters that print as nothing or as a space are shown escaped, or the refused version would
    // read like a valid one.
    const std::pair<std::string, std::string> invisible[] = {
        {"\u200B7", "\\u200B7"},
        {"7\u00A0", "7\\u00A0"},
        {"\uFEFF3", "\\uFEFF3"},
        {"1\U000E0031", "1\\U000E0031"},
    };
    for (const auto& [version, shown] : invisible)
    {
        SCOPED_TRACE(shown);
        output.Clear();
        manager.ResetForTests();
        manager.ParseManifestCSV("E1,s01,/Bundles/other.bytes,o,1\nE1,s01,/Bundles/a.bytes,a," + version + "\n");
        EXPECT_EQ(output.Errors(), std::vector<std::string>{"MobileContentManager.ParseManifestCSV: refused the row of \"E1\" with the "
                                                            "path \"/Bundles/a.bytes\": its version \"" + shown +
                                                            "\" is not a whole decimal number"})
            << output.Dump();
    }
    // The sample manifest's versions all read.
    std::string sample;
    // Reads the manifest kept in the source tree, so a malformed row added to that file makes this
    // test fail.
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllText(std::string(BRIMOR_SOURCE_DIR) + "/content/StreamingAssets/Manifest.csv", sample));
    output.Clear();
    ASSERT_TRUE(manager.ParseManifestCSV(sample));
    EXPECT_EQ(output.Errors(), std::vector<std::string>{}) << output.Dump();
}

TEST_F(MobileContentManagerTest, VersionsAFloatCannotHoldCountAsInstalledOnceRecorded)
{
    // A float has 24 significant bits, so above 16777216 it cannot hold every whole number:
    // 16777217 is stored as 16777216 and 2147483647 as 2147483648. Comparing such a record
    // directly with the manifest's integer would make 16777217 look newer than its own record, and
    // the file would be fetched again on every check.
    for (int32_t version : {16777216, 16777217, 20261233, 2147483647})
    {
        manager.ResetForTests();
        OmbrelPrefs::ResetForTests();
        OmbrelPrefs::s_prefsInitialized = true;
        const std::string row = "E1,s01,/Bundles/a.bytes,a," + std::to_string(version);
        ASSERT_TRUE(manager.ParseManifestCSV(row)) << version;
        // The file exists but its record says 0, so the version alone makes the state not
        // installed.
        Install("/Bundles/a.bytes", 0);
        EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kNotInstalled) << version;
        manager.FindManifest("E1")->m_items[0].SetCurrent();
        EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kInstalled) << version;
        // The record as a run before kept it reads the same: nothing is downloaded again.
        OmbrelPrefs::ResetForTests();
        OmbrelPrefs::s_prefsInitialized = true;
        OmbrelPrefs::WriteNumber("BUNDLE_VERSION_Bundlesa.bytes", static_cast<float>(version));
        EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kInstalled) << version;
        // A later version the float tells apart is an update.
        if (version < 2147483000)
        {
            // Parsed without a reset, so the record stays and just the manifest moves on.
            // Neighbouring floats near 16777216 are 1 or 2 apart, so a step of 1000 is clearly
            // visible. The largest version is left out because adding 1000 to it would overflow
            // the 32-bit integer.
            ASSERT_TRUE(manager.ParseManifestCSV("E1,s01,/Bundles/a.bytes,a," + std::to_string(version + 1000))) << version;
            EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kNotInstalled) << version;
        }
    }
}

TEST_F(MobileContentManagerTest, ManifestsInUtf16OrWithNulLinesNeverYieldAPathWithANulAndAHundredThousandRowsRead)
{
    // Turns ASCII text into UTF-16 by hand: a byte-order mark, then each character with a zero
    // byte before it (big-endian) or after it (little-endian). The s suffixes matter, since "\0"
    // as a plain literal would add nothing.
    auto utf16 = [](const std::string& text, bool bigEndian) {
        std::string wide = bigEndian ? "\xFE\xFF"s : "\xFF\xFE"s;
        for (char c : text)
            wide += bigEndian ? "\0"s + c : std::string(1, c) + '\0';
        return wide;
    };
    const std::string manifest = "E1,s01,/Bundles/a.bytes,a,1\nE1,s02,/Bundles/b.bytes,b,1\n";
    struct Case
    {
        std::string text;
        bool read;
        std::vector<std::string> paths;  // of E1
    };
    // In the last case the line of NULs becomes the first value of the second row, which then
    // reads NULs, E1, s02, /Bundles/b.bytes, b: its path is "s02" and its version "b". So b.bytes
    // is lost, yet a.bytes was read before the shift and the parse succeeds.
    const Case cases[] = {
        // Every value holds NUL bytes: no row is usable, and the manifests read before stay.
        {utf16(manifest, false), false, {}},
        {utf16(manifest, true), false, {}},
        {"\0,\0,\0,\0,\0\n\0\0\0\0\0\n"s, false, {}},
        // A line of NULs is one value: the rows after it shift and are refused, none holds a NUL path.
        {"E1,s01,/Bundles/a.bytes,a,1\n\0\0\0\nE1,s02,/Bundles/b.bytes,b,1\n"s, true, {"/Bundles/a.bytes"}},
    };
    for (const Case& c : cases)
    {
        const std::string shown = QuorvEngine::PrintableText(c.text);
        output.Clear();
        manager.ResetForTests();
        // E9 shows whether the read took effect: it is gone after a successful parse and still
        // there after a failed one.
        manager.ParseManifestCSV("E9,s01,/Bundles/before.bytes,b,1");
        EXPECT_EQ(manager.ParseManifestCSV(c.text), c.read) << shown;
        EXPECT_EQ(manager.FindManifest("E9") != nullptr, !c.read) << shown;
        std::vector<std::string> paths;
        if (const Manifest* e1 = manager.FindManifest("E1"))
            for (const ManifestItem& item : e1->m_items)
                paths.push_back(item.m_relativePath);
        EXPECT_EQ(paths, c.paths) << shown;
        // Also holds for the case that succeeds, because its shifted row is refused with a
        // message.
        EXPECT_FALSE(output.Errors().empty()) << shown;
        for (const std::string& line : output.Errors())
            EXPECT_EQ(line.find('\0'), std::string::npos) << QuorvEngine::PrintableText(line);
    }

    std::string rows;
    // Every block of a hundred rows runs from s99 down to s0, so the input is far from sorted and
    // each scene occurs a thousand times. The paths all differ and give different record keys, so
    // no row is refused for sharing one. A check that compared each row with all earlier ones
    // would need about five billion comparisons here.
    for (int32_t i = 0; i < 100000; ++i)
        rows += "E1,s" + std::to_string(99 - i % 100) + ",/Bundles/f" + std::to_string(i) + ".bytes,f,1\n";
    output.Clear();
    ASSERT_TRUE(manager.ParseManifestCSV(rows));
    ASSERT_NE(manager.FindManifest("E1"), nullptr);
    const std::vector<std::string> scenes = Scenes("E1");
    EXPECT_EQ(scenes.size(), 100000u);
    EXPECT_TRUE(std::is_sorted(scenes.begin(), scenes.end()));
    // The streamed message is evaluated only when the assertion fails, that is when there is at
    // least one error, so front() is not called on an empty list.
    EXPECT_TRUE(output.Errors().empty()) << output.Errors().front();
}

TEST_F(MobileContentManagerTest, ADownloadedFileThatDoesNotLoadLosesItsRecord)
{
    manager.ParseManifestCSV("E1,s01,/Bundles/a.bytes,a,2\nE1,s01,/Bundles/b.bytes,b,2");
    Install("/Bundles/a.bytes", 2);
    Install("/Bundles/b.bytes", 2);
    for (const ManifestItem& item : manager.FindManifest("E1")->m_items)
        item.SetCurrent();  // the records with their paths, as an install writes them
    ASSERT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kInstalled);
    // The doubled slash is deliberate input: the path still has to be matched to the row
    // "/Bundles/a.bytes".
    EXPECT_TRUE(manager.ForgetDamagedFile(m_folder + "/persistent//Bundles/a.bytes"));
    // Partial and not absent, because the record of b.bytes is untouched and still counts.
    EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kPartial);
    EXPECT_FLOAT_EQ(OmbrelPrefs::ReadNumber("BUNDLE_VERSION_Bundlesa.bytes", 0), -1.0f);
    EXPECT_FALSE(OmbrelPrefs::HasStringKey("BUNDLE_PATH_Bundlesa.bytes")) << "the path goes with the version";
    EXPECT_EQ(OmbrelPrefs::ReadString("BUNDLE_PATH_Bundlesb.bytes", ""), "/Bundles/b.bytes");
    EXPECT_TRUE(output.HasError("the downloaded file")) << output.Dump();
    // A packaged file or one no row names is not the manager's.
    EXPECT_FALSE(manager.ForgetDamagedFile(m_folder + "/persistent/Bundles/other.bytes"));
    // The call that returned false changed nothing: the state is the one from before it.
    EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kPartial);
}

TEST_F(MobileContentManagerTest, ItemRecordsAndTheirKeys)
{
    ManifestItem item;
    item.m_relativePath = "/Bundles/e1.bytes";
    item.m_version = 5;
    EXPECT_EQ(item.PrefsKey(), "BUNDLE_VERSION_Bundlese1.bytes");
    // Both kinds of slash are dropped from the key, so "/Bundles\sub/e1.bytes" ends up as
    // "Bundlessube1.bytes". This is what allows two different paths to share a record.
    item.m_relativePath = "/Bundles\\sub/e1.bytes";
    EXPECT_EQ(item.PrefsKey(), "BUNDLE_VERSION_Bundlessube1.bytes");

    EXPECT_FALSE(item.IsCurrent());  // no record reads as -1
    item.SetCurrent();
    EXPECT_FLOAT_EQ(OmbrelPrefs::ReadNumber(item.PrefsKey(), 0), 5.0f);
    // The test is "recorded version at least that of the manifest": a record of 5 satisfies
    // version 4 and not version 6, so an older manifest does not trigger a new download.
    item.m_version = 4;
    EXPECT_TRUE(item.IsCurrent());
    item.m_version = 6;
    EXPECT_FALSE(item.IsCurrent());
    item.SetUninstalled(false);
    EXPECT_FLOAT_EQ(OmbrelPrefs::ReadNumber(item.PrefsKey(), 0), -1.0f);
    // The uninstalled mark is itself -1, so an item with version -1 counts as current without
    // being installed. That is why the parser refuses negative versions.
    item.m_version = -1;
    EXPECT_TRUE(item.IsCurrent());

    // A float record past the int range reads as the largest int, not as whatever an overflowing cast gives.
    OmbrelPrefs::WriteNumber(item.PrefsKey(), 3.0e9f);
    // 3.0e9 lies above 2147483647, the largest 32-bit integer, and so has to be brought down to it
    // before the comparison.
    item.m_version = 2147483647;
    EXPECT_TRUE(item.IsCurrent());
}

// The record's key drops the path's "/", so two paths may share it: the path kept beside the version
// tells whose it is. A record from before paths were kept counts for whichever path reads it.
TEST_F(MobileContentManagerTest, AnInstallRecordKeepsThePathItWasWrittenFor)
{
    ManifestItem shadow;
    shadow.m_relativePath = "/Bundles/e1/_s01_a.bytes";
    shadow.m_version = 2;
    // Copies the version as well, so the two items differ in their path alone and any difference
    // in the answers below comes from the path.
    ManifestItem level = shadow;
    level.m_relativePath = "/Bundles/e1_s01_a.bytes";
    ASSERT_EQ(level.PrefsKey(), "BUNDLE_VERSION_Bundlese1_s01_a.bytes");
    ASSERT_EQ(shadow.PrefsKey(), level.PrefsKey());
    EXPECT_EQ(level.PathKey(), "BUNDLE_PATH_Bundlese1_s01_a.bytes");

    shadow.SetCurrent();
    // Read through the key of level, although shadow wrote it: there is one slot for both. The
    // version in it would satisfy level, and just the stored path keeps level from counting as
    // installed.
    EXPECT_FLOAT_EQ(OmbrelPrefs::ReadNumber(level.PrefsKey(), 0), 2.0f);
    EXPECT_EQ(OmbrelPrefs::ReadString(level.PathKey(), ""), shadow.m_relativePath);
    EXPECT_TRUE(shadow.IsCurrent());
    EXPECT_TRUE(shadow.HasInstallRecord());
    EXPECT_FALSE(level.IsCurrent());
    EXPECT_FALSE(level.HasInstallRecord());
    // Clearing this row's record leaves another path's alone.
    level.SetUninstalled(false);
    EXPECT_TRUE(shadow.IsCurrent());

    // The record as a run before kept it: a version and no path.
    OmbrelPrefs::RemoveString(level.PathKey());
    // Both items accept the record now. They were built by hand, so nothing tells them that their
    // key is shared; items out of a parsed manifest with such a clash read the same record as not
    // theirs.
    EXPECT_TRUE(level.IsCurrent());
    EXPECT_TRUE(level.HasInstallRecord());
    EXPECT_TRUE(shadow.IsCurrent());

    // An install by the other path takes the slot over, so shadow loses its record without any
    // call on it.
    level.SetCurrent();
    EXPECT_EQ(OmbrelPrefs::ReadString(level.PathKey(), ""), level.m_relativePath);
    EXPECT_FALSE(shadow.IsCurrent());
    // This time the stored path is that of level itself, so the clearing goes through: the version
    // becomes -1 and the path is removed. The -1 without a path does not count as a record from an
    // older run, as the last check shows for shadow.
    level.SetUninstalled(false);
    EXPECT_FLOAT_EQ(OmbrelPrefs::ReadNumber(level.PrefsKey(), 0), -1.0f);
    EXPECT_FALSE(OmbrelPrefs::HasStringKey(level.PathKey()));
    EXPECT_FALSE(level.IsCurrent());
    EXPECT_FALSE(shadow.HasInstallRecord());
}

TEST_F(MobileContentManagerTest, ContentStateFollowsFilesAndRecords)
{
    // The row of E2 has an empty path. Such a row is stored, so the manifest exists, but it can
    // never be satisfied by a file.
    manager.ParseManifestCSV("E1,s01,/Bundles/a.bytes,a,1\nE1,s02,/Bundles/b.bytes,b,1\nE1,s03,/Bundles/c.bytes,c,1\n"
                             "E2,s01,,,1");
    // An id without a manifest gives the same state as one whose files are all absent; callers
    // cannot tell the two apart by this result.
    EXPECT_EQ(manager.IsContentInstalled("E9"), eMobileContentInstallState::kNotInstalled);
    EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kNotInstalled);
    EXPECT_EQ(manager.IsContentInstalled("E2"), eMobileContentInstallState::kNotInstalled);  // an empty path never exists

    Install("/Bundles/a.bytes", 1);
    Install("/Bundles/b.bytes", 1);
    EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kPartial);
    // Two of three rows are satisfied before and after this call, since a record of 0 is below the
    // manifest's 1; raising it to 1 is what completes the set.
    Install("/Bundles/c.bytes", 0);  // present but older than the manifest
    EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kPartial);
    Install("/Bundles/c.bytes", 1);
    EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kInstalled);
    // The record of a.bytes still says 1, so file and record are both needed for a row to count.
    std::filesystem::remove(m_folder + "/persistent/Bundles/a.bytes");  // a record without its file
    EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kPartial);

}

TEST_F(MobileContentManagerTest, SceneTestWalksTheSortedRowsUpToTheRequestedScene)
{
    struct Case
    {
        const char* name;
        std::string manifest;
        std::vector<std::string> installed;
        std::string scene;
        bool expected;
    };
    const std::string three = "E1,s03,/Audio/c,c,1\nE1,s01,/Audio/a,a,1\nE1,s02,/Audio/b,b,1";
    // Rows are taken in scene order, s01, s02, s03, whatever their order in the text, and those up
    // to the requested scene have to be installed. For "s02" that means a and b, while c may be
    // missing; "s00" lies before all rows and needs nothing; "s09" lies behind them and needs all.
    // Where several rows share the scene, each of them counts. With an empty-scene row at the
    // front, that row's file alone decides the answer for "s02", even with /Audio/a absent.
    const std::vector<Case> cases = {
        {"first two present, third absent", three, {"/Audio/a", "/Audio/b"}, "s02", true},
        {"all present", three, {"/Audio/a", "/Audio/b", "/Audio/c"}, "s02", true},
        {"the scene's own file missing", three, {"/Audio/a", "/Audio/c"}, "s02", false},
        {"an earlier scene's file missing", three, {"/Audio/b", "/Audio/c"}, "s02", false},
        {"a sub-scene name contains its scene", three, {"/Audio/a", "/Audio/b"}, "s02_b", true},
        {"the last scene needs every file", three, {"/Audio/a", "/Audio/b"}, "s03", false},
        {"a scene before every row", three, {}, "s00", true},
        {"a scene after every row needs them all", three, {"/Audio/a", "/Audio/b"}, "s09", false},
        {"empty scene", three, {"/Audio/a", "/Audio/b", "/Audio/c"}, "", false},
        {"no manifest for the id", "E2,s01,/Audio/a,a,1", {"/Audio/a"}, "s01", false},
        {"an empty scene first moves the marker at once", "E1,,/Audio/loc,l,1\nE1,s01,/Audio/a,a,1\nE1,s02,/Audio/b,b,1", {"/Audio/loc"}, "s02",
         true},
        {"the empty-scene row itself must be installed", "E1,,/Audio/loc,l,1\nE1,s01,/Audio/a,a,1", {"/Audio/a"}, "s01", false},
        {"two rows of one scene", "E1,s01,/Audio/a,a,1\nE1,s01,/Audio/a2,a2,1\nE1,s02,/Audio/b,b,1", {"/Audio/a"}, "s01", false},
    };
    for (const Case& c : cases)
    {
        manager.ResetForTests();
        // Files and records of the previous case have to go together with its manifest, because
        // the cases reuse the same paths and a leftover /Audio/a would count as installed.
        std::filesystem::remove_all(m_folder + "/persistent");
        std::filesystem::create_directories(m_folder + "/persistent");
        OmbrelPrefs::ResetForTests();
        OmbrelPrefs::s_prefsInitialized = true;
        manager.ParseManifestCSV(c.manifest);
        for (const std::string& path : c.installed)
            Install(path, 1);
        EXPECT_EQ(manager.IsSceneInstalled("E1", c.scene), c.expected) << c.name;
    }
    // An empty id answers false, like an id without a manifest.
    EXPECT_FALSE(manager.IsSceneInstalled("", "s01"));
}

TEST_F(MobileContentManagerTest, OneFixedCollationForScenes)
{
    struct Case
    {
        const char* a;
        const char* b;
        int32_t expected;
    };
    // The result is exactly -1, 0 or 1. Digits are compared character by character, so "s10" comes
    // before "s9", and numbered scenes need equal width to sort as numbers. A name sorts before
    // its own extensions, which gives s02, s02_b, s03: the order in which the scene test above
    // asks for s02_b without needing the file of s03.
    for (const Case& c : std::vector<Case>{{"s01", "s02", -1},
                                           {"s02", "s01", 1},
                                           {"s02", "s02", 0},
                                           {"s02", "s02_b", -1},
                                           {"s03", "s02_b", 1},
                                           {"", "s01", -1},
                                           {"S01", "s02", -1},
                                           {"S01", "s01", -1},
                                           {"s10", "s9", -1}})
        EXPECT_EQ(MobileContentManager::CompareScenes(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST_F(MobileContentManagerTest, CancelWithNoInstallOnlyClearsTheSceneFields)
{
    manager.ParseManifestCSV("E1,s01,/Audio/a,a,1");
    // Has to be harmless while nothing is being installed: the parsed manifests survive, and both
    // scene fields read as empty strings afterwards.
    manager.CancelInstall();
    EXPECT_FALSE(manager.IsInstalling());
    EXPECT_EQ(manager.currentScene(), "");
    EXPECT_EQ(manager.sceneNeeded(), "");
    EXPECT_NE(manager.FindManifest("E1"), nullptr);
}

TEST_F(MobileContentManagerTest, TheContentServerAddressIsASetting)
{
    EXPECT_EQ(manager.DownloadURL(), "") << "no server unless one is set: nothing leaves the machine by default";
    // The final "/" is cut off before the address is stored, as the next line shows.
    EXPECT_TRUE(manager.SetDownloadURL("http://127.0.0.1:8080/cdn/"));
    EXPECT_EQ(manager.DownloadURL(), "http://127.0.0.1:8080/cdn");
    // Nothing is left of this value once its slashes are cut, so it is refused and the address set
    // before stays in force.
    EXPECT_FALSE(manager.SetDownloadURL("//"));
    EXPECT_EQ(manager.DownloadURL(), "http://127.0.0.1:8080/cdn");
}
