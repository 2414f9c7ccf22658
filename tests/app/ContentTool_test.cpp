// The content tool as a user runs it: its own failure line on standard error comes after the reasons
// the readers gave, and standard output holds only what a command prints.


#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content/FontBuilder.h"
#include "app/content/JsonPblConverter.h"
#include "engine/platform/FileSystem.h"
#include "foundation/data/EditableDataObjectManager.h"
#include "foundation/pbl/PBLBytes.h"
#include "foundation/pbl/PBLTestSupport.h"
#include "support/BrimorRun.h"
#include "support/BuildPaths.h"
#include "support/CaptureOutput.h"
#include "support/OtherUser.h"

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string LastLine(const std::string& text)
{
    const std::vector<std::string> lines = Lines(text);
    return lines.empty() ? std::string() : lines.back();
}

TEST(ContentTool, AFailedConversionPrintsTheReadersReasonBeforeItsOwnFailure)
{
    BrimorTest::TempFolder folder;
    // A tree node whose text property claims more bytes than the file holds.
    BrimorTest::PBLBytes b;
    b.Open().Section(5).EndSection().Section(4).String(1, "root").EndSection().EndObject().Close();
    std::vector<uint8_t> bytes = b.bytes();
    bytes.resize(bytes.size() - 4);
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllBytes(folder.Path("cut.pbl"), bytes));

    const std::string command = std::string("'") + BRIMOR_BINARY_DIR + "/brimor-content' pbl2json '" + folder.Path("cut.pbl") +
                                "' '" + folder.Path("out.json") + "' >'" + folder.Path("stdout.txt") + "' 2>'" +
                                folder.Path("stderr.txt") + "'";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_EQ(folder.ReadAll("stdout.txt"), "");
    const std::vector<std::string> errors = Lines(folder.ReadAll("stderr.txt"));
    ASSERT_GE(errors.size(), 2u) << folder.ReadAll("stderr.txt");
    const auto reason = std::find_if(errors.begin(), errors.end(),
                                     [](const std::string& line) { return line.find("runs past the end of the PBL data") != std::string::npos; });
    EXPECT_LT(reason - errors.begin(), static_cast<std::ptrdiff_t>(errors.size()) - 1) << folder.ReadAll("stderr.txt");
    EXPECT_EQ(errors.back().rfind("brimor-content: ", 0), 0u) << errors.back();
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out.json")));
}

// The game's schema goes to json2pbl where pbl2json takes it, and stays as it was.
TEST(ContentTool, TheGamesSchemaIsReadInTheSamePlaceByBothConversions)
{
    BrimorTest::TempFolder folder;
    const std::string schema = std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/FablewickData.pbl";
    std::vector<uint8_t> schemaBytes;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(schema, schemaBytes));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(
        folder.Path("in.json"), R"({"$type": "DataEditor.ProjectObject", "uniqueId": "p1", "nodeName": "Episode", "m_children": [)"
                                R"({"$type": "EngineData.ObjectGroup", "uniqueId": "g1", "nodeName": "Group", "m_children": []}]})"));
    const std::string tool = std::string("'") + BRIMOR_BINARY_DIR + "/brimor-content' ";
    const std::string quiet = " 2>'" + folder.Path("stderr.txt") + "'";
    EXPECT_EQ(std::system((tool + "json2pbl '" + folder.Path("in.json") + "' '" + schema + "' '" + folder.Path("out.pbl") + "'" + quiet).c_str()), 0)
        << folder.ReadAll("stderr.txt");
    std::vector<uint8_t> after;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(schema, after));
    EXPECT_EQ(after, schemaBytes);
    EXPECT_EQ(std::system((tool + "pbl2json '" + folder.Path("out.pbl") + "' '" + schema + "' '" + folder.Path("back.json") + "'" + quiet).c_str()), 0)
        << folder.ReadAll("stderr.txt");
    EXPECT_NE(folder.ReadAll("back.json").find("\"g1\""), std::string::npos) << folder.ReadAll("back.json");
    // Written over its own input, it refuses.
    EXPECT_NE(std::system((tool + "json2pbl '" + folder.Path("in.json") + "' '" + schema + "' '" + folder.Path("in.json") + "'" + quiet).c_str()), 0);
    EXPECT_NE(folder.ReadAll("stderr.txt").find("is the input"), std::string::npos) << folder.ReadAll("stderr.txt");
}

