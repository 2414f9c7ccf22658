#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ContentServer.h"
#include "app/content/BundleWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestPoller.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/DownloadPopup.h"
#include "game/content/MobileContentManager.h"
#include "save/OmbrelPrefs.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tests/support/TestPopup.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/ModalPopup.h"
#include "support/TestWindows.h"
#include "ui/windows/CWindowManager.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;
namespace fs = std::filesystem;

namespace {

const std::string c_served = "E1,s02,/Bundles/e1_b.bytes,e1_b.bytes,2\r\n"
                             "E1,s01_a,/Bundles/e1_a.bytes,e1_a.bytes,3\r\n"
                             "E1,s01_a,/../escape.bytes,escape.bytes,1\r\n"
                             "E2,s01,/Bundles/e2_good.bytes,e2_good.bytes,1\r\n"
                             "E2,s02,/Bundles/broken.bytes,broken.bytes,4\r\n"
                             "E3,s01,/Bundles/stall.bytes,stall.bytes,1\r\n"
                             "E4,s01,/Bundles/partial.bytes,partial.bytes,1\r\n"
                             "E5,s01,/Bundles/nocontent.bytes,nocontent.bytes,1\r\n"
                             "E6,s01,/Bundles/page.bytes,page.bytes,1\r\n"
                             "E7,s01,/Bundles/unsized.bytes,unsized.bytes,1\r\n"
                             "E8,s01,/Bundles/huge.bytes,huge.bytes,1\r\n"
                             "E9,s01,/Audio/full.acb,full.acb,1\r\n";

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The game master with its content manager pointed at a content server of the test's own, on the
// real HTTP transport; downloads go below <folder>/persistent/data, so that anything written
// beside that folder shows.
class MobileContentInstallTest : public GameMasterFixture
{
protected:
    static constexpr float c_dt = 0.5f;  // one download poll per frame

    void SetUp() override
    {
        GameMasterFixture::SetUp();
        ASSERT_TRUE(server.running());
        // A proxy set in the environment must never see these requests.
        ::setenv("no_proxy", "127.0.0.1", 1);
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        WebRequestPoller::SetTransport(std::make_unique<CurlTransport>());
        manager.ResetForTests();
        DownloadPopup::ResetForTests();
        m_persistent = m_folder + "/persistent/data";
        fs::create_directories(m_persistent);
        Application::SetPersistentDataPath(m_persistent);
        manager.SetDownloadURL(server.Url("/cdn"));

        m_bundleA = Bundle("bundle a, version 3");
        m_bundleB = Bundle(std::string(200000, 'b'));
        m_bundleGood = Bundle("good");
        server.Add("/cdn/Manifest.csv", ContentServer::Kind::kFile, c_served);
        server.Add("/cdn/Bundles/e1_a.bytes", ContentServer::Kind::kFile, m_bundleA);
        server.Add("/cdn/Bundles/e1_b.bytes", ContentServer::Kind::kFile, m_bundleB);
        server.Add("/cdn/Bundles/e2_good.bytes", ContentServer::Kind::kFile, m_bundleGood);
        server.Add("/cdn/Bundles/broken.bytes", ContentServer::Kind::kError);
        server.Add("/cdn/Bundles/stall.bytes", ContentServer::Kind::kStall);
        server.Add("/cdn/Bundles/partial.bytes", ContentServer::Kind::kPartial, std::string(64 * 1024, 'p'));
        // Served, so that a request that got out would write something to find.
        server.Add("/escape.bytes", ContentServer::Kind::kFile, "escaped");
        server.Add("/cdn/../escape.bytes", ContentServer::Kind::kFile, "escaped");
    }

    void TearDown() override
    {
        MobileContentManager::s_maxContentFileBytes = m_contentCeiling;
        manager.ResetForTests();
        WebRequestPoller::SetTransport(nullptr);
        DownloadPopup::ResetForTests();
        GameMasterFixture::TearDown();
    }

    // Boots the game master (whose creation reads the manifest), gives it a window manager and the
    // preferences, and waits for that first manifest read.
    void Start()
    {
        ASSERT_NE(Boot(), nullptr);
        Entity::Create("UI", m_engine->entryScene())->AddComponent<CWindowManager>();
        BrimorTest::MakeWindow<DownloadPopup>(m_engine->entryScene());
        BrimorTest::MakePopup(m_engine->entryScene());
        // The popups' buttons show their texts; an empty text would leave a popup without buttons.
        OmbrelLanguage::AddEntry("global", "GLOBAL_CODE_OKAY", "Okay");
        OmbrelPrefs::s_prefsInitialized = true;
        ASSERT_TRUE(DriveUntil([&] { return manager.FindManifest("E1") != nullptr; }));
    }

    // Steps frames until done holds, at most cap of them. Between frames it waits (bounded) for socket
    // activity instead of sleeping, except while the file request is one that is meant to stall.
    bool DriveUntil(const std::function<bool()>& done, int32_t cap = 400, int32_t waitMs = -1)
    {
        for (int32_t i = 0; i < cap && !done(); ++i)
        {
            int32_t wait = waitMs;
            if (wait < 0)
            {
                const WebRequest* request = manager.currentRequest();
                const bool stalling = request != nullptr && (EndsWith(request->url(), "/stall.bytes") ||
                                                             (EndsWith(request->url(), "/partial.bytes") &&
                                                              request->downloadedBytes() > 0));
                wait = stalling ? 0 : 200;
            }
            WebRequestPoller::WaitForActivity(wait);
            m_engine->Step(c_dt);
            ++m_frames;
        }
        return done();
    }
    bool DriveInstall(int32_t cap = 400)
    {
        return DriveUntil([&] { return !manager.IsInstalling(); }, cap);
    }

    // The bytes of a bundle holding one text entry.
    std::string Bundle(const std::string& text)
    {
        const std::string source = m_folder + "/bundle-source-" + std::to_string(m_bundles);
        const std::string packed = m_folder + "/bundle-" + std::to_string(m_bundles++) + ".bytes";
        fs::create_directories(source);
        std::ofstream(source + "/contents.txt", std::ios::binary) << text;
        std::string error;
        EXPECT_TRUE(BrimorContent::PackFolder(source, packed, error)) << error;
        return ReadFile(packed);
    }

    std::string Target(const std::string& relativePath) const { return m_persistent + relativePath; }
    // Nothing of a download is left beside its target.
    bool NoDownloadLeftBeside(const std::string& relativePath) const
    {
        return !fs::exists(Target(relativePath) + ".download") && !fs::exists(Target(relativePath) + ".download.part") &&
               !fs::exists(Target(relativePath) + ".part");
    }
    void PutOldCopy(const std::string& relativePath, int32_t recordedVersion)
    {
        fs::create_directories(fs::path(Target(relativePath)).parent_path());
        std::ofstream(Target(relativePath), std::ios::binary) << "old copy";
        OmbrelPrefs::WriteNumber(RecordKey(relativePath), static_cast<float>(recordedVersion));
    }
    static std::string RecordKey(const std::string& relativePath)
    {
        ManifestItem item;
        item.m_relativePath = relativePath;
        return item.PrefsKey();
    }
    static float Record(const std::string& relativePath) { return OmbrelPrefs::ReadNumber(RecordKey(relativePath), -99.0f); }

