/*
 * Plays small movie files written by the tests through the movie manager and checks its queue,
 * screen cover, sound, pausing, subtitles and clean-up. A test hands a queue to PlayQuad, which
 * takes entries out of the caller's queue, and then steps frames with FramesUntil until a movie is
 * playing or the manager is idle. The end is announced through the static OnMovieFinished event,
 * to which SetUp subscribes a counter. A normal end empties that event, so a handler that wants to
 * hear of a later queue has to subscribe again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>
#include <fstream>
#include <string>
#include <vector>

#include "audio/ZaltAudioEmitter.h"
#include "audio/ZaltMovieManager.h"
#include "foundation/text/OmbrelLanguage.h"
#include "tests/audio/MovieFixture.h"
#include "tests/support/AllocationCounter.h"
#include "ui/windows/CWindowManager.h"
#include "support/BuildPaths.h"

namespace {

using Status = QuorvEngine::ZaltMoviePlayer::Status;
using Queue = ZaltMovieManager::MovieQueue;

class ZaltMovieManagerTest : public MovieFixture
{
protected:
    void SetUp() override
    {
        MovieFixture::SetUp();
        m_finished = 0;
        ZaltMovieManager::OnMovieFinished.Subscribe(this, &ZaltMovieManagerTest::Finished);
        // As the movie window does when its queue plays: the overlay's tween runs only while it is open.
        m_movieWindow->OpenWindow(false);
    }
public:
    // Public because the tests, which are classes derived from this fixture, write
    // &ZaltMovieManagerTest::Finished, and C++ does not let a derived class form a pointer to a
    // protected member through the base class's name.
    void Finished() { ++m_finished; }

protected:

    bool WindowOpen(std::string_view name) const { return m_windows->IsWindowOpen(name); }
    ZaltAudioVoice* VoiceOf(ZaltAudioManager::PlayToken* token, uint32_t id) const { return token != nullptr ? token->GetVoice(id) : nullptr; }
    // Finds a sounding voice by cue name instead of by token and id. That reaches a cue which
    // plays on after the manager has moved to another track. The first match is returned, or null
    // when no active voice has the name.
    ZaltAudioVoice* ActiveVoice(const std::string& cue) const
    {
        for (ZaltAudioVoice* voice : m_audio->activeVoices())
            if (voice->cueName() == cue)
                return voice;
        return nullptr;
    }

    int32_t m_finished = 0;
};

TEST_F(ZaltMovieManagerTest, AQueueIsTakenOnlyWhenItCanPlayAndAMissingFileStopsItWhereItIs)
{
    Queue empty;
    EXPECT_FALSE(m_manager->PlayQuad(&empty, true));
    EXPECT_FALSE(m_manager->PlayQuad(nullptr, true));
    EXPECT_EQ(m_finished, 0) << "an empty or missing queue raises nothing";

    WriteMovie("First.usm", 30);
    WriteMovie("Third.usm", 30);
    Queue queue{Movie("First.usm"), Movie("Second.usm"), Movie("Third.usm")};
    EXPECT_FALSE(m_manager->PlayQuad(&queue, true));
    // The files are looked up before a player is taken. First.usm is found and removed, Second.usm
    // is removed and fails, and so one entry of three is left in the caller's queue.
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.front().m_video, "Third.usm");
    EXPECT_TRUE(m_output.HasError("Second.usm was not found ")) << m_output.Dump();
    // A queue with entries that cannot start still raises the notice, once, unlike the empty and
    // null queues above.
    EXPECT_EQ(m_finished, 1);
    EXPECT_FALSE(m_manager->Playing());
    EXPECT_FALSE(VideoPaused());
    EXPECT_EQ(m_manager->freePlayerCount(), 1u) << "no player was used";
    EXPECT_EQ(m_overlayPanel->alpha(), 1.0f);
    EXPECT_TRUE(m_manager->canSkip());

    // A running queue keeps playing when another one is offered.
    Queue running{Movie("First.usm")};
    ASSERT_TRUE(m_manager->PlayQuad(&running, false));
    EXPECT_TRUE(running.empty());
    // The manager's own queue holds the full path that was found, not the bare name the caller
    // gave.
    EXPECT_EQ(m_manager->currentMovies()->front().m_video, m_folder + "/StreamingAssets/Video/First.usm");
    ASSERT_TRUE(FramesUntil([this] { return MoviePlaying(); }));
    Queue other{Movie("Third.usm")};
    // True here says that a queue is playing, not that this one was accepted. The caller can tell
    // from its own queue, which keeps its entry.
    EXPECT_TRUE(m_manager->PlayQuad(&other, true));
    EXPECT_EQ(other.size(), 1u);
    EXPECT_EQ(Player()->file(), m_folder + "/StreamingAssets/Video/First.usm");
    // The second argument of PlayQuad is the permission to skip. The offered queue passed true,
    // but the running one was started with false and that still holds.
    EXPECT_FALSE(m_manager->canSkip());
}

TEST_F(ZaltMovieManagerTest, AStartedQueueTakesTheVideoCauseLeavesExemptSoundsAndCoversTheScreen)
{
    WriteMovie("Intro.usm", 30);
    ZaltAudioManager::PlayToken* bed = nullptr;
    ZaltAudioManager::PlayToken* exempt = nullptr;
    ZaltAudioManager::ZaltPlayParams request = ZaltAudioManager::ZaltPlayParams::DefaultPerams();
    request.cueSheet = "Music";
    request.ClipName = "Rain";
    // The last argument decides whether the game's pause spares the sound: false for Rain, which
    // gets paused below, and true for Witches, which does not.
    const uint32_t bedID = m_audio->PlaySound(request, bed, 0, 0, 0.0f, false);
    request.ClipName = "Witches";
    const uint32_t exemptID = m_audio->PlaySound(request, exempt, 0, 0, 0.0f, true);
    Frames(2);
    m_calls.Clear();

    // With a fade-in time of zero there is no tween to run, so the wait for the first frame is
    // covered by the hub's black fade and the tween stays disabled.
    Queue queue{Movie("Intro.usm", 0.0f)};
    ASSERT_TRUE(m_manager->PlayQuad(&queue, false));
    EXPECT_TRUE(VideoPaused());
    EXPECT_TRUE(VoiceOf(bed, bedID)->isPaused());
    EXPECT_FALSE(VoiceOf(exempt, exemptID)->isPaused());
    EXPECT_FALSE(m_camera->enabled());
    EXPECT_TRUE(m_manager->internalBlackout());
    EXPECT_TRUE(m_calls.Has("BrimorUI.UpdateFade 1 (0 0 0 1)")) << ::testing::PrintToString(m_calls.Calls());
    EXPECT_FALSE(m_tween->enabled());

    // A game already paused by another cause gets no video cause.
    m_manager->Reset();
    // The video cause is lifted explicitly before the journal cause is set, so a video cause found
    // after the next PlayQuad could only come from that call.
    m_master->PauseGame(false, GameMaster::ePauseCause::kVideo, false);
    m_master->PauseGame(true, GameMaster::ePauseCause::kJournal, false);
    Queue again{Movie("Intro.usm")};
    ASSERT_TRUE(m_manager->PlayQuad(&again, false));
    EXPECT_FALSE(VideoPaused());
}

TEST_F(ZaltMovieManagerTest, OnePlayerPlaysThreeMoviesEachFadingInWithItsOwnTimeAndColour)
{
    WriteMovie("A.usm", 20);
    WriteMovie("B.usm", 20);
    WriteMovie("C.usm", 20);
    const std::vector<ZaltMovieManager::ZaltMoviePeram> movies{Movie("A.usm", 0.5f, 0.0f, {255, 0, 0, 255}),
                                                               Movie("B.usm", 0.0f, 0.0f, {0, 255, 0, 255}),
                                                               Movie("C.usm", 1.5f, 0.0f, {0, 0, 255, 128})};
    // The queue gets copies because PlayQuad takes entries out of it, while the loop below still
    // needs the original values to compare against.
    Queue queue(movies.begin(), movies.end());
    ASSERT_TRUE(m_manager->PlayQuad(&queue, false));

    std::vector<std::string> played;
    for (size_t i = 0; i < movies.size(); ++i)
    {
        // Cleared at the start of each pass, so the fade calls found for the second movie were
        // made after the first had stopped playing.
        m_calls.Clear();
        ASSERT_TRUE(FramesUntil([this] { return MoviePlaying(); })) << i;
        played.push_back(std::filesystem::path(Player()->file()).filename().string());
        EXPECT_FLOAT_EQ(m_tween->duration(), std::max(movies[i].m_FadeInTime, 0.0f)) << i;
        const QuorvEngine::Color colour = OverlayColor();
        // The overlay colour is expected to be opaque whatever alpha the entry carries: the third
        // asks for 128 and 255 is still expected. The fade itself goes through the panel's alpha,
        // checked further down.
        EXPECT_EQ(QuorvEngine::Color32(colour), QuorvEngine::Color32(movies[i].m_colorIn.r, movies[i].m_colorIn.g, movies[i].m_colorIn.b, 255)) << i;
        EXPECT_EQ(m_tween->direction(), QuorvEngine::UITweener::Direction::Forward);
        if (movies[i].m_FadeInTime == 0.0f)
        {
            // Waiting without a fade-in is covered by the hub's black fade, let go on the first frame shown.
            EXPECT_TRUE(m_calls.Has("BrimorUI.UpdateFade 1 (0 0 0 1)")) << ::testing::PrintToString(m_calls.Calls());
            EXPECT_TRUE(m_calls.Has("BrimorUI.UpdateFade 0 (0 0 0 1)"));
            EXPECT_FALSE(m_manager->internalBlackout());
        }
        // A fade-in can outlast its movie, as 1.5 seconds does for the third one with its 20
        // frames, so the wait also ends when the movie stops. The uncovered panel is then checked
        // only if the movie is still playing.
        ASSERT_TRUE(FramesUntil([this] { return !m_tween->enabled() || !MoviePlaying(); })) << i;
        if (MoviePlaying())
        {
            EXPECT_EQ(m_overlayPanel->alpha(), 0.0f) << "the fade-in uncovers the movie";
        }
        ASSERT_TRUE(FramesUntil([this] { return !MoviePlaying(); })) << i;
    }
    EXPECT_EQ(played, (std::vector<std::string>{"A.usm", "B.usm", "C.usm"}));
    ASSERT_TRUE(FramesUntil([this] { return !m_manager->Playing(); }));
    EXPECT_EQ(m_finished, 1);
}

TEST_F(ZaltMovieManagerTest, TheFadeOutStartsWhenItsTimeInWholeFramesPerSecondExceedsTheFramesLeft)
{
    // The fraction is dropped: 30000 / 1001 is about 29.97 and gives 29. The point at which a
    // fade-out starts depends on this whole number.
    EXPECT_EQ(ZaltMovieManager::WholeFramesPerSecond(30000, 1001), 29u);
    EXPECT_EQ(ZaltMovieManager::WholeFramesPerSecond(24, 1), 24u);
    EXPECT_EQ(ZaltMovieManager::WholeFramesPerSecond(30, 0), 0u) << "no denominator is no rate";

    WriteMovie("Long.usm", 300, 30000, 1001);
    Queue queue{Movie("Long.usm", 0.2f, 3.0f, {0, 0, 0, 255}, {10, 20, 30, 255})};
    ASSERT_TRUE(m_manager->PlayQuad(&queue, false));
    ASSERT_TRUE(FramesUntil([this] { return MoviePlaying(); }));
    int32_t lastLeft = 300;
    ASSERT_TRUE(FramesUntil(
        [&] {
            // Leaving when the player is gone lets the assertion after the wait report a fade that
            // did not start, instead of reading through a null pointer. The reverse direction
            // tells the fade-out from the fade-in, which uses the same tween.
            if (Player() == nullptr || (m_tween->enabled() && m_tween->direction() == QuorvEngine::UITweener::Direction::Reverse))
                return true;
            // Not reached on the frame that shows the fade-out, so lastLeft keeps the count from
            // the frame before it.
            lastLeft = 300 - Player()->frameNumber();
            return false;
        },
        400));
    ASSERT_NE(Player(), nullptr) << "the fade-out never started";
    const int32_t left = 300 - Player()->frameNumber();
    // The limit is 3 seconds times 29, which is 87 frames. The fade has to start at the first
    // count below 87, and the frame before must still have had 87 or more. With the exact rate the
    // limit would be about 89.9 and the fade would start too early for this check.
    EXPECT_LT(left, 87);
    EXPECT_GE(lastLeft, 87);
    EXPECT_FLOAT_EQ(m_tween->duration(), 3.0f);
    // The overlay has changed from the entry's fade-in colour, black, to its separate fade-out
    // colour.
    EXPECT_EQ(QuorvEngine::Color32(OverlayColor()), QuorvEngine::Color32(10, 20, 30, 255));
}

TEST_F(ZaltMovieManagerTest, CuesOfConsecutiveMoviesSoundTogetherAndAMovieWithoutOneKeepsTheTrack)
{
    WriteMovie("One.usm", 10);
    WriteMovie("Two.usm", 10);
    WriteMovie("Three.usm", 10);
    Queue queue{Movie("One.usm", 0.1f, 0.0f, {0, 0, 0, 255}, {0, 0, 0, 255}, "Sting"),
                Movie("Two.usm", 0.1f, 0.0f, {0, 0, 0, 255}, {0, 0, 0, 255}, "Theme"),
                Movie("Three.usm", 0.1f, 0.0f)};
    ASSERT_TRUE(m_manager->PlayQuad(&queue, false));
    ASSERT_TRUE(FramesUntil([this] { return MoviePlaying(); }));
    ZaltAudioVoice* sting = VoiceOf(m_manager->currentAudioTrack(), m_manager->currentAudioTrackID());
    ASSERT_NE(sting, nullptr);
    EXPECT_EQ(sting->cueName(), "Sting");
    EXPECT_TRUE(m_calls.Has("ZaltAudioManager.PlaySound Sting Movies/Music 0 0.25 false")) << ::testing::PrintToString(m_calls.Calls());

    // The file name is part of the condition because MoviePlaying is already true for One.usm, and
    // the wait would otherwise end at once.
    ASSERT_TRUE(FramesUntil([this] { return MoviePlaying() && Player()->file().ends_with("Two.usm"); }));
    EXPECT_EQ(VoiceOf(m_manager->currentAudioTrack(), m_manager->currentAudioTrackID())->cueName(), "Theme");
    EXPECT_NE(ActiveVoice("Sting"), nullptr) << "the first cue plays on to its own end";
    const uint32_t themeID = m_manager->currentAudioTrackID();

    ASSERT_TRUE(FramesUntil([this] { return MoviePlaying() && Player()->file().ends_with("Three.usm"); }));
    // Comparing the id shows that the same playback goes on; the cue name alone could not tell it
    // from a restart of Theme.
    EXPECT_EQ(m_manager->currentAudioTrackID(), themeID) << "a movie without a cue keeps the track";
    ASSERT_TRUE(FramesUntil([this] { return ActiveVoice("Sting") == nullptr; }));
    EXPECT_NE(ActiveVoice("Theme"), nullptr);
}

TEST_F(ZaltMovieManagerTest, ANormalEndFadesTheTrackRaisesThenDropsEveryHandlerAndGivesTheGameBack)
{
    WriteMovie("End.usm", 10);
    Queue queue{Movie("End.usm", 0.1f, 0.0f, {0, 0, 0, 255}, {0, 0, 0, 255}, "Theme")};
    ASSERT_TRUE(m_manager->PlayQuad(&queue, false));
    ASSERT_TRUE(FramesUntil([this] { return MoviePlaying(); }));
    // Fetched while the movie plays, because the manager has let go of its track by the time the
    // queue is over and the voice could not be looked up through it.
    ZaltAudioVoice* theme = VoiceOf(m_manager->currentAudioTrack(), m_manager->currentAudioTrackID());
    ASSERT_NE(theme, nullptr);
    m_calls.Clear();

    ASSERT_TRUE(FramesUntil([this] { return !m_manager->Playing(); }));
    EXPECT_EQ(m_finished, 1);
    EXPECT_TRUE(ZaltMovieManager::OnMovieFinished.Empty());
    // The track is not cut off: the manager is already idle while the voice still fades over one
    // second.
    EXPECT_TRUE(theme->IsState(ZaltAudioVoice::ePlayStatus::kStopping));
    EXPECT_FLOAT_EQ(theme->fadeLength(), 1.0f);
    EXPECT_FALSE(VideoPaused());
    EXPECT_TRUE(m_camera->enabled());
    EXPECT_FALSE(WindowOpen("MovieWindow"));
    EXPECT_EQ(m_manager->currentMovies(), nullptr);
    EXPECT_EQ(m_manager->currentAudioTrack(), nullptr);
    EXPECT_EQ(m_manager->freePlayerCount(), 1u);
    EXPECT_TRUE(m_calls.Has("ZaltAudioManager.UnpauseAllSounds"));
}

// The scene's ambience was paused with the game while the movie ran; it comes back from its start.
TEST_F(ZaltMovieManagerTest, TheEndOfAQueueRestartsTheSceneAmbienceFromItsBeginning)
{
    QuorvEngine::Entity* node = QuorvEngine::Entity::Create("Rain", m_engine->entryScene());
    // Kept inactive while the emitter is set up, so that it is first activated with its sheet and
    // cue name in place.
    node->SetActive(false);
    auto* rain = node->AddComponent<ZaltAudioEmitter>();
    rain->m_sheet = ZaltAudioEmitter::eCueSheet::Music;
    rain->m_cueName = "Rain";
    node->SetActive(true);
    Frames(2);
    // Restarting at 1.5 seconds gives the voice a start time of 1500 milliseconds. A later start
    // time of 0 can then only come from another restart, not from the value it had at first.
    m_audio->RestartEmitters(1.5f);
    ZaltAudioVoice* before = rain->voice3D();
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(before->startTime(), 1500);

    WriteMovie("Ambience.usm", 10);
    Queue queue{Movie("Ambience.usm", 0.1f, 0.0f)};
    ASSERT_TRUE(m_manager->PlayQuad(&queue, false));
    ASSERT_TRUE(FramesUntil([this] { return MoviePlaying(); }));
    ASSERT_EQ(rain->voice3D(), before) << "the ambience waits through the movie";
    EXPECT_EQ(before->startTime(), 1500);
    ASSERT_TRUE(FramesUntil([this] { return !m_manager->Playing(); }));
    // The voice is asked for again instead of using the earlier pointer, since a restart may put
    // the emitter on another voice.
    ASSERT_NE(rain->voice3D(), nullptr);
    EXPECT_EQ(rain->voice3D()->startTime(), 0);
}

// The story moving on from one video to the next within the finished notice: the next queue plays on
// the freed player and its own handler hears of its end.
TEST_F(ZaltMovieManagerTest, AQueueStartedFromTheFinishedNoticePlaysAndIsNotEndedByIt)
{
    WriteMovie("Before.usm", 10);
    WriteMovie("After.usm", 10);
    struct Story
    {
        ZaltMovieManager* manager;
        Queue next;
        int32_t secondEnded = 0;
        void FirstEnded()
        {
            next = Queue{Movie("After.usm", 0.1f, 0.0f)};
            // This handler is added while the notice is being raised. It has to survive the
            // clearing that drops FirstEnded, and secondEnded reaching 1 shows that it does and
            // that it is called once.
            ZaltMovieManager::OnMovieFinished.Subscribe(this, &Story::SecondEnded);
            EXPECT_FALSE(manager->Playing()) << "the manager is idle when its handlers hear of the end";
            EXPECT_TRUE(manager->PlayQuad(&next, false));
        }
        void SecondEnded() { ++secondEnded; }
    } story{m_manager, {}, 0};
    // Removes the counter subscribed in SetUp, leaving the story as the one handler.
    ZaltMovieManager::OnMovieFinished.Clear();
    ZaltMovieManager::OnMovieFinished.Subscribe(&story, &Story::FirstEnded);
    Queue queue{Movie("Before.usm", 0.1f, 0.0f)};
    ASSERT_TRUE(m_manager->PlayQuad(&queue, false));
    ASSERT_TRUE(FramesUntil([this] { return MoviePlaying() && Player()->file().ends_with("After.usm"); }));
    // The video cause is in force for the second queue, so the end of the first has not undone
    // what the start of the second set up.
    EXPECT_TRUE(VideoPaused());
    EXPECT_FALSE(ZaltMovieManager::OnMovieFinished.Contains(&story, &Story::FirstEnded)) << "the first handler was dropped";
    ASSERT_TRUE(FramesUntil([this] { return !m_manager->Playing(); }));
    EXPECT_EQ(story.secondEnded, 1);
    EXPECT_FALSE(VideoPaused());
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

TEST_F(ZaltMovieManagerTest, TheThirdEpisodesEndingOpensTheCreditsWithTheTrackPlayingAndKeepsTheHandlers)
{
    Queue empty;
    EXPECT_FALSE(m_manager->PlayEp3Ending(&empty));
    EXPECT_TRUE(m_manager->isEp3End()) << "the mark stays until the next reset";
    m_manager->Reset();
    EXPECT_FALSE(m_manager->isEp3End());
    // SetUp subscribed the same handler earlier. The count of 1 after the ending shows that the
    // notice still reaches it just once.
    ZaltMovieManager::OnMovieFinished.Subscribe(this, &ZaltMovieManagerTest::Finished);

    WriteMovie("Montage.usm", 10);
    Queue queue{Movie("Montage.usm", 0.1f, 0.0f, {0, 0, 0, 255}, {0, 0, 0, 255}, "Theme")};
    ASSERT_TRUE(m_manager->PlayEp3Ending(&queue));
    EXPECT_FALSE(m_manager->canSkip());
    ASSERT_TRUE(FramesUntil([this] { return MoviePlaying(); }));
    // Token and id are noted while the movie plays, to compare them later with what the end window
    // received.
    ZaltAudioManager::PlayToken* track = m_manager->currentAudioTrack();
    const uint32_t trackID = m_manager->currentAudioTrackID();
    ASSERT_TRUE(FramesUntil([this] { return !m_manager->Playing(); }));
    EXPECT_EQ(m_finished, 1);
    // This ending keeps its handlers, where a normal end empties the event.
    EXPECT_FALSE(ZaltMovieManager::OnMovieFinished.Empty());
    EXPECT_TRUE(WindowOpen("EndOfEpisodeWindow"));
    // The track passes to the end window under the same token and id and goes on at kPlaying,
    // where a normal end would start its one-second fade.
    EXPECT_EQ(m_ending->m_endingTrack, track);
    EXPECT_EQ(m_ending->m_endingTrackID, trackID);
    ZaltAudioVoice* theme = VoiceOf(track, trackID);
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(theme->IsState(ZaltAudioVoice::ePlayStatus::kPlaying));
    EXPECT_FALSE(VideoPaused());
    // Here the end of the queue clears the mark without the test calling Reset, unlike the start
    // with an empty queue above.
    EXPECT_FALSE(m_manager->isEp3End());
}

TEST_F(ZaltMovieManagerTest, PausingPausesThePlayerOnceAndBeforeItPlaysOnlyTheTrackAndExemptSounds)
{
    WriteMovie("Pause.usm", 300);
    Queue queue{Movie("Pause.usm", 0.1f, 0.0f, {0, 0, 0, 255}, {0, 0, 0, 255}, "Theme")};
    ASSERT_TRUE(m_manager->PlayQuad(&queue, false));
    ZaltAudioManager::PlayToken* exempt = nullptr;
    ZaltAudioManager::ZaltPlayParams request = ZaltAudioManager::ZaltPlayParams::DefaultPerams();
    request.cueSheet = "Music";
    request.ClipName = "Witches";
    const uint32_t exemptID = m_audio->PlaySound(request, exempt, 0, 0, 0.0f, true);

    // Still preparing: no player to pause, the track (none yet) and the exempt sounds are.
    Frames(1);
    // After one frame a player has been taken but is not playing yet, which is the state this half
    // of the test needs.
    ASSERT_NE(Player(), nullptr);
    ASSERT_NE(Player()->status(), Status::Playing);
    // PauseQuad also reaches the exempt sounds that the game's own pause leaves alone. Before the
    // movie plays it pauses those without marking the manager as paused, and the call with false
    // still resumes them.
    m_manager->PauseQuad(true);
    EXPECT_FALSE(m_manager->isPaused());
    EXPECT_FALSE(Player()->IsPaused());
    EXPECT_TRUE(VoiceOf(exempt, exemptID)->isPaused());
    m_manager->PauseQuad(false);
    EXPECT_FALSE(VoiceOf(exempt, exemptID)->isPaused());

    ASSERT_TRUE(FramesUntil([this] { return MoviePlaying(); }));
    ZaltAudioVoice* theme = VoiceOf(m_manager->currentAudioTrack(), m_manager->currentAudioTrackID());
    ASSERT_NE(theme, nullptr);
    m_manager->PauseQuad(true);
    // Read between two pausing calls, so the difference belongs to the second: it runs one further
    // update on the player and leaves the movie paused.
    const int64_t updates = Player()->updateCount();
    m_manager->PauseQuad(true);
    EXPECT_TRUE(m_manager->isPaused());
    EXPECT_TRUE(Player()->IsPaused());
    EXPECT_EQ(Player()->updateCount(), updates + 1);
    EXPECT_TRUE(theme->isPaused());
    EXPECT_FALSE(m_parent->entity()->activeSelf());
    const int32_t frame = Player()->frameNumber();
    Frames(5);
    EXPECT_EQ(Player()->frameNumber(), frame);
    m_manager->PauseQuad(false);
    EXPECT_FALSE(Player()->IsPaused());
    EXPECT_FALSE(theme->isPaused());
    EXPECT_TRUE(m_parent->entity()->activeSelf());
}

TEST_F(ZaltMovieManagerTest, LosingFocusSilencesTheMovieAndRegainingItRestoresMusicTimesMaster)
{
    // A value below 1 keeps the music factor visible in the product of music and master volume
    // that is checked at the end.
    m_audio->SetMusicVolume(0.8f);
    m_engine->SendApplicationFocus(false);
    EXPECT_TRUE(m_output.HasMsg("Gained Outside Define setting volume ")) << m_output.Dump();
    EXPECT_FALSE(m_output.HasMsg("Lost Focus")) << "without a player nothing else happens";
    m_engine->SendApplicationFocus(true);

    WriteMovie("Focus.usm", 300);
    Queue queue{Movie("Focus.usm")};
    ASSERT_TRUE(m_manager->PlayQuad(&queue, false));
    ASSERT_TRUE(FramesUntil([this] { return MoviePlaying(); }));
    EXPECT_FLOAT_EQ(Player()->volume(), m_audio->MovieVolume());
    m_engine->SendApplicationFocus(false);
    EXPECT_FLOAT_EQ(Player()->volume(), 0.0f);
    EXPECT_TRUE(m_output.HasMsg("Lost Focus setting volume 0"));
    // Earlier focus changes have logged messages too; the one checked below has to come from the
    // next call.
    m_output.Clear();
    m_engine->SendApplicationFocus(true);
    const float restored = m_audio->MovieVolume();
    // Without this check the equalities below would also hold for a movie left silent at zero.
    EXPECT_GT(restored, 0.0f);
    EXPECT_FLOAT_EQ(restored, m_audio->MusicVolume() * m_audio->masterVolume());
    EXPECT_FLOAT_EQ(Player()->volume(), restored);
    EXPECT_TRUE(m_output.HasMsg(fmt::format("Gained Focus setting volume {}", restored))) << m_output.Dump();
}

TEST_F(ZaltMovieManagerTest, FileExistsFindsAPathOrAnyPackagedMovieWhoseLowerCasedPathHoldsIt)
{
    WriteMovie("Trailers/E3_Finale.usm", 10);
    const std::string full = m_folder + "/StreamingAssets/Video/Trailers/E3_Finale.usm";
    struct Case
    {
        std::string path;
        bool exists;
    };
    // Part of a name is enough and case does not matter: E3 is found in the lower-cased path as
    // e3. The whole text has to occur, however, so Finale.usm_ fails on its last character.
    for (const Case& c : {Case{full, true}, Case{"E3", true}, Case{"e3_finale", true}, Case{"E4_", false}, Case{"Finale.usm_", false}})
        EXPECT_EQ(ZaltMovieManager::FileExists(c.path), c.exists) << c.path;
    // The loop above has logged its own lookups, and the list below is compared in full. Changing
    // the wording, spelling or order of these messages breaks the test.
    m_engineLog.clear();
    EXPECT_TRUE(ZaltMovieManager::FileExists("E3"));
    const std::string folder = m_folder + "/StreamingAssets/Video";
    EXPECT_EQ(m_engineLog, (std::vector<std::string>{"Checking Videos: FileExits npath E3", "Checking Videos: FileExits streaming assets path " + folder,
                                                     "Checking Videos: FileExits streaming assets path found " + folder}));
}

TEST_F(ZaltMovieManagerTest, FilesAreFoundPackagedThenPersistent)
{
    WriteMovie("Both.usm", 10);
    std::filesystem::create_directories(m_folder + "/Persistent/Video");
    // These two files hold no movie, which is enough because FindFile goes by the name. Both.usm
    // lies in both folders, so the result shows that the packaged one is preferred.
    std::ofstream(m_folder + "/Persistent/Video/Both.usm") << "{}";
    std::ofstream(m_folder + "/Persistent/Video/Saved.usm") << "{}";
    EXPECT_EQ(ZaltMovieManager::FindFile("Both.usm"), m_folder + "/StreamingAssets/Video/Both.usm");
    EXPECT_EQ(ZaltMovieManager::FindFile("Saved.usm"), m_folder + "/Persistent/Video/Saved.usm");
    EXPECT_EQ(ZaltMovieManager::FindFile("Nowhere.usm"), "");
    EXPECT_EQ(ZaltMovieManager::FindFile(""), "");
}

TEST_F(ZaltMovieManagerTest, RefusedDamagedAndFailingMoviesAreReportedAndTheQueueGoesOn)
{
    // This file exists, so the lookup succeeds and it is the player that refuses it. The error
    // text is nevertheless the one about a file that could not be found.
    std::ofstream(m_folder + "/StreamingAssets/Video/Damaged.usm") << "not a movie";
    Queue damaged{Movie("Damaged.usm")};
    EXPECT_FALSE(m_manager->PlayQuad(&damaged, false));
    EXPECT_TRUE(m_output.HasError("ZaltMovieManager.PlayQuad: Failed to play movie, file does not exist or could not be found.")) << m_output.Dump();
    EXPECT_EQ(m_finished, 1);
    EXPECT_EQ(m_manager->freePlayerCount(), 1u) << "the refused player went back to the pool";
    EXPECT_FALSE(VideoPaused());

    WriteMovie("Broken.usm", 100);
    WriteMovie("After.usm", 10);
    Queue queue{Movie("Broken.usm"), Movie("After.usm")};
    ASSERT_TRUE(m_manager->PlayQuad(&queue, false));
    ASSERT_TRUE(FramesUntil([this] { return MoviePlaying(); }));
    Player()->ForceError();
    // Cleared so that the error line searched for below must have been logged after the forced
    // failure.
    m_engineLog.clear();
    ASSERT_TRUE(FramesUntil([this] { return MoviePlaying() && Player()->file().ends_with("After.usm"); }));
    EXPECT_TRUE(std::any_of(m_engineLog.begin(), m_engineLog.end(),
                            [](const std::string& line) { return line.starts_with("ZaltMovieManager.Update: movie player error"); }))
        << ::testing::PrintToString(m_engineLog);
    ASSERT_TRUE(FramesUntil([this] { return !m_manager->Playing(); }));
    // The second notice arrives without a new subscription: the queue that could not start raised
    // the first one but left the handler in place.
    EXPECT_EQ(m_finished, 2);
}

TEST_F(ZaltMovieManagerTest, SubtitlesShowInFrontOfTheMovieAndCloseWithIt)
{
    // The channel names keys of the shared sheet; the second is missing from it and shows nothing.
    OmbrelLanguage::AddEntry(OmbrelLanguage::c_globalSheetName, "TALK_FIRST", "First line");
    // Sixty frames at 30 a second last 2000 milliseconds, so both cues fit. The gap from 900 to
    // 1000 is about three frames long, enough for the frame-by-frame wait below to see the window
    // closed.
    WriteMovie("Talk.usm", 60, 30, 1, R"([ { "start": 0, "end": 900, "text": "TALK_FIRST" }, { "start": 1000, "end": 1900, "text": "Second line" } ])");
    Queue queue{Movie("Talk.usm", 0.1f, 0.0f)};
    ASSERT_TRUE(m_manager->PlayQuad(&queue, false));
    // subtitle() gives the text from the movie's channel, here a key, while the window shows the
    // line looked up for it.
    ASSERT_TRUE(FramesUntil([this] { return m_manager->subtitle() == "TALK_FIRST"; }));
    EXPECT_TRUE(WindowOpen("SubtitleWindow"));
    EXPECT_EQ(m_subtitles->m_speech->text(), "First line");
    const QuorvEngine::Vector3 at = m_subtitles->m_speech->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, 4.0f);
    EXPECT_FLOAT_EQ(at.y, -300.0f);
    // A smaller z lies nearer the viewer: the movie is at 20, the overlay at 17 and the text at
    // 12.
    EXPECT_FLOAT_EQ(at.z, 20.0f - 3.0f - 5.0f) << "5 units in front of the overlay, which is 3 in front of the movie";
    ASSERT_TRUE(FramesUntil([this] { return m_manager->subtitle().empty(); }));
    EXPECT_FALSE(WindowOpen("SubtitleWindow")) << "a gap between cues closes the window";
    ASSERT_TRUE(FramesUntil([this] { return m_manager->subtitle() == "Second line"; }));
    EXPECT_TRUE(WindowOpen("SubtitleWindow"));
    EXPECT_EQ(m_subtitles->m_speech->text(), "") << "a cue that is no key shows no raw text";
    ASSERT_TRUE(FramesUntil([this] { return !m_manager->Playing(); }));
    EXPECT_EQ(m_subtitles->m_speech->text(), "");
    EXPECT_FALSE(WindowOpen("SubtitleWindow"));
}

TEST_F(ZaltMovieManagerTest, LayoutFillsTheParentWidgetAndPutsTheOverlayInFront)
{
    m_manager->Resize();
    EXPECT_EQ(m_quad->transform()->localScale(), QuorvEngine::Vector3(1280.0f, 720.0f, 1.0f));
    EXPECT_EQ(m_quad->transform()->localPosition(), QuorvEngine::Vector3(0.0f, 0.0f, 20.0f));
    // The overlay gets the same size as the movie and differs in depth alone, so it can cover the
    // picture completely.
    EXPECT_EQ(m_tween->transform()->localScale(), QuorvEngine::Vector3(1280.0f, 720.0f, 1.0f));
    EXPECT_EQ(m_tween->transform()->localPosition(), QuorvEngine::Vector3(0.0f, 0.0f, 17.0f));
    EXPECT_EQ(m_manager->m_identifier, "movieManager");
    EXPECT_EQ(m_manager->m_originalMaterial.get(), m_material);
}

// The sample episode's movie, as packaged: its two subtitle cues reach the subtitle window in turn.
TEST_F(ZaltMovieManagerTest, TheSampleMoviePlaysEndToEndWithItsSubtitles)
{
    // The movie is copied into the test's own folder because that is where the manager looks for
    // packaged files.
    std::filesystem::copy_file(std::string(BRIMOR_SOURCE_DIR) + "/content/StreamingAssets/Video/E1_HarbourArrival.usm",
                               m_folder + "/StreamingAssets/Video/E1_HarbourArrival.usm");
    // The shared sheet's movie lines, as the game loads them.
    std::ifstream sheet(std::string(BRIMOR_SOURCE_DIR) + "/content/Localization/EN/global.txt");
    // A line is split at its first separator, so a later one stays in the text. The separator is
    // three characters long, hence the 3 added to find where the text begins. Lines without it are
    // skipped.
    for (std::string line; std::getline(sheet, line);)
        if (line.starts_with("MOVIE_") && line.find(" = ") != std::string::npos)
            OmbrelLanguage::AddEntry(OmbrelLanguage::c_globalSheetName, line.substr(0, line.find(" = ")), line.substr(line.find(" = ") + 3));
    std::vector<std::string> shown;
    Queue queue{ZaltMovieManager::ZaltMoviePeram("E1_HarbourArrival.usm", ZaltMovieManager::c_extrasFadeTime, ZaltMovieManager::c_extrasFadeTime,
                                                 ZaltMovieManager::c_opaqueBlack, ZaltMovieManager::c_opaqueBlack,
                                                 ZaltAudioManager::ZaltPlayParams::DefaultPerams())};
    // Goes through the window instead of calling PlayQuad directly, so that opening the window and
    // switching the game mode are covered as well.
    m_movieWindow->PlayMovie(&queue, true, true);
    EXPECT_TRUE(WindowOpen("MovieWindow"));
    EXPECT_EQ(m_master->m_gameModeManager->CurrentMode(), eGameMode::kVideo);
    ASSERT_TRUE(FramesUntil(
        [&] {
            const std::string& line = m_subtitles->m_speech->text();
            // The condition runs again and again while a line is held, so a line is stored only
            // when it differs from the last one. Empty text between the cues is left out.
            if (!line.empty() && (shown.empty() || shown.back() != line))
                shown.push_back(line);
            return !m_manager->Playing();
        },
        400));
    EXPECT_EQ(shown, (std::vector<std::string>{"Quenna: The ferry is late again.", "Harbourmaster: It always is, in fog like this."}));
    EXPECT_EQ(m_finished, 1);
    EXPECT_FALSE(WindowOpen("MovieWindow"));
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

TEST_F(ZaltMovieManagerTest, APlayingMoviesFrameAllocatesNothingWhileItsSubtitleIsUnchanged)
{
    // At 30 frames a second the 600 frames last 20 seconds, as long as the cue. Neither a change
    // of subtitle nor the one-second fade-out falls into the frames counted below.
    WriteMovie("Quiet.usm", 600, 30, 1, R"([ { "start": 0, "end": 20000, "text": "A long held line" } ])");
    Queue queue{Movie("Quiet.usm", 0.1f, 1.0f)};
    ASSERT_TRUE(m_manager->PlayQuad(&queue, false));
    ASSERT_TRUE(FramesUntil([this] { return m_manager->subtitle() == "A long held line"; }));
    // The fade-in of 0.1 seconds takes about three frames, so it is over before counting starts.
    Frames(10);
    // Recording calls can itself allocate, so the recorder is taken out before the count.
    CallRecorder::Install(nullptr);
    {
        BrimorTest::AllocationCounter counter;
        Frames(30);
        EXPECT_EQ(counter.count(), 0);
    }
    // A movie that had already ended would also give a count of zero, so the result needs this
    // check.
    EXPECT_TRUE(MoviePlaying());
}

}  // namespace