// A reader that reports an error and still gives a tree leaves the command failed, and the command
// writes nothing: a file already at the output stays as it was, and no staging folder is left.
TEST(ContentTool, AnErrorReportedOnTheWayFailsTheCommandAndWritesNothing)
{
    BrimorTest::TempFolder folder;
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(
        folder.Path("in.json"), R"({"$type": "DataEditor.ProjectObject", "uniqueId": "p1", "nodeName": "Episode", "m_children": [)"
                                R"({"$type": "EngineData.ObjectGroup", "nodeName": "Group", "m_children": []}]})"));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("out.pbl"), "previous"));
    const std::string tool = std::string("'") + BRIMOR_BINARY_DIR + "/brimor-content' ";
    const std::string quiet = " 2>'" + folder.Path("stderr.txt") + "'";
    EXPECT_NE(std::system((tool + "json2pbl '" + folder.Path("in.json") + "' '" + folder.Path("out.pbl") + "'" + quiet).c_str()), 0);
    EXPECT_NE(folder.ReadAll("stderr.txt").find("has no uniqueid"), std::string::npos) << folder.ReadAll("stderr.txt");
    EXPECT_EQ(folder.ReadAll("out.pbl"), "previous");
    EXPECT_FALSE(std::filesystem::exists(folder.Path("out.pbl.incomplete")));

    // The same tree written as PBL by the library (which leaves judging the messages to its caller)
    // fails on the way back to JSON in the same way.
    {
        BrimorTest::CaptureOutput output;
        std::string error;
        DataEditor::EditableDataObjectManager::Clear();
        EXPECT_TRUE(BrimorContent::JsonToGamePbl(folder.Path("in.json"), folder.Path("game.pbl"), error)) << error;
        DataEditor::EditableDataObjectManager::Clear();
    }
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("back.json"), "previous"));
    EXPECT_NE(std::system((tool + "pbl2json '" + folder.Path("game.pbl") + "' '" + folder.Path("back.json") + "'" + quiet).c_str()), 0);
    const std::vector<std::string> errors = Lines(folder.ReadAll("stderr.txt"));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(folder.ReadAll("stderr.txt").find("has no uniqueid"), std::string::npos) << folder.ReadAll("stderr.txt");
    EXPECT_EQ(errors.back().rfind("brimor-content: ", 0), 0u) << errors.back();
    EXPECT_EQ(folder.ReadAll("back.json"), "previous");
    EXPECT_FALSE(std::filesystem::exists(folder.Path("back.json.incomplete")));
}

// The same holds for a level's story data in the game's numbering, whose pointers into the game's own
// data cannot be filled in from the level alone: the reasons, a failure and no output.
TEST(ContentTool, ALevelsStoryDataThatDoesNotConvertWholeLeavesNoOutput)
{
    BrimorTest::TempFolder folder;
    const std::string level = std::string(BRIMOR_SOURCE_DIR) + "/content/StreamingAssets/Bundles/e1_s01_a.bytes.bundle/Data/e1_s01_a.txt";
    ASSERT_TRUE(std::filesystem::exists(level)) << level;
    const std::string tool = std::string("'") + BRIMOR_BINARY_DIR + "/brimor-content' ";
    EXPECT_NE(std::system((tool + "json2pbl '" + level + "' '" + folder.Path("level.pbl") + "' 2>'" + folder.Path("stderr.txt") + "'").c_str()), 0);
    EXPECT_NE(folder.ReadAll("stderr.txt").find("nothing is written"), std::string::npos) << folder.ReadAll("stderr.txt");
    EXPECT_FALSE(std::filesystem::exists(folder.Path("level.pbl")));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("level.pbl.incomplete")));
}