    // Every file below <folder>/persistent, which must all be inside the persistent data folder.
    std::vector<std::string> FilesOutsideThePersistentFolder() const
    {
        std::vector<std::string> outside;
        for (const auto& entry : fs::recursive_directory_iterator(m_folder + "/persistent"))
            if (entry.is_regular_file() && entry.path().string().rfind(m_persistent + "/", 0) != 0)
                outside.push_back(entry.path().string());
        return outside;
    }

    ContentServer server;
    MobileContentManager& manager = MobileContentManager::Instance();
    const uint64_t m_contentCeiling = MobileContentManager::s_maxContentFileBytes;
    int32_t m_bundles = 0;
    std::string m_bundleA;
    std::string m_bundleB;
    std::string m_bundleGood;
    std::string m_persistent;
    int32_t m_frames = 0;
};

}  // namespace

TEST_F(MobileContentInstallTest, InstallingAnEpisodeWritesItsFilesAndRecordsTheirVersions)
{
    Start();
    bool played = false;
    manager.InstallContent("E1", "S01_A", [&] { played = true; });
    EXPECT_TRUE(manager.IsInstalling());
    EXPECT_EQ(manager.currentID(), "E1");
    EXPECT_EQ(manager.sceneNeeded(), "s01_a");
    ASSERT_TRUE(m_calls.Has("DownloadPopup.ShowDownloadPopup"));
    EXPECT_TRUE(CWindowManager::WindowManager()->IsWindowOpen("DownloadPopup"));
    ASSERT_TRUE(DriveInstall());
    EXPECT_FALSE(CWindowManager::WindowManager()->IsWindowOpen("DownloadPopup"));

    EXPECT_EQ(ReadFile(Target("/Bundles/e1_a.bytes")), m_bundleA);
    EXPECT_EQ(ReadFile(Target("/Bundles/e1_b.bytes")), m_bundleB);
    EXPECT_TRUE(NoDownloadLeftBeside("/Bundles/e1_b.bytes"));
    EXPECT_FLOAT_EQ(OmbrelPrefs::ReadNumber("BUNDLE_VERSION_Bundlese1_a.bytes", 0), 3.0f);
    EXPECT_FLOAT_EQ(OmbrelPrefs::ReadNumber("BUNDLE_VERSION_Bundlese1_b.bytes", 0), 2.0f);
    EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kInstalled);
    EXPECT_TRUE(manager.IsSceneInstalled("E1", "s02"));
    EXPECT_GE(manager.CheckInstallPercent(), 1.0f);
    EXPECT_EQ(manager.currentID(), "E1");
    EXPECT_EQ(manager.currentScene(), "");
    EXPECT_EQ(manager.sceneNeeded(), "");
    EXPECT_EQ(m_calls.Count("CWindowManager.CloseWindow DownloadPopup"), 1u);
    EXPECT_FALSE(m_calls.Has("CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_FAIL_MOBILE"));
    EXPECT_FALSE(played);  // the window's play button runs it, not the install

    // Rows walked in scene order: the play button stays off through s01_a and comes on past it.
    EXPECT_EQ(m_calls.Only({"DownloadPopup.EnablePlayButton true", "DownloadPopup.EnablePlayButton false"}),
              (std::vector<std::string>{"DownloadPopup.EnablePlayButton false", "DownloadPopup.EnablePlayButton true"}));
    EXPECT_TRUE(DownloadPopup::playButtonEnabled());

    // The ".." row was refused and never requested; nothing was written beside the persistent folder.
    EXPECT_TRUE(m_output.HasError("refused the row of \"E1\" with the path \"/../escape.bytes\"")) << m_output.Dump();
    EXPECT_EQ(manager.FindManifest("E1")->m_items.size(), 2u);
    for (const std::string& path : server.Requested())
        EXPECT_EQ(path.find("escape"), std::string::npos) << path;
    EXPECT_FALSE(fs::exists(m_folder + "/persistent/escape.bytes"));
    EXPECT_EQ(FilesOutsideThePersistentFolder(), std::vector<std::string>{});

    // A second install reads the manifest again and finds nothing to fetch.
    const int32_t manifestReads = server.Hits("/cdn/Manifest.csv");
    manager.InstallContent("E1", "", {});
    ASSERT_TRUE(DriveInstall());
    EXPECT_EQ(server.Hits("/cdn/Manifest.csv"), manifestReads + 1);
    EXPECT_EQ(server.Hits("/cdn/Bundles/e1_a.bytes"), 1);
    EXPECT_EQ(server.Hits("/cdn/Bundles/e1_b.bytes"), 1);
}

TEST_F(MobileContentInstallTest, AServerErrorIsTriedThreeTimesThenTheFailurePopupShows)
{
    Start();
    PutOldCopy("/Bundles/broken.bytes", 3);  // outdated: the manifest has version 4
    manager.InstallContent("E2", "", {});
    ASSERT_TRUE(DriveInstall());

    EXPECT_EQ(server.Hits("/cdn/Bundles/broken.bytes"), 3);
    // Each attempt says why it failed.
    for (const char* attempt : {"attempt 1 ", "attempt 2 ", "attempt 3 "})
        EXPECT_TRUE(m_output.HasMsg(std::string(attempt) + "of /Bundles/broken.bytes failed: HTTP/1.1 500 Internal Server Error"))
            << m_output.Dump();
    ASSERT_TRUE(m_calls.Has("CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_FAIL_MOBILE"));
    EXPECT_LT(m_calls.IndexOf("CWindowManager.CloseWindow DownloadPopup"),
              m_calls.IndexOf("CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_FAIL_MOBILE"));
    const auto& popup = CUIManager::Instance()->shownPopup();
    ASSERT_TRUE(popup.has_value());
    EXPECT_TRUE(static_cast<bool>(popup->action1));
    EXPECT_EQ(popup->input1, eGameInput::kMenuSelect);
    EXPECT_TRUE(popup->button2.empty());
    popup->action1();  // "OK" does nothing more

    // The file finished before the failure stays installed; the failed one keeps its old copy and record.
    EXPECT_EQ(ReadFile(Target("/Bundles/e2_good.bytes")), m_bundleGood);
    EXPECT_FLOAT_EQ(Record("/Bundles/e2_good.bytes"), 1.0f);
    EXPECT_EQ(ReadFile(Target("/Bundles/broken.bytes")), "old copy");
    EXPECT_TRUE(NoDownloadLeftBeside("/Bundles/broken.bytes"));
    EXPECT_FLOAT_EQ(Record("/Bundles/broken.bytes"), 3.0f);
    EXPECT_EQ(manager.IsContentInstalled("E2"), eMobileContentInstallState::kPartial);
    EXPECT_FALSE(manager.IsInstalling());
    EXPECT_EQ(manager.currentScene(), "");
    EXPECT_FALSE(m_calls.Has("DownloadPopup.EnablePlayButton true"));
    EXPECT_FALSE(m_calls.Has("DownloadPopup.EnablePlayButton false"));
}

