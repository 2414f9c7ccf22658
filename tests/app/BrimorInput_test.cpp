// The headless game run with a scripted input file, as a player of the sample would run it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/online-server/BrimorOnlineServer.h"
#include "engine/assets/AssetObjects.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/ImageConversion.h"
#include "foundation/text/OmbrelLanguage.h"
#include "save/GameDataSaveManager.h"
#include "save/OmbrelPrefs.h"
#include "tests/support/BrimorRun.h"
#include "tests/support/LogLines.h"
#include "tests/support/LoopbackHttpServer.h"
#include "support/BuildPaths.h"

namespace {

using BrimorTest::RunResult;

class BrimorInputTest : public BrimorTest::BrimorRunTest
{
protected:
    std::string WriteScript(const std::string& name, const std::string& text)
    {
        std::string path = m_folder + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    RunResult Run(const std::string& script, const std::string& length = "--frames 12")
    {
        return BrimorTest::RunCommand(BrimorTest::BrimorExecutable() + " " + length + " --log --content " + BRIMOR_BINARY_DIR +
                                      "/content --persistent " + m_folder + "/persistent --input " + script + " 2>&1");
    }

    // Loads the preferences file the run left into the preferences, as the game reads it at start;
    // the caller resets them when it is done.
    void LoadSavedPreferences()
    {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(m_folder + "/persistent/Saves/Preferences/PrefData.Save", bytes));
        GameDataSaveManager reader;
        const std::optional<std::vector<uint8_t>> payload = reader.CheckAndUnHashArray(bytes);
        ASSERT_TRUE(payload.has_value());
        OmbrelPrefs::ResetForTests();
        OmbrelPrefs::ReadFromBuffer(*payload);
    }

    // What the game logged from a scripted press to the next scripted input, sounds left out: what that
    // press did in its frame and those after it.
    static std::string PressAnswers(const std::string& output, const std::string& press)
    {
        const size_t at = output.find(press);
        if (at == std::string::npos)
            return "no " + press;
        const size_t from = output.find('\n', at) + 1;
        const size_t to = std::min(output.find("brimor: input", from), output.size());
        std::string lines;
        for (size_t start = from; start < to;)
        {
            const size_t end = output.find('\n', start);
            const std::string line = output.substr(start, end - start);
            if (!line.starts_with("brimor: voice") && !line.starts_with("brimor: keyed"))
                lines += line + "\n";
            start = end + 1;
        }
        return lines;
    }

