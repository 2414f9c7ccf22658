/*
 * Checks how episodes, levels and videos load their key art from bundles, release it again and
 * report art that is not there. A test packs small bundles with WriteArt, asks a record for its
 * art, and lets Serve run frames until the shared SimpleBundleLoader is idle. Results are read
 * from the record's textures, the number of open bundles, the warnings and errors, and the calls
 * recorded from the scene-selection window. Nothing arrives before frames have run, which the
 * tests on early unloading use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/content/BundleWriter.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Entity.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/SceneSelectionWindow.h"
#include "game/assets/SimpleBundleLoader.h"
#include "game/assets/SimpleBundleObject.h"
#include "storydata/EpisodeObject.h"
#include "storydata/LevelObject.h"
#include "storydata/VideoObject.h"
#include "tests/game/content/ContentPackagesFixture.h"
#include "support/TestWindows.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;

namespace {

class KeyArtTest : public BrimorTest::ContentPackagesFixture
{
protected:
    void SetUp() override
    {
        ContentPackagesFixture::SetUp();
        CallRecorder::Install(&m_calls);
    }
    void TearDown() override
    {
        // The recorder writes into a member of this fixture, so it is detached before the fixture
        // goes away.
        CallRecorder::Install(nullptr);
        ContentPackagesFixture::TearDown();
    }

    // A key-art bundle in the packaged bundle folder holding one small texture per name.
    void WriteArt(const std::string& bundle, const std::vector<std::string>& textures)
    {
        const std::string source = m_folder + "/art-source";
        // Starts from an empty folder, or textures from an earlier call would be packed into this
        // bundle too.
        std::filesystem::remove_all(source);
        std::filesystem::create_directories(source);
        for (const std::string& name : textures)
            std::ofstream(source + "/" + name + ".tex.json") << R"({"width": 8, "height": 4})";
        const std::string path = Packaged(bundle);
        // The bundle name may include a folder, as in "Small/keyart_e9_small.bytes", which has to
        // exist before packing.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::string error;
        // A failure here returns only from this helper; the test is marked as failed but its body
        // goes on.
        ASSERT_TRUE(BrimorContent::PackFolder(source, path, error)) << error;
    }

    // A scene-selection window under the window manager, which hears of each image.
    void OpenWindowManager()
    {
        Entity* ui = Entity::Create("UI");
        ui->AddComponent<CWindowManager>();
        BrimorTest::MakeWindow<SceneSelectionWindow>(ui->scene());
    }

    void Serve()
    {
        // The limit of 100 frames keeps a load that never finishes from hanging the test. One more
        // frame runs afterwards even when nothing was loading.
        for (int32_t i = 0; i < 100 && SimpleBundleLoader::Instance()->HasState(SimpleBundleLoader::OperationState::kRunning); ++i)
            Frames(1);
        Frames(1);
    }

    // What the scene-selection window heard of key art and what was warned of key art, leaving out the rest of
    // the game's start-up.
    std::vector<std::string> WindowCalls() const
    {
        std::vector<std::string> calls;
        for (const std::string& call : m_calls)
            if (call.starts_with("SceneSelectionWindow.UpdateTexture"))
                calls.push_back(call);
        return calls;
    }
    std::vector<std::string> KeyArtWarnings() const
    {
        std::vector<std::string> warnings;
        for (const std::string& warning : m_output.Warnings())
            if (warning.find("key art") != std::string::npos)
                warnings.push_back(warning);
        return warnings;
    }

    // Counts the open bundles of the whole process, so tests compare it with a count taken
    // beforehand and not with a fixed number.
    static size_t OpenBundles() { return AssetBundle::GetAllLoadedAssetBundles().size(); }

    std::vector<std::string> m_calls;
};

TEST_F(KeyArtTest, AnEpisodeLoadsBothImagesOnceAndUnloadingKeepsTheSmallOne)
{
    WriteArt("keyart_e9.bytes", {"keyart_e9"});
    WriteArt("Small/keyart_e9_small.bytes", {"keyart_e9_small"});
    OpenWindowManager();
    const size_t before = OpenBundles();
    BrimorData::EpisodeObject episode;
    episode.nodeName = "E9";
    // The leading "UI/" is cut off to give the bundle's name, while "Small/" is part of the path
    // and stays.
    episode.keyArt = "UI/keyart_e9";
    episode.keyArtSmall = "Small/keyart_e9_small";
    episode.PostLoadLate();
    EXPECT_EQ(episode.keyArt, "keyart_e9") << "the field keeps the shortened path";
    episode.LoadKeyArt();  // wanted already: no second request
    Serve();

    ASSERT_NE(episode.keyArtTexture.get(), nullptr) << m_output.Dump();
    EXPECT_EQ(episode.keyArtTexture->width, 8);
    ASSERT_NE(episode.keyArtSmallTexture.get(), nullptr);
    // One bundle for each of the two images; the second LoadKeyArt added none.
    EXPECT_EQ(OpenBundles(), before + 2);
    EXPECT_EQ(WindowCalls(), (std::vector<std::string>{"SceneSelectionWindow.UpdateTexture episode E9",
                                                 "SceneSelectionWindow.UpdateTexture episode E9"}));

    episode.UnloadKeyArt();
    EXPECT_EQ(episode.keyArtTexture.get(), nullptr);
    EXPECT_EQ(episode.m_keyArtBundle, nullptr);
    EXPECT_NE(episode.keyArtSmallTexture.get(), nullptr);
    EXPECT_EQ(OpenBundles(), before + 1);

    // Loading again asks for the large art only: the small one is still there.
    episode.LoadKeyArt();
    Serve();
    EXPECT_NE(episode.keyArtTexture.get(), nullptr);
    // Back to two and not three, since the small bundle was open all along and is not opened
    // again.
    EXPECT_EQ(OpenBundles(), before + 2);
    EXPECT_TRUE(KeyArtWarnings().empty()) << m_output.Dump();
}

TEST_F(KeyArtTest, ArtUnloadedBeforeItArrivesIsClosedAgainAndMissingArtWarns)
{
    WriteArt("keyart_e9.bytes", {"keyart_e9"});
    WriteArt("keyart_e9_s01.bytes", {"keyart_e9_s01"});
    // No window manager is created in this test, so the art has to load without a window to tell
    // about it.
    const size_t before = OpenBundles();

    BrimorData::EpisodeObject episode;
    episode.nodeName = "E9";
    episode.keyArt = "keyart_e9";
    episode.LoadKeyArt();
    // No frame has run since the request, so the art is still on its way. When it arrives, its
    // bundle has to be closed and no texture kept.
    episode.UnloadKeyArt();
    BrimorData::LevelObject level;
    level.nodeName = "E9_S01";
    level.keyArt = "UI/keyart_e9_s01";
    level.LoadKeyArt();
    Serve();
    EXPECT_TRUE(m_output.HasMsg("Episode key art marked for unload before it finished loading. Ignoring it.")) << m_output.Dump();
    EXPECT_EQ(episode.keyArtTexture.get(), nullptr);
    ASSERT_NE(level.keyArtTexture.get(), nullptr);
    EXPECT_EQ(OpenBundles(), before + 1) << "only the level's art stays open";

    // The level's art unloaded while its load waits behind another: the request is dropped.
    level.UnloadKeyArt();
    // For art that has already arrived the bundle closes within the call, without a further frame.
    EXPECT_EQ(OpenBundles(), before);
    // The episode is asked for first so that its load is the one in progress and the level's
    // waits. In the other order the level would repeat the case of art unloaded on its way.
    episode.LoadKeyArt();
    level.LoadKeyArt();
    level.UnloadKeyArt();
    Serve();
    EXPECT_EQ(level.keyArtTexture.get(), nullptr);
    EXPECT_NE(episode.keyArtTexture.get(), nullptr);
    EXPECT_EQ(OpenBundles(), before + 1);

    BrimorData::LevelObject missing;
    missing.nodeName = "E9_S02";
    // No bundle was written under this name. A missing scene image gives a warning and no error,
    // unlike the missing video image in the next test.
    missing.keyArt = "UI/keyart_e9_s02";
    missing.LoadKeyArt();
    Serve();
    EXPECT_EQ(KeyArtWarnings(), std::vector<std::string>{"Failed to load the scene key art! keyart_e9_s02.bytes"});
    EXPECT_EQ(missing.m_keyArtBundle, nullptr) << "the record is forgotten, so a later load asks again";
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

TEST_F(KeyArtTest, AVideoTakesBothImagesFromOneBundleWhenThePathsAgree)
{
    WriteArt("vid_harbour.bytes", {"vid_harbour"});
    WriteArt("vid_gulls.bytes", {"vid_gulls"});
    WriteArt("vid_gulls_small.bytes", {"vid_gulls_small"});
    BrimorData::VideoObject same;
    same.keyArt = "UI/vid_harbour";
    // Both paths shorten to "vid_harbour", so one bundle has to serve both images.
    same.keyArtSmall = "UI/vid_harbour";
    BrimorData::VideoObject apart;
    apart.keyArt = "UI/vid_gulls";
    apart.keyArtSmall = "vid_gulls_small";
    BrimorData::VideoObject lost;
    lost.keyArt = "UI/vid_lost";
    const size_t before = OpenBundles();
    same.PostLoadLate();
    apart.PostLoadLate();
    lost.PostLoadLate();
    Serve();

    EXPECT_EQ(same.keyArt, "vid_harbour");
    EXPECT_EQ(same.keyArtSmall, "vid_harbour");
    ASSERT_NE(same.keyArtTexture.get(), nullptr);
    // The very same texture object, not a second copy, and therefore no bundle of its own for the
    // small image.
    EXPECT_EQ(same.keyArtSmallTexture.get(), same.keyArtTexture.get());
    EXPECT_EQ(same.m_keyArtSmallBundle, nullptr);
    ASSERT_NE(apart.keyArtSmallTexture.get(), nullptr);
    EXPECT_NE(apart.keyArtSmallTexture.get(), apart.keyArtTexture.get());
    // One bundle for the shared image, two for the separate pair and none for the lost one.
    EXPECT_EQ(OpenBundles(), before + 3);
    // The lost video sets no small path, so there is a single error, for the large image.
    EXPECT_EQ(m_output.Errors(), std::vector<std::string>{"Failed to load the video key art! vid_lost.bytes"});
}

}  // namespace