// Two paths share one record key ("/" dropped). A manifest that listed the one leaves a record that
// must not pass for the other's in a later manifest: the level bundle there is fetched and recorded
// for its own path, and uninstalling it clears both. A record from before paths were kept still counts.
TEST_F(MobileContentInstallTest, AnInstallRecordOfAnotherPathCountsAsNoneAcrossManifests)
{
    const std::string shadow = "/Bundles/e1/_s01_a.bytes";
    const std::string level = "/Bundles/e1_s01_a.bytes";
    const std::string shadowBundle = Bundle("shadow, version 2");
    const std::string levelBundle = Bundle("level, version 2");
    server.Add("/cdn/Manifest.csv", ContentServer::Kind::kFile, "E1,s01_a," + shadow + ",_s01_a.bytes,2\n");
    server.Add("/cdn" + shadow, ContentServer::Kind::kFile, shadowBundle);
    server.Add("/cdn" + level, ContentServer::Kind::kFile, levelBundle);
    Start();
    PutOldCopy(level, 1);  // the level bundle as an earlier install left it
    manager.InstallContent("E1", "", {});
    ASSERT_TRUE(DriveInstall());
    ASSERT_EQ(ReadFile(Target(shadow)), shadowBundle);
    ASSERT_FLOAT_EQ(Record(level), 2.0f) << "the key is shared";

    // A later manifest lists the level bundle itself, at the version the shared key now holds.
    server.Add("/cdn/Manifest.csv", ContentServer::Kind::kFile, "E1,s01_a," + level + ",e1_s01_a.bytes,2\n");
    manager.InstallContent("E1", "", {});
    ASSERT_TRUE(DriveInstall());
    EXPECT_EQ(server.Hits("/cdn" + level), 1);
    EXPECT_EQ(ReadFile(Target(level)), levelBundle);
    EXPECT_FLOAT_EQ(Record(level), 2.0f);
    EXPECT_EQ(OmbrelPrefs::ReadString("BUNDLE_PATH_Bundlese1_s01_a.bytes", ""), level);
    EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kInstalled);
    EXPECT_FALSE(m_calls.Has("CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_FAIL_MOBILE"));

    manager.UninstallContent("E1");
    CUIManager::Instance()->shownPopup()->action1();
    EXPECT_FALSE(fs::exists(Target(level)));
    EXPECT_FLOAT_EQ(Record(level), -1.0f);
    EXPECT_FALSE(OmbrelPrefs::HasStringKey("BUNDLE_PATH_Bundlese1_s01_a.bytes"));
    EXPECT_EQ(ReadFile(Target(shadow)), shadowBundle) << "not this manifest's file";

    // A record written before paths were kept, for the file that is there, is taken as it stands.
    PutOldCopy(level, 2);
    manager.InstallContent("E1", "", {});
    ASSERT_TRUE(DriveInstall());
    EXPECT_EQ(server.Hits("/cdn" + level), 1) << "nothing fetched again";
    EXPECT_EQ(ReadFile(Target(level)), "old copy");
    EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kInstalled);
}

TEST_F(MobileContentInstallTest, AStalledDownloadIsGivenUpAfterTenSecondsWithoutProgress)
{
    Start();
    PutOldCopy("/Bundles/stall.bytes", 0);
    manager.InstallContent("E3", "s01", {});
    ASSERT_TRUE(DriveUntil([&] { return manager.currentRequest() != nullptr; }));
    const int32_t started = m_frames;

    // 7.5 s of frames without a byte: still waiting on the first attempt.
    DriveUntil([] { return false; }, 15);
    EXPECT_TRUE(manager.IsInstalling());
    EXPECT_EQ(manager.currentScene(), "s01");

    // While a scene's files are coming in, that scene counts as missing whatever is on disk.
    OmbrelPrefs::WriteNumber(RecordKey("/Bundles/stall.bytes"), 1.0f);
    EXPECT_FALSE(manager.IsSceneInstalled("e3", "s01_b"));

    // Asking again for the same content shows the running download; another content is ignored.
    manager.InstallContent("E3", "S02", {});
    EXPECT_TRUE(m_calls.Has("CUIManager.EnableLocalizedPopup GLOBAL_CODE_DOWNLOAD_NEXT"));
    EXPECT_EQ(m_calls.Count("DownloadPopup.ShowDownloadPopup"), 2u);
    EXPECT_EQ(manager.sceneNeeded(), "s02");
    manager.InstallContent("E1", "s01_a", {});
    EXPECT_EQ(manager.currentID(), "E3");
    EXPECT_EQ(manager.sceneNeeded(), "s02");

    ASSERT_TRUE(DriveInstall());
    // Three attempts of 10 s of frame time each, polled every 0.5 s.
    EXPECT_GE(m_frames - started, 3 * 20);
    EXPECT_TRUE(m_calls.Has("CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_FAIL_MOBILE"));
    EXPECT_EQ(ReadFile(Target("/Bundles/stall.bytes")), "old copy");
    EXPECT_TRUE(NoDownloadLeftBeside("/Bundles/stall.bytes"));
    EXPECT_TRUE(manager.IsSceneInstalled("E3", "s01_b"));  // only the running download hid it
}

TEST_F(MobileContentInstallTest, CancelStopsTheDownloadAndRemovesThePartialFile)
{
    Start();
    PutOldCopy("/Bundles/partial.bytes", 0);
    manager.InstallContent("E4", "", {});
    ASSERT_TRUE(DriveUntil([&] { return manager.currentRequest() != nullptr && manager.currentRequest()->downloadedBytes() > 0; }));
    const std::string part = Target("/Bundles/partial.bytes.download.part");
    EXPECT_TRUE(fs::exists(part));
    EXPECT_EQ(ReadFile(Target("/Bundles/partial.bytes")), "old copy");

    ASSERT_TRUE(static_cast<bool>(DownloadPopup::cancelCallback()));
    DownloadPopup::cancelCallback()();  // the window's cancel button
    EXPECT_FALSE(manager.IsInstalling());
    EXPECT_EQ(manager.currentRequest(), nullptr);
    EXPECT_FALSE(fs::exists(part));
    EXPECT_EQ(ReadFile(Target("/Bundles/partial.bytes")), "old copy");
    EXPECT_EQ(manager.currentID(), "E4");
    EXPECT_EQ(manager.currentScene(), "");

    DriveUntil([] { return false; }, 30);
    EXPECT_EQ(server.Hits("/cdn/Bundles/partial.bytes"), 1);
    EXPECT_FLOAT_EQ(Record("/Bundles/partial.bytes"), 0.0f);
    EXPECT_FALSE(m_calls.Has("CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_FAIL_MOBILE"));
}