    // The lines the scripted input wrote, in order.
    static std::string InputLines(const std::string& output)
    {
        std::string out;
        size_t start = 0;
        while (start < output.size())
        {
            size_t end = output.find('\n', start);
            if (end == std::string::npos)
                end = output.size();
            std::string line = output.substr(start, end - start);
            if (line.find("brimor: input") != std::string::npos)
                out += line + "\n";
            start = end + 1;
        }
        return out;
    }
};

TEST_F(BrimorInputTest, TwoRunsOfOneScriptGiveTheSameLog)
{
    std::string script = WriteScript("taps.input",
                                     "# two taps and a held key\n"
                                     "2 touch 0 began 100 200\n"
                                     "3 touch 0 ended\n"
                                     "4 key press W\n"
                                     "0.2s touch 0 began 800 450\n"
                                     "7 touch 0 ended\n"
                                     "10 key release W\n");
    RunResult first = Run(script);
    RunResult second = Run(script);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(InputLines(first.output),
              "brimor: input frame 2: touch 0 began 100 200\n"
              "brimor: input frame 3: touch 0 ended\n"
              "brimor: input frame 4: key press W\n"
              "brimor: input frame 6: touch 0 began 800 450\n"
              "brimor: input frame 7: touch 0 ended\n"
              "brimor: input frame 10: key release W\n");
    EXPECT_EQ(InputLines(second.output), InputLines(first.output));
}

TEST_F(BrimorInputTest, ALineThatDoesNotParseStopsTheGameBeforeItsFirstFrame)
{
    RunResult run = Run(WriteScript("bad.input", "1 key press Space\n\n2 touch 0 begun 1 2\n"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("bad.input: line 3: "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("brimor: start"), std::string::npos) << run.output;
    EXPECT_EQ(Run(m_folder + "/missing.input").exitCode, 2);
    // A line due before the one above it is refused the same way.
    RunResult late = Run(WriteScript("late.input", "5 key press Space\n2 key release Space\n"));
    EXPECT_EQ(late.exitCode, 2);
    EXPECT_NE(late.output.find("late.input: line 2: frame 2 comes before frame 5 of line 1"), std::string::npos) << late.output;
    EXPECT_EQ(late.output.find("brimor: start"), std::string::npos) << late.output;
}

// An input script is read whole before the first frame: only a regular file within its ceiling is
// taken, and anything else is refused with a message before the game starts (a device would never
// end, a file of gigabytes would end the game for want of memory).
TEST_F(BrimorInputTest, AnInputThatIsNoRegularFileOrTooLargeIsRefusedBeforeTheFirstFrame)
{
    const std::string large = WriteScript("large.input", "1 key press Space\n");
    std::filesystem::resize_file(large, 16 * 1024 * 1024 + 1);  // sparse: the size is there, the disk space is not
    std::filesystem::create_directories(m_folder + "/folder.input");
    struct Case
    {
        std::string path;
        const char* said;
    };
    const Case cases[] = {
        {"/dev/zero", "is not a regular file"},
        {m_folder + "/folder.input", "is not a regular file"},
        {large, "holds 16777217 bytes, more than the 16777216 an input script may hold"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const RunResult run = Run(c.path);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("brimor: input " + c.path + ": " + c.said), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("brimor: start"), std::string::npos) << run.output;
    }
}

// The sample played on a fresh folder: every slot save leaves a backup of its own, the newest the very
// files of the slot, and never more than three.
TEST_F(BrimorInputTest, APlayedSampleLeavesBackupsOfItsSlot)
{
    RunResult run = Run(WriteScript("none.input", ""), "--seconds 8 -playLevel E1_S01_A -playSeconds 3");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string saves = m_folder + "/persistent/Saves/";
    std::vector<std::string> backups;
    for (const auto& entry : std::filesystem::directory_iterator(saves))
        if (entry.path().filename().string().starts_with("BackupSave_00_"))
            backups.push_back(entry.path().filename().string());
    ASSERT_GE(backups.size(), 1u) << run.output;
    EXPECT_LE(backups.size(), 3u);
    std::sort(backups.begin(), backups.end(), [](const std::string& a, const std::string& b) {
        return std::stod(a.substr(14)) < std::stod(b.substr(14));
    });
    auto bytes = [](const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    for (const char* file : {"Data.Save", "Header.Save"})
    {
        EXPECT_FALSE(bytes(saves + "SLOT_00/" + file).empty()) << file;
        EXPECT_EQ(bytes(saves + backups.back() + "/" + file), bytes(saves + "SLOT_00/" + file)) << file;
    }
}

}  // namespace

// The front door on fresh folders: both splash panels, the hand-over to the main menu and the terms
// popup, in the same frames on every run.
TEST_F(BrimorInputTest, TheFrontDoorScriptRunsTheSplashIntoTheMenuTheSameWayTwice)
{
    const std::string script = std::string(BRIMOR_SOURCE_DIR) + "/scripts/input/front-door.txt";
    auto frontDoor = [](const std::string& output) {
        return BrimorTest::LinesStartingWith(
            output, {"brimor: input", "SplashScreenWindow:", "CUIManager:", "ModalPopup:", "PrivacyPolicyTermsUI:"});
    };
    RunResult first = Run(script, "--seconds 13 --network-reachability lan");
    std::filesystem::remove_all(m_folder + "/persistent");
    RunResult second = Run(script, "--seconds 13 --network-reachability lan");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string log = frontDoor(first.output);
    for (const char* expected : {"SplashScreenWindow: panel StudioPanel", "SplashScreenWindow: panel NoticePanel",
                                 "SplashScreenWindow: handed over to the main menu (kMainMenu)", "CUIManager: the terms popup"})
        EXPECT_NE(log.find(expected), std::string::npos) << expected << "\n" << log;
    EXPECT_EQ(frontDoor(second.output), log);
}

// The zen road on fresh folders: the extras' zen entry opens the jukebox with the sample's two songs,
// the first row is moved below the second, Listen loads the jukebox level and plays the playlist in its
// new order, one song after the other, a key shows the leave prompt and Space leaves zen back to the
// menus, the same way twice.
TEST_F(BrimorInputTest, TheZenRoadMovesASongListensInThatOrderAndLeavesTheSameWayTwice)
{
    const std::string script = std::string(BRIMOR_SOURCE_DIR) + "/scripts/input/zen.txt";
    auto zen = [](const std::string& output) {
        return BrimorTest::LinesStartingWith(output, {"ExtrasWindow:", "ZenJukeboxWindow:", "ZenJukebox:", "Story node entered:", "Jumping to project ",
                                                      "current and looping", "brimor: story event ", "brimor: no light show", "brimor: light show ",
                                                      "Story camera Loft", "DustDrifts has ended"});
    };
    std::string logs[2];
    for (std::string& log : logs)
    {
        std::filesystem::remove_all(m_folder + "/persistent");
        const RunResult run = Run(script, "--seconds 40");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(BrimorTest::LinesStartingWith(run.output, {"Error", "error"}), "") << run.output;
        log = zen(run.output);
    }
    // The room's entry jumps up into the loft's project, whose zen moment goes round its three seconds
    // until the player leaves: on every pass the lights are asked to follow the reel (the jukebox level
    // has no light show, so they find none), the dust shows in the light and the view moves to the
    // window, then up to the rafters while the drifting dust runs as the camera's behaviour (round and
    // round its own short sequence), which ends as the pass starts again on the loft's own camera.
    size_t at = 0;
    for (const char* line : {"ExtrasWindow: open", "ZenJukeboxWindow: into zen", "Story node entered: EnterTheJukeboxRoom",
                             "Jumping to project ZenJuke_HarnetLoft", "Story node entered: ClimbIntoTheLoft", "Story node entered: TheLoftListens",
                             "ZenJukeboxWindow: the jukebox level is in, 2 songs", "ZenJukebox: playing \"Net-Menders' Reel\" (1 of 2)",
                             "brimor: story event LoftLightsFollowTheReel (LightShowStateMarker) is reached\nbrimor: no light show in the scene\n"
                             "brimor: story event DustInTheLoftLight (NoteEvent) starts\nStory camera LoftWindowCamera takes the main view\n"
                             "brimor: story event LoftWindowView (FreeroamCameraMarker) is reached\n"
                             "brimor: story event DustInTheLoftLight (NoteEvent) ends\nStory camera LoftRafterCamera takes the main view\n"
                             "brimor: story event DustDriftsUpToTheRafters (ActiveBehaviorTimelineMarker) is reached\n"
                             "brimor: story event DustCatchesTheRafterLight (NoteEvent) starts\nbrimor: story event DustCatchesTheRafterLight (NoteEvent) ends\n"
                             "brimor: story event DustCatchesTheRafterLight (NoteEvent) starts\nbrimor: story event DustCatchesTheRafterLight (NoteEvent) ends\n"
                             "current and looping\nDustDrifts has ended.\nStory camera LoftCamera takes the main view\n"
                             "brimor: story event LoftLightsFollowTheReel (LightShowStateMarker) is reached\n",
                             "ZenJukeboxWindow: the leave prompt \"[SPACE] Leave\"",
                             "current and looping\nDustDrifts has ended.\nStory camera LoftCamera takes the main view\n",
                             "ZenJukebox: playing \"Lantern Lullaby\" (2 of 2)", "ZenJukeboxWindow: out of zen", "ExtrasWindow: open"})
    {
        at = logs[0].find(line, at);
        ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line << "\n" << logs[0];
    }
    // The drifting dust plays only while it is the camera's behaviour, never on the pass's own clock.
    EXPECT_GT(logs[0].find("brimor: story event DustCatchesTheRafterLight (NoteEvent) starts"),
              logs[0].find("brimor: story event DustDriftsUpToTheRafters (ActiveBehaviorTimelineMarker) is reached"))
        << logs[0];
    EXPECT_EQ(logs[1], logs[0]);

    // The prompt is written where the player sees it, at the bottom of the screen, a second after the key.
    std::filesystem::remove_all(m_folder + "/persistent");
    const std::string picture = m_folder + "/zen-prompt.png";
    const RunResult prompt = Run(script, "--seconds 31 --ui-picture " + picture);
    ASSERT_EQ(prompt.exitCode, 0) << prompt.output;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(picture, bytes));
    QuorvEngine::Texture2D shot;
    ASSERT_TRUE(QuorvEngine::ImageConversion::LoadPNG(shot, bytes, "zen-prompt.png"));
    int32_t letters = 0;
    for (int32_t y = 60; y < 120; ++y)
        for (int32_t x = 760; x < 1160; ++x)
        {
            const QuorvEngine::Color pixel = shot.GetPixel(x, y);
            letters += std::max({pixel.r, pixel.g, pixel.b}) > 0.6f ? 1 : 0;
        }
    EXPECT_GT(letters, 200) << "no leave prompt under the jukebox level";
}

// The settings road on fresh folders: the menu's settings entry opens the window, the controls panel
// steps invert Y on, the key-binding panel opens from it and closes, the language panel steps subtitles
// off and the language to German, and the window closes, the same way on every run; the preferences
// file keeps the options, and a later run on the same folder re-applies them and greets in German.
TEST_F(BrimorInputTest, TheSettingsScriptStepsAnOptionTheSameWayTwiceAndTheOptionIsKept)
{
    const std::string script = std::string(BRIMOR_SOURCE_DIR) + "/scripts/input/settings.txt";
    auto settingsLines = [](const std::string& output) {
        return BrimorTest::LinesStartingWith(output, {"SettingsWindow:", "SettingOptionUI:"});
    };
    RunResult first = Run(script, "--seconds 31 --network-reachability lan");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(settingsLines(first.output),
              "SettingsWindow: opened SettingsWindow\n"
              "SettingsWindow: base menu\n"
              "SettingsWindow: panel Controls\n"
              "SettingOptionUI: InvertY stepped to 1\n"
              "SettingsWindow: panel Keybindings\n"
              "SettingsWindow: panel Controls\n"
              "SettingsWindow: base menu\n"
              "SettingsWindow: panel Language\n"
              "SettingOptionUI: Subtitles stepped to 0\n"
              "SettingOptionUI: Language stepped to 1\n"
              "SettingsWindow: base menu\n"
              "SettingsWindow: closed SettingsWindow\n")
        << first.output;

    EXPECT_NE(first.output.find("MainMenuWindow: the title, \"Tap anywhere to begin\""), std::string::npos);

    // The preferences file holds the three options as the panels left them.
    {
        LoadSavedPreferences();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(OmbrelPrefs::ReadNumber("INVERT_Y", -1.0f), 1.0f);
        EXPECT_EQ(OmbrelPrefs::ReadNumber("SubtitleToggle", -1.0f), 0.0f);
        EXPECT_EQ(OmbrelPrefs::ReadString(OmbrelLanguage::c_languagePrefKey, ""), "DE");
        OmbrelPrefs::ResetForTests();
    }

    // The next run on the folder re-applies them after the preferences load and greets in German.
    RunResult kept = Run(WriteScript("taps.input", "4s touch 0 began 960 540\n4.1s touch 0 ended\n"
                                                   "9s touch 0 began 960 540\n9.1s touch 0 ended\n"),
                         "--seconds 10.5 --network-reachability lan");
    ASSERT_EQ(kept.exitCode, 0) << kept.output;
    EXPECT_NE(kept.output.find("BrimorPrefs: options re-applied:"), std::string::npos) << kept.output;
    EXPECT_NE(kept.output.find(" INVERT_Y 1 "), std::string::npos) << kept.output;
    EXPECT_NE(kept.output.find(" SubtitleToggle 0 "), std::string::npos) << kept.output;
    EXPECT_NE(kept.output.find("MainMenuWindow: the title, \"Tippen, um zu beginnen\""), std::string::npos) << kept.output;

    std::filesystem::remove_all(m_folder + "/persistent");
    RunResult second = Run(script, "--seconds 31 --network-reachability lan");
    EXPECT_EQ(settingsLines(second.output), settingsLines(first.output));
}

// The audio road: each of the four volumes is moved by the way the road takes to it (the horizontal keys
// on the current row, a thumb dragged along a bar, a click on a bar) and the preferences file keeps
// what the panel showed when it was left.
TEST_F(BrimorInputTest, TheAudioPanelsKeysTouchesAndClicksSetTheVolumesTheyAreWrittenWith)
{
    const RunResult run = Run(std::string(BRIMOR_SOURCE_DIR) + "/scripts/input/audio.txt", "--seconds 28 --network-reachability lan");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_NE(run.output.find("SettingsWindow: panel Audio"), std::string::npos) << run.output;
    LoadSavedPreferences();
    ASSERT_FALSE(HasFatalFailure());
    struct Volume
    {
        const char* key;
        float expected;
    };
    // Two steps of an eighth left, one step left, the drag's end a third along, the click half along.
    for (const Volume& volume : {Volume{"MASTER_VOLUME", 0.75f}, Volume{"MUSIC_VOLUME", 0.875f}, Volume{"SFX_VOLUME", 1.0f / 3.0f},
                                 Volume{"VOICES_VOLUME", 0.5f}})
        EXPECT_NEAR(OmbrelPrefs::ReadNumber(volume.key, -1.0f), volume.expected, 0.01f) << volume.key;
    OmbrelPrefs::ResetForTests();
}

// The whole front door on fresh folders against a loopback content server serving the packaged folder:
// the menu, the episode list, the first episode installed from the server, started, its first scene
// entered behind the consequences card; a second run on the same folder continues at the checkpoint's
// level. Both runs log the same lines on every fresh folder.
TEST_F(BrimorInputTest, TheFrontDoorInstallsAndStartsTheFirstEpisodeAndTheNextRunContinuesIt)
{
    BrimorOnlineServer server(BrimorOnlineServer::Options{std::string(BRIMOR_SOURCE_DIR) + "/tests/fixtures/online",
                                                          std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets", {}, 0,
                                                          std::chrono::seconds(120), {}});
    ASSERT_TRUE(server.Start());
    const std::string serve = " --network-reachability lan --content-server http://127.0.0.1:" + std::to_string(server.Port());
    const std::string scripts = std::string(BRIMOR_SOURCE_DIR) + "/scripts/input/";
    auto road = [](const std::string& output) {
        return BrimorTest::LinesStartingWith(output, {"brimor: input", "SplashScreenWindow:", "CUIManager:", "ModalPopup:",
                                                      "SceneSelectionWindow:", "EpisodeSelectUI:", "MobileContentManager:",
                                                      "ImageOverlayWindow:", "Loading Downloaded bundle e1_", "Story node entered:"});
    };
    // Each expected line after the one before.
    auto inOrder = [](const std::string& log, std::initializer_list<std::string> lines) {
        size_t at = 0;
        for (const std::string& line : lines)
        {
            at = log.find(line, at);
            if (at == std::string::npos)
                return ::testing::AssertionFailure() << "missing, or out of order: " << line << "\n" << log;
            at += line.size();
        }
        return ::testing::AssertionSuccess();
    };
    const std::string downloaded = "Loading Downloaded bundle e1_s01_a from " + m_folder + "/persistent/Bundles/e1_s01_a.bytes";

    std::string logs[2][2];
    for (auto& log : logs)
    {
        std::filesystem::remove_all(m_folder + "/persistent");
        const RunResult first = Run(scripts + "front-door.txt", "--seconds 42" + serve);
        ASSERT_EQ(first.exitCode, 0) << first.output;
        const RunResult next = Run(scripts + "front-door-continue.txt", "--seconds 22" + serve);
        ASSERT_EQ(next.exitCode, 0) << next.output;
        log[0] = road(first.output);
        log[1] = road(next.output);
    }
    EXPECT_TRUE(inOrder(logs[0][0], {"SplashScreenWindow: handed over to the main menu (kMainMenu)", "CUIManager: the terms popup",
                                     "SceneSelectionWindow: the episode list", "EpisodeSelectUI: E1 offers Install\n",
                                     "EpisodeSelectUI: E2 offers Install (finish the previous episode first)",
                                     "MobileContentManager: installing E1", "MobileContentManager: installed /Bundles/e1_s01_a.bytes",
                                     "MobileContentManager: installed /Localization/DE/e1_s01_a.lsb",
                                     "MobileContentManager: the install of E1 is complete", "EpisodeSelectUI: E1 offers Start, Uninstall",
                                     downloaded, "Story node entered: ArriveOnTheLastBus",
                                     "ImageOverlayWindow: the consequences card shows", "ImageOverlayWindow: the consequences card goes",
                                     "Story node entered: LookDownTheSteps"}));
    EXPECT_EQ(logs[0][0].find("ModalPopup: answered with button 1\nSceneSelectionWindow:"), std::string::npos)
        << "the press answering the servers popup also chose the menu's entry";
    EXPECT_TRUE(inOrder(logs[0][1], {"SplashScreenWindow: handed over to the main menu (kMainMenu)", "SceneSelectionWindow: the episode list",
                                     "EpisodeSelectUI: E1 offers Continue, Collector Mode, Uninstall", downloaded,
                                     "Story node entered: LookDownTheSteps"}));
    EXPECT_EQ(logs[0][1].find("CUIManager: the terms popup"), std::string::npos) << "the terms were accepted on the first run";
    EXPECT_EQ(logs[0][1].find("MobileContentManager: install"), std::string::npos) << "the episode is installed already";
    EXPECT_EQ(logs[1][0], logs[0][0]);
    EXPECT_EQ(logs[1][1], logs[0][1]);
}

// The whole road in one script on fresh folders: from the splash through the menus and the install into
// the first scene's sequence, its checkpoint and save, the harbour choice, the dockhand's backtalk won,
// the movie and the quay's free roam with a look at the mooring post, then through the quay gate into the
// ferry shed and the end of the episode: credits, choices, teaser, prompt and collector mode, whose
// scene list shows the episode's title, its scenes' names and their key art; the same lines on every run.
TEST_F(BrimorInputTest, TheWholeRoadRunsFromTheSplashToTheEndOfTheFirstEpisodeTheSameWayTwice)
{
    BrimorOnlineServer server(BrimorOnlineServer::Options{std::string(BRIMOR_SOURCE_DIR) + "/tests/fixtures/online",
                                                          std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets", {}, 0,
                                                          std::chrono::seconds(120), {}});
    ASSERT_TRUE(server.Start());
    const std::string script = std::string(BRIMOR_SOURCE_DIR) + "/scripts/input/whole-road.txt";
    const std::string picture = m_folder + "/collector-mode.png";
    const std::string arguments = "--seconds 86 --network-reachability lan --content-server http://127.0.0.1:" +
                                  std::to_string(server.Port()) + " --ui-picture " + picture;
    std::string logs[2];
    for (std::string& log : logs)
    {
        std::filesystem::remove_all(m_folder + "/persistent");
        const RunResult run = Run(script, arguments);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(BrimorTest::LinesStartingWith(run.output, {"Error", "error"}), "") << run.output;
        log = BrimorTest::LinesStartingWith(run.output, {"SplashScreenWindow:", "MobileContentManager: the install", "Story node entered:",
                                                         "Checkpointing Game:", "Choice recorded:", "Backtalk: challenge", "MovieWindow:",
                                                         "FreeRoamWindow: verb menu", "InteractUI:", "AchievementManager: unlocked",
                                                         "EndOfEpisodeWindow:", "CreditsUI:", "NextEpisodeUI:",
                                                         "SceneSelectionWindow: the scene list"});
        EXPECT_TRUE(std::filesystem::exists(m_folder + "/persistent/Saves/SLOT_00")) << "the checkpoint's save";
        // The Return that picks collector mode is not also the answer to the popup the scene list comes up
        // under; the next Return answers it and does nothing else.
        const std::string afterCollector = run.output.substr(std::min(run.output.find("EndOfEpisodeWindow: collector mode"), run.output.size()));
        const size_t answer = afterCollector.find("key press Return");
        EXPECT_NE(afterCollector.find("CUIManager: popup"), std::string::npos) << afterCollector;
        EXPECT_EQ(afterCollector.substr(0, answer).find("ModalPopup: answered"), std::string::npos) << afterCollector;
        EXPECT_EQ(PressAnswers(afterCollector, "key press Return"), "ModalPopup: answered with button 1\n") << afterCollector;
    }
    size_t at = 0;
    for (const char* line : {"SplashScreenWindow: handed over to the main menu (kMainMenu)", "MobileContentManager: the install of E1 is complete",
                             "Story node entered: ArriveOnTheLastBus", "Checkpointing Game: E1_S01_A_MID", "Story node entered: AskAboutTheFerry",
                             "Choice recorded: E1_S01B_STATS_ATTACKGUY (major)", "Backtalk: challenge against \"Dockhand\" won",
                             "MovieWindow: playing E1_FerryGlimpse.usm", "Story node entered: WalkDownToTheQuay",
                             "FreeRoamWindow: verb menu of MooringPost: 0=\"Look\"", "InteractUI: MooringPost runs \"Look\"",
                             "AchievementManager: unlocked E1_S01A_ROPEWORNTHROUGH", "Story node entered: OnToTheHarbour",
                             "Story node entered: TheFirstEpisodeEnds",
                             "AchievementManager: unlocked EndOfEpisode1 (games-service id BRMSAMPLE000000011)",
                             "EndOfEpisodeWindow: episode 1 finished", "CreditsUI: 6 credit blocks",
                             "CreditsUI: roll ended", "EndOfEpisodeWindow: the episode's choices",
                             "EndOfEpisodeWindow: teaser E1S11_ComingSoonLength720p.usm", "MovieWindow: playing E1S11_ComingSoonLength720p.usm",
                             "EndOfEpisodeWindow: next-episode prompt", "NextEpisodeUI: next episode E2", "EndOfEpisodeWindow: collector mode",
                             "SceneSelectionWindow: the scene list of E1 (\"The Tide Clock\": \"Harbour Steps\" \"The Ferry Shed\")"})
    {
        at = logs[0].find(line, at);
        ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line << "\n" << logs[0];
    }
    EXPECT_EQ(logs[1], logs[0]);
    // The first row's key art fills its card; without its texture the card is blank white.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllBytes(picture, bytes));
    QuorvEngine::Texture2D shot;
    ASSERT_TRUE(QuorvEngine::ImageConversion::LoadPNG(shot, bytes, "collector-mode.png"));
    ASSERT_EQ(shot.width, 1920);
    for (const auto& [x, y] : {std::pair{800, 430}, std::pair{1100, 600}})
    {
        const QuorvEngine::Color pixel = shot.GetPixel(x, y);
        EXPECT_GT(pixel.a, 0.5f) << x << "," << y;
        EXPECT_LT(pixel.r + pixel.g + pixel.b, 2.7f) << x << "," << y << ": a blank card";
    }

    // Escape in place of that Return answers the notice too, and leaves the scene list under it as it was.
    std::string road;
    {
        std::ifstream file(script);
        road.assign(std::istreambuf_iterator<char>(file), {});
    }
    const size_t last = road.rfind("key press Return");
    ASSERT_NE(last, std::string::npos);
    road.replace(last, std::string("key press Return").size(), "key press Escape");
    road.replace(road.rfind("key release Return"), std::string("key release Return").size(), "key release Escape");
    std::filesystem::remove_all(m_folder + "/persistent");
    const RunResult escape = Run(WriteScript("whole-road-escape.txt", road), "--seconds 86 --network-reachability lan --content-server http://127.0.0.1:" +
                                                                                 std::to_string(server.Port()));
    ASSERT_EQ(escape.exitCode, 0) << escape.output;
    const std::string afterCollector = escape.output.substr(std::min(escape.output.find("EndOfEpisodeWindow: collector mode"), escape.output.size()));
    EXPECT_EQ(PressAnswers(afterCollector, "key press Escape"), "ModalPopup: answered with button 1\n") << afterCollector;

    // The finished episode's scenes entry opens its scene list, the first scene's row selected.
    const RunResult scenes = Run(std::string(BRIMOR_SOURCE_DIR) + "/scripts/input/scenes-after-end.txt", "--seconds 20 --network-reachability lan");
    ASSERT_EQ(scenes.exitCode, 0) << scenes.output;
    EXPECT_EQ(BrimorTest::LinesStartingWith(scenes.output, {"Error", "error"}), "") << scenes.output;
    const std::string list = BrimorTest::LinesStartingWith(scenes.output, {"EpisodeSelectUI: E1", "SceneSelectionWindow:"});
    EXPECT_EQ(list.substr(list.rfind("EpisodeSelectUI: E1")),
              "EpisodeSelectUI: E1 offers Replay, Collector Mode, Uninstall\n"
              "SceneSelectionWindow: the scene list of E1 (\"The Tide Clock\": \"Harbour Steps\" \"The Ferry Shed\")\n")
        << scenes.output;
}

// The save slots road on fresh folders: from the menu the servers popup's Return leaves, the settings'
// save slots open with the started game in slot 0, and Down and Return make slot 1 a new save, the same
// way on every run.
TEST_F(BrimorInputTest, TheSavesRoadReachesTheSlotsAndStartsANewSaveTheSameWayTwice)
{
    std::vector<std::string> logs;
    for (int run = 0; run < 2; ++run)
    {
        std::filesystem::remove_all(m_folder + "/persistent");
        const RunResult saves = Run(BrimorTest::RoadScript("saves.txt"), "--seconds 25 --network-reachability lan");
        ASSERT_EQ(saves.exitCode, 0) << saves.output;
        logs.push_back(BrimorTest::LinesStartingWith(saves.output, {"SettingsWindow:", "SaveSelectionUI: slot ", "GameSaveUI:", "CUIManager: popup"}));
    }
    EXPECT_EQ(logs[0],
              "SaveSelectionUI: slot headers loaded\n"
              "CUIManager: popup \"Title\" \"The Lanternfold servers cannot be reached right now.\"\n"
              "SettingsWindow: opened SettingsWindow\n"
              "SettingsWindow: base menu\n"
              "SettingsWindow: panel Saves\n"
              "SaveSelectionUI: slot 0 \"\" \"Just started\" current\n"
              "SaveSelectionUI: slot 1 \"\" \"\" new\n"
              "SaveSelectionUI: slot 2 \"\" \"\" new\n"
              "GameSaveUI: slot 1 chosen\n"
              "GameSaveUI: slot selection finished\n"
              "SettingsWindow: base menu\n");
    EXPECT_EQ(logs[1], logs[0]);
}

// The save slots after a game got past its first checkpoint: slot 0 names the episode and the scene.
TEST_F(BrimorInputTest, TheSaveSlotsNameTheEpisodeAndSceneOfAPlayedGame)
{
    BrimorOnlineServer server(BrimorOnlineServer::Options{std::string(BRIMOR_SOURCE_DIR) + "/tests/fixtures/online",
                                                          std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets", {}, 0,
                                                          std::chrono::seconds(120), {}});
    ASSERT_TRUE(server.Start());
    const RunResult play = Run(std::string(BRIMOR_SOURCE_DIR) + "/scripts/input/whole-road.txt",
                               "--seconds 44 --network-reachability lan --content-server http://127.0.0.1:" + std::to_string(server.Port()));
    ASSERT_EQ(play.exitCode, 0) << play.output;
    ASSERT_NE(play.output.find("Checkpointing Game: E1_S01_A_MID"), std::string::npos) << play.output;
    const RunResult saves = Run(std::string(BRIMOR_SOURCE_DIR) + "/scripts/input/saves-after-play.txt", "--seconds 18 --network-reachability lan");
    ASSERT_EQ(saves.exitCode, 0) << saves.output;
    EXPECT_EQ(BrimorTest::LinesStartingWith(saves.output, {"SaveSelectionUI: slot 0", "SaveSelectionUI: slot 1", "SaveSelectionUI: slot 2"}),
              "SaveSelectionUI: slot 0 \"The Tide Clock\" \"Harbour Steps\" current\n"
              "SaveSelectionUI: slot 1 \"\" \"\" new\nSaveSelectionUI: slot 2 \"\" \"\" new\n")
        << saves.output;
}

// The whole road with the stand-in as the online services too: each level end sends the save's choices,
// the harbour choice among them, and the episode's end is announced after the last one; the harbour
// choice is owed from when it is made, so the first metrics batch the service takes after it (the
// controls tutorial's first lesson in the quay's free roam) sends it once before the quay's end; a later run's
// episode list then opens the finished episode's choice statistics from its choices entry, and the
// main menu's extras offer the choices, roll the credits and give the zen entry's notice.
TEST_F(BrimorInputTest, TheWholeRoadOnlineSendsTheChoicesAtEachLevelEnd)
{
    BrimorOnlineServer server(BrimorOnlineServer::Options{std::string(BRIMOR_SOURCE_DIR) + "/tests/fixtures/online",
                                                          std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets", {}, 0,
                                                          std::chrono::seconds(120), {}});
    ASSERT_TRUE(server.Start());
    const std::string address = "http://127.0.0.1:" + std::to_string(server.Port());
    const RunResult run = Run(std::string(BRIMOR_SOURCE_DIR) + "/scripts/input/whole-road.txt",
                              "--seconds 80 --network-reachability lan --content-server " + address + " --online-server " + address);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("EndOfEpisodeWindow: episode 1 finished"), std::string::npos) << run.output;
    std::vector<std::string> uploads;
    bool announcedAfterUploads = false;
    for (const BrimorOnlineServer::RecordedRequest& request : server.Requests())
    {
        if (request.path == "/mobile/UpdateUserProfileGameSpecific")
            uploads.push_back(request.body);
        if (request.path == "/mobile/SendEpisodeFinishedNotification")
            announcedAfterUploads = uploads.size() == 3;
    }
    const std::string body = R"({"episode":1,"save":1,"statFinal":false,"E1":{"You Attacked":true,"You Ran":false}})";
    EXPECT_EQ(uploads, (std::vector<std::string>{body, body, body})) << "the owed choice after a metrics batch, the quay's end and the shed's";
    EXPECT_NE(run.output.find("TutorialWindow: tutorial 1 kWalk done"), std::string::npos) << run.output;
    EXPECT_TRUE(announcedAfterUploads);

    // Back at the episode list, the finished episode's choices entry opens the statistics.
    const size_t before = server.Requests().size();
    const RunResult again = Run(std::string(BRIMOR_SOURCE_DIR) + "/scripts/input/choices-after-end.txt",
                                "--seconds 22 --network-reachability lan --content-server " + address + " --online-server " + address);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("EpisodeSelectUI: E1 offers Replay, Collector Mode, Uninstall"), std::string::npos) << again.output;
    const std::vector<BrimorOnlineServer::RecordedRequest> requests = server.Requests();
    EXPECT_TRUE(std::any_of(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end(),
                            [](const BrimorOnlineServer::RecordedRequest& request) {
                                return request.path == "/mobile/CommunityFactsGetEpisode" && request.query == "?i16_episode=1";
                            }))
        << again.output;

