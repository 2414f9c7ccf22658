#pragma once

// The jukebox of the relaxation level: a playlist of songs. A plain object owned by the game master,
// made with an empty playlist.
class ZenJukebox
{
public:
    ZenJukebox();
    // While playing and not paused, moves on to the next song; while paused, pauses the current one.
    void Update();
    // Ends the jukebox: the current song's analytics, an empty playlist, no more playing, the cue
    // sheets unloaded and every sound unpaused.
    void Stop();

    // The jukebox is playing.
    bool m_zenning = false;
};