TEST_F(MobileContentInstallTest, UninstallDeletesTheFilesOnceConfirmed)
{
    Start();
    manager.InstallContent("E1", "", {});
    ASSERT_TRUE(DriveInstall());
    fs::remove(Target("/Bundles/e1_b.bytes"));  // a file already gone keeps its record

    manager.UninstallContent("E1");
    ASSERT_TRUE(m_calls.Has("CUIManager.EnableLocalizedPopup GLOBAL_CODE_UNINSTALLMSG_MOBILE"));
    const auto popup = CUIManager::Instance()->shownPopup();
    ASSERT_TRUE(popup.has_value());
    EXPECT_FALSE(static_cast<bool>(popup->action2));  // cancel only closes
    EXPECT_TRUE(fs::exists(Target("/Bundles/e1_a.bytes")));
    popup->action1();

    EXPECT_FALSE(fs::exists(Target("/Bundles/e1_a.bytes")));
    EXPECT_FLOAT_EQ(Record("/Bundles/e1_a.bytes"), -1.0f);
    EXPECT_FLOAT_EQ(Record("/Bundles/e1_b.bytes"), 2.0f);
    EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kNotInstalled);
    EXPECT_TRUE(m_calls.Has("GameMaster.ReturnToSpecificMenu 1 unload"));

    // An id without a manifest goes straight back to the episode menu.
    m_calls.Clear();
    manager.UninstallContent("E9");
    CUIManager::Instance()->shownPopup()->action1();
    EXPECT_TRUE(m_calls.Has("GameMaster.ReturnToSpecificMenu 1 unload"));
}

TEST_F(MobileContentInstallTest, WithNoServerReachableThePackagedManifestIsUsed)
{
    manager.SetDownloadURL(ContentServer::UnreachableUrl());
    fs::copy_file(std::string(BRIMOR_SOURCE_DIR) + "/content/StreamingAssets/Manifest.csv",
                  m_folder + "/StreamingAssets/Manifest.csv");
    WriteStartUpUIBundles();
    ASSERT_NE(Boot(), nullptr);
    ASSERT_TRUE(DriveUntil([&] { return manager.FindManifest("E1") != nullptr; }, 100));
    // The sample lists the first episode's files only; its second episode is one the server lacks.
    EXPECT_NE(manager.FindManifest("E1"), nullptr);
    EXPECT_EQ(manager.FindManifest("E2"), nullptr);
    EXPECT_EQ(manager.FindManifest("E1")->m_items.front().m_relativePath.front(), '/');
    EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kNotInstalled);
    EXPECT_EQ(m_output.Errors(), std::vector<std::string>{});
}

TEST_F(MobileContentInstallTest, WithNoServerSetThePackagedManifestIsUsedAndNothingIsRequested)
{
    manager.ResetForTests();  // back to the defaults: no server
    std::ofstream(m_folder + "/StreamingAssets/Manifest.csv") << "E1,s01,/Bundles/packaged.bytes,packaged.bytes,1\n";
    ASSERT_NE(Boot(), nullptr);
    ASSERT_TRUE(DriveUntil([&] { return manager.FindManifest("E1") != nullptr; }, 10));
    EXPECT_EQ(manager.FindManifest("E1")->m_items.front().m_relativePath, "/Bundles/packaged.bytes");
    EXPECT_EQ(server.Hits("/cdn/Manifest.csv"), 0);
}

TEST_F(MobileContentInstallTest, AManifestRequestThatStallsTimesOutToThePackagedCopy)
{
    server.Add("/cdn/Manifest.csv", ContentServer::Kind::kStall);
    std::ofstream(m_folder + "/StreamingAssets/Manifest.csv") << "E1,s01,/Bundles/packaged.bytes,packaged.bytes,1\n";
    ASSERT_NE(Boot(), nullptr);
    ASSERT_TRUE(DriveUntil([&] { return server.Hits("/cdn/Manifest.csv") > 0; }));
    DriveUntil([] { return false; }, 20, 0);  // 10 s
    EXPECT_EQ(manager.FindManifest("E1"), nullptr);
    ASSERT_TRUE(DriveUntil([&] { return manager.FindManifest("E1") != nullptr; }, 20, 0));
    EXPECT_EQ(manager.FindManifest("E1")->m_items.front().m_relativePath, "/Bundles/packaged.bytes");
}

TEST_F(MobileContentInstallTest, AManifestPastTheTextLimitIsRefusedWhileContentFilesMayRunLonger)
{
    // A manifest is a text reply and held to the web requests' limit: the packaged copy stands in.
    server.Add("/cdn/Manifest.csv", ContentServer::Kind::kFile,
               std::string(c_served) + std::string(WebRequest::s_defaultMaxReplyBytes, '\n'));
    std::ofstream(m_folder + "/StreamingAssets/Manifest.csv") << "E1,s01,/Bundles/e1_b.bytes,e1_b.bytes,2\n";
    // Bytes that do not compress, so that the bundle itself runs past the text limit.
    std::string noise(5 * 1024 * 1024, '\0');
    uint32_t state = 1;
    for (char& c : noise)
        c = static_cast<char>((state = state * 1664525u + 1013904223u) >> 24);
    const std::string big = Bundle(noise);
    ASSERT_GT(big.size(), WebRequest::s_defaultMaxReplyBytes);
    server.Add("/cdn/Bundles/e1_b.bytes", ContentServer::Kind::kFile, big);
    Start();
    ASSERT_EQ(manager.FindManifest("E1")->m_items.size(), 1u);
    EXPECT_EQ(manager.FindManifest("E1")->m_items.front().m_relativePath, "/Bundles/e1_b.bytes");

    // A content file is held only to the length its reply declares.
    manager.InstallContent("E1", "", {});
    ASSERT_TRUE(DriveInstall());
    EXPECT_EQ(fs::file_size(Target("/Bundles/e1_b.bytes")), big.size());
    EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kInstalled);
}

TEST_F(MobileContentInstallTest, PlayNowFromThePopupStartsPlayWhileTheRestDownloads)
{
    Start();
    OmbrelLanguage::AddEntry("global", "GLOBAL_CODE_CONFIRM", "Confirm");
    OmbrelLanguage::AddEntry("global", "GLOBAL_CODE_CANCEL", "Cancel");
    bool played = false;
    manager.InstallContent("E1", "S01_A", [&] { played = true; });
    ASSERT_TRUE(DriveUntil([] { return DownloadPopup::playButtonEnabled(); }));
    ASSERT_TRUE(manager.IsInstalling()) << "the rest of the episode is still on its way";
    auto* popup = CWindowManager::WindowManager()->GetWindow<DownloadPopup>(DownloadPopup::c_windowName);
    ASSERT_NE(popup, nullptr);
    popup->PlayButtonClicked();
    CUIManager::Instance()->m_popup->Button1Clicked();
    EXPECT_TRUE(played);
    m_engine->Step(c_dt);
    EXPECT_FALSE(CWindowManager::WindowManager()->IsWindowOpen("DownloadPopup"));
    EXPECT_TRUE(manager.IsInstalling());
    ASSERT_TRUE(DriveInstall());
    EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kInstalled);
}

