#pragma once

// The jukebox of the relaxation level: a playlist of songs. A plain object owned by the game master,
// made with an empty playlist.
class ZenJukebox
{
public:
    ZenJukebox();
    // While playing and not paused, moves on to the next song; while paused, pauses the current one.
    void Update();

    // The jukebox is playing.
    bool m_zenning = false;
};
