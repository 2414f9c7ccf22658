#pragma once

#include <string_view>
#include <vector>

#include "audio/ZaltMovieManager.h"
#include "engine/core/Component.h"
#include "ui/windows/CWindow.h"

// The window "MovieWindow": plays a queue of movies full screen. Playback comes with the movie
// service; until then the window keeps the queue it was asked to play and records the request.
class MovieWindow : public CModalWindow
{
    QUORV_TYPE(MovieWindow, CModalWindow)

public:
    static constexpr std::string_view c_windowName = "MovieWindow";

    void PlayMovie(std::vector<ZaltMovieManager::ZaltMoviePeram> movies, bool canSkip, bool pauseAllowed);
    // Stops and forgets the queue.
    void ResetWindow() override;

    std::vector<ZaltMovieManager::ZaltMoviePeram> m_movieQueue;
    bool m_canSkip = false;
    bool m_pauseAllowed = false;

};
