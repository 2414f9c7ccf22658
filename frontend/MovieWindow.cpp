/*
 * Hosts movie playback in a modal window. Awake hands the window's render parts to the static
 * ZaltMoviePlayerManager, and the two play methods pass a movie queue to its current manager.
 * PlayMovie opens the window once playback has started, while PlayEpEnding opens it first and
 * closes it again if the start fails. Both switch the game to video mode on success, and _Close
 * returns to the previous mode.
 */
#include "frontend/MovieWindow.h"

#include <fmt/format.h>

#include "audio/ZaltMoviePlayerManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIWidget.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "camera/LetterboxCamera.h"
#include "tools/PlotloomClient.h"
#include "ui/hub/BrimorUI.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/LoadingWindow.h"

QUORV_REGISTER_TYPE(MovieWindow, "MovieWindow", CModalWindow)
{
    type.Field("m_movieMaterial", &MovieWindow::m_movieMaterial);
    type.Field("m_movieRenderer", &MovieWindow::m_movieRenderer);
    type.Field("m_fadeOverlay", &MovieWindow::m_fadeOverlay);
    type.Field("m_movieParent", &MovieWindow::m_movieParent);
}

void MovieWindow::Awake()
{
    CModalWindow::Awake();
    // Falls back to a child widget when the layout sets no parent.
    if (!m_movieParent)
        m_movieParent = entity()->GetComponentInChildren<QuorvEngine::UIWidget>(true);
    ZaltMoviePlayerManager::s_movieMaterial = m_movieMaterial;
    ZaltMoviePlayerManager::s_renderer = m_movieRenderer;
    ZaltMoviePlayerManager::s_foregroundTween = m_fadeOverlay;
    ZaltMoviePlayerManager::s_moviePlayerParent = m_movieParent;
    if (QuorvEngine::TweenAlpha* tween = m_fadeOverlay.get())
        tween->SetEnabled(false);
    // Comes after the statics are filled, so that the manager finds this window's parts in place
    // when it is told of the window.
    ZaltMoviePlayerManager::MovieWindowCreated();
}

void MovieWindow::PlayMovie(ZaltMovieManager::MovieQueue* movies, bool canSkip, bool pauseAllowed)
{
    // The copy is taken before the manager gets the caller's pointer, so later changes to the
    // caller's queue do not reach it. Null gives an empty queue.
    m_movieQueue = movies != nullptr ? *movies : ZaltMovieManager::MovieQueue();
    m_canSkip = canSkip;
    m_pauseAllowed = pauseAllowed;
    m_playingEpEnding = false;
    if (CallRecorder::IsRecording())
        for (const ZaltMovieManager::ZaltMoviePeram& movie : m_movieQueue)
            CallRecorder::Record(fmt::format("MovieWindow.PlayMovie {} {} {}", movie.m_video, canSkip, pauseAllowed));
    ZaltMoviePlayerManager::GetFreeManager();
    // Current() is read after GetFreeManager has run. If there is no manager or PlayQuad refuses,
    // the window is not shown, though the fields above already describe the new request.
    if (ZaltMovieManager* manager = ZaltMoviePlayerManager::Current(); manager != nullptr && manager->PlayQuad(movies, canSkip))
        Show();
}

