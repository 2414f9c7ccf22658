/*
 * Drives the zen jukebox through its playlist, pausing, stopping and missing audio, and the
 * jukebox window through entering and leaving zen. Songs advance as frames run, so the tests start
 * a list, let frames pass and then read the recorded play requests or the jukebox's own fields.
 * The window's zen flag gates Start, which is why the fixture sets it before each test. The call
 * recorder is shared by a whole test and has to be cleared where only later calls count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/ZenJukebox.h"
#include "frontend/ZenJukeboxWindow.h"
#include "storydata/SongObject.h"
#include "tests/audio/MovieFixture.h"
#include "engine/input/Input.h"
#include "game/levels/LevelManager.h"
#include "screens/UserInformWindow.h"
#include "tests/support/TestWindows.h"
#include "foundation/util/CallRecorder.h"
#include "support/AllocationCounter.h"

namespace {

class ZenJukeboxTest : public MovieFixture
{
protected:
    void SetUp() override
    {
        MovieFixture::SetUp();
        m_window = BrimorTest::MakeWindow<ZenJukeboxWindow>(m_engine->entryScene());
        // Start ignores its list unless this flag is set, so without it the playback tests would
        // have nothing playing.
        m_window->m_zenning = true;
        m_jukebox = m_master->m_zenJukebox.get();
        ASSERT_NE(m_jukebox, nullptr);
    }

    // Builds a song and keeps it in m_songs, because the playlist holds plain pointers. Each song
    // is its own heap object, so a pointer handed out earlier stays valid when the vector grows.
    // The title is the cue plus " Song": cue "Theme" is reported as "Theme Song".
    const BrimorData::SongObject* Song(const std::string& cue)
    {
        auto song = std::make_unique<BrimorData::SongObject>();
        song->cueName = cue;
        song->sheetName = "Music";
        song->songName = cue + " Song";
        song->artist = "The Harbour Band";
        m_songs.push_back(std::move(song));
        return m_songs.back().get();
    }

    // The cues the jukebox asked for, in order.
    std::vector<std::string> Requested() const
    {
        std::vector<std::string> cues;
        // The cue is cut out of the recorded text. The prefix is 27 characters long, so in
        // "ZaltAudioManager.PlaySound SongA Movies/Music 0 -1 false" the next space is at 32 and
        // 32 - 27 = 5 characters give "SongA". A cue containing a space would be cut short. The
        // fixed ending leaves out requests made with other arguments.
        for (const std::string& call : m_calls.Calls())
            if (call.starts_with("ZaltAudioManager.PlaySound ") && call.ends_with(" Movies/Music 0 -1 false"))
                cues.push_back(call.substr(27, call.find(' ', 27) - 27));
        return cues;
    }

    // Null before a token exists; the token itself may also have no voice for the id, so callers
    // check the result.
    ZaltAudioVoice* SongVoice() const { return m_jukebox->m_token != nullptr ? m_jukebox->m_token->GetVoice(m_jukebox->m_tokenID) : nullptr; }

    ZenJukeboxWindow* m_window = nullptr;
    ZenJukebox* m_jukebox = nullptr;
    std::vector<std::unique_ptr<BrimorData::SongObject>> m_songs;
};

TEST_F(ZenJukeboxTest, SongsPlayInTurnWrapAroundAndASingleSongRepeats)
{
    m_jukebox->Start({Song("SongA"), Song("SongB"), Song("SongC")});
    EXPECT_TRUE(m_jukebox->isPlaying());
    ASSERT_TRUE(FramesUntil([this] { return Requested().size() >= 5; }));
    // Three songs and five requests show the index going 0, 1, 2, 0, 1.
    EXPECT_EQ(Requested(), (std::vector<std::string>{"SongA", "SongB", "SongC", "SongA", "SongB"}));
    EXPECT_EQ(m_jukebox->m_songParams.Priority, ZaltAudioManager::ePriorityLevel::High);
    EXPECT_FALSE(m_jukebox->m_songParams.SpatialBlend);
    EXPECT_TRUE(m_calls.Has("AnalyticFunctions.LogZenJukebox SongA Song 400")) << m_calls.Dump();

    // Forgets the first list's requests, so the three counted next all belong to the new one.
    // Start is called while the jukebox is still playing, and the new list replaces the old.
    m_calls.Clear();
    m_jukebox->Start({Song("SongB")});
    ASSERT_TRUE(FramesUntil([this] { return Requested().size() >= 3; }));
    EXPECT_EQ(Requested(), (std::vector<std::string>{"SongB", "SongB", "SongB"}));
}

TEST_F(ZenJukeboxTest, StartOutsideTheListeningModeChangesNothing)
{
    m_window->m_zenning = false;
    m_jukebox->Start({Song("SongA")});
    Frames(3);
    EXPECT_FALSE(m_jukebox->isPlaying());
    EXPECT_TRUE(m_jukebox->m_playlist.empty());
    EXPECT_TRUE(Requested().empty());
}

TEST_F(ZenJukeboxTest, APauseCausePausesTheSongAndItsRemovalResumesItWhereItWas)
{
    m_jukebox->Start({Song("Theme")});
    Frames(10);
    ZaltAudioVoice* voice = SongVoice();
    ASSERT_NE(voice, nullptr);
    // The id tells a resume from a restart: a song started anew would also show up as a second
    // entry in Requested().
    const uint32_t id = m_jukebox->m_tokenID;
    m_master->PauseGame(true, GameMaster::ePauseCause::kPauseWindow, false);
    Frames(1);
    EXPECT_TRUE(voice->isPaused());
    EXPECT_FALSE(m_jukebox->a_stopwatch->IsRunning());
    const int64_t listened = m_jukebox->a_stopwatch->ElapsedMilliseconds();
    Frames(30);
    EXPECT_EQ(m_jukebox->a_stopwatch->ElapsedMilliseconds(), listened) << "paused time is not listening time";

    m_master->PauseGame(false, GameMaster::ePauseCause::kPauseWindow, false);
    Frames(1);
    EXPECT_FALSE(voice->isPaused());
    EXPECT_EQ(m_jukebox->m_tokenID, id) << "the same song resumes";
    EXPECT_TRUE(m_jukebox->a_stopwatch->IsRunning());
    EXPECT_EQ(Requested(), (std::vector<std::string>{"Theme"}));
}

TEST_F(ZenJukeboxTest, StopReportsTheLastSongEmptiesTheListUnloadsTheLevelSheetsAndResumesWhatPreStartPaused)
{
    ZaltAudioManager::PlayToken* rain = nullptr;
    ZaltAudioManager::ZaltPlayParams request = ZaltAudioManager::ZaltPlayParams::DefaultPerams();
    request.cueSheet = "Music";
    request.ClipName = "Rain";
    const uint32_t rainID = m_audio->PlaySound(request, rain, 0, 0, 0.0f, false);
    Frames(1);
    // Has to run while the rain is playing, since Stop resumes only what was paused here.
    m_jukebox->PreStart();
    EXPECT_TRUE(rain->GetVoice(rainID)->isPaused());

    m_jukebox->Start({Song("Theme")});
    Frames(15);
    m_calls.Clear();
    m_jukebox->Stop();
    EXPECT_TRUE(m_calls.Has("AnalyticFunctions.LogZenJukebox Theme Song 500")) << ::testing::PrintToString(m_calls.Calls());
    // Stop leaves the stopwatch empty, so code that runs after it must check before reading a time
    // through it.
    EXPECT_FALSE(m_jukebox->a_stopwatch.has_value());
    EXPECT_TRUE(m_jukebox->m_playlist.empty());
    EXPECT_FALSE(m_jukebox->isPlaying());
    EXPECT_EQ(m_audio->GetcategoryCueSheets("Music")->size(), 0u);
    // The rain's voice may be gone by now, so a null voice passes too; what must not be left is a
    // voice that is still paused.
    EXPECT_FALSE(rain->GetVoice(rainID) != nullptr && rain->GetVoice(rainID)->isPaused());

    // Idle with a cause set, the step asks to pause a stale token, which changes nothing.
    m_master->PauseGame(true, GameMaster::ePauseCause::kJournal, false);
    m_calls.Clear();
    Frames(2);
    EXPECT_TRUE(Requested().empty());
    EXPECT_FALSE(m_jukebox->isPlaying());
}

TEST_F(ZenJukeboxTest, AnEmptyListPlaysNothingAndAMissingCueMovesOnToTheNextSongNextFrame)
{
    m_jukebox->Start({});
    Frames(3);
    EXPECT_TRUE(m_jukebox->isPlaying());
    // An empty list still counts as playing, with -1 as the index, so isPlaying() alone does not
    // promise a current song.
    EXPECT_EQ(m_jukebox->m_currentSong, -1);

    // Start itself finds the cue missing and only notes it; the next frame moves from index 0 to 1
    // and clears the note. Taking one step per frame keeps a list of nothing but missing cues from
    // looping inside a single call.
    m_jukebox->Start({Song("Nowhere"), Song("SongA")});
    EXPECT_EQ(m_jukebox->m_currentSong, 0);
    EXPECT_TRUE(m_jukebox->a_audioNotPresent);
    Frames(1);
    EXPECT_EQ(m_jukebox->m_currentSong, 1);
    EXPECT_FALSE(m_jukebox->a_audioNotPresent);
    EXPECT_NE(SongVoice(), nullptr);
}

// Without audio there is no voice to wait for: the jukebox moves on to the next song every frame, and
// those frames allocate nothing, long song names or not.
TEST_F(ZenJukeboxTest, WithoutAudioAJukeboxFrameMovesOnAndAllocatesNothing)
{
    QuorvEngine::DestroyImmediate(m_audio->entity());
    ASSERT_EQ(ZaltAudioManager::s_audioManager, nullptr);
    // Both names are longer than the in-object buffer of common std::string implementations, so
    // copying them into fresh strings would allocate and be counted.
    m_jukebox->Start({Song("Harbour_Theme_Long_Evening_Mix"), Song("Harbour_Theme_Ferry_Horn_Reprise")});
    ASSERT_TRUE(m_jukebox->isPlaying());
    // Warm-up steps, so that storage which is reused later has grown to its size before counting
    // starts. Start chose index 0 and these steps go 1, 0, 1, which is why the first counted step
    // lands on 0.
    for (int frame = 0; frame < 3; ++frame)
        m_jukebox->Update();
    // Recorded calls are strings of their own; the frames are counted without the recorder.
    CallRecorder::Install(nullptr);
    int64_t allocations = 0;
    std::vector<int32_t> songs;
    songs.reserve(6);
    for (int frame = 0; frame < 6; ++frame)
    {
        // A new counter for each pass, read before push_back, confines the count to Update.
        BrimorTest::AllocationCounter counter;
        m_jukebox->Update();
        allocations += counter.count();
        songs.push_back(m_jukebox->m_currentSong);
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(songs, (std::vector<int32_t>{0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(m_jukebox->m_songParams.ClipName, "Harbour_Theme_Ferry_Horn_Reprise");
    EXPECT_EQ(m_jukebox->m_songParams.cueSheet, "Music");
    EXPECT_EQ(m_jukebox->m_songParams.Priority, ZaltAudioManager::ePriorityLevel::High);
    EXPECT_TRUE(m_jukebox->a_audioNotPresent);
}

}  // namespace

namespace {

// Into zen from the window: the flags set, the window kept (back does nothing); with the jukebox
// playing any key shows the leave prompt bound to the leave input, and leaving without the jukebox
// level in ends at once, without going to black.
TEST_F(ZenJukeboxTest, InZenBackDoesNothingAnyKeyShowsTheLeavePromptAndLeavingNeedsTheLevel)
{
    BrimorTest::MakeWindow<UserInformWindow>(m_engine->entryScene());
    m_windows->OpenWindow(ZenJukeboxWindow::c_windowName, false);
    Frames(1);
    // SetUp turned the flag on; it is cleared so that EnterZenPressed is what sets it.
    m_window->m_zenning = false;
    m_window->EnterZenPressed();
    EXPECT_TRUE(m_window->m_zenning);
    EXPECT_TRUE(m_master->m_gameModeManager->zenJukeboxMode);
    EXPECT_TRUE(m_master->m_gameModeManager->collectableMode);
    EXPECT_TRUE(m_output.HasMsg("ZenJukeboxWindow: into zen"));
    m_window->Back();
    EXPECT_TRUE(m_windows->IsWindowOpen(m_window)) << "back does nothing in zen";
    // Entering zen starts a level switch that can close the window, so it has to be over before
    // the window is looked at again.
    ASSERT_TRUE(FramesUntil([this] { return !m_master->m_levelManager->LoadInProgress(); }));

    // This folder has no jukebox level: the switch ends at the menu. Zen is set up again by hand around
    // a playing jukebox.
    if (!m_windows->IsWindowOpen(m_window))
        m_windows->OpenWindow(ZenJukeboxWindow::c_windowName, false);
    m_window->m_zenning = true;
    m_master->m_gameModeManager->zenJukeboxMode = true;
    m_jukebox->Start({Song("SongA")});
    ASSERT_TRUE(m_jukebox->isPlaying());
    // The key is held for one frame and released for the next, so the press is seen by a frame
    // before the prompt is checked.
    QuorvEngine::Input::script().KeyPress(QuorvEngine::KeyCode::A);
    Frames(1);
    QuorvEngine::Input::script().KeyRelease(QuorvEngine::KeyCode::A);
    Frames(1);
    EXPECT_EQ(UserInformWindow::s_requestedKey, eGameInput::kZenMomentBack);
    EXPECT_TRUE(UserInformWindow::s_messageText.starts_with("[SPACE] ")) << UserInformWindow::s_messageText;
    ASSERT_TRUE(UserInformWindow::s_callback);
    // Runs the prompt's callback directly instead of pressing the leave input.
    UserInformWindow::s_callback();
    Frames(2);
    EXPECT_FALSE(m_output.HasMsg("ZenJukeboxWindow: out of zen")) << "the jukebox level is not in";
    EXPECT_FALSE(m_master->m_overrideBlackScreen);
}

}  // namespace
