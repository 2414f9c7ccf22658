/*
 * Runs movie playback as a status machine driven by time alone. SetFile loads a movie, Prepare and
 * Start request playback, and Advance moves the status on, then derives both the frame and the
 * subtitle cue from one microsecond clock, m_playedUs. Clearing a subtitle resets its cue index
 * and size together and leaves the buffer allocated.
 */
#include "engine/movie/ZaltMoviePlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/ZaltManifestFile.h"
#include "engine/platform/Debug.h"

namespace QuorvEngine {

bool ZaltMoviePlayer::UnderWay() const
{
    // Ready counts as under way, so a prepared movie that was not started still blocks SetFile
    // until Stop.
    return m_status != Status::Stop && m_status != Status::PlayEnd && m_status != Status::Error;
}

bool ZaltMoviePlayer::SetFile(const std::string& path)
{
    if (UnderWay())
    {
        Debug::LogWarning("ZaltMoviePlayer.SetFile: a movie is under way; " + path + " is refused");
        return false;
    }
    // Read into a local, so a failed read leaves the current movie, path and subtitle buffer as
    // they were.
    ZaltMovieFile movie;
    if (ReadManifestFile(path, "ZaltMoviePlayer.SetFile", "movie", ReadMovieFile, movie) != ZaltManifestRead::kRead)
        return false;
    size_t longest = 0;
    for (const ZaltMovieSubtitle& subtitle : movie.subtitles)
        longest = std::max(longest, subtitle.text.size());
    m_subtitle.assign(longest, 0);
    m_subtitleSize = 0;
    m_subtitleCue = -1;
    m_movie = std::move(movie);
    m_path = path;
    m_hasFile = true;
    m_status = Status::Stop;
    m_frame = -1;
    return true;
}

void ZaltMoviePlayer::Prepare()
{
    if (!m_hasFile)
    {
        Debug::LogWarning("ZaltMoviePlayer.Prepare: no movie file set");
        return;
    }
    if (UnderWay())
        return;
    m_status = Status::Dechead;
    m_playedUs = 0;
    m_frame = -1;
    m_subtitleCue = -1;
    m_subtitleSize = 0;
}

void ZaltMoviePlayer::Start()
{
    if (m_status == Status::Ready)
    {
        m_status = Status::Playing;
        m_frame = 0;
        return;
    }
    if (!UnderWay())
        Prepare();
    // Tested again because Prepare does nothing without a file; no start is remembered then. After
    // a fresh Prepare, three Advance calls reach Ready, the fourth shows frame 0 and the fifth is
    // the first to add time.
    if (UnderWay() && m_status != Status::Playing)
        m_startWhenReady = true;
}

void ZaltMoviePlayer::Stop()
{
    m_status = Status::Stop;
    // Unlike Prepare, Stop also drops a waiting start and the pause. The file stays set.
    m_startWhenReady = false;
    m_paused = false;
    m_playedUs = 0;
    m_frame = -1;
    m_subtitleCue = -1;
    m_subtitleSize = 0;
}

bool ZaltMoviePlayer::GetMovieInfo(ZaltMovieInfo& out) const
{
    if (!m_hasFile)
        return false;
    out = {m_movie.totalFrames, m_movie.framerateN, m_movie.framerateD};
    return true;
}

void ZaltMoviePlayer::SetSubtitleChannel(int32_t channel)
{
    if (channel != 0 && channel != -1)
    {
        Debug::LogWarning("ZaltMoviePlayer.SetSubtitleChannel: a movie has subtitle channel 0 only");
        return;
    }
    m_subtitleChannel = channel;
    if (channel < 0)
    {
        // Forgetting the cue makes ShowSubtitle copy the text again if the channel is turned back
        // on during the same cue.
        m_subtitleCue = -1;
        m_subtitleSize = 0;
    }
}

void ZaltMoviePlayer::Advance(double unscaledSeconds)
{
    switch (m_status)
    {
        case Status::Dechead: m_status = Status::WaitPrep; return;
        case Status::WaitPrep: m_status = Status::Prep; return;
        case Status::Prep: m_status = Status::Ready; return;
        case Status::Ready:
            if (m_startWhenReady)
            {
                m_startWhenReady = false;
                m_status = Status::Playing;
                m_frame = 0;
            }
            return;
        case Status::Playing: break;
        default: return;
    }
    // A pause holds only the clock; the preparing steps above go on.
    if (m_paused)
        return;
    m_playedUs += std::llround(unscaledSeconds * 1e6);
    // Exact in integers: a 30000/1001 movie shows frame n from n × 1001 / 30000 seconds on.
    unsigned __int128 shown = static_cast<unsigned __int128>(m_playedUs) * m_movie.framerateN /
                              (static_cast<unsigned __int128>(m_movie.framerateD) * 1000000u);
    // At 30000/1001, one second gives 29.97, so frame 29, and a 90-frame movie ends at 3.003
    // seconds. A movie of 0 frames ends on its first unpaused playing step, with frame -1. Testing
    // before the cast below keeps the frame within int32_t.
    if (shown >= m_movie.totalFrames)
    {
        m_status = Status::PlayEnd;
        m_frame = m_movie.totalFrames > 0 ? static_cast<int32_t>(m_movie.totalFrames - 1) : -1;
        m_subtitleCue = -1;
        m_subtitleSize = 0;
        return;
    }
    m_frame = static_cast<int32_t>(shown);
    if (m_subtitleChannel == 0)
        ShowSubtitle(m_playedUs / 1000);
}

// The buffer was sized for the longest cue when the file was set, so showing one copies only.
void ZaltMoviePlayer::ShowSubtitle(int64_t playedMs)
{
    int32_t cue = -1;
    // Cues need not be sorted; where they overlap, the first in file order wins.
    for (size_t i = 0; i < m_movie.subtitles.size(); ++i)
        if (m_movie.subtitles[i].startMs <= playedMs && playedMs < m_movie.subtitles[i].endMs)
        {
            cue = static_cast<int32_t>(i);
            break;
        }
    if (cue == m_subtitleCue)
        return;
    m_subtitleCue = cue;
    m_subtitleSize = 0;
    // An empty text is shown as size 0 without a copy, since the buffer may be empty and its data
    // pointer null.
    if (cue >= 0 && !m_movie.subtitles[size_t(cue)].text.empty())
    {
        const std::string& text = m_movie.subtitles[size_t(cue)].text;
        std::memcpy(m_subtitle.data(), text.data(), text.size());
        m_subtitleSize = text.size();
    }
}

}  // namespace QuorvEngine
