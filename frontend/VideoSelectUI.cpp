/*
 * Runs the video gallery: it sorts the catalogue's videos into a fixed set of buttons, shows the
 * selected one and plays it in the movie window. Setup leads to SetupTab, which fills the buttons,
 * and they call back into SetVideo as they are selected. PlayPressed raises m_videoPlaying and
 * subscribes MovieFinished, which brings the extras window back. The flag stays up until the next
 * Setup, which then only shows the panel again instead of rebuilding it.
 */
#include "frontend/VideoSelectUI.h"

#include <fmt/format.h>

#include "audio/ZaltMovieManager.h"
#include "engine/core/Entity.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "frontend/ExtrasWindow.h"
#include "frontend/MovieWindow.h"
#include "frontend/VideoButton.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonMenu.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(VideoSelectUI, "VideoSelectUI", QuorvEngine::Component)
{
    type.Field("m_videoButtons", &VideoSelectUI::m_videoButtons);
    type.Field("m_videos", &VideoSelectUI::m_videos);
    type.Field("m_window", &VideoSelectUI::m_window);
    type.Field("m_keyArtBG", &VideoSelectUI::m_keyArtBG);
    type.Field("m_videoTitle", &VideoSelectUI::m_videoTitle);
    type.Field("m_videoDescription", &VideoSelectUI::m_videoDescription);
    type.Field("m_tabTitle", &VideoSelectUI::m_tabTitle);
    type.Field("m_tabTitles", &VideoSelectUI::m_tabTitles);
    type.Field("m_options", &VideoSelectUI::m_options);
    type.Field("m_tabOptions", &VideoSelectUI::m_tabOptions);
    type.Field("m_tabTable", &VideoSelectUI::m_tabTable);
    type.Message("DevDiariesPressed", &VideoSelectUI::DevDiariesPressed);
    type.Message("PlayPressed", &VideoSelectUI::PlayPressed);
    type.Message("BackPressed", &VideoSelectUI::BackPressed);
}

namespace {

GameDataManager* Catalogue()
{
    GameMaster* master = GameMaster::Instance();
    return master != nullptr ? master->m_gameDataManager.get() : nullptr;
}

// An empty key clears the label without a language lookup, which is how SetVideo blanks the texts.
void ShowKey(OmbrelUiLabel* label, const std::string& key)
{
    if (label == nullptr)
        return;
    label->SetText(key.empty() ? std::string() : OmbrelLanguage::Get(key));
    label->SetTextKey(key);
}

}  // namespace

// The read counts as done only once a catalogue was there, so a call made before the game master
// exists is tried again next time. A catalogue with no videos still counts as read.
void VideoSelectUI::ReadVideoData()
{
    if (m_videoDataRead)
        return;
    if (GameDataManager* catalogue = Catalogue())
    {
        m_videoData = catalogue->GetVideoData();
        m_videoDataRead = true;
    }
}

bool VideoSelectUI::HasVideoAvailable()
{
    ReadVideoData();
    return !m_videoData.empty();
}

void VideoSelectUI::Setup()
{
    // MovieFinished leaves this flag set on purpose for this branch. Clearing it here means the
    // Setup after this one rebuilds the tab from the start.
    if (m_videoPlaying)
    {
        // Back from the gallery's movie: the panel is as it was left.
        m_videoPlaying = false;
        entity()->SetActive(true);
        return;
    }
    ReadVideoData();
    entity()->SetActive(true);
    m_currentTab = eVideoTab::kDevDiaries;
    SetupTab();
}

void VideoSelectUI::SetupTab()
{
    const auto tab = static_cast<size_t>(m_currentTab);
    // The tab's enum value is the index into both m_tabTitles and m_tabOptions, so their authored
    // order must match the enum. A tab beyond the titles gets an empty sprite name.
    if (QuorvEngine::UISprite* title = m_tabTitle.get())
        title->SetSpriteName(tab < m_tabTitles.size() ? m_tabTitles[tab] : std::string());
    // Must come before the buttons are filled: a selected button pushes its video from its own
    // Setup, and clearing afterwards would wipe it.
    SetVideo(nullptr);
    for (size_t i = 0; i < m_tabOptions.size(); ++i)
        if (ButtonTweener* option = m_tabOptions[i].get())
            option->Highlight(i == tab, true, false);
    size_t filled = 0;
    for (BrimorData::VideoObject* video : m_videoData)
    {
        // Videos beyond the number of authored slots are not shown.
        if (filled >= m_videos.size())
            break;
        if (video == nullptr || video->videoType != m_currentTab)
            continue;
        if (VideoButton* button = m_videos[filled].get())
            button->Setup(video);
        // Counts the slot even if its reference is null, so that video is passed over rather than
        // moved to the next slot.
        ++filled;
    }
    // With 3 matching videos and 5 slots, filled is 3 and slots 3 and 4 are emptied and hidden.
    // Dropping m_data keeps PlayPressed from finding a video of the previous tab there.
    for (size_t i = filled; i < m_videos.size(); ++i)
        if (VideoButton* button = m_videos[i].get())
        {
            button->m_data = nullptr;
            button->entity()->SetActive(false);
        }
    if (ButtonMenu* menu = m_videoButtons.get())
        menu->ResetMenu();
    CommonTools::Output::Msg(fmt::format("VideoSelectUI: tab {} shows {} video{}", tab, filled, filled == 1 ? "" : "s"));
}