// Every command that writes files stages them: one that fails, before its output is made or after
// (an error reported on the way, a file that cannot take its place), leaves what was there.
TEST(ContentTool, EveryWritingCommandThatFailsLeavesThePreviousOutput)
{
    BrimorTest::TempFolder folder;
    ASSERT_TRUE(std::filesystem::create_directories(folder.Path("pack/a")));
    ASSERT_TRUE(std::filesystem::create_directories(folder.Path("empty/a")));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("pack/a/Fog.anim.json"), "{}"));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("pack/a/Fog.controller.json"), "{}"));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("sheet.txt"), "no tab here\n"));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("good.txt"), "GREETING\tHello\n"));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("not.ttf"), "not a font"));
    // A child without its id: the reader reports it and gives the tree, which would be written.
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(
        folder.Path("in.json"), R"({"$type": "DataEditor.ProjectObject", "uniqueId": "p1", "nodeName": "Episode", "m_children": [)"
                                R"({"$type": "EngineData.ObjectGroup", "nodeName": "Group", "m_children": []}]})"));
    // A folder holding nothing but what a stopped pack of it left: the staging, tidied first, is no content.
    ASSERT_TRUE(std::filesystem::create_directories(folder.Path("leftover/out.bytes.incomplete.AbC123")));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("leftover/out.bytes.incomplete.AbC123/brimor-content.staging"),
                                                      "brimor-content staging folder of out.bytes\n"));
    // The texture's place is taken by a folder: the manifest, made first, must not take its place alone.
    ASSERT_TRUE(std::filesystem::create_directories(folder.Path("TornAtlas.png")));
    const std::string tool = std::string("'") + BRIMOR_BINARY_DIR + "/brimor-content' ";
    struct Case
    {
        std::string arguments;
        std::vector<std::string> outputs;
        std::string reason;
    };
    const Case cases[] = {
        {"pack '" + folder.Path("pack") + "' '" + folder.Path("out.bytes") + "'", {"out.bytes"}, "are both the asset named \"Fog\""},
        {"pack '" + folder.Path("missing") + "' '" + folder.Path("out.bytes") + "'", {"out.bytes"}, "no folder at"},
        {"pack '" + folder.Path("empty") + "' '" + folder.Path("out.bytes") + "'", {"out.bytes"}, "holds no files"},
        {"pack '" + folder.Path("leftover") + "' '" + folder.Path("leftover/out.bytes") + "'", {"leftover/out.bytes"}, "holds no files"},
        {"scramble '" + folder.Path("missing.txt") + "' '" + folder.Path("out.bytes") + "'", {"out.bytes"}, "cannot read"},
        {"sheet '" + folder.Path("sheet.txt") + "' '" + folder.Path("out.lsb") + "'", {"out.lsb"}, "sheet.txt"},
        {"sheet '" + folder.Path("good.txt") + "' '" + folder.Path("good.txt") + "'", {}, "is the input"},
        {"font '" + folder.Path("not.ttf") + "' 12 '" + folder.Path("Face") + "'", {"Face.font.json", "FaceAtlas.png"}, "not a font"},
        {"font " + std::string(BrimorContent::c_fallbackFontSource) + " 4294967308 '" + folder.Path("Face") + "'",
         {"Face.font.json", "FaceAtlas.png"}, "pixel size"},
        {"font " + std::string(BrimorContent::c_fallbackFontSource) + " 12 '" + folder.Path("Torn") + "'", {"Torn.font.json"},
         "TornAtlas.png is a folder"},
        {"json2pbl '" + folder.Path("in.json") + "' '" + folder.Path("out.pbl") + "'", {"out.pbl"}, "has no uniqueid"},
        {"build '" + folder.Path("missing") + "' '" + folder.Path("built") + "'", {"built"}, "no content folder"},
        {"build '" + folder.Path("empty") + "' '" + folder.Path("built") + "'", {"built"}, "it is no content folder"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        for (const std::string& output : c.outputs)
            ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path(output), "previous"));
        std::vector<std::string> inputs;
        for (const char* input : {"sheet.txt", "good.txt", "in.json"})
            inputs.push_back(folder.ReadAll(input));
        EXPECT_NE(std::system((tool + c.arguments + " 2>'" + folder.Path("stderr.txt") + "'").c_str()), 0);
        const std::string errors = folder.ReadAll("stderr.txt");
        EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
        EXPECT_EQ(LastLine(errors).rfind("brimor-content: ", 0), 0u) << errors;
        for (const std::string& output : c.outputs)
            EXPECT_EQ(folder.ReadAll(output), "previous") << output;
        EXPECT_EQ(folder.ReadAll("sheet.txt"), inputs[0]);
        EXPECT_EQ(folder.ReadAll("good.txt"), inputs[1]);
        EXPECT_EQ(folder.ReadAll("in.json"), inputs[2]);
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path("")))
            EXPECT_EQ(entry.path().string().find(".incomplete"), std::string::npos) << entry.path();
    }
}