    // The extras from the main menu: the choices entry shown, the first episode's credits rolled and
    // ended, and the zen entry opening the jukebox (the sample has its level), Escape back to the extras.
    const RunResult extras = Run(std::string(BRIMOR_SOURCE_DIR) + "/scripts/input/extras.txt",
                                 "--seconds 24 --network-reachability lan --content-server " + address + " --online-server " + address);
    ASSERT_EQ(extras.exitCode, 0) << extras.output;
    EXPECT_EQ(BrimorTest::LinesStartingWith(extras.output, {"Error", "error"}), "") << extras.output;
    size_t at = 0;
    for (const char* line : {"ExtrasWindow: open, choices shown", "CreditsUI: 6 credit blocks", "CreditsUI: roll ended", "ExtrasWindow: open, choices shown"})
    {
        at = extras.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line << "\n" << extras.output;
        at += 1;
    }
    EXPECT_EQ(extras.output.find("ExtrasWindow: no jukebox"), std::string::npos) << extras.output;
}

// An install that cannot get the episode's files, from no content server or from one without them,
// ends with the failure named in the popup, and the episode still offers its install.
TEST_F(BrimorInputTest, AnInstallWithoutTheFilesNamesTheFailureInItsPopup)
{
    std::filesystem::create_directories(m_folder + "/empty");
    BrimorOnlineServer server(BrimorOnlineServer::Options{std::string(BRIMOR_SOURCE_DIR) + "/tests/fixtures/online",
                                                          m_folder + "/empty", {}, 0, std::chrono::seconds(120), {}});
    ASSERT_TRUE(server.Start());
    const std::string script = std::string(BRIMOR_SOURCE_DIR) + "/scripts/input/front-door.txt";
    for (const std::string& serve : {std::string(), " --content-server http://127.0.0.1:" + std::to_string(server.Port())})
    {
        SCOPED_TRACE(serve.empty() ? "no content server" : "a content server without the files");
        std::filesystem::remove_all(m_folder + "/persistent");
        const RunResult run = Run(script, "--seconds 29 --network-reachability lan" + serve);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::string log = BrimorTest::LinesStartingWith(run.output, {"CUIManager:", "EpisodeSelectUI:", "MobileContentManager:"});
        // The list refreshes its buttons as the install ends, before or after the popup shows.
        const size_t failed = log.find("MobileContentManager: the install of E1 failed at /Bundles/e1_s01_a.bytes\n");
        ASSERT_NE(failed, std::string::npos) << log;
        EXPECT_NE(log.find("CUIManager: popup \"\" \"The episode could not be downloaded. Check your connection and try again.\"\n", failed),
                  std::string::npos) << log;
        EXPECT_EQ(log.find("MobileContentManager: installed"), std::string::npos) << log;
        EXPECT_NE(log.find("EpisodeSelectUI: E1 offers Install\n", failed), std::string::npos) << "still to install\n" << log;
    }
}