TEST_F(MobileContentInstallTest, RepliesThatAreNotTheFileAreNeverInstalled)
{
    server.Add("/cdn/Bundles/nocontent.bytes", ContentServer::Kind::kNoContent);
    server.Add("/cdn/Bundles/page.bytes", ContentServer::Kind::kFile, "<html><body>Sign in to the hotel network</body></html>");
    server.Add("/cdn/Bundles/unsized.bytes", ContentServer::Kind::kUnsized, std::string(5000, 'u'));
    server.Add("/cdn/Bundles/huge.bytes", ContentServer::Kind::kFile, std::string(5000, 'h'));
    struct Case
    {
        const char* id;
        const char* path;
        const char* why;
    };
    const Case cases[] = {
        {"E5", "/Bundles/nocontent.bytes", "HTTP/1.1 204 No Content"},
        {"E6", "/Bundles/page.bytes", "not a bundle: "},
        // Past the ceiling for one content file, lowered here, whether the reply declares its length or not.
        {"E7", "/Bundles/unsized.bytes", "reply larger than 1000 bytes"},
        {"E8", "/Bundles/huge.bytes", "reply larger than 1000 bytes"},
    };
    Start();
    MobileContentManager::s_maxContentFileBytes = 1000;
    for (const Case& c : cases)
    {
        m_calls.Clear();
        PutOldCopy(c.path, 0);
        manager.InstallContent(c.id, "", {});
        ASSERT_TRUE(DriveInstall()) << c.id;
        EXPECT_TRUE(m_calls.Has("CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_FAIL_MOBILE")) << c.id;
        EXPECT_TRUE(m_output.HasMsg(std::string("attempt 3 of ") + c.path + " failed: " + c.why)) << m_output.Dump();
        EXPECT_EQ(ReadFile(Target(c.path)), "old copy") << c.id;
        EXPECT_FLOAT_EQ(Record(c.path), 0.0f) << c.id;
        EXPECT_TRUE(NoDownloadLeftBeside(c.path)) << c.id;
    }

    // A bundle without a declared length within the ceiling is a bundle like any other.
    MobileContentManager::s_maxContentFileBytes = m_contentCeiling;
    server.Add("/cdn/Bundles/unsized.bytes", ContentServer::Kind::kUnsized, m_bundleGood);
    manager.InstallContent("E7", "", {});
    ASSERT_TRUE(DriveInstall());
    EXPECT_EQ(ReadFile(Target("/Bundles/unsized.bytes")), m_bundleGood);
    EXPECT_EQ(manager.IsContentInstalled("E7"), eMobileContentInstallState::kInstalled);
}

TEST_F(MobileContentInstallTest, AFullDiskSaysSoAtOnceInsteadOfBlamingTheConnection)
{
    server.Add("/cdn/Audio/full.acb", ContentServer::Kind::kFile, "cue sheet");
    Start();
    // The disk has no room for the download's scratch file, or fills up while the body is written
    // into it (the file system's seam: a test cannot fill a real disk).
    struct Case
    {
        FileSystem::FaultPoint point;
        const char* said;
    };
    const Case cases[] = {
        {FileSystem::FaultPoint::kCreateFile, "attempt 1 of /Audio/full.acb failed: Cannot open the download file"},
        {FileSystem::FaultPoint::kWrite, "attempt 1 of /Audio/full.acb failed: Cannot write the download file"},
    };
    const std::string part = Target("/Audio/full.acb.download.part");
    int32_t hits = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.said);
        m_calls.Clear();
        m_output.Clear();
        FileSystem::InjectFault(c.point, part, ENOSPC);
        manager.InstallContent("E9", "", {});
        ASSERT_TRUE(DriveInstall());
        FileSystem::InjectFault(c.point, part, 0);
        EXPECT_TRUE(m_calls.Has("CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_NOSPACE_MOBILE")) << m_calls.Dump();
        EXPECT_FALSE(m_calls.Has("CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_FAIL_MOBILE"));
        EXPECT_EQ(server.Hits("/cdn/Audio/full.acb"), ++hits) << "a full device is not tried again";
        EXPECT_TRUE(m_output.HasMsg(c.said)) << m_output.Dump();
        EXPECT_TRUE(m_output.HasMsg("No space left on device")) << m_output.Dump();
        EXPECT_FALSE(fs::exists(Target("/Audio/full.acb")));
        EXPECT_TRUE(NoDownloadLeftBeside("/Audio/full.acb"));
    }
}

// A device that will not take the content files is no connection trouble: whichever step of writing
// a file it refuses (its folders, the download file, a write into it, a move into place, a link on
// the way), the install stops at once and the player is told the game cannot write its files, the
// reason in the log. (Tests run as root: refusals of permission and failing disks come from the file
// system's seam; a file, folder or link in the way is real.)
TEST_F(MobileContentInstallTest, ARefusedWriteStopsAtOnceAndIsNotBlamedOnTheConnection)
{
    const std::string path = "/Bundles/Sub/deep.bytes";
    const std::string bundle = Bundle("deep");
    server.Add("/cdn/Manifest.csv", ContentServer::Kind::kFile, "E1,s01," + path + ",deep.bytes,1\n");
    server.Add("/cdn" + path, ContentServer::Kind::kFile, bundle);
    Start();
    const std::string part = Target(path) + ".download.part";
    const std::string outside = m_folder + "/outside-folder";
    fs::create_directories(outside);
    struct Case
    {
        const char* what;
        std::function<void()> plant;
        int32_t requests;
        std::string said;
    };
    auto fault = [](FileSystem::FaultPoint point, std::string at, int error) {
        return [=] { FileSystem::InjectFault(point, at, error); };
    };
    const Case cases[] = {
        {"the content folder may not be made", fault(FileSystem::FaultPoint::kCreateDirectory, m_persistent + "/Bundles", EACCES), 0,
         "the folder for /Bundles/Sub/deep.bytes cannot be made: Permission denied"},
        {"its sub-folder is on a read-only disk", fault(FileSystem::FaultPoint::kCreateDirectory, m_persistent + "/Bundles/Sub", EROFS),
         0, "cannot be made: Read-only file system"},
        {"a file stands where the sub-folder should be",
         [&] {
             fs::create_directories(m_persistent + "/Bundles");
             std::ofstream(m_persistent + "/Bundles/Sub") << "a file";
         },
         0, "the folder for /Bundles/Sub/deep.bytes cannot be made"},
        {"the sub-folder is a link", [&] {
             fs::create_directories(m_persistent + "/Bundles");
             fs::create_directory_symlink(outside, m_persistent + "/Bundles/Sub");
         },
         0, "/Bundles/Sub is a link, not a folder"},
        {"the download file may not be made", fault(FileSystem::FaultPoint::kCreateFile, part, EPERM), 1,
         "Cannot open the download file " + Target(path) + ".download: Operation not permitted"},
        {"its name is too long for the disk", fault(FileSystem::FaultPoint::kCreateFile, part, ENAMETOOLONG), 1,
         "Cannot open the download file " + Target(path) + ".download: File name too long"},
        {"its name loops through links", fault(FileSystem::FaultPoint::kCreateFile, part, ELOOP), 1,
         "Cannot open the download file " + Target(path) + ".download: Too many levels of symbolic links"},
        {"the disk fails a write of the body", fault(FileSystem::FaultPoint::kWrite, part, EIO), 1,
         "Cannot write the download file " + Target(path) + ".download: Input/output error"},
        {"the body grows past the largest file the disk takes", fault(FileSystem::FaultPoint::kWrite, part, EFBIG), 1,
         "Cannot write the download file " + Target(path) + ".download: File too large"},
        {"the download file is busy", fault(FileSystem::FaultPoint::kCreateFile, part, EBUSY), 1,
         "Cannot open the download file " + Target(path) + ".download: Device or resource busy"},
        {"its sub-folder is busy", fault(FileSystem::FaultPoint::kCreateDirectory, m_persistent + "/Bundles/Sub", EBUSY), 0,
         "cannot be made: Device or resource busy"},
        {"a folder stands in place of the download's file",
         [&] { fs::create_directories(Target(path) + ".download"); }, 1,
         "Cannot store the download file " + Target(path) + ".download: Is a directory"},
        {"a folder stands in place of the content file", [&] { fs::create_directories(Target(path)); }, 1,
         "it could not be moved into place: Is a directory"},
    };
    int32_t requests = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_calls.Clear();
        m_output.Clear();
        fs::remove_all(m_persistent + "/Bundles");
        c.plant();
        manager.InstallContent("E1", "", {});
        ASSERT_TRUE(DriveInstall());
        FileSystem::ClearFaults();
        EXPECT_EQ(m_calls.Only({"CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_CANNOTWRITE_MOBILE",
                                "CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_NOSPACE_MOBILE",
                                "CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_FAIL_MOBILE"}),
                  std::vector<std::string>{"CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_CANNOTWRITE_MOBILE"});
        EXPECT_EQ(server.Hits("/cdn" + path), requests += c.requests) << "nothing is tried again";
        EXPECT_TRUE(m_output.HasError(c.said)) << m_output.Dump();
        EXPECT_FALSE(m_output.HasMsg("attempt 2 ")) << m_output.Dump();
        EXPECT_FALSE(fs::is_regular_file(Target(path)));
        EXPECT_FLOAT_EQ(Record(path), -99.0f) << "no record";
        EXPECT_TRUE(fs::is_empty(outside));
    }
    // Once the device takes the files, the same install goes through.
    fs::remove_all(m_persistent + "/Bundles");
    manager.InstallContent("E1", "", {});
    ASSERT_TRUE(DriveInstall());
    EXPECT_EQ(ReadFile(Target(path)), bundle);
    EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kInstalled);
}

