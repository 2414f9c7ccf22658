/*
 * Tests the tool helpers against real files in a temporary folder and against captured log output.
 * The fixture points the persistent and content paths into that folder, and the tests create just
 * the files they need before calling CorvetUtils, so a missing folder can be tested as well as a
 * filled one. The later tests cover the converter that leaves listed fields out of written JSON,
 * and two small components that switch other entities on and off.
 */
#include "tools/CorvetUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "game/levels/LoadLevel.h"
#include "engine/platform/LogMessages.h"
#include "foundation/json/JsonFormWriter.h"
#include "storydata/LevelObject.h"
#include "support/CaptureOutput.h"
#include "support/PlatformTestFolder.h"
#include "tools/SmallComponents.h"

namespace {

namespace fs = std::filesystem;
using QuorvEngine::Application;

class CorvetUtilsTest : public PlatformTestFolder
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first because the two paths below are built from m_folder.
        PlatformTestFolder::SetUp();
        Application::SetPersistentDataPath(m_folder + "/persistent");
        Application::SetContentPath(m_folder + "/content");
    }
    // Creates the missing parent folders and a one-character file. The stream is a temporary, so
    // the file is closed and on disk when the statement ends.
    void Touch(const std::string& relative)
    {
        fs::create_directories(fs::path(m_folder + "/" + relative).parent_path());
        std::ofstream(m_folder + "/" + relative) << "x";
    }
    BrimorTest::CaptureOutput m_output;
};

TEST_F(CorvetUtilsTest, NameHelpers)
{
    // The name is cut at the first dot, not the last: "a.b.c" gives "a", and a name that starts
    // with a dot gives an empty string.
    const std::vector<std::pair<std::string, std::string>> withoutExtension{
        {"a.b.c", "a"}, {".x", ""}, {"plain", "plain"}, {"level_e1.bundle", "level_e1"}};
    for (const auto& [in, out] : withoutExtension)
        EXPECT_EQ(CorvetUtils::GetFileNameWithoutExtension(in), out) << in;
    // The result is what follows the last slash, so a path that ends in a slash has an empty file
    // name.
    const std::vector<std::pair<std::string, std::string>> fileName{{"a/b/c.txt", "c.txt"}, {"c.txt", "c.txt"}, {"a/b/", ""}};
    for (const auto& [in, out] : fileName)
        EXPECT_EQ(CorvetUtils::GetFileName(in), out) << in;
}

TEST_F(CorvetUtilsTest, TheMemoryLineRoundsToTwoDecimals)
{
    std::vector<std::string> heard;
    QuorvEngine::LogMessages::Subscribe(this, [&heard](std::string_view message, std::string_view, QuorvEngine::LogMessageType) {
        heard.emplace_back(message);
    });
    QuorvEngine::Profiler::SetTotalAllocatedMemoryForTesting(1572864);  // 1.5 MB
    CorvetUtils::PrintMemoryUsage();
    EXPECT_EQ(heard, std::vector<std::string>{"Memory Usage: 1.5 MB"});
    // 5242 bytes are about 0.004999 MB, just under half a hundredth, so the text rounds down to
    // 1.00 and is shown as "1" without trailing zeros. Below, 13107 bytes are about 0.0125 MB and
    // round to 0.01.
    EXPECT_EQ(CorvetUtils::MemoryUsageText(1048576 + 5242), "Memory Usage: 1 MB");
    EXPECT_EQ(CorvetUtils::MemoryUsageText(1048576 * 2 + 13107), "Memory Usage: 2.01 MB");
    // A negative value switches the override off again, so the next read returns a real figure and
    // the fixed number does not reach later tests.
    QuorvEngine::Profiler::SetTotalAllocatedMemoryForTesting(-1);
    EXPECT_GT(QuorvEngine::Profiler::GetTotalAllocatedMemoryLong(), 0) << "the process's own resident memory";
}

TEST_F(CorvetUtilsTest, LevelFileListsAndAMissingFolder)
{
    // The Bundles folder does not exist yet: the call returns an empty list and logs an error.
    EXPECT_TRUE(CorvetUtils::GetLevelFileNamesFromPersistantDataPath().empty());
    EXPECT_TRUE(m_output.HasError("does not exist"));
    // One file of each sort: a level, its _loc companion and a name that is neither. The companion
    // must stay out of the level list, and "menu" out of both.
    Touch("persistent/Bundles/e1_s01");
    Touch("persistent/Bundles/e1_s01_loc");
    Touch("persistent/Bundles/menu");
    const std::vector<std::string> levels = CorvetUtils::GetLevelFileNamesFromPersistantDataPath();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_TRUE(levels[0].ends_with("/Bundles/e1_s01")) << levels[0];
    const std::vector<std::string> loc = CorvetUtils::GetLevel_LOC_FileNamesFromPersistantDataPath();
    ASSERT_EQ(loc.size(), 1u);
    EXPECT_TRUE(loc[0].ends_with("/Bundles/e1_s01_loc"));
}

