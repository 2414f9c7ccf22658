#include "frontend/MovieWindow.h"

#include <fmt/format.h>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/util/CallRecorder.h"
#include "ui/windows/CWindowManager.h"

QUORV_REGISTER_TYPE(MovieWindow, "MovieWindow", CModalWindow) {}


void MovieWindow::PlayMovie(std::vector<ZaltMovieManager::ZaltMoviePeram> movies, bool canSkip, bool pauseAllowed)
{
    m_movieQueue = std::move(movies);
    m_canSkip = canSkip;
    m_pauseAllowed = pauseAllowed;
    if (CallRecorder::IsRecording())
        for (const ZaltMovieManager::ZaltMoviePeram& movie : m_movieQueue)
            CallRecorder::Record(fmt::format("MovieWindow.PlayMovie {} {} {}", movie.file, canSkip, pauseAllowed));
}

void MovieWindow::PlayEpEnding(const std::vector<ZaltMovieManager::ZaltMoviePeram>* movies, bool pauseAllowed)
{
    m_movieQueue = movies != nullptr ? *movies : std::vector<ZaltMovieManager::ZaltMoviePeram>();
    m_canSkip = false;
    m_pauseAllowed = pauseAllowed;
    m_playingEpEnding = true;
    if (CallRecorder::IsRecording())
    {
        CallRecorder::Record(fmt::format("MovieWindow.PlayEpEnding {} {}", m_movieQueue.size(), pauseAllowed));
        for (const ZaltMovieManager::ZaltMoviePeram& movie : m_movieQueue)
            CallRecorder::Record(fmt::format("MovieWindow.PlayEpEnding {} '{}'", movie.file, movie.playParams.ClipName));
    }
}

void MovieWindow::ResetWindow()
{
    CallRecorder::Record("MovieWindow.ResetWindow");
    m_movieQueue.clear();
    m_playingEpEnding = false;
}
