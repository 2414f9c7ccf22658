#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "audio/ZaltAudioManager.h"

namespace BrimorData {
class SongObject;
}

// The jukebox of the listening mode: plays a playlist of songs one after another, wrapping to the
// first after the last, as 2D cues of high priority, pausing while the game is paused. A plain object
// owned by the game master, which steps it every frame. It reports each song's listening time to
// analytics; it stores nothing itself.
class ZenJukebox
{
public:
    // Listening time on the engine's real-time clock; it runs only while the song plays unpaused.
    class Stopwatch
    {
    public:
        Stopwatch() noexcept {}
        void Start();
        void Stop();
        // From zero, running.
        void Restart();
        bool IsRunning() const { return m_running; }
        int64_t ElapsedMilliseconds() const;

    private:
        double m_startedAt = 0.0;
        double m_elapsed = 0.0;
        bool m_running = false;
    };

    ZenJukebox();
    // Pauses every sound but the exempt ones, before the jukebox level loads.
    void PreStart();
    // Starts the songs, in their order; nothing unless the jukebox window is in its listening mode.
    void Start(const std::vector<const BrimorData::SongObject*>& songs);
    // The next song of the playlist, after the last the first; nothing for an empty playlist.
    void PlayNextSong();
    // While playing and not paused, moves on once a song ended and resumes a paused one; while the
    // game is paused, pauses the song.
    void Update();
    // Ends the jukebox: the last song's listening time, an empty playlist, the cue sheets of the level
    // unloaded and every sound resumed.
    void Stop();
    bool isPlaying() const { return m_zenning; }
    // Reports the listening time of the song playing; stopping drops the stopwatch, otherwise it times
    // the next song from zero.
    void SendAnalyticForCurrentSong(bool stopping);

    std::vector<const BrimorData::SongObject*> m_playlist;
    int32_t m_currentSong = -1;
    ZaltAudioManager::ZaltPlayParams m_songParams;
    ZaltAudioManager::PlayToken* m_token = nullptr;
    uint32_t m_tokenID = 0;
    // The jukebox is playing.
    bool m_zenning = false;
    std::optional<Stopwatch> a_stopwatch;
    // No token came back for the last song: listening times are not reported.
    bool a_audioNotPresent = false;
};
