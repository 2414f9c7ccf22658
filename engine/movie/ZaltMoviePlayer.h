#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/movie/ZaltMovieFile.h"

namespace QuorvEngine {

struct ZaltMovieInfo
{
    uint32_t totalFrames = 0;
    uint32_t framerateN = 0;
    uint32_t framerateD = 1;
};

// A movie player over a ".usm" sidecar. Nothing is decoded: after Prepare the player spends one
// middleware step in each preparing status (header decoding, waiting for preparation, preparing) and
// is then ready; once started, the frame shown is floor(unscaled seconds played × numerator /
// denominator), and the movie ends after its last frame. Stepped by its ZaltMovieMaterial.
class ZaltMoviePlayer
{
public:
    // In the middleware's order.
    enum class Status : uint8_t
    {
        Stop,
        Dechead,
        WaitPrep,
        Prep,
        Ready,
        Playing,
        PlayEnd,
        Error,
    };

    // Refused (false, with an engine log line) while a movie is under way, or for a file that does
    // not read as a movie.
    bool SetFile(const std::string& path);
    const std::string& file() const { return m_path; }
    void Prepare();
    // Plays once ready; prepares first when needed.
    void Start();
    void Stop();
    void Pause(bool pause) { m_paused = pause; }
    bool IsPaused() const { return m_paused; }
    void SetVolume(float volume) { m_volume = volume; }
    float volume() const { return m_volume; }
    // Applies changed settings; counted, as nothing else shows them here.
    void Update() { ++m_updates; }
    int64_t updateCount() const { return m_updates; }

    // False while no file is set.
    bool GetMovieInfo(ZaltMovieInfo& out) const;
    // The frame on show; -1 before the first one.
    int32_t frameNumber() const { return m_frame; }
    Status status() const { return m_status; }

    // 0 shows the movie's subtitles, -1 none; other channels are refused.
    void SetSubtitleChannel(int32_t channel);
    int32_t subtitleChannel() const { return m_subtitleChannel; }
    // The 8-bit text of the subtitle cue on show (no terminator); empty without one or with the
    // channel off.
    std::span<const uint8_t> subtitleBuffer() const { return {m_subtitle.data(), m_subtitleSize}; }

    // What a decoder failure would do.
    void ForceError() { m_status = Status::Error; }

    void Advance(double unscaledSeconds);

private:
    bool UnderWay() const;
    void ShowSubtitle(int64_t playedMs);

    std::string m_path;
    bool m_hasFile = false;
    ZaltMovieFile m_movie;
    Status m_status = Status::Stop;
    bool m_startWhenReady = false;
    bool m_paused = false;
    float m_volume = 1;
    int64_t m_updates = 0;
    int64_t m_playedUs = 0;
    int32_t m_frame = -1;
    int32_t m_subtitleChannel = -1;
    int32_t m_subtitleCue = -1;
    std::vector<uint8_t> m_subtitle;  // sized for the longest cue when the file is set
    size_t m_subtitleSize = 0;
};

}  // namespace QuorvEngine