// A folder it cannot read, inside the one a pack or a build reads, fails the command (the file layer
// reports it) and leaves the last output: one short of that folder's files would pass for the whole.
TEST(ContentTool, AFolderACommandCannotReadFailsItAndLeavesThePreviousOutput)
{
    namespace fs = std::filesystem;
    BrimorTest::TempFolder folder;
    const std::string tool = std::string("'") + BRIMOR_BINARY_DIR + "/brimor-content' ";
    struct Case
    {
        std::string locked;     // the folder it cannot read
        std::string arguments;
        std::string output;     // a file of the output, "previous" before (a build would make it anew)
    };
    const Case cases[] = {
        {"pack/locked", "pack '" + folder.Path("pack") + "' '" + folder.Path("out.bytes") + "'", "out.bytes"},
        {"src/StreamingAssets/locked", "build '" + folder.Path("src") + "' '" + folder.Path("built") + "'", "built/StreamingAssets/Dusk.profile.json"},
    };
    for (const Case& c : cases)
    {
        fs::create_directories(folder.Path(c.locked));
        fs::create_directories(fs::path(folder.Path(c.output)).parent_path());
        ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path(c.locked) + "/../Dusk.profile.json", "{}"));
        ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path(c.locked) + "/Dawn.profile.json", "{}"));
        ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path(c.output), "previous"));
    }
    // Permissions bind every user but the superuser: there the tool runs as another user.
    BrimorTest::RunAsAnotherUserThanTheSuperuser(folder.Path(""), [&] {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.arguments);
            fs::permissions(folder.Path(c.locked), fs::perms::none);
            EXPECT_NE(std::system((tool + c.arguments + " 2>'" + folder.Path("stderr.txt") + "'").c_str()), 0);
            fs::permissions(folder.Path(c.locked), fs::perms::owner_all);
            const std::string errors = folder.ReadAll("stderr.txt");
            EXPECT_NE(errors.find("FileSystem.GetFiles: " + folder.Path(c.locked) + " - Permission denied"), std::string::npos) << errors;
            EXPECT_NE(LastLine(errors).find("error(s) reported"), std::string::npos) << errors;
            EXPECT_EQ(folder.ReadAll(c.output), "previous");
            for (const auto& entry : fs::directory_iterator(folder.Path("")))
                EXPECT_EQ(entry.path().string().find(".incomplete"), std::string::npos) << entry.path();
        }
    });
}

