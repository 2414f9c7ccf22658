#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIPicture.h"
#include "engine/ui/UIScrollView.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/ExtrasWindow.h"
#include "frontend/JukeboxPlaylistUI.h"
#include "frontend/VideoButton.h"
#include "frontend/VideoSelectUI.h"
#include "frontend/ZenJukeboxWindow.h"
#include "storydata/KeyArt.h"
#include "storydata/SongObject.h"
#include "storydata/VideoObject.h"
#include "ui/text/OmbrelUiLabel.h"
#include "tests/support/SampleUIFixture.h"
#include "ui/windows/CUIEventReceiver.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"
#include "support/BuildPaths.h"

using namespace QuorvEngine;

namespace {

// The sample's main-menu windows as their bundle brings them, under the UI root, drawn as --ui-picture
// draws them.
class SampleGalleryAndJukeboxPictureTest : public BrimorTest::SampleUIFixture
{
protected:
    void SetUp() override
    {
        BrimorTest::SampleUIFixture::SetUp();
        // The sample's texts, as the game reads them, so labels given a key draw their words.
        m_streaming = Application::streamingAssetsPath();
        Application::SetStreamingAssetsPath(std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets");
        m_engine = std::make_unique<Engine>();
        OmbrelLanguage::LoadCriticalLocalization();
        CUIManager::Create(false);
        const std::string bundles = std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/UI/";
        ASSERT_NE(AssetBundle::LoadFromFile(bundles + "uiatlases.bytes"), nullptr);
        m_menu = AssetBundle::LoadFromFile(bundles + "mainmenuui.bytes");
        ASSERT_NE(m_menu, nullptr);
    }
    void TearDown() override
    {
        m_engine.reset();
        Application::SetStreamingAssetsPath(m_streaming);
        BrimorTest::SampleUIFixture::TearDown();
    }

    template <class T>
    T* Window(std::string_view name)
    {
        const auto* original = m_menu->LoadAsset<Entity>(name);
        if (original == nullptr)
            return nullptr;
        Instantiate(original, CUIManager::Instance()->m_root->transform());
        return CWindowManager::Singleton()->GetWindow<T>(name);
    }
    void Frames(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            m_engine->Step(1.0f / 30.0f);
    }
    // The picture for people to look at (in the build folder, not left in the temporary one), and the
    // same pixels to read.
    void Picture(const std::string& name, RenderTexture& image)
    {
        const std::string path = std::string(BRIMOR_BINARY_DIR) + "/" + name + ".png";
        ASSERT_TRUE(UIPicture::Write(*CUIManager::s_uiCamera, path)) << path;
        EXPECT_GT(std::filesystem::file_size(path), 0u);
        ASSERT_TRUE(UIPicture::Draw(*CUIManager::s_uiCamera, image));
    }
    static Color32 PixelAt(const RenderTexture& image, const Transform* where)
    {
        const Camera* camera = CUIManager::s_uiCamera->entity()->GetComponent<Camera>();
        const Vector3 point = camera->WorldToScreenPoint(where->position());
        return image.GetPixel(static_cast<int32_t>(point.x), static_cast<int32_t>(point.y));
    }
    static bool Same(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

    // How many pixels change when the widget's entity is hidden (shown again afterwards).
    int32_t PixelsDrawnBy(Entity* widget, const RenderTexture& shown)
    {
        widget->SetActive(false);
        Frames(1);
        RenderTexture hidden(shown.width(), shown.height(), 0);
        EXPECT_TRUE(UIPicture::Draw(*CUIManager::s_uiCamera, hidden));
        widget->SetActive(true);
        Frames(1);
        int32_t changed = 0;
        for (int32_t y = 0; y < shown.height(); y += 2)
            for (int32_t x = 0; x < shown.width(); x += 2)
                changed += Same(shown.GetPixel(x, y), hidden.GetPixel(x, y)) ? 0 : 1;
        return changed;
    }

    std::unique_ptr<Engine> m_engine;
    AssetBundle* m_menu = nullptr;
    std::string m_streaming;
};

// The gallery opened straight from the extras window with the sample's video and its key art as the
// catalogue loads it: the title, description, tab and play labels show their texts and draw them, the
// key art and the button's art draw the picture (not blank white), and the video button is drawn.
// Without key art neither picture draws a white box.
TEST_F(SampleGalleryAndJukeboxPictureTest, TheGalleryOpensWithItsTextsArtAndVideoButtonDrawn)
{
    auto* extras = Window<ExtrasWindow>(ExtrasWindow::c_windowName);
    ASSERT_NE(extras, nullptr);
    VideoSelectUI* gallery = extras->m_videos.get();
    ASSERT_NE(gallery, nullptr);
    BrimorData::VideoObject video;
    video.filename = "building_the_harbour";
    video.nameKey = "VIDEO_BUILDING_THE_HARBOUR";
    video.descriptionKey = "VIDEO_BUILDING_THE_HARBOUR_DESCRIPTION";
    video.keyArt = "video_building_the_harbour";
    video.available = true;
    video.videoType = BrimorData::VideoObject::eVideoTab::kDevDiaries;
    AssetBundle* art = AssetBundle::LoadFromFile(std::string(BRIMOR_BINARY_DIR) + "/content/StreamingAssets/Bundles/video_building_the_harbour.bytes");
    ASSERT_NE(art, nullptr);
    video.keyArtTexture = art->LoadAsset<Texture2D>(BrimorData::KeyArt::TextureName(video.keyArt));
    ASSERT_NE(video.keyArtTexture.get(), nullptr);
    video.keyArtSmallTexture = video.keyArtTexture;
    gallery->m_videoData = {&video};
    gallery->m_videoDataRead = true;
    CWindowManager::Singleton()->OpenWindow(ExtrasWindow::c_windowName, false);
    Frames(1);
    extras->VideosPressed();
    Frames(2);
    ASSERT_TRUE(gallery->entity()->activeInHierarchy());
    VideoButton* button = gallery->m_videos[0].get();
    ASSERT_TRUE(button != nullptr && button->entity()->activeInHierarchy());
    // The first button is selected when the tab opens, so the gallery shows its video.
    EXPECT_EQ(gallery->m_videoTitle->text(), "Building the Harbour");
    EXPECT_EQ(gallery->m_videoDescription->text(), "How the harbour town was sketched, modelled and lit.");
    EXPECT_EQ(button->m_label->text(), "Building the Harbour");

    RenderTexture shown(1920, 1080, 0);
    Picture("gallery", shown);
    const struct
    {
        const char* path;
        const char* text;
    } labels[] = {{"Title", "Building the Harbour"},
                  {"Description", "How the harbour town was sketched, modelled and lit."},
                  {"Tabs/DevDiaries/Label", "Developer Diaries"},
                  {"Options/Play/Label", "Play"},
                  {"Buttons/Video0/Label", "Building the Harbour"},
                  {"Buttons/Video0/Playable", "Play"}};
    for (const auto& label : labels)
    {
        Transform* at = gallery->transform()->Find(label.path);
        ASSERT_NE(at, nullptr) << label.path;
        const auto* words = at->entity()->GetComponent<OmbrelUiLabel>();
        ASSERT_NE(words, nullptr) << label.path;
        EXPECT_EQ(words->text(), label.text) << label.path;
        EXPECT_GT(PixelsDrawnBy(at->entity(), shown), 20) << label.path << " draws nothing";
    }
    const Color32 white{255, 255, 255, 255};
    for (const char* picture : {"KeyArt", "Buttons/Video0/Art"})
    {
        Transform* at = gallery->transform()->Find(picture);
        ASSERT_NE(at, nullptr) << picture;
        EXPECT_FALSE(Same(PixelAt(shown, at), white)) << picture << " is blank";
        EXPECT_GT(PixelsDrawnBy(at->entity(), shown), 100) << picture << " draws nothing";
    }
    button->entity()->SetActive(false);
    Frames(1);
    RenderTexture hidden(1920, 1080, 0);
    ASSERT_TRUE(UIPicture::Draw(*CUIManager::s_uiCamera, hidden));
    EXPECT_FALSE(Same(PixelAt(shown, button->transform()), PixelAt(hidden, button->transform())));
    button->entity()->SetActive(true);

    // Art not loaded: both pictures are left out rather than drawn white.
    video.keyArtTexture = nullptr;
    video.keyArtSmallTexture = nullptr;
    gallery->DevDiariesPressed();
    Frames(2);
    RenderTexture bare(1920, 1080, 0);
    ASSERT_TRUE(UIPicture::Draw(*CUIManager::s_uiCamera, bare));
    for (const char* picture : {"KeyArt", "Buttons/Video0/Art"})
        EXPECT_FALSE(Same(PixelAt(bare, gallery->transform()->Find(picture)), white)) << picture << " draws white";
    art->Unload(true);
}

// Twelve songs on the sample's jukebox: the view shows eight rows, Song 1 at the top and the others in
// play order under it, whatever order the pooled rows have among their siblings; moving the highlight
// past the view's edge and holding the arrows scroll a row at a time and back. The rows outside the
// view are clipped, so hiding one changes no pixel at its place, while hiding a row inside the view does.
TEST_F(SampleGalleryAndJukeboxPictureTest, JukeboxShowsTwelveSongsInOrderScrollsAndClipsTheRest)
{
    auto* jukebox = Window<ZenJukeboxWindow>(ZenJukeboxWindow::c_windowName);
    ASSERT_NE(jukebox, nullptr);
    JukeboxPlaylistUI* playlist = jukebox->m_playlist.get();
    ASSERT_NE(playlist, nullptr);
    CWindowManager::Singleton()->OpenWindow(ZenJukeboxWindow::c_windowName, false);
    Frames(1);
    std::vector<std::unique_ptr<BrimorData::SongObject>> songs;
    std::vector<BrimorData::SongObject*> list;
    for (int32_t i = 1; i <= 12; ++i)
    {
        songs.push_back(std::make_unique<BrimorData::SongObject>());
        songs.back()->nodeName = "Song" + std::to_string(i);
        songs.back()->songName = "Song " + std::to_string(i);
        list.push_back(songs.back().get());
    }
    // The songs live only in this test: the playlist lets go of them before they go (its rows, and the
    // playlist it saves when the window goes, would still point at them).
    struct ForgetSongs
    {
        JukeboxPlaylistUI* playlist;
        ~ForgetSongs() { playlist->UpdateSongObjects({}); }
    } forgetSongs{playlist};
    playlist->UpdateSongObjects(list);
    // No stored playlist: all twelve are selected, numbered and laid out in the table.
    playlist->LoadPlaylist();
    playlist->m_scrollView->ResetPosition(false);
    Frames(2);
    ASSERT_EQ(playlist->m_songs.size(), 12u);
    UIPanel* clip = UIPanel::Find(playlist->m_songs.front()->transform(), false);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->clipping, UIPanel::Clipping::SoftClip);
    EXPECT_NE(UIPanel::Find(jukebox->transform(), false), clip) << "the rows have a panel of their own";
    const Vector4& r = clip->baseClipRegion;
    const auto heightInView = [&](const JukeboxSongUI* row) {
        return clip->transform()->InverseTransformPoint(row->transform()->Find("Back")->position()).y;
    };
    const auto inView = [&](const JukeboxSongUI* row) { return std::abs(heightInView(row) - r.y) < r.w * 0.5f; };
    // The rows whose middles lie inside the view, top down, as "title number".
    const auto shown = [&] {
        std::vector<const JukeboxSongUI*> rows;
        for (const JukeboxSongUI* row : playlist->m_songs)
            if (inView(row))
                rows.push_back(row);
        std::sort(rows.begin(), rows.end(), [&](const JukeboxSongUI* a, const JukeboxSongUI* b) { return heightInView(a) > heightInView(b); });
        std::vector<std::string> texts;
        for (const JukeboxSongUI* row : rows)
            texts.push_back(row->m_song->songName + " " + row->NumberText());
        return texts;
    };
    const auto songsFrom = [](int32_t first) {
        std::vector<std::string> texts;
        for (int32_t i = first; i < first + JukeboxPlaylistUI::c_numSongsAtOnce; ++i)
            texts.push_back(fmt::format("Song {} {}", i, i));
        return texts;
    };
    EXPECT_EQ(shown(), songsFrom(1));
    const std::vector<JukeboxSongUI*> inPlayOrder = playlist->Playlist();
    ASSERT_EQ(inPlayOrder.size(), 12u);
    for (size_t i = 1; i < inPlayOrder.size(); ++i)
        EXPECT_GT(heightInView(inPlayOrder[i - 1]), heightInView(inPlayOrder[i])) << "Song " << i << " above Song " << i + 1;

    // The highlight one row past the bottom brings one row in; at the last row the view ends there;
    // back at the first it starts again.
    playlist->SongHighlighted(inPlayOrder[8], true, false);
    EXPECT_EQ(shown(), songsFrom(2));
    playlist->SongHighlighted(inPlayOrder[11], true, false);
    EXPECT_EQ(shown(), songsFrom(5));
    EXPECT_FALSE(playlist->m_arrowDown->entity()->activeSelf()) << "nothing more below";
    EXPECT_TRUE(playlist->m_arrowUp->entity()->activeSelf());
    playlist->SongHighlighted(inPlayOrder[0], true, false);
    EXPECT_EQ(shown(), songsFrom(1));
    EXPECT_FALSE(playlist->m_arrowUp->entity()->activeSelf());
    EXPECT_TRUE(playlist->m_arrowDown->entity()->activeSelf());
    // The arrows' hold steps pan to the end and back to the start, each in a bounded number of steps.
    int32_t steps = 0;
    while (playlist->m_arrowDown->entity()->activeSelf() && ++steps < 100)
        playlist->ScrollDownPressed();
    EXPECT_LT(steps, 100);
    EXPECT_EQ(shown(), songsFrom(5));
    steps = 0;
    while (playlist->m_arrowUp->entity()->activeSelf() && ++steps < 100)
        playlist->ScrollUpPressed();
    EXPECT_LT(steps, 100);
    EXPECT_EQ(shown(), songsFrom(1));
    Frames(1);

    // One row inside the view, and the one just below it.
    JukeboxSongUI* inside = inPlayOrder[0];
    JukeboxSongUI* outside = inPlayOrder[8];
    ASSERT_TRUE(inView(inside) && !inView(outside));
    Transform* first = inside->transform()->Find("Back");
    Transform* last = outside->transform()->Find("Back");

    RenderTexture shownPicture(1920, 1080, 0);
    Picture("jukebox-twelve", shownPicture);
    inside->entity()->SetActive(false);
    outside->entity()->SetActive(false);
    Frames(1);
    RenderTexture hidden(1920, 1080, 0);
    ASSERT_TRUE(UIPicture::Draw(*CUIManager::s_uiCamera, hidden));
    EXPECT_FALSE(Same(PixelAt(shownPicture, first), PixelAt(hidden, first)));
    EXPECT_TRUE(Same(PixelAt(shownPicture, last), PixelAt(hidden, last)));

    // The same with the view's clipping switched off: the row below the view draws at its place, so
    // the check above sees the clipping rather than a row drawn off the screen.
    clip->clipping = UIPanel::Clipping::None;
    outside->entity()->SetActive(true);
    Frames(1);
    RenderTexture unclipped(1920, 1080, 0);
    ASSERT_TRUE(UIPicture::Draw(*CUIManager::s_uiCamera, unclipped));
    EXPECT_FALSE(Same(PixelAt(unclipped, last), PixelAt(hidden, last))) << "an unclipped row below the view draws";
    clip->clipping = UIPanel::Clipping::SoftClip;
}

}  // namespace
