/*
 * Plays a playlist by polling: Update asks the token for its voice, and when there is none
 * PlayNextSong moves on. PlayNextSong first settles the listening time of the song before, then
 * stores the new token and ID that later updates use to find, pause and resume the song. An
 * optional stopwatch follows the same pauses, so what goes to analytics is time listened and not
 * time passed.
 */
#include "audio/ZenJukebox.h"

#include "audio/ZaltAudioVoice.h"
#include "engine/core/Time.h"
#include "foundation/output/Output.h"
#include "foundation/util/CallRecorder.h"
#include "frontend/ZenJukeboxWindow.h"
#include "game/master/GameMaster.h"
#include "online/AnalyticFunctions.h"
#include "storydata/SongObject.h"
#include "ui/windows/CWindowManager.h"

// ---- the stopwatch ----

void ZenJukebox::Stopwatch::Start()
{
    // Update calls this on each unpaused frame of a song; moving m_startedAt again would lose the
    // time run since the first call.
    if (m_running)
        return;
    m_startedAt = QuorvEngine::Time::RealTime();
    m_running = true;
}

void ZenJukebox::Stopwatch::Stop()
{
    if (!m_running)
        return;
    // Banks the stretch just ended, so several stretches add up across pauses.
    m_elapsed += QuorvEngine::Time::RealTime() - m_startedAt;
    m_running = false;
}

void ZenJukebox::Stopwatch::Restart()
{
    m_elapsed = 0.0;
    // Start returns early on a running stopwatch, so the flag has to be cleared first or the old
    // m_startedAt would stay in use.
    m_running = false;
    Start();
}

int64_t ZenJukebox::Stopwatch::ElapsedMilliseconds() const
{
    // Adds the open stretch to the banked ones without stopping. With 2.5 s banked and a stretch
    // begun at 20.0, a reading at 21.0 gives 3.5 s, returned as 3500.
    double seconds = m_elapsed + (m_running ? QuorvEngine::Time::RealTime() - m_startedAt : 0.0);
    return static_cast<int64_t>(seconds * 1000.0);
}

// ---- the jukebox ----

ZenJukebox::ZenJukebox() { CallRecorder::Record("new ZenJukebox"); }

void ZenJukebox::PreStart()
{
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        audio->PauseAllSounds(false, false);
}

void ZenJukebox::Start(const std::vector<const BrimorData::SongObject*>& songs)
{
    CWindowManager* windows = CWindowManager::WindowManager();
    auto* window = windows != nullptr ? windows->GetWindow<ZenJukeboxWindow>(ZenJukeboxWindow::c_windowName) : nullptr;
    if (window == nullptr || !window->m_zenning)
        return;
    m_zenning = true;
    m_playlist.clear();
    for (const BrimorData::SongObject* song : songs)
        if (song != nullptr)
            m_playlist.push_back(song);
    // One before the first song, because PlayNextSong increments before it picks; the increment
    // lands on 0.
    m_currentSong = -1;
    a_stopwatch.reset();
    PlayNextSong();
}

void ZenJukebox::PlayNextSong()
{
    // An empty playlist has no next song.
    if (m_playlist.empty())
        return;
    // Has to come before the increment, since the report looks up the ended song by m_currentSong.
    // In a playlist of three, the index then goes from 2 to 3 and wraps to 0.
    SendAnalyticForCurrentSong(false);
    ++m_currentSong;
    if (m_currentSong >= static_cast<int32_t>(m_playlist.size()))
        m_currentSong = 0;
    const BrimorData::SongObject* song = m_playlist[static_cast<size_t>(m_currentSong)];
    // Written over the last song's, in place: without audio there is no voice to wait for, so the next
    // song comes every frame, and fresh parameters would copy both names each time.
    ZaltAudioManager::ZaltPlayParams& params = m_songParams;
    params.ClipName = song->cueName;
    params.ClipID = 0;
    params.cueSheet = song->sheetName;
    params.FollowObject = nullptr;
    params.Priority = ZaltAudioManager::ePriorityLevel::High;
    params.VolumeModifier = 1.0f;
    params.LoopCount = 0;
    params.Pitch = 1.0f;
    params.SpatialBlend = false;
    params.SonvexName.clear();
    params.SonvexValue = 0.0f;
    params.Selector.clear();
    params.Label.clear();
    params.AudioClip = nullptr;
    // A fade of -1 asks for the service's short start ramp.
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
        m_tokenID = audio->PlaySound(m_songParams, m_token, m_tokenID, 0, -1.0f, false);
    else
    {
        m_token = nullptr;
        m_tokenID = 0;
    }
    a_audioNotPresent = m_token == nullptr;
    if (m_token != nullptr)
        CommonTools::Output::Msg("ZenJukebox: playing \"" + song->songName + "\" (" + std::to_string(m_currentSong + 1) + " of " +
                                 std::to_string(m_playlist.size()) + ")");
}

void ZenJukebox::Update()
{
    CallRecorder::Record("ZenJukebox.Update");
    GameMaster* master = GameMaster::Instance();
    const bool paused = master != nullptr && master->Paused();
    if (m_zenning && !paused)
    {
        // A song that ended and a song that never got a token both show up here as no voice, and
        // both lead to the next song.
        ZaltAudioVoice* voice = m_token != nullptr ? m_token->GetVoice(m_tokenID) : nullptr;
        if (voice == nullptr)
            PlayNextSong();
        else
        {
            if (voice->isPaused())
                if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
                    audio->UnpauseSound(m_token, m_tokenID);
            // Also when the game's unpause already resumed every sound: the song plays, so it is
            // listened to again.
            if (a_stopwatch)
                a_stopwatch->Start();
        }
        return;
    }
    if (paused)
    {
        if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
            audio->PauseSound(m_token, m_tokenID);
        // Keeps the pause out of the listening time. This branch runs on every paused frame, but
        // after the first one the stopwatch is already stopped and the call changes nothing.
        if (a_stopwatch)
            a_stopwatch->Stop();
    }
}

void ZenJukebox::Stop()
{
    CallRecorder::Record("ZenJukebox.Stop");
    // Must run before the playlist is cleared, because the report reads the song's name from it.
    SendAnalyticForCurrentSong(true);
    m_playlist.clear();
    m_zenning = false;
    if (ZaltAudioManager* audio = ZaltAudioManager::s_audioManager)
    {
        audio->unloadAll();
        audio->UnpauseAllSounds();
    }
}

void ZenJukebox::SendAnalyticForCurrentSong(bool stopping)
{
    if (a_audioNotPresent)
        return;
    auto report = [this] {
        // The index is -1 until the first song is picked, and the stopwatch is missing until then
        // too; in both cases there is nothing to report.
        if (m_currentSong >= 0 && m_currentSong < static_cast<int32_t>(m_playlist.size()) && a_stopwatch)
            AnalyticFunctions::LogZenJukebox(m_playlist[static_cast<size_t>(m_currentSong)]->songName,
                                             a_stopwatch->ElapsedMilliseconds());
    };
    if (stopping)
    {
        report();
        if (a_stopwatch)
            a_stopwatch->Stop();
        a_stopwatch.reset();
        return;
    }
    // From the second song on, the stopwatch holds the time of the song that ended: after 180 s of
    // listening it reports 180000 and restarts for the next. For the first song it is only created
    // and started.
    if (a_stopwatch)
    {
        report();
        a_stopwatch->Restart();
    }
    else
        a_stopwatch.emplace().Start();
}