// Scrambling is its own inverse and may be done in place: staged like every output, the file in place
// comes out as it would into another file, and twice gives the text back.
TEST(ContentTool, ScramblingAFileInPlaceGivesWhatScramblingItIntoAnotherGives)
{
    BrimorTest::TempFolder folder;
    const std::string text = "{\"line\": 1}\n{\"line\": 2}\n";
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("story.txt"), text));
    const std::string tool = std::string("'") + BRIMOR_BINARY_DIR + "/brimor-content' ";
    const std::string story = "'" + folder.Path("story.txt") + "'";
    ASSERT_EQ(std::system((tool + "scramble " + story + " '" + folder.Path("other.bytes") + "'").c_str()), 0);
    ASSERT_EQ(std::system((tool + "scramble " + story + " " + story).c_str()), 0);
    EXPECT_EQ(folder.ReadAll("story.txt"), folder.ReadAll("other.bytes"));
    EXPECT_NE(folder.ReadAll("story.txt"), text);
    ASSERT_EQ(std::system((tool + "unscramble " + story + " " + story).c_str()), 0);
    EXPECT_EQ(folder.ReadAll("story.txt"), text);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("story.txt.incomplete")));
}

// A build whose UI root template is valid JSON but no entity tree fails, naming the file and what the
// game's reader found, and leaves the last good build byte for byte.
TEST(ContentTool, ABuildWithATemplateTheGameCannotReadFailsNamingIt)
{
    BrimorTest::TempFolder folder;
    const std::string root = folder.Path("src/Resources/UI/UIRoot.template.json");
    ASSERT_TRUE(std::filesystem::create_directories(folder.Path("src/Resources/UI")));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(root, R"({"name": "UIRoot", "children": [{"name": "Camera"}]})"));
    const std::string build = std::string("'") + BRIMOR_BINARY_DIR + "/brimor-content' build '" + folder.Path("src") + "' '" +
                              folder.Path("out") + "' 2>'" + folder.Path("stderr.txt") + "'";
    ASSERT_EQ(std::system(build.c_str()), 0) << folder.ReadAll("stderr.txt");
    const std::string built = folder.ReadAll("out/Resources/UI/UIRoot.template.json");
    ASSERT_EQ(built, folder.ReadAll("src/Resources/UI/UIRoot.template.json"));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(root, "[1,2,3]"));
    EXPECT_NE(std::system(build.c_str()), 0);
    const std::vector<std::string> errors = Lines(folder.ReadAll("stderr.txt"));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "brimor-content: " + root + ": an entity must be a JSON object") << folder.ReadAll("stderr.txt");
    EXPECT_EQ(folder.ReadAll("out/Resources/UI/UIRoot.template.json"), built);
}

// --help is no failure: the usage goes to standard output and the tool exits 0; no command at all is.
TEST(ContentTool, HelpPrintsTheUsageAndSucceeds)
{
    BrimorTest::TempFolder folder;
    const std::string tool = std::string("'") + BRIMOR_BINARY_DIR + "/brimor-content'";
    const std::string streams = " >'" + folder.Path("stdout.txt") + "' 2>'" + folder.Path("stderr.txt") + "'";
    EXPECT_EQ(std::system((tool + " --help" + streams).c_str()), 0);
    EXPECT_EQ(folder.ReadAll("stdout.txt").rfind("usage: brimor-content build SOURCE OUT", 0), 0u) << folder.ReadAll("stdout.txt");
    EXPECT_EQ(folder.ReadAll("stderr.txt"), "");
    EXPECT_NE(std::system((tool + streams).c_str()), 0);
    EXPECT_EQ(folder.ReadAll("stderr.txt").rfind("usage: brimor-content", 0), 0u) << folder.ReadAll("stderr.txt");
}