TEST_F(MobileContentInstallTest, AReplyThatIsNoManifestKeepsTheOneReadBeforeAndAnIdWithoutRowsFails)
{
    Start();
    server.Add("/cdn/Manifest.csv", ContentServer::Kind::kFile, "<html><body>Sign in to the hotel network</body></html>\n");
    manager.InstallContent("E1", "", {});
    ASSERT_TRUE(DriveInstall());
    ASSERT_NE(manager.FindManifest("E1"), nullptr);
    EXPECT_EQ(ReadFile(Target("/Bundles/e1_a.bytes")), m_bundleA);
    EXPECT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kInstalled);
    EXPECT_TRUE(m_output.HasError("the manifest lists no file")) << m_output.Dump();

    m_calls.Clear();
    manager.InstallContent("E42", "", {});
    ASSERT_TRUE(DriveInstall());
    // Nothing to fetch is no connection trouble.
    EXPECT_EQ(m_calls.Only({"CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_UNAVAILABLE_MOBILE",
                            "CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_FAIL_MOBILE"}),
              std::vector<std::string>{"CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_UNAVAILABLE_MOBILE"});
    EXPECT_TRUE(m_calls.Has("CWindowManager.CloseWindow DownloadPopup"));
    EXPECT_TRUE(m_output.HasError("the manifest lists no files for E42")) << m_output.Dump();
    EXPECT_FALSE(m_output.HasMsg("the install of E42 is complete"));
}

// A server row that cannot be a file on any device (it names a folder, or a name too long) is a bad
// row: refused when the manifest is read, and an episode left with no file to fetch is told as one
// not there to download, neither the connection's nor the device's trouble.
TEST_F(MobileContentInstallTest, AServerRowThatCannotBeAFileIsABadRowNotTheDevicesFault)
{
    const std::string paths[] = {"/Bundles/Sub/", "/Bundles/./e1.bytes", "/Bundles/" + std::string(250, 'n') + ".bytes"};
    Start();
    for (const std::string& path : paths)
    {
        SCOPED_TRACE(path.substr(0, 30));
        m_calls.Clear();
        m_output.Clear();
        server.Add("/cdn/Manifest.csv", ContentServer::Kind::kFile, "E1,s01," + path + ",f,1\nE2,s01,/Bundles/e2_good.bytes,g,1\n");
        server.Add("/cdn" + path, ContentServer::Kind::kFile, Bundle("unreachable"));
        manager.InstallContent("E1", "", {});
        ASSERT_TRUE(DriveInstall());
        EXPECT_TRUE(m_output.HasError("refused the row of \"E1\" with the path")) << m_output.Dump();
        EXPECT_TRUE(m_output.HasError("the manifest lists no files for E1")) << m_output.Dump();
        EXPECT_EQ(m_calls.Only({"CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_UNAVAILABLE_MOBILE",
                                "CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_CANNOTWRITE_MOBILE",
                                "CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_FAIL_MOBILE"}),
                  std::vector<std::string>{"CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_UNAVAILABLE_MOBILE"});
        EXPECT_EQ(server.Hits("/cdn" + path), 0);
        EXPECT_FALSE(fs::exists(m_persistent + "/Bundles/Sub"));
    }
}

// Uninstall deletes what the records say an install wrote: where the record under a row's key is
// another path's (a later manifest moved the file), that path's file goes with it.
TEST_F(MobileContentInstallTest, UninstallDeletesTheFileARecordOfAnotherPathNames)
{
    const std::string shadow = "/Bundles/e1/_s01_a.bytes";
    const std::string level = "/Bundles/e1_s01_a.bytes";
    server.Add("/cdn/Manifest.csv", ContentServer::Kind::kFile, "E1,s01_a," + shadow + ",_s01_a.bytes,2\n");
    server.Add("/cdn" + shadow, ContentServer::Kind::kFile, Bundle("shadow"));
    Start();
    manager.InstallContent("E1", "", {});
    ASSERT_TRUE(DriveInstall());
    ASSERT_TRUE(fs::exists(Target(shadow)));
    // A later manifest lists the other path of the key; the player removes the episode before any install.
    ASSERT_TRUE(manager.ParseManifestCSV("E1,s01_a," + level + ",e1_s01_a.bytes,2\n"));
    std::ofstream(Target(level)) << "not recorded";
    manager.UninstallContent("E1");
    CUIManager::Instance()->shownPopup()->action1();
    EXPECT_FALSE(fs::exists(Target(shadow))) << "the recorded file goes";
    EXPECT_FLOAT_EQ(Record(shadow), -1.0f);
    EXPECT_FALSE(OmbrelPrefs::HasStringKey("BUNDLE_PATH_Bundlese1_s01_a.bytes"));
    EXPECT_EQ(ReadFile(Target(level)), "not recorded") << "no install wrote it";
    EXPECT_FALSE(m_calls.Has("CUIManager.EnableLocalizedPopup GLOBAL_CODE_UNINSTALL_FAIL_MOBILE"));

    // A recorded path under the key that no row could have (a record no install wrote; this one names
    // a sibling of the persistent folder) is never deleted.
    const std::string sibling = m_persistent + "Bundles/e1_s01_a.bytes";
    fs::create_directories(fs::path(sibling).parent_path());
    std::ofstream(sibling) << "precious";
    OmbrelPrefs::WriteNumber(RecordKey(level), 2.0f);
    OmbrelPrefs::WriteString("BUNDLE_PATH_Bundlese1_s01_a.bytes", "Bundles/e1_s01_a.bytes");
    manager.UninstallContent("E1");
    CUIManager::Instance()->shownPopup()->action1();
    EXPECT_EQ(ReadFile(sibling), "precious");
}

