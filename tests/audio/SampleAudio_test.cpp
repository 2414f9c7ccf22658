/*
 * Builds the sample content with the content tool, points the application at the result and checks
 * that the audio service can start from it and find its cues. The name tag table that links
 * scrambled sheet names to readable ones is also tested alone, by writing it and reading it back.
 * The paths, resources and Atom are static state, so the fixture resets them after the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/content/ContentBuilder.h"
#include "app/content/NameTagTable.h"
#include "audio/ZaltAudioManager.h"
#include "camera/BrimorMainCamera.h"
#include "engine/assets/Resources.h"
#include "engine/audio/ZaltAtom.h"
#include "engine/audio/ZaltAtomEx.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "foundation/files/FileUtils.h"
#include "support/CaptureOutput.h"
#include "support/PlatformTestFolder.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;

class SampleAudioTest : public PlatformTestFolder
{
protected:
    void TearDown() override
    {
        // The engine goes first, while the library and paths its objects use still exist.
        // Resources are refreshed after the file paths are reset, so they do not keep pointing
        // into the test's folder.
        m_engine.reset();
        ZaltAtomEx::Finalize();
        FileUtils::Reset();
        Resources::Refresh();
        PlatformTestFolder::TearDown();
    }

    BrimorTest::CaptureOutput m_output;
    std::unique_ptr<Engine> m_engine;
};

// The sample's packaged audio, as the content tool builds it: copied at start-up, its configuration
// registered, the global and poster voice-over sheets loaded, and the level folder with its tagged
// music sheet loadable.
TEST_F(SampleAudioTest, TheSampleAudioCopiesRegistersAndLoads)
{
    std::string error;
    ASSERT_TRUE(BrimorContent::BuildContent(std::string(BRIMOR_SOURCE_DIR) + "/content", m_folder + "/built", error)) << error;
    Application::SetStreamingAssetsPath(m_folder + "/built/StreamingAssets");
    Application::SetResourcesPath(m_folder + "/built/Resources");
    Application::SetPersistentDataPath(m_folder + "/persistent");
    // The refresh has to follow the new paths, and both come before the engine is made.
    Resources::Refresh();
    ZaltAtomEx::Finalize();
    m_engine = std::make_unique<Engine>();
    BrimorMainCamera::SetMain(Entity::Create("MainCamera", m_engine->entryScene())->AddComponent<Camera>());
    auto* audio = Entity::Create("ZaltAudioManager", m_engine->entryScene())->AddComponent<ZaltAudioManager>();
    EXPECT_TRUE(ZaltAtomEx::IsInitialized());
    EXPECT_EQ(audio->nameTagLookup().at("_3c9a"), "Music");
    // The configuration becomes ready over several frames. The wait is capped at 60 steps of 1/30
    // s, or 2 seconds of game time, so a failure ends in the assertion below instead of a hang.
    for (int32_t i = 0; i < 60 && !audio->ACFLoaded(); ++i)
        m_engine->Step(1 / 30.0f);
    ASSERT_TRUE(audio->ACFLoaded()) << m_output.Dump();
    EXPECT_TRUE(m_output.HasMsg("ZaltAudioManager: copied 22 packaged audio files")) << m_output.Dump();
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
    EXPECT_EQ(audio->Exists("Witches", "Global").Sheet(), "Global/Global");
    EXPECT_EQ(audio->Exists("Select", "Global").Sheet(), "Global/Global");
    EXPECT_EQ(audio->Exists("E3_Poster_Ferry", "E3PosterVO").Sheet(), "E3PosterVO/E3PosterVO");

    audio->loadAll("E1_S01_A", "HarbourFog", false);
    EXPECT_EQ(ZaltAtom::instance()->dspBusSettingName(), "HarbourFog");
    EXPECT_EQ(audio->Exists("Harbour_Steps", "Music").name(), "Harbour_Steps_M");
    // The request says "Music", the lookup ties that name to "_3c9a", and the loaded folder goes
    // in front, which gives "E1_S01_A/_3c9a".
    EXPECT_EQ(audio->Exists("Harbour_Steps", "Music").Sheet(), "E1_S01_A/_3c9a");
    EXPECT_EQ(audio->getLength("Line_Harbour_Greeting", "Dialogue"), 3400);
    EXPECT_EQ(audio->getLength("Quenna_Thinks_Steps", "Monologue"), 4100);
    EXPECT_EQ(audio->getLength("Gull_Cries", "SFX"), 2500);
    // The jukebox's songs name no sheet and are found in the global one; the credits bring their own folder.
    EXPECT_EQ(audio->Exists("Zen_LanternLullaby", "").Sheet(), "Global/Global");
    audio->loadAll("E1Credits", "", false);
    EXPECT_EQ(audio->getLength("E1Credits", "E1Credits"), 150000);
}

TEST(NameTagTableTest, PairsBecomeScrambledRecordsAndBadLinesAreRefused)
{
    std::vector<uint8_t> table;
    std::string error;
    // One text covers a comment, a CRLF ending, an empty line and a last line without a line
    // break. Two pairs must come out.
    ASSERT_TRUE(BrimorContent::BuildNameTagTable("# comment\n_3c9a\tMusic\r\n\n_b\tSFX", table, error)) << error;
    std::unordered_map<std::string, std::string> lookup;
    ZaltAudioManager::ReadNameTags(table, lookup);
    EXPECT_EQ(lookup, (std::unordered_map<std::string, std::string>{{"_3c9a", "Music"}, {"_b", "SFX"}}));
    for (const char* bad : {"_3c9a Music", "\tMusic", "_3c9a\t"})
    {
        EXPECT_FALSE(BrimorContent::BuildNameTagTable(bad, table, error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos);
    }
}