// Objects of ids the class table gives no row, one after the other in a child list: pbl2json names
// each with its warning, reads the sibling after them and succeeds (warnings fail no command).
TEST(ContentTool, Pbl2JsonSkipsClassesWithoutARowWithTheirWarnings)
{
    BrimorTest::TempFolder folder;
    const std::vector<uint32_t> unknown = {6, 26, 77, 80, 233, 234};
    BrimorTest::PBLBytes b;
    b.Open().Section(5).OpenProperty(1).Varint(unknown.size() + 1);
    for (uint32_t id : unknown)
        b.Section(id).String(1, "x").EndSection().Section(4).String(1, "u" + std::to_string(id)).EndSection().EndObject();
    b.Section(33).EndSection().Section(5).EndSection().Section(4).String(1, "kept").EndSection().EndObject();
    b.Close().EndSection().Section(4).String(1, "root").EndSection().EndObject().Close();
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllBytes(folder.Path("in.pbl"), b.bytes()));

    const std::string command = std::string("'") + BRIMOR_BINARY_DIR + "/brimor-content' pbl2json '" + folder.Path("in.pbl") +
                                "' '" + folder.Path("out.json") + "' 2>'" + folder.Path("stderr.txt") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << folder.ReadAll("stderr.txt");
    const std::string warnings = folder.ReadAll("stderr.txt");
    const std::vector<std::string> lines = Lines(warnings);
    for (uint32_t id : unknown)
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "Warning unknown class " + std::to_string(id)), 1) << id << "\n" << warnings;
    const std::string json = folder.ReadAll("out.json");
    EXPECT_NE(json.find("\"kept\""), std::string::npos) << json;
    for (uint32_t id : unknown)
        EXPECT_EQ(json.find("\"u" + std::to_string(id) + "\""), std::string::npos) << json;
}

// A source entry that is neither a file nor a folder (a FIFO, a link that leads nowhere) in place of a
// file the build needs fails the build, naming it, and the last good build stays whole: one built
// without it would pass for the whole.
TEST(ContentTool, ABuildWithASourceEntryThatIsNoFileFailsNamingItAndKeepsTheLastBuild)
{
    namespace fs = std::filesystem;
    struct Case
    {
        std::string source;  // below the content folder
        std::string built;   // what the build made of it, below the output
        std::string kind;
        std::string said;
    };
    const Case cases[] = {
        {"Resources/UI/UIRoot.template.json", "Resources/UI/UIRoot.template.json", "fifo", "a FIFO"},
        {"Resources/UI/UIRoot.template.json", "Resources/UI/UIRoot.template.json", "link", "a link that leads nowhere"},
        {"Localization/EN/e1.txt", "StreamingAssets/Localization/EN/e1.lsb", "fifo", "a FIFO"},
        {"Localization/EN/e1.txt", "StreamingAssets/Localization/EN/e1.lsb", "link", "a link that leads nowhere"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.source + " as " + c.kind);
        BrimorTest::TempFolder folder;
        ASSERT_TRUE(fs::create_directories(folder.Path("src/Resources/UI")));
        ASSERT_TRUE(fs::create_directories(folder.Path("src/Localization/EN")));
        ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("src/Resources/UI/UIRoot.template.json"), R"({"name": "UIRoot"})"));
        ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("src/Localization/EN/e1.txt"), "GREETING = Hello\n"));
        const std::string build = std::string("'") + BRIMOR_BINARY_DIR + "/brimor-content' build '" + folder.Path("src") + "' '" +
                                  folder.Path("out") + "' 2>'" + folder.Path("stderr.txt") + "'";
        ASSERT_EQ(std::system(build.c_str()), 0) << folder.ReadAll("stderr.txt");
        const std::string built = folder.ReadAll("out/" + c.built);
        ASSERT_FALSE(built.empty());

        const std::string entry = folder.Path("src/" + c.source);
        ASSERT_TRUE(fs::remove(entry));
        if (c.kind == "fifo")
            ASSERT_EQ(::mkfifo(entry.c_str(), 0644), 0);
        else
            fs::create_symlink(folder.Path("unmounted/file"), entry);
        EXPECT_NE(std::system(build.c_str()), 0);
        const std::string errors = folder.ReadAll("stderr.txt");
        EXPECT_NE(errors.find(entry + " - " + c.said), std::string::npos) << errors;
        EXPECT_EQ(LastLine(errors).rfind("brimor-content: ", 0), 0u) << errors;
        EXPECT_EQ(folder.ReadAll("out/" + c.built), built);
    }
}

