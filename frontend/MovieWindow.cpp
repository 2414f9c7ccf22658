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

void MovieWindow::ResetWindow()
{
    CallRecorder::Record("MovieWindow.ResetWindow");
    m_movieQueue.clear();
}
