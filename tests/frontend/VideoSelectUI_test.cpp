/*
 * Checks how the video gallery in the extras window fills its buttons from a catalogue, plays the
 * selected video and comes back afterwards. SetUp wires window, gallery, menu and rows by hand,
 * sets the catalogue and runs one frame. One test then calls Setup directly, while the other goes
 * through VideosPressed and PlayPressed as a player would. Both read the result from the buttons'
 * entities, their video data and the open windows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "frontend/ExtrasWindow.h"
#include "frontend/VideoButton.h"
#include "frontend/VideoSelectUI.h"
#include "tests/audio/MovieFixture.h"
#include "ui/widgets/ButtonMenu.h"

namespace {

using Tab = BrimorData::VideoObject::eVideoTab;

// The movie fixture with an extras window whose gallery has three video buttons in a menu, over a
// catalogue of the test's own videos.
class VideoSelectUITest : public MovieFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp has to come first, since the scene used below is taken from m_engine.
        MovieFixture::SetUp();
        using QuorvEngine::Entity;
        QuorvEngine::Scene* scene = m_engine->entryScene();
        m_extras = BrimorTest::MakeWindow<ExtrasWindow>(scene);
        Entity* gallery = Entity::Create("Gallery", scene);
        gallery->transform()->SetParent(m_extras->transform(), false);
        m_gallery = gallery->AddComponent<VideoSelectUI>();
        // The link goes both ways: the gallery knows its window, and the window knows which
        // gallery VideosPressed opens.
        m_gallery->m_window = m_extras;
        m_extras->m_videos = m_gallery;
        Entity* menu = Entity::Create("Buttons", scene);
        menu->transform()->SetParent(gallery->transform(), false);
        m_menu = menu->AddComponent<ButtonMenu>();
        m_gallery->m_videoButtons = m_menu;
        for (int32_t i = 0; i < 3; ++i)
        {
            Entity* row = Entity::Create("Video" + std::to_string(i), scene);
            row->transform()->SetParent(menu->transform(), false);
            VideoButton* button = row->AddComponent<VideoButton>();
            button->m_videoParent = m_gallery;
            for (const char* part : {"Soon", "Playable"})
            {
                Entity* e = Entity::Create(part, scene);
                e->transform()->SetParent(row->transform(), false);
                (std::string(part) == "Soon" ? button->m_comingSoon : button->m_playable) = e;
            }
            // The same button goes into the gallery's list and the menu's list at the same index,
            // so selecting Button(1) in the menu picks the gallery's second video.
            m_gallery->m_videos.emplace_back(button);
            m_menu->m_buttons.emplace_back(button);
        }
        // A video of another tab sits between the two diaries, so the tab's result is entries 0
        // and 2. That gives two videos for three buttons and leaves one button spare.
        m_gallery->m_videoData = {Video("harbour", Tab::kDevDiaries, true), Video("series", Tab::kAfterTheVellmar, true),
                                  Video("lanterns", Tab::kDevDiaries, false)};
        m_gallery->m_videoDataRead = true;
        Frames(1);
        // Drops what was logged during set-up, so a later HasMsg can match only what the test
        // itself caused.
        m_output.Clear();
    }

    BrimorData::VideoObject* Video(const std::string& file, Tab tab, bool available)
    {
        // The fixture owns the videos and the gallery gets raw pointers. These stay valid when the
        // vector grows, because it moves the owning pointers and not the objects.
        auto& video = m_videoObjects.emplace_back(std::make_unique<BrimorData::VideoObject>());
        video->filename = file;
        video->nameKey = "VIDEO_" + file;
        video->videoType = tab;
        video->available = available;
        return video.get();
    }
    VideoButton* Button(size_t i) const { return m_gallery->m_videos[i].get(); }

    std::vector<std::unique_ptr<BrimorData::VideoObject>> m_videoObjects;
    ExtrasWindow* m_extras = nullptr;
    VideoSelectUI* m_gallery = nullptr;
    ButtonMenu* m_menu = nullptr;
};

// The developer-diaries tab lists its own videos in catalogue order, marks the one not out yet as
// coming soon, and leaves the spare button out.
TEST_F(VideoSelectUITest, TheTabFillsItsButtonsInCatalogueOrderAndHidesTheRest)
{
    m_gallery->Setup();
    EXPECT_TRUE(m_output.HasMsg("VideoSelectUI: tab 1 shows 2 videos")) << m_output.Dump();
    ASSERT_TRUE(Button(0)->entity()->activeSelf());
    EXPECT_EQ(Button(0)->m_data->filename, "harbour");
    EXPECT_TRUE(Button(0)->m_playable->activeSelf());
    EXPECT_FALSE(Button(0)->m_comingSoon->activeSelf());
    ASSERT_TRUE(Button(1)->entity()->activeSelf());
    EXPECT_EQ(Button(1)->m_data->filename, "lanterns");
    EXPECT_TRUE(Button(1)->m_comingSoon->activeSelf());
    EXPECT_FALSE(Button(1)->m_playable->activeSelf());
    EXPECT_FALSE(Button(2)->entity()->activeSelf());
    // The spare button must lose its data as well as be hidden.
    EXPECT_EQ(Button(2)->m_data, nullptr);
}

// A gallery video plays in the movie window; when it ends the extras window opens onto the gallery with
// the tab and buttons it had. A video not out yet plays nothing.
TEST_F(VideoSelectUITest, AVideoThatEndsReturnsToTheGalleryAsItWasLeft)
{
    // The file name has to be the catalogue entry's filename plus the extension, or the gallery's
    // "harbour" would have no movie to play.
    WriteMovie("harbour.usm", 20);
    m_windows->OpenWindow(ExtrasWindow::c_windowName, false);
    Frames(1);
    m_extras->VideosPressed();
    ASSERT_TRUE(m_gallery->entity()->activeSelf());
    // PlayPressed takes no argument and acts on the menu's selected button, so the selection has
    // to come first.
    m_menu->SetSelectedButton(Button(1));
    m_gallery->PlayPressed();
    EXPECT_FALSE(m_gallery->VideoPlaying()) << "coming soon";
    EXPECT_FALSE(m_windows->IsWindowOpen(m_movieWindow));

    m_menu->SetSelectedButton(Button(0));
    m_gallery->PlayPressed();
    ASSERT_TRUE(m_gallery->VideoPlaying());
    ASSERT_TRUE(m_windows->IsWindowOpen(m_movieWindow));
    ASSERT_TRUE(FramesUntil([this] { return !m_gallery->VideoPlaying(); }, 900)) << m_output.Dump();
    EXPECT_TRUE(m_windows->IsWindowOpen(m_extras));
    EXPECT_TRUE(m_gallery->entity()->activeSelf());
    EXPECT_EQ(m_gallery->m_currentTab, Tab::kDevDiaries);
    EXPECT_EQ(Button(0)->m_data->filename, "harbour");
    EXPECT_EQ(Button(1)->m_data->filename, "lanterns");
    EXPECT_FALSE(Button(2)->entity()->activeSelf());
    // Back leaves the gallery for the entries.
    m_extras->Back();
    // Back goes one level at a time: the gallery closes while its window stays open.
    EXPECT_FALSE(m_gallery->entity()->activeSelf());
    EXPECT_TRUE(m_windows->IsWindowOpen(m_extras));
}

}  // namespace