void VideoSelectUI::SetVideo(BrimorData::VideoObject* video)
{
    QuorvEngine::UIRawImage* art = m_keyArtBG.get();
    BottomRightButtons* options = m_options.get();
    if (video == nullptr)
    {
        if (art != nullptr)
        {
            art->SetMainTexture(nullptr);
            art->SetEnabled(false);
        }
        ShowKey(m_videoTitle.get(), {});
        ShowKey(m_videoDescription.get(), {});
        if (options != nullptr)
            options->SetVisible(c_playOption, false, true);
        return;
    }
    if (art != nullptr)
    {
        QuorvEngine::Texture2D* texture = video->keyArtTexture.get();
        art->SetMainTexture(texture);
        // Key art not loaded (or no video) would draw as a blank white box.
        art->SetEnabled(texture != nullptr);
        if (texture != nullptr)
        {
            // The order matters: the ratio is free while the art takes its own pixel size, and
            // tied to the height only afterwards, so the final height of 768 also sets the width.
            // Art of 1024 by 512 ends up 1536 wide.
            art->SetKeepAspectRatio(QuorvEngine::UIWidget::AspectRatioSource::Free);
            art->MakePixelPerfect();
            art->SetKeepAspectRatio(QuorvEngine::UIWidget::AspectRatioSource::BasedOnHeight);
            art->SetHeight(static_cast<int32_t>(c_keyArtHeight));
        }
    }
    ShowKey(m_videoTitle.get(), video->nameKey);
    ShowKey(m_videoDescription.get(), video->descriptionKey);
    if (options != nullptr)
        options->SetVisible(c_playOption, video->available, true);
}

void VideoSelectUI::DevDiariesPressed()
{
    m_currentTab = eVideoTab::kDevDiaries;
    SetupTab();
}

void VideoSelectUI::PlayPressed()
{
    ButtonMenu* menu = m_videoButtons.get();
    // The menu may have no selection or one that is not a VideoButton; both give a null video and
    // the press does nothing.
    auto* button = menu != nullptr ? dynamic_cast<VideoButton*>(menu->SelectedButton()) : nullptr;
    BrimorData::VideoObject* video = button != nullptr ? button->m_data : nullptr;
    if (video == nullptr || !video->available)
        return;
    CWindowManager* windows = CWindowManager::WindowManager();
    MovieWindow* movies = windows != nullptr ? windows->GetWindow<MovieWindow>(MovieWindow::c_windowName) : nullptr;
    if (movies == nullptr)
    {
        CommonTools::Output::ErrorMsg("Error in VideoSelectUI.PlayPressed - no movie window to play " + video->filename);
        return;
    }
    // Raised before the window opens, so VideoPlaying() already answers true to whatever runs
    // during the opening.
    m_videoPlaying = true;
    windows->OpenWindow(MovieWindow::c_windowName, false);
    ZaltMovieManager::MovieQueue queue;
    // The catalogue's filename carries no extension: "intro" is queued as "intro.usm".
    queue.emplace_back(video->filename + ".usm", ZaltMovieManager::c_extrasFadeTime, ZaltMovieManager::c_extrasFadeTime,
                       ZaltMovieManager::c_opaqueBlack, ZaltMovieManager::c_opaqueBlack, ZaltAudioManager::ZaltPlayParams());
    // Subscribed before PlayMovie, so an end reported during that call is not missed.
    ZaltMovieManager::OnMovieFinished.SubscribeOnce(this, &VideoSelectUI::MovieFinished);
    CommonTools::Output::Msg("VideoSelectUI: playing " + video->filename);
    movies->PlayMovie(&queue, false, true);
}

void VideoSelectUI::MovieFinished()
{
    // OnMovieFinished is shared by all movies, so the gallery drops out at once; a later movie
    // started elsewhere must not reopen the extras window.
    ZaltMovieManager::OnMovieFinished.Unsubscribe(this, &VideoSelectUI::MovieFinished);
    if (!m_videoPlaying)
        return;
    CWindowManager* windows = CWindowManager::WindowManager();
    if (windows == nullptr)
        return;
    if (CWindow* movies = windows->GetWindow(MovieWindow::c_windowName); movies != nullptr && windows->IsWindowOpen(movies))
        windows->CloseWindow(movies);
    // The extras window may have stayed open under the movie; its open runs again either way.
    ExtrasWindow* extras = m_window.get();
    if (extras != nullptr && windows->IsWindowOpen(extras))
        extras->OnOpen();
    else
        windows->OpenWindow(ExtrasWindow::c_windowName, false);
}

// Hides the gallery first, then runs the extras window's open step again by hand, as that window
// was not closed.
void VideoSelectUI::BackPressed()
{
    entity()->SetActive(false);
    if (ExtrasWindow* window = m_window.get())
        window->OnOpen();
}

void VideoSelectUI::UpdateAcceptingInput(bool accepting)
{
    if (ButtonMenu* menu = m_videoButtons.get())
        menu->UpdateAcceptingInput(accepting);
}

void VideoSelectUI::SetControlType()
{
    for (const auto& option : m_tabOptions)
        if (ButtonTweener* button = option.get())
            button->SetControlType();
    // Laid out last, so the table works with the options as they are after the control change.
    if (QuorvEngine::UITable* table = m_tabTable.get())
        table->Reposition();
}

// Covers destruction while a movie is still playing, when the event would otherwise call into a
// destroyed gallery.
void VideoSelectUI::OnDestroy() { ZaltMovieManager::OnMovieFinished.Unsubscribe(this, &VideoSelectUI::MovieFinished); }