// Folders and files beside an output whose names the tool's staging once took are a user's: a build
// and a pack leave them as they are, name them, and put nothing of theirs in the output.
TEST(ContentTool, AUsersFilesBesideTheOutputAreLeftAsTheyAre)
{
    namespace fs = std::filesystem;
    BrimorTest::TempFolder folder;
    ASSERT_TRUE(fs::create_directories(folder.Path("src/Resources")));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("src/Resources/BrimorGameVersion.txt"), "1.0"));
    ASSERT_TRUE(fs::create_directories(folder.Path("pack")));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("pack/stManifest.txt"), "a\n"));
    const std::string tool = std::string("'") + BRIMOR_BINARY_DIR + "/brimor-content' ";
    struct Case
    {
        std::string arguments;
        std::vector<std::string> mine;  // a user's, beside the output: "name/" a folder with a file, else a file
    };
    std::set<std::string> users;
    const Case cases[] = {
        {"build '" + folder.Path("src") + "' '" + folder.Path("out") + "'", {"out.incomplete/", "out.previous/"}},
        {"pack '" + folder.Path("pack") + "' '" + folder.Path("out.bytes") + "'", {"out.bytes.incomplete", "out.bytes.previous/"}},
        {"scramble '" + folder.Path("src/Resources/BrimorGameVersion.txt") + "' '" + folder.Path("v.bytes") + "'",
         {"v.bytes.incomplete/", "v.bytes.incomplete.abcdef/"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        for (const std::string& name : c.mine)
        {
            if (name.back() == '/')
            {
                ASSERT_TRUE(fs::create_directories(folder.Path(name)));
                ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path(name + "mine.txt"), "mine"));
            }
            else
                ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path(name), "mine"));
        }
        // Twice: the first run makes the output, the second replaces it.
        for (int run = 0; run < 2; ++run)
        {
            ASSERT_EQ(std::system((tool + c.arguments + " 2>'" + folder.Path("stderr.txt") + "'").c_str()), 0) << folder.ReadAll("stderr.txt");
            const std::string errors = folder.ReadAll("stderr.txt");
            for (const std::string& name : c.mine)
            {
                const std::string path = name.back() == '/' ? name.substr(0, name.size() - 1) : name;
                EXPECT_EQ(folder.ReadAll(name.back() == '/' ? name + "mine.txt" : name), "mine") << name;
                EXPECT_NE(errors.find(folder.Path(path) + " is not this tool's staging folder; it is left as it is"), std::string::npos)
                    << errors;
            }
        }
        // Nothing of the tool's own is left: every staging name there is a user's.
        users.insert(c.mine.begin(), c.mine.end());
        for (const auto& entry : fs::directory_iterator(folder.Path("")))
        {
            const std::string name = entry.path().filename().string() + (entry.is_directory() ? "/" : "");
            EXPECT_TRUE(name.find(".incomplete") == std::string::npos || users.count(name) == 1) << name;
        }
    }
    EXPECT_FALSE(fs::exists(folder.Path("out/mine.txt")));
}

