#pragma once

#include <cstdint>
#include <string_view>

#include "audio/ZaltAudioManager.h"
#include "engine/core/Component.h"
#include "ui/windows/CWindow.h"

// The window "EndOfEpisodeWindow": the credits at the end of an episode. The credits come with the
// front end; so far the window takes the clean-up asked for when play leaves it early.
class EndOfEpisodeWindow : public COverlayWindow
{
    QUORV_TYPE(EndOfEpisodeWindow, COverlayWindow)

public:
    static constexpr std::string_view c_windowName = "EndOfEpisodeWindow";

    // Cleans up the end-of-episode credits.
    void CleanupWindow();

    // The third episode's ending: the credits, shown once, run in time with the montage's music,
    // which keeps playing under them. Until the credits come with the front end the window keeps the
    // music's token and id.
    void Episode3Ending(ZaltAudioManager::PlayToken* token, uint32_t tokenID);
    bool m_creditsShown = false;
    ZaltAudioManager::PlayToken* m_endingTrack = nullptr;
    uint32_t m_endingTrackID = 0;

};
