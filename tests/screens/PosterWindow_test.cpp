/*
 * Drives the poster window from a story graph node that lists poster names, through loading their
 * picture bundles, to paging, reading and closing. Pictures are packed into real bundle files and
 * posters are entered in the window's static table; opening the window then looks the names up,
 * and frames must run before the pictures arrive. The tests count open bundles against a number
 * taken before the window first existed, so a bundle left loaded shows up as a difference.
 * Pictures therefore have to be packed and posters registered before the window is opened.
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
#include "engine/core/InvariantText.h"
#include "engine/platform/Application.h"
#include "engine/render/ImageConversion.h"
#include "engine/ui/UIRawImage.h"
#include "game/assets/SimpleBundleLoader.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "screens/PosterWindow.h"
#include "story/ActionObject.h"
#include "story/GraphManager.h"
#include "story/PosterObject.h"
#include "story/PostersGraphObject.h"
#include "story/PostersObject.h"
#include "storydata/LevelObject.h"
#include "support/AllocationCounter.h"
#include "support/TestWindows.h"
#include "tests/story/EntryScriptFixture.h"
#include "tests/ui/input/InputTestSupport.h"
#include "ui/input/JoystickInputManager.h"
#include "ui/windows/CWindowManager.h"

using namespace QuorvEngine;
using PlotloomData::PosterObject;

namespace {

// The poster window over a posters node of the story graph, in a scene at "Harnet House", with
// poster pictures packed as bundles of their own.
class PosterWindowTest : public EntryScriptFixture
{
protected:
    void SetUp() override
    {
        EntryScriptFixture::SetUp();
        m_windows = Entity::Create("UI", m_engine->entryScene())->AddComponent<CWindowManager>();
        m_level.location = BrimorData::LevelObject::eLocation::HarnetHouse;
        m_master->m_gameDataManager->currentScene = &m_level;
        // The node only points at the mode, so later changes to the mode's poster list are seen by
        // the window through the node.
        m_node.modeObject = &m_mode;
    }
    void TearDown() override
    {
        // The level and the node are members of this fixture, so the managers must let go of them
        // before the base teardown and before the members are destroyed.
        m_master->m_gameDataManager->currentScene = nullptr;
        m_master->m_graphManager->SetCurrentGraphNode(nullptr);
        EntryScriptFixture::TearDown();
    }

    // Encodes an image of the given size as PNG, then packs its folder into a bundle under the
    // streaming assets path. Tests pass the lower-case name while the poster says GullArt, so the
    // window is expected to get from that to gullart.bytes.
    void Picture(const std::string& texture, int32_t width, int32_t height)
    {
        const std::string source = m_folder + "/art-" + texture;
        std::filesystem::create_directories(source);
        Texture2D image(width, height, "RGB24", false);
        const std::vector<uint8_t> png = ImageConversion::EncodeToPNG(image);
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before the folder is packed.
        std::ofstream(source + "/" + texture + ".png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        const std::string target = Application::streamingAssetsPath() + "/Bundles/Posters/" + texture + ".bytes";
        std::filesystem::create_directories(std::filesystem::path(target).parent_path());
        std::string error;
        ASSERT_TRUE(BrimorContent::PackFolder(source, target, error)) << error;
    }

    PosterObject* Poster(const std::string& name, const std::string& texture, const std::vector<std::string>& lines, bool voice = false)
    {
        PosterObject* poster = Script<PosterObject>(name);
        poster->textureName = texture;
        // The voice-over is added ahead of the text lines, so it is the poster's first child. The
        // voice-over test relies on that order when it casts the front child.
        if (voice)
            Voice(poster, "read", "Line");
        for (const std::string& line : lines)
            Add<PlotloomData::ActionObject>(poster, "text")->actionText = line;
        // Keys are lower-case, which lets the names in a node differ in case. emplace keeps an
        // entry that already exists, so registering a name a second time would leave the earlier
        // poster in the table.
        PosterWindow::s_posterData.emplace(ToLowerInvariant(name), poster);
        return poster;
    }

    void Open(const std::vector<std::string>& names)
    {
        // The window and its image are made on the first call only. Later calls in the same test
        // reuse them, so the bundle baseline is not taken again and leftovers from an earlier
        // opening still count.
        if (m_window == nullptr) {
            m_bundlesBefore = static_cast<int32_t>(AssetBundle::GetAllLoadedAssetBundles().size());
            m_window = BrimorTest::MakeWindow<PosterWindow>(m_engine->entryScene());
            m_image = Entity::Create("Image", m_engine->entryScene())->AddComponent<UIRawImage>();
            m_window->m_displayImage = m_image;
        }
        m_mode.posters = names;
        m_master->m_graphManager->SetCurrentGraphNode(&m_node);
        m_windows->OpenWindow(std::string(PosterWindow::c_windowName), false);
    }
    bool IsOpen() const { return m_windows->IsWindowOpen(std::string(PosterWindow::c_windowName)); }

    void Serve()
    {
        // Runs frames until the loader is idle, but at most 100, so a load that never ends fails
        // the test's checks instead of hanging it. One further frame follows in every case, to let
        // the window act on the results.
        for (int32_t i = 0; i < 100 && SimpleBundleLoader::Instance()->HasState(SimpleBundleLoader::OperationState::kRunning); ++i)
            Frames(1);
        Frames(1);
    }

    // The bundles open now beyond those open before the first opening.
    int32_t OpenBundles() const
    {
        return static_cast<int32_t>(AssetBundle::GetAllLoadedAssetBundles().size()) - m_bundlesBefore;
    }
    int32_t m_bundlesBefore = 0;

    CWindowManager* m_windows = nullptr;
    PosterWindow* m_window = nullptr;
    UIRawImage* m_image = nullptr;
    BrimorData::LevelObject m_level;
    PlotloomData::PostersObject m_mode;
    PlotloomData::GraphObjects::PostersGraphObject m_node;
};

TEST(PosterFitTest, PicturesFitTheirBoxKeepingTheirShape)
{
    struct Case
    {
        float maxWidth, maxHeight;
        int32_t width, height, fittedWidth, fittedHeight;
    };
    // The height limit is applied first. For 800 by 1600, 570 / 1600 scales the width to 285. For
    // 2400 by 600 the height step gives 2280 by 570, and the width step then brings that down to
    // 1000 by 250.
    const Case cases[] = {
        {1000.0f, 570.0f, 800, 1600, 285, 570},   // tall: the height limit
        {1000.0f, 570.0f, 2400, 600, 1000, 250},  // wide: the width limit after the height one
        {1075.0f, 593.0f, 300, 200, 300, 200},    // small: its own size
        {1075.0f, 0.5f, 400, 400, 2, 2},          // the height limit never below 2
    };
    for (const Case& c : cases) {
        // FitPicture takes the picture's size and returns the fitted size through the same two
        // variables, so it works on copies and leaves the table's values for the failure messages.
        int32_t w = c.width;
        int32_t h = c.height;
        PosterWindow::FitPicture(c.maxWidth, c.maxHeight, w, h);
        EXPECT_EQ(w, c.fittedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(h, c.fittedHeight) << c.width << "x" << c.height;
    }
}

TEST_F(PosterWindowTest, PagesOnePosterAtATimeMarksItSeenHereAndUnloadsOnClose)
{
    Picture("gullart", 800, 1600);
    Picture("ferryart", 2400, 600);
    PosterObject* gull = Poster("Gull", "GullArt", {"Gulls over the pier", "and the ferry"});
    PosterObject* ferry = Poster("Ferry", "FerryArt", {});
    // Names are trimmed and compared without regard to case: the first loses its space and line
    // break, and both find their lower-case keys.
    Open({" Gull\r\n", "FERRY"});
    ASSERT_TRUE(IsOpen());
    ASSERT_EQ(m_window->m_currentPosters.size(), 2u);
    Serve();
    // Both pictures are loaded on opening, although only the first poster is on show.
    EXPECT_EQ(OpenBundles(), 2);
    EXPECT_TRUE(gull->ShouldShowAtLocation("Harnet House"));
    // The flag's name is built from the lower-case texture name, not the poster's own, and from
    // the location with its space turned into an underscore.
    EXPECT_TRUE(Model().GetFlag("Show_Postergullart_Harnet_House"));
    EXPECT_FALSE(ferry->ShouldShowAtLocation("Harnet House")) << "not on show yet";
    // A box of 1075 by 593 scales 800 by 1600 to 296.5 by 593, and the half is rounded up to 297.
    EXPECT_EQ(m_image->width(), 297);
    EXPECT_EQ(m_image->height(), 593);
    EXPECT_EQ(m_window->m_posterText, "Gulls over the pier\nand the ferry");
    EXPECT_TRUE(m_window->m_showTextButton);
    EXPECT_TRUE(m_window->m_nextShown);
    EXPECT_FALSE(m_window->m_previousShown);

    // Paging before the first does nothing; two page commands in one frame turn one page.
    m_window->PreviousPanel();
    EXPECT_EQ(m_window->m_currentPanel, 0);
    m_window->NextPanel();
    m_window->NextPanel();
    EXPECT_EQ(m_window->m_currentPanel, 1);
    EXPECT_TRUE(ferry->ShouldShowAtLocation("Harnet House"));
    // 2400 by 600 first becomes 2372 by 593, then the width limit gives 1075 by 268.75, which is
    // rounded to 269.
    EXPECT_EQ(m_image->width(), 1075);
    EXPECT_EQ(m_image->height(), 269);
    EXPECT_TRUE(m_window->m_posterText.empty());
    EXPECT_FALSE(m_window->m_showTextButton) << "a poster without text offers no reading";
    // A new frame lifts the limit of one page turn per frame, so the refusal that follows can only
    // come from being on the last poster.
    Frames(1);
    m_window->NextPanel();
    EXPECT_EQ(m_window->m_currentPanel, 1) << "past the last";
    // A line for a poster not on show leaves the text alone.
    m_window->TextTriggered(gull, "stray", "");
    EXPECT_TRUE(m_window->m_posterText.empty());

    // Reading, then back: the text fills again from the text steps alone.
    m_window->PreviousPanel();
    Frames(1);
    EXPECT_EQ(m_window->m_currentPanel, 0);
    // Reading is a state inside the open window. The first press of back leaves only that state
    // and keeps the window open with its text; the second one closes it.
    m_window->ReadPressed();
    EXPECT_TRUE(m_window->m_isReading);
    EXPECT_FALSE(m_window->m_nextShown);
    m_window->BackPressed();
    EXPECT_TRUE(IsOpen());
    EXPECT_FALSE(m_window->m_isReading);
    EXPECT_EQ(m_window->m_posterText, "Gulls over the pier\nand the ferry");
    m_window->BackPressed();
    EXPECT_FALSE(IsOpen());
    // Closing reports to the graph node, returns the bundle count to its baseline and empties the
    // list of panels.
    EXPECT_TRUE(m_node.m_posterClosed);
    EXPECT_EQ(OpenBundles(), 0);
    EXPECT_TRUE(m_window->m_currentPosters.empty());
}

TEST_F(PosterWindowTest, AVoiceOverPlaysOnceAndASecondOneStopsTheFirst)
{
    Picture("gullart", 100, 100);
    Picture("ferryart", 100, 100);
    PosterObject* gull = Poster("Gull", "GullArt", {"Gulls"}, true);
    PosterObject* ferry = Poster("Ferry", "FerryArt", {"Ferry"}, true);
    Open({"Gull", "Ferry"});
    Serve();
    // The front child is the voice-over because Poster adds it before the text. With a different
    // order the cast would give null.
    const auto* gullVoice = dynamic_cast<PlotloomData::VOObject*>(gull->m_children.front().get());
    const auto* ferryVoice = dynamic_cast<PlotloomData::VOObject*>(ferry->m_children.front().get());
    ASSERT_TRUE(Playing(gullVoice));
    m_window->NextPanel();
    Frames(1);
    EXPECT_TRUE(Playing(ferryVoice));
    EXPECT_FALSE(gull->isActive()) << "one voice-over at a time";
    m_window->PreviousPanel();
    Frames(1);
    EXPECT_FALSE(Playing(gullVoice)) << "its voice-over was played: only its text comes back";
    EXPECT_EQ(m_window->m_posterText, "Gulls");
    // Two entries, one for each poster: coming back to the gull added no third, and that record is
    // what keeps its voice-over from playing again.
    EXPECT_EQ(m_window->m_triggeredAudio.size(), 2u);
}

TEST_F(PosterWindowTest, ANodeWithUnknownOrPicturelessPostersClosesTheWindow)
{
    Picture("gullart", 100, 100);
    Poster("Gull", "GullArt", {"Gulls"});
    Poster("Lamp", "", {"No picture"});
    struct Case
    {
        std::vector<std::string> names;
    };
    // No names at all, a name missing from the table, and a good poster next to one without a
    // texture name. The last case shows that a single unusable poster closes the window for the
    // whole list.
    const Case cases[] = {{{}}, {{"Missing"}}, {{"Gull", "Lamp"}}};
    for (const Case& c : cases) {
        Open(c.names);
        EXPECT_FALSE(IsOpen()) << c.names.size();
        // Loads may still be running when the window has already closed, so they are allowed to
        // finish before the bundles are counted.
        Serve();
        EXPECT_EQ(OpenBundles(), 0) << "an answer arriving after the close is unloaded";
    }
    // A picture bundle that cannot be found: a panel without a picture, its text still there.
    Poster("Hidden", "NoSuchArt", {"Read me"});
    Open({"Hidden"});
    Serve();
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(m_window->m_posterText, "Read me");
    // A texture name whose bundle is missing differs from an empty one: the panel stays, with a
    // null texture, so code that draws it must accept null.
    EXPECT_EQ(m_window->m_currentPosters.front()->m_texture, nullptr);
}

TEST_F(PosterWindowTest, AHeldStickTurnsOnePageUntilReleasedAndAWarmFrameAllocatesNothing)
{
    Picture("gullart", 100, 100);
    Picture("ferryart", 100, 100);
    Picture("lampart", 100, 100);
    Poster("Gull", "GullArt", {});
    Poster("Ferry", "FerryArt", {});
    Poster("Lamp", "LampArt", {});
    // This fixture's own services allocate in a frame; the open window must add nothing to that.
    Frames(20);
    int64_t closedFrames = 0;
    {
        // The inner block ends the counter before the window is opened. The baseline covers three
        // frames and must be compared with the same number of frames later.
        BrimorTest::AllocationCounter counter;
        Frames(3);
        closedFrames = counter.count();
    }
    Open({"Gull", "Ferry", "Lamp"});
    Serve();
    m_window->SetAcceptingInput(true);
    BrimorTest::FakeThumbstick stick{eJoystickKey::kLeftStickX, eJoystickKey::kLeftStickY};
    JoystickInputManager::Singleton()->RegisterDigitalThumbstick(&stick);
    stick.m_horizontal = 1.0f;
    // The stick is held over for five frames, yet the page moves only from 0 to 1, since one push
    // counts once.
    Frames(5);
    EXPECT_EQ(m_window->m_currentPanel, 1);
    // A small deflection of 0.1 already counts as released; the stick need not return to exactly
    // zero.
    stick.m_horizontal = 0.1f;
    Frames(1);
    stick.m_horizontal = 1.0f;
    Frames(1);
    EXPECT_EQ(m_window->m_currentPanel, 2);
    // The page just turned to the last poster, so these frames let any work from that finish
    // before the count, with the stick still held.
    Frames(10);
    {
        BrimorTest::AllocationCounter counter;
        Frames(3);
        EXPECT_EQ(counter.count(), closedFrames) << "a held stick at the last poster";
    }
    stick.m_horizontal = -1.0f;
    Frames(3);
    EXPECT_EQ(m_window->m_currentPanel, 2) << "still held: the other way waits for a release";
    stick.m_horizontal = 0.0f;
    Frames(1);
    stick.m_horizontal = -1.0f;
    Frames(3);
    EXPECT_EQ(m_window->m_currentPanel, 1);
    // The manager was given the address of a local, so the stick has to be taken off before it
    // goes out of scope.
    JoystickInputManager::Singleton()->UnregisterDigitalThumbstick(&stick);
}

}  // namespace

namespace {

TEST_F(PosterWindowTest, ALateAnswerNeverLandsInARecordReusedForAnotherPoster)
{
    Picture("gullart", 100, 100);
    // The widths differ, 100 against 300, so the texture that ends up in the record tells which
    // answer landed there.
    Picture("ferryart", 300, 100);
    Poster("Gull", "GullArt", {});
    PosterObject* ferry = Poster("Ferry", "FerryArt", {});
    Open({"Gull"});
    PosterWindow::PosterUIData* record = m_window->m_currentPosters.front();
    // Rebuilt before the picture arrived: the pool hands the same record to the next poster.
    m_mode.posters = {"Ferry"};
    // No frame has run since the window opened, so the gull's request is still unanswered when the
    // panels are rebuilt for the ferry.
    m_window->SetupPictures();
    // The same address is the precondition for this test: only a reused record could receive the
    // answer meant for its earlier poster.
    ASSERT_EQ(m_window->m_currentPosters.front(), record);
    EXPECT_EQ(record->m_poster, ferry);
    Serve();
    ASSERT_NE(record->m_texture, nullptr);
    EXPECT_EQ(record->m_texture->width, 300) << "the ferry's own picture";
    EXPECT_EQ(OpenBundles(), 1) << "the gull's answer was unloaded";
    m_window->BackPressed();
    EXPECT_EQ(OpenBundles(), 0);
}

}  // namespace