// An output whose folder is not there is refused with its name, as common tools do, and no folder is
// made on the way to it.
TEST(ContentTool, AnOutputWhoseFolderDoesNotExistIsRefused)
{
    namespace fs = std::filesystem;
    BrimorTest::TempFolder folder;
    ASSERT_TRUE(fs::create_directories(folder.Path("src/Resources")));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("src/Resources/BrimorGameVersion.txt"), "1.0"));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("sheet.txt"), "GREETING = Hello\n"));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("file"), "a file"));
    const std::string tool = std::string("'") + BRIMOR_BINARY_DIR + "/brimor-content' ";
    struct Case
    {
        std::string command;
        std::string output;  // below the test's folder
        std::string folder;  // the first part of it that is no folder
        std::string said;
    };
    const std::string source = "'" + folder.Path("src") + "' ";
    const std::string sheet = "'" + folder.Path("sheet.txt") + "' ";
    const Case cases[] = {
        {"pack " + source, "nonexistent/out.zip", "nonexistent", "does not exist"},
        {"build " + source, "a/b/c/out", "a", "does not exist"},
        {"build " + source, "a/b/c/out/", "a", "does not exist"},
        {"scramble " + sheet, "q/r/s.txt", "q", "does not exist"},
        {"sheet " + sheet, "l/e1.lsb", "l", "does not exist"},
        {"json2pbl " + sheet, "j/out.pbl", "j", "does not exist"},
        {"font " + std::string(BrimorContent::c_fallbackFontSource) + " 12 ", "f/Face", "f", "does not exist"},
        {"scramble " + sheet, "file/s.txt", "file", "is not a folder"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command + c.output);
        EXPECT_NE(std::system((tool + c.command + "'" + folder.Path(c.output) + "' 2>'" + folder.Path("stderr.txt") + "'").c_str()), 0);
        const std::string output = folder.Path(c.output);
        const std::string parent = fs::path(output.back() == '/' ? output.substr(0, output.size() - 1) : output).parent_path().string();
        EXPECT_EQ(LastLine(folder.ReadAll("stderr.txt")), "brimor-content: cannot write " + output + ": the folder " + parent + " " + c.said);
        if (c.folder != "file")
        {
            EXPECT_FALSE(fs::exists(folder.Path(c.folder)));
        }
        else
        {
            EXPECT_EQ(folder.ReadAll("file"), "a file");
        }
    }
}

// An output inside the folder it packs is never packed into itself, on any run, nor is anything the
// pack stages there; and dump tells an entry of bytes that are no text (an archive) from a text.
TEST(ContentTool, APackNeverHoldsItselfAndDumpTellsBytesFromText)
{
    namespace fs = std::filesystem;
    BrimorTest::TempFolder folder;
    ASSERT_TRUE(fs::create_directories(folder.Path("packme/Data")));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("packme/stManifest.txt"), "a\n"));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("packme/Data/story.txt"), "{\"line\": \"caf\xc3\xa9\"}\n"));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("packme/Data/latin1.txt"), "caf\xe9\n"));
    const std::string tool = std::string("'") + BRIMOR_BINARY_DIR + "/brimor-content' ";
    const std::string pack = tool + "pack '" + folder.Path("packme") + "' '" + folder.Path("packme/self.zip") + "' 2>'" +
                             folder.Path("stderr.txt") + "'";
    const std::string dump = tool + "dump '" + folder.Path("packme/self.zip") + "'";
    // Text that is no UTF-8 reads as the game would take it: bytes.
    const std::vector<std::string> packed = {"bytes latin1 Data/latin1.txt 5", "text stManifest stManifest.txt 2",
                                             "text story Data/story.txt 18"};
    for (int run = 0; run < 3; ++run)
    {
        SCOPED_TRACE(run);
        ASSERT_EQ(std::system(pack.c_str()), 0) << folder.ReadAll("stderr.txt");
        const BrimorTest::RunResult listed = BrimorTest::RunCommand(dump);
        ASSERT_EQ(listed.exitCode, 0);
        std::vector<std::string> lines = Lines(listed.output);
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(lines, packed);
    }
    // A bundle packed as a file of another is bytes, not text; so is a text with a NUL in it.
    ASSERT_TRUE(fs::create_directories(folder.Path("outer")));
    fs::copy_file(folder.Path("packme/self.zip"), folder.Path("outer/inner.zip"));
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(folder.Path("outer/nul.txt"), std::string("a\0b", 3)));
    ASSERT_EQ(std::system((tool + "pack '" + folder.Path("outer") + "' '" + folder.Path("outer.bytes") + "'").c_str()), 0);
    const BrimorTest::RunResult listed = BrimorTest::RunCommand(tool + "dump '" + folder.Path("outer.bytes") + "'");
    ASSERT_EQ(listed.exitCode, 0);
    std::vector<std::string> lines = Lines(listed.output);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"bytes inner inner.zip " + std::to_string(fs::file_size(folder.Path("packme/self.zip"))),
                                               "bytes nul nul.txt 3"}));
}

}  // namespace