TEST_F(CorvetUtilsTest, TheRecursiveSearchPrefersTheStartFolderAndFollowsNoLinks)
{
    Touch("tree/a/b/target.txt");
    Touch("tree/a/other.txt");
    // The search takes a name without its extension, so "target" matches target.txt here and
    // target.bytes below.
    std::optional<std::string> found = CorvetUtils::FindFileRecursivly("target", m_folder + "/tree");
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->ends_with("tree/a/b/target.txt"));
    // The deeper target.txt is still there, so this shows that a match in the start folder wins
    // over one further down.
    Touch("tree/target.bytes");
    EXPECT_TRUE(CorvetUtils::FindFileRecursivly("target", m_folder + "/tree")->ends_with("tree/target.bytes"));
    // A link back to an ancestor ends like any folder without a match.
    fs::create_directory_symlink(m_folder + "/tree", m_folder + "/tree/a/loop");
    EXPECT_FALSE(CorvetUtils::FindFileRecursivly("nothing", m_folder + "/tree").has_value());
    // A start folder that does not exist gives an empty optional, the same answer as a search
    // without a match.
    EXPECT_FALSE(CorvetUtils::FindFileRecursivly("target", m_folder + "/missing").has_value());
}

TEST_F(CorvetUtilsTest, DebugFilesNeedTheirFolderAndTheLevelDumpEndsWithItsDescriptor)
{
    // The save does not create its folder. It fails and logs an error that names the path, and the
    // same call succeeds once the folder exists.
    EXPECT_FALSE(CorvetUtils::SaveToDebugFile("dump", "text"));
    EXPECT_TRUE(m_output.HasError("CorvetTools/DebugFiles/"));
    fs::create_directories(m_folder + "/content/CorvetTools/DebugFiles");
    EXPECT_TRUE(CorvetUtils::SaveToDebugFile("dump", "text"));
    std::string text;
    EXPECT_TRUE(QuorvEngine::FileSystem::ReadAllText(m_folder + "/content/CorvetTools/DebugFiles/dump.txt", text));
    EXPECT_EQ(text, "text");

    BrimorData::LevelObject level;
    level.descriptionKey = "DESC";
    level.nameKey = "NAME";
    level.location = BrimorData::LevelObject::eLocation::Mill;
    level.loadLevel = std::make_unique<LoadLevel>();
    const std::string dump = CorvetUtils::GetDebugObj(level);
    // The dump opens with description key, name key and location, each on its own line, then a
    // blank line before the brace. Line ends are CRLF, so a plain "\n" would fail here.
    EXPECT_TRUE(dump.starts_with("DESC\r\nNAME\r\nMill\r\n\r\n{")) << dump;
    EXPECT_TRUE(dump.ends_with("}\r\n"));
}

TEST_F(CorvetUtilsTest, SkipFieldsLeavesListedPropertiesOutOfCatalogueRecordsOnly)
{
    BrimorData::LevelObject level;
    level.nodeName = "E1";
    level.nameKey = "NAME";
    level.descriptionKey = "DESC";
    // A listed name that matches no property is harmless: the write below still succeeds.
    SkipFieldsConverter skip({"nameKey", "notAProperty"});
    EXPECT_TRUE(skip.CanConvert(BrimorData::LevelObject::StaticType()));
    // Neither the GameDataObject type nor the load descriptor is accepted, so their fields are not
    // filtered by this converter.
    EXPECT_FALSE(skip.CanConvert(PlotloomData::GameDataObject::StaticType()));
    EXPECT_FALSE(skip.CanConvert(LoadLevel::StaticType()));
    std::string json;
    DataEditor::JsonFormWriter writer(DataEditor::JsonFormat::kMinimal, json);
    // The writer is handed the address of a local, so skip is declared before it and outlives it.
    writer.AddConverter(&skip);
    ASSERT_TRUE(writer.WriteRoot(level));
    EXPECT_EQ(json.find("nameKey"), std::string::npos) << json;
    EXPECT_NE(json.find("\"descriptionKey\""), std::string::npos) << json;
    // The converter works in one direction: reading returns false and logs an error.
    EXPECT_FALSE(skip.Read());
    EXPECT_TRUE(m_output.HasError("not implemented"));
}

TEST(SmallComponentsTest, TheRelayMirrorsItsStateAndTheShowingRoutineKeepsPuttingTheObjectBack)
{
    QuorvEngine::Engine engine;
    QuorvEngine::Entity* target = QuorvEngine::Entity::Create("Target", engine.entryScene());
    QuorvEngine::Entity* host = QuorvEngine::Entity::Create("Relay", engine.entryScene());
    // The host is inactive while the component is added, so that target is set before the relay
    // first becomes active.
    host->SetActive(false);
    auto* relay = host->AddComponent<ActivationRelayComponent>();
    relay->target = target;
    host->SetActive(true);
    EXPECT_EQ(ActivationRelayComponent::Instance, relay);
    relay->SetEnabled(false);
    EXPECT_FALSE(target->activeSelf());
    relay->SetEnabled(true);
    EXPECT_TRUE(target->activeSelf());

    QuorvEngine::Entity* shown = QuorvEngine::Entity::Create("Start", engine.entryScene());
    auto* button = QuorvEngine::Entity::Create("Button", engine.entryScene())->AddComponent<OfflineToolEnableButton>();
    button->objectToActive = shown;
    // The routine acts after a wait, not at once. The object is still hidden 0.3 seconds in and is
    // back at 0.6, so hiding it by hand does not last while the routine runs.
    button->ShowStartEpisode();
    shown->SetActive(false);
    engine.Step(0.3f);
    EXPECT_FALSE(shown->activeSelf());
    engine.Step(0.3f);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FLOAT_EQ(shown->transform()->localPosition().x, 230.0f);
    button->SetEnabled(false);
    shown->SetActive(false);
    // The same 0.6 seconds that brought the object back above must now leave it hidden.
    engine.Step(0.6f);
    EXPECT_FALSE(shown->activeSelf()) << "disabling stops the showing";
}

}  // namespace