// The first episode's install from a content server that holds its third file back half sent: the
// download popup stays up over the episode list with the install's percentage, and the run's UI picture
// shows it. The two files before it are in, nothing after it is asked for, and nothing fails or ends.
TEST_F(BrimorInputTest, TheDownloadPopupShowsWhileTheFirstEpisodeInstalls)
{
    const std::string folder = std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets";
    const std::string held = "/Localization/EN/e1.lsb";
    LoopbackHttpServer server(
        [&](int fd, const LoopbackHttpServer::Request& request) {
            std::string body;
            const bool readable = request.path.find("..") == std::string::npos && QuorvEngine::FileSystem::FileExists(folder + request.path);
            if (readable)
                QuorvEngine::FileSystem::ReadAllText(folder + request.path, body);
            if (!readable)
            {
                LoopbackHttpServer::Reply(fd, "404 Not Found", {}, {});
                return false;
            }
            if (request.path != held)
            {
                LoopbackHttpServer::Reply(fd, "200 OK", {}, body);
                return false;
            }
            LoopbackHttpServer::Send(fd, LoopbackHttpServer::Head("200 OK", body.size()) + body.substr(0, body.size() / 2));
            return true;
        },
        std::chrono::seconds(120));
    ASSERT_TRUE(server.running());
    const std::string picture = m_folder + "/download.png";
    const RunResult run = Run(std::string(BRIMOR_SOURCE_DIR) + "/scripts/input/front-door.txt",
                              "--seconds 24 --network-reachability lan --content-server " + server.Url("") + " --ui-picture " + picture);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = BrimorTest::LinesStartingWith(run.output, {"MobileContentManager:", "DownloadPopup:", "brimor: ui picture"});
    const size_t installing = log.find("MobileContentManager: installing E1\n");
    ASSERT_NE(installing, std::string::npos) << log;
    const size_t second = log.find("MobileContentManager: installed /Bundles/e1_s01_a_loc.bytes\n", installing);
    EXPECT_NE(second, std::string::npos) << log;
    EXPECT_EQ(log.find("MobileContentManager: installed /Localization/"), std::string::npos) << log;
    EXPECT_EQ(log.find("failed"), std::string::npos) << log;
    EXPECT_EQ(log.find("is complete"), std::string::npos) << log;
    EXPECT_NE(log.find("DownloadPopup: shown\n", installing), std::string::npos) << log;
    EXPECT_NE(log.find("brimor: ui picture " + picture + " written"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(picture));
}