void MovieWindow::PlayEpEnding(ZaltMovieManager::MovieQueue* movies, bool pauseAllowed)
{
    m_movieQueue = movies != nullptr ? *movies : ZaltMovieManager::MovieQueue();
    m_canSkip = false;
    m_pauseAllowed = pauseAllowed;
    m_playingEpEnding = true;
    if (CallRecorder::IsRecording())
    {
        CallRecorder::Record(fmt::format("MovieWindow.PlayEpEnding {} {}", m_movieQueue.size(), pauseAllowed));
        for (const ZaltMovieManager::ZaltMoviePeram& movie : m_movieQueue)
            CallRecorder::Record(fmt::format("MovieWindow.PlayEpEnding {} '{}'", movie.m_video, movie.m_optionalPlayPerams.ClipName));
    }
    // The ending opens over a closed loading window; when it cannot start, the loading window the
    // player was looking at comes back.
    CWindowManager* windows = CWindowManager::WindowManager();
    // Has to be read before the close below, after which the answer would be lost and the failure
    // path could not tell whether to bring loading back.
    const bool loadingWasOpen = windows != nullptr && windows->IsWindowOpen(LoadingWindow::c_windowName);
    if (windows != nullptr)
        windows->CloseWindow(LoadingWindow::c_windowName);
    OpenWindow(false);
    ZaltMoviePlayerManager::GetFreeManager();
    if (ZaltMovieManager* manager = ZaltMoviePlayerManager::Current(); manager != nullptr && manager->PlayEp3Ending(movies))
    {
        // The mode changes only after the ending has started, so the failure path below has no
        // mode change of its own to undo.
        if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_gameModeManager)
            master->m_gameModeManager->SetMode(eGameMode::kVideo);
        m_startedFrame = QuorvEngine::Time::frameCount();
        return;
    }
    CloseWindow();
    if (loadingWasOpen)
        PlotloomClient::ShowLoading();
}

void MovieWindow::Update()
{
    GameMaster* master = GameMaster::Instance();
    // The pause check is skipped in the frame the movie started, so a press still registered in
    // that frame cannot also pause it. With a start in frame 500, the check first runs in frame
    // 501.
    if (m_pauseAllowed && QuorvEngine::Time::frameCount() != m_startedFrame && master != nullptr && master->m_brimorUI)
        master->m_brimorUI->CheckForPause(true);
    LetterboxCamera::KeepInstanceActive();
}

void MovieWindow::_Close()
{
    CModalWindow::_Close();
    GameMaster* master = GameMaster::Instance();
    // Goes back only if video is still the mode; a mode set by other code in the meantime is kept.
    if (master != nullptr && master->m_gameModeManager && master->m_gameModeManager->CurrentMode() == eGameMode::kVideo)
        master->m_gameModeManager->SetModeToPrevious();
}

void MovieWindow::Show()
{
    // The loading window goes first: its close sets the mode again, which would make video the mode
    // to return to when the movie ends.
    if (CWindowManager* windows = CWindowManager::WindowManager())
        windows->CloseWindow(LoadingWindow::c_windowName);
    if (GameMaster* master = GameMaster::Instance(); master != nullptr && master->m_gameModeManager)
        master->m_gameModeManager->SetMode(eGameMode::kVideo);
    OpenWindow(false);
    m_startedFrame = QuorvEngine::Time::frameCount();
    // The queue may be empty, and front() on an empty one is undefined, hence the placeholder
    // word.
    CommonTools::Output::Msg("MovieWindow: playing {0}", m_movieQueue.empty() ? std::string("nothing") : m_movieQueue.front().m_video);
}

bool MovieWindow::MovieExists(const std::string& name) { return ZaltMovieManager::FileExists(name); }

void MovieWindow::ResetWindow()
{
    CallRecorder::Record("MovieWindow.ResetWindow");
    m_movieQueue.clear();
    m_playingEpEnding = false;
    ZaltMoviePlayerManager::ResetManager();
    // Closes only a window that is open, so resetting a closed one just clears the queue and the
    // player manager.
    if (CWindowManager* windows = CWindowManager::WindowManager(); windows != nullptr && windows->IsWindowOpen(this))
        CloseWindow();
}

// Ties playback to input: the movie pauses while this window does not accept input and runs on
// once it does again. Without a current manager there is nothing to pause.
void MovieWindow::UpdateAcceptingInput()
{
    if (ZaltMovieManager* manager = ZaltMoviePlayerManager::Current())
        manager->PauseQuad(!AcceptingInput());
}