// Files that cannot be deleted are kept with their records, each named in the log with the reason,
// and the player is told, once back on the episode list, that the episode was not removed whole.
TEST_F(MobileContentInstallTest, AnUninstallThatKeepsFilesSaysSo)
{
    struct Case
    {
        const char* what;
        std::function<void()> plant;
        std::string said;
        bool otherGoes;  // the other file of the episode, which nothing keeps
    };
    const std::string outsideFolder = m_folder + "/outside-folder";
    const Case cases[] = {
        {"the device refuses the delete", [&] { FileSystem::InjectFault(FileSystem::FaultPoint::kDelete, Target("/Bundles/e1_a.bytes"), EBUSY); },
         "/Bundles/e1_a.bytes could not be deleted, and is kept: Device or resource busy", true},
        {"its folder became a link", [&] {
             fs::create_directories(outsideFolder);
             fs::rename(m_persistent + "/Bundles", outsideFolder + "/Bundles");
             fs::create_directory_symlink(outsideFolder + "/Bundles", m_persistent + "/Bundles");
         },
         "/Bundles is a link, not a folder; /Bundles/e1_a.bytes is not deleted through it, and is kept", false},
    };
    Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_persistent + "/Bundles");
        fs::remove_all(outsideFolder);
        manager.InstallContent("E1", "", {});
        ASSERT_TRUE(DriveInstall());
        ASSERT_EQ(manager.IsContentInstalled("E1"), eMobileContentInstallState::kInstalled);
        c.plant();
        m_calls.Clear();
        m_output.Clear();
        manager.UninstallContent("E1");
        CUIManager::Instance()->shownPopup()->action1();
        FileSystem::ClearFaults();
        EXPECT_TRUE(m_output.HasError(c.said)) << m_output.Dump();
        EXPECT_TRUE(m_output.HasError("E1 could not be removed whole")) << m_output.Dump();
        EXPECT_FLOAT_EQ(Record("/Bundles/e1_a.bytes"), 3.0f) << "kept, so still recorded";
        EXPECT_FLOAT_EQ(Record("/Bundles/e1_b.bytes"), c.otherGoes ? -1.0f : 2.0f);
        ASSERT_TRUE(m_calls.Has("CUIManager.EnableLocalizedPopup GLOBAL_CODE_UNINSTALL_FAIL_MOBILE")) << m_calls.Dump();
        EXPECT_LT(m_calls.IndexOf("GameMaster.ReturnToSpecificMenu 1 unload"),
                  m_calls.IndexOf("CUIManager.EnableLocalizedPopup GLOBAL_CODE_UNINSTALL_FAIL_MOBILE"))
            << "told once the menu stands";
        const auto popup = CUIManager::Instance()->shownPopup();
        ASSERT_TRUE(popup.has_value());
        EXPECT_TRUE(popup->button2.empty());
        popup->action1();
    }
}

TEST_F(MobileContentInstallTest, UninstallDeletesOnlyWhatAnInstallWrote)
{
    Start();
    // The player's own files at the paths of rows never installed, or installed and then removed.
    fs::create_directories(fs::path(Target("/Bundles/e2_good.bytes")).parent_path());
    std::ofstream(Target("/Bundles/e2_good.bytes")) << "not downloaded";
    PutOldCopy("/Bundles/broken.bytes", -1);
    manager.UninstallContent("E2");
    CUIManager::Instance()->shownPopup()->action1();
    EXPECT_EQ(ReadFile(Target("/Bundles/e2_good.bytes")), "not downloaded");
    EXPECT_EQ(ReadFile(Target("/Bundles/broken.bytes")), "old copy");
    EXPECT_TRUE(m_calls.Has("GameMaster.ReturnToSpecificMenu 1 unload"));
}

// A folder a download needs that cannot be made says why: a full disk gives the out-of-space popup at
// once, a refusal its own reason, never the missing folder the download would then find. (Tests run as
// root and cannot fill a disk: the refusals come from the file system's seam.)
TEST_F(MobileContentInstallTest, AFolderThatCannotBeMadeIsToldAsItsOwnFailure)
{
    struct Case {
        const char* what;
        int error;
        const char* popup;
        const char* said;
    };
    const Case cases[] = {
        {"a full disk", ENOSPC, "GLOBAL_CODE_INSTALL_NOSPACE_MOBILE", "not enough space"},
        {"no permission", EACCES, "GLOBAL_CODE_INSTALL_CANNOTWRITE_MOBILE", "Permission denied"},
    };
    Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_calls.Clear();
        m_output.Clear();
        // A first install: there is no Bundles folder yet.
        fs::remove_all(m_persistent + "/Bundles");
        FileSystem::InjectFault(FileSystem::FaultPoint::kCreateDirectory, m_persistent + "/Bundles", c.error);
        manager.InstallContent("E2", "", {});
        ASSERT_TRUE(DriveInstall());
        FileSystem::InjectFault(FileSystem::FaultPoint::kCreateDirectory, m_persistent + "/Bundles", 0);
        EXPECT_TRUE(m_calls.Has(std::string("CUIManager.EnableLocalizedPopup ") + c.popup)) << m_calls.Dump();
        EXPECT_EQ(m_calls.Count("CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_NOSPACE_MOBILE") +
                      m_calls.Count("CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_CANNOTWRITE_MOBILE") +
                      m_calls.Count("CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_FAIL_MOBILE"),
                  1u);
        EXPECT_TRUE(m_output.HasError(c.said)) << m_output.Dump();
        EXPECT_FALSE(m_output.HasMsg("No such file or directory")) << m_output.Dump();
        EXPECT_EQ(server.Hits("/cdn/Bundles/e2_good.bytes"), 0) << "nothing is asked for that has nowhere to go";
    }
    // The same, where the download itself makes the folder.
    FileSystem::InjectFault(FileSystem::FaultPoint::kCreateDirectory, m_persistent + "/Fresh", ENOSPC);
    std::shared_ptr<WebRequest> request = WebRequest::Get(server.Url("/cdn/Bundles/e2_good.bytes"));
    request->SetDownloadHandlerFile(m_persistent + "/Fresh/e2_good.bytes");
    request->SendWebRequest();
    ASSERT_TRUE(DriveUntil([&] { return request->isDone(); }));
    EXPECT_EQ(request->result(), WebRequest::Result::kDataProcessingError);
    EXPECT_TRUE(request->outOfSpace()) << request->error();
    EXPECT_EQ(request->error().find("No such file or directory"), std::string::npos) << request->error();
}

// Links planted in the persistent folder are never written through: one at a download's staging
// files is replaced by the download (what it names keeps its bytes), and a linked folder on the way
// takes no download at all.
TEST_F(MobileContentInstallTest, ALinkPlantedOnADownloadsWayIsNeverWrittenThrough)
{
    Start();
    const std::string outsideA = m_folder + "/outside-a.txt";
    const std::string outsideB = m_folder + "/outside-b.txt";
    std::ofstream(outsideA) << "precious a";
    std::ofstream(outsideB) << "precious b";
    fs::create_directories(m_persistent + "/Bundles");
    fs::create_symlink(outsideA, Target("/Bundles/e1_a.bytes.download.part"));
    fs::create_symlink(outsideB, Target("/Bundles/e1_b.bytes.download"));
    fs::create_symlink("/dev/full", Target("/Bundles/e2_good.bytes.download.part"));
    manager.InstallContent("E1", "", {});
    ASSERT_TRUE(DriveInstall());
    manager.InstallContent("E2", "", {});
    ASSERT_TRUE(DriveInstall());
    EXPECT_EQ(ReadFile(outsideA), "precious a");
    EXPECT_EQ(ReadFile(outsideB), "precious b");
    for (const char* installed : {"/Bundles/e1_a.bytes", "/Bundles/e1_b.bytes", "/Bundles/e2_good.bytes"})
    {
        EXPECT_FALSE(fs::is_symlink(Target(installed))) << installed;
        EXPECT_TRUE(NoDownloadLeftBeside(installed)) << installed;
    }
    EXPECT_EQ(ReadFile(Target("/Bundles/e1_a.bytes")), m_bundleA);
    EXPECT_EQ(ReadFile(Target("/Bundles/e1_b.bytes")), m_bundleB);
    EXPECT_EQ(ReadFile(Target("/Bundles/e2_good.bytes")), m_bundleGood);
    EXPECT_FALSE(m_calls.Has("CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_NOSPACE_MOBILE")) << m_calls.Dump();

    // A folder of the persistent folder that is a link to another place.
    const std::string outsideFolder = m_folder + "/outside-folder";
    fs::create_directories(outsideFolder);
    fs::create_directory_symlink(outsideFolder, m_persistent + "/Audio");
    server.Add("/cdn/Audio/full.acb", ContentServer::Kind::kFile, "cue sheet");
    m_calls.Clear();
    manager.InstallContent("E9", "", {});
    ASSERT_TRUE(DriveInstall());
    EXPECT_TRUE(fs::is_empty(outsideFolder));
    EXPECT_TRUE(m_calls.Has("CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_CANNOTWRITE_MOBILE")) << m_calls.Dump();
    EXPECT_TRUE(m_output.HasError("/Audio is a link, not a folder")) << m_output.Dump();
    EXPECT_EQ(server.Hits("/cdn/Audio/full.acb"), 0);
}

// A folder swapped for a link while an install runs (between an attempt the server failed and the
// next) takes nothing: the next attempt's download file and its move into place are refused by the
// file layer, the user's file of that name where the link points keeps its bytes, and nothing is
// called installed. The device's refusal is told as one.
TEST_F(MobileContentInstallTest, AFolderSwappedForALinkBetweenAttemptsTakesNoDownload)
{
    Start();
    for (const std::string path : {"/Bundles/e1_s01_a.bytes", "/Localization/EN/e1.txt"})
    {
        SCOPED_TRACE(path);
        const std::string folder = FileSystem::GetDirectoryName(Target(path));
        const std::string outside = m_folder + "/outside-" + FileSystem::GetFileName(path);
        fs::create_directories(outside);
        const std::string users = outside + "/" + FileSystem::GetFileName(path);
        std::ofstream(users) << "the user's own file";
        fs::permissions(users, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        server.Add("/cdn/Manifest.csv", ContentServer::Kind::kFile, "E1,s01," + path + "," + FileSystem::GetFileName(path) + ",1\n");
        server.Add("/cdn" + path, ContentServer::Kind::kError);
        m_calls.Clear();
        m_output.Clear();
        manager.InstallContent("E1", "", {});
        ASSERT_TRUE(DriveUntil([&] { return server.Hits("/cdn" + path) == 1; })) << m_output.Dump();
        server.Add("/cdn" + path, ContentServer::Kind::kFile, path.ends_with(".bytes") ? Bundle("swapped") : "KEY=text\n");
        ASSERT_TRUE(DriveUntil([&] { return m_output.HasMsg("attempt 1 of " + path + " failed"); })) << m_output.Dump();
        ASSERT_TRUE(fs::is_directory(fs::symlink_status(folder))) << "the install made the folder";
        fs::rename(folder, folder + ".aside");
        fs::create_directory_symlink(outside, folder);
        ASSERT_TRUE(DriveInstall());
        EXPECT_EQ(ReadFile(users), "the user's own file");
        EXPECT_EQ(fs::directory_iterator(outside)->path(), users) << "nothing else made where the link points";
        EXPECT_FALSE(m_output.HasMsg("MobileContentManager: installed")) << m_output.Dump();
        EXPECT_TRUE(m_calls.Has("CUIManager.EnableLocalizedPopup GLOBAL_CODE_INSTALL_CANNOTWRITE_MOBILE")) << m_calls.Dump();
        EXPECT_TRUE(fs::is_symlink(folder));
    }
}

// Uninstall deletes and changes nothing outside the persistent folder through a link: a link in an
// installed file's place goes as a link (what it names keeps its bytes and its mode), and a linked
// folder on the way is left alone.
TEST_F(MobileContentInstallTest, UninstallRemovesALinkAsALinkAndNothingThroughIt)
{
    Start();
    const std::string outsideFile = m_folder + "/outside.bytes";
    std::ofstream(outsideFile) << "precious";
    fs::permissions(outsideFile, fs::perms::owner_read | fs::perms::group_read);
    fs::create_directories(m_persistent + "/Bundles");
    fs::create_symlink(outsideFile, Target("/Bundles/e2_good.bytes"));
    OmbrelPrefs::WriteNumber(RecordKey("/Bundles/e2_good.bytes"), 1.0f);
    const std::string outsideFolder = m_folder + "/outside-folder";
    fs::create_directories(outsideFolder);
    std::ofstream(outsideFolder + "/full.acb") << "precious too";
    fs::create_directory_symlink(outsideFolder, m_persistent + "/Audio");
    OmbrelPrefs::WriteNumber(RecordKey("/Audio/full.acb"), 1.0f);

    for (const char* id : {"E2", "E9"})
    {
        manager.UninstallContent(id);
        CUIManager::Instance()->shownPopup()->action1();
    }
    EXPECT_EQ(ReadFile(outsideFile), "precious");
    EXPECT_EQ(fs::status(outsideFile).permissions(), fs::perms::owner_read | fs::perms::group_read) << "its mode is its own";
    EXPECT_FALSE(fs::exists(fs::symlink_status(Target("/Bundles/e2_good.bytes")))) << "the link itself goes";
    EXPECT_FLOAT_EQ(Record("/Bundles/e2_good.bytes"), -1.0f);
    EXPECT_EQ(ReadFile(outsideFolder + "/full.acb"), "precious too");
    EXPECT_TRUE(m_output.HasError("/Audio is a link, not a folder")) << m_output.Dump();
    EXPECT_FLOAT_EQ(Record("/Audio/full.acb"), 1.0f) << "not deleted, so still recorded";
}
