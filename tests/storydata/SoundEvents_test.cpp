/*
 * Feeds dialog, sound and monologue events hand-built ticks and checks the voice that each start
 * leaves in the audio manager. A test assigns a clip and a span, calls TimeChanged with a previous
 * and a current time, then passes m_token and m_tokenID to VoiceOf to reach the voice. Clip names
 * have to match cues in the sheets that the fixture registers. The main timeline moves separately,
 * through PlayMain or UpdateSceneTime, because an event answers to the state of that clock as well
 * as to its own ticks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/data/EditableDataObjectAsset.h"
#include "storydata/AudioClip.h"
#include "storydata/DialogClip.h"
#include "storydata/DialogEvent.h"
#include "storydata/MonologueClip.h"
#include "storydata/MonologueEvent.h"
#include "storydata/SoundDurationEvent.h"
#include "support/AllocationCounter.h"
#include "tests/storydata/SoundFixture.h"

namespace {

using PlotloomData::DialogEvent;
using PlotloomData::SoundDurationEvent;

// The clip's node name doubles as the cue name looked up in the sheets. Events are handed the raw
// pointer, so the caller must keep the returned clip alive for as long as an event may use it.
template <class Clip>
std::unique_ptr<Clip> MakeClip(const std::string& cue, float duration = 0.0f)
{
    auto clip = std::make_unique<Clip>();
    clip->nodeName = cue;
    clip->duration = duration;
    clip->waveFile = std::make_unique<DataEditor::EditableDataObjectAsset>();
    return clip;
}

class SoundEventsTest : public SoundFixture
{
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        m_line = MakeClip<PlotloomData::DialogClip>("Line");
        m_dialog.SetWav(m_line.get());
        // The line spans 10 to 15 seconds, so the start offsets expected below are the tick's time
        // minus 10, less any speech delay.
        m_dialog.startTime = 10.0f;
        m_dialog.duration = 5.0f;
    }

    // Declared before m_dialog and therefore destroyed after it, since the event was given this
    // clip by raw pointer.
    std::unique_ptr<PlotloomData::DialogClip> m_line;
    DialogEvent m_dialog;
};

TEST_F(SoundEventsTest, ALineWaitsForItsDelayAndJoinsLateAtTheMatchingPoint)
{
    // Speech is due at 10.0 + 0.5 = 10.5. The tick to 10.3 marks the voice as initiated but takes
    // no token yet. The tick to 12.0 then starts the cue 12.0 - 10.5 = 1.5 seconds in, hence 1500
    // milliseconds.
    m_dialog.speechOffsetDelay = 0.5f;
    m_dialog.TimeChanged(Tick(10.2f, 10.3f));
    EXPECT_EQ(m_dialog.m_token, nullptr);
    EXPECT_TRUE(m_dialog.m_voiceInitiated);

    m_dialog.TimeChanged(Tick(11.9f, 12.0f));
    ZaltAudioVoice* voice = VoiceOf(m_dialog.m_token, m_dialog.m_tokenID);
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->startTime(), 1500);
    EXPECT_EQ(m_dialog.m_voiceParameters.cueSheet, "Dialogue");
    EXPECT_EQ(voice->cueName(), "Line");
    EXPECT_EQ(voice->priority(), ZaltAudioManager::ePriorityLevel::High);
    EXPECT_EQ(m_dialog.m_voiceParameters.AudioClip, m_line.get());
    // A spoken line on the main timeline silences the priority ambient.
    EXPECT_TRUE(m_calls.Has("AmbientManager.StopPriorityAmbient"));
}

TEST_F(SoundEventsTest, SoundsEnteredWithinEightyMillisecondsStartFromTheBeginning)
{
    auto bed = MakeClip<PlotloomData::AudioClip>("Bed", 3.0f);
    struct Case
    {
        float elapsed;
        int64_t offset;
    };
    // The first two cases fall in the window where a small lateness is ignored and the cue keeps
    // its opening. A full second late, the cue is entered at 1000 milliseconds.
    for (const Case& c : {Case{0.05f, 0}, Case{0.08f, 0}, Case{1.0f, 1000}})
    {
        SoundDurationEvent sound;
        sound.wav = bed.get();
        sound.startTime = 2.0f;
        sound.duration = 3.0f;
        sound.TimeChanged(Tick(2.0f + c.elapsed - 0.01f, 2.0f + c.elapsed));
        ZaltAudioVoice* voice = VoiceOf(sound.m_token, sound.m_tokenID);
        ASSERT_NE(voice, nullptr) << c.elapsed;
        // The elapsed time comes from float sums such as 2.0 + 0.08, so one millisecond of
        // rounding is allowed.
        EXPECT_NEAR(static_cast<double>(voice->startTime()), static_cast<double>(c.offset), 1.0) << c.elapsed;
        EXPECT_EQ(sound.m_voiceParameters.cueSheet, "SFX");
    }
    // An offset past the cue's end starts nothing.
    SoundDurationEvent late;
    late.wav = bed.get();
    // The ten-second span still covers the tick at 4.0, so it is the clip's three seconds that
    // rule out a start.
    late.duration = 10.0f;
    late.TimeChanged(Tick(3.9f, 4.0f));
    EXPECT_EQ(late.m_token, nullptr);
}

TEST_F(SoundEventsTest, LoopingCoversTheSpanAndSoundControlValuesClamp)
{
    auto bed = MakeClip<PlotloomData::AudioClip>("Bed", 3.0f);
    SoundDurationEvent sound;
    sound.wav = bed.get();
    sound.duration = 10.0f;
    sound.looping = true;
    // Ten seconds over a three-second clip gives 3.33, which is rounded up to 4.
    EXPECT_EQ(sound.LoopCount(), 4);
    sound.TimeChanged(Tick(0.0f, 0.01f));
    EXPECT_EQ(sound.m_voiceParameters.LoopCount, 4);
    // A clip of no length would divide by zero: it plays once.
    bed->duration = 0.0f;
    EXPECT_EQ(sound.LoopCount(), 0);

    // With no control name set, the value stays at 0. Once a name is present, values are held
    // between 0 and 1: 1.7 becomes 1 and -2 becomes 0.
    sound.SetSonvexValue(0.4f);
    EXPECT_EQ(sound.sonvexValue(), 0.0f);
    sound.m_sonvexName = "Gust";
    sound.SetSonvexValue(1.7f);
    EXPECT_EQ(sound.sonvexValue(), 1.0f);
    sound.SetSonvexValue(-2.0f);
    EXPECT_EQ(sound.sonvexValue(), 0.0f);
}

TEST_F(SoundEventsTest, AGamePauseKeepsTheLineAndAStoppedClockReleasesIt)
{
    // The Stop further down clears the token with no TimeChanged call in between, so the event has
    // to be hooked up to the main clock before the clock changes state.
    m_dialog.PostCreate();
    PlayMain(10.02f);
    m_dialog.TimeChanged(Tick(10.0f, 10.02f));
    ZaltAudioManager::PlayToken* token = m_dialog.m_token;
    uint32_t id = m_dialog.m_tokenID;
    ASSERT_NE(VoiceOf(token, id), nullptr);

    // The game is paused before the clock reports Pause, so the event can tell a game pause from a
    // timeline that has really stopped.
    m_master->PauseGame(true, GameMaster::ePauseCause::kPauseWindow, false);
    m_main->UpdateSceneTime(11.0f, TimelineGamePlayState::Pause);
    m_dialog.TimeChanged(Tick(11.0f, 11.0f, TimelineGamePlayState::Pause));
    EXPECT_EQ(m_dialog.m_token, token);
    m_master->PauseGame(false, GameMaster::ePauseCause::kPauseWindow, false);
    PlayMain(11.0f);
    m_dialog.TimeChanged(Tick(11.0f, 11.1f));
    // An unchanged id means the same voice carried on; a restart would have brought a new one.
    EXPECT_EQ(m_dialog.m_tokenID, id);
    EXPECT_NE(VoiceOf(m_dialog.m_token, id), nullptr);

    m_main->UpdateSceneTime(12.0f, TimelineGamePlayState::Stop);
    EXPECT_EQ(m_dialog.m_token, nullptr);
    // The token is read through the saved pointer after the event has dropped it. Releasing
    // empties the voice inside the token, while the token object itself remains.
    ZaltAudioVoice* released = token->m_tokenVoice;
    EXPECT_EQ(released, nullptr);

    PlayMain(12.0f);
    m_dialog.TimeChanged(Tick(12.0f, 12.0f));
    ZaltAudioVoice* again = VoiceOf(m_dialog.m_token, m_dialog.m_tokenID);
    ASSERT_NE(again, nullptr);
    // The restart is at 12.0 on a line that began at 10.0 with no delay, so it enters 2000
    // milliseconds in.
    EXPECT_EQ(again->startTime(), 2000);
    m_dialog.UnloadEarly();
    EXPECT_EQ(m_dialog.m_token, nullptr);
}

TEST_F(SoundEventsTest, NothingStartsWhileTheGraphFastForwards)
{
    m_graph->m_traversalSkipping = true;
    auto bed = MakeClip<PlotloomData::AudioClip>("Bed", 3.0f);
    SoundDurationEvent sound;
    sound.wav = bed.get();
    sound.duration = 3.0f;
    auto thought = MakeClip<PlotloomData::MonologueClip>("Line");
    PlotloomData::MonologueEvent monologue;
    monologue.wav = thought.get();
    monologue.duration = 3.0f;
    m_dialog.TimeChanged(Tick(10.0f, 10.5f));
    sound.TimeChanged(Tick(0.0f, 0.5f));
    monologue.TimeChanged(Tick(0.0f, 0.5f));
    // Called directly, past the skip rule, the tick still refuses to start.
    m_dialog.UpdateTime(Tick(10.0f, 10.5f));
    EXPECT_EQ(m_dialog.m_token, nullptr);
    EXPECT_EQ(sound.m_token, nullptr);
    EXPECT_EQ(monologue.m_token, nullptr);
    // An empty voice list also rules out a voice that started without being stored in an event's
    // token.
    EXPECT_TRUE(m_audio->activeVoices().empty());
}

TEST_F(SoundEventsTest, KeyedLevelsFollowThePlayingVoiceAndTheSpanEndReleasesIt)
{
    auto thought = MakeClip<PlotloomData::MonologueClip>("Wind");
    PlotloomData::MonologueEvent monologue;
    monologue.wav = thought.get();
    monologue.duration = 4.0f;
    monologue.volume = 0.5f;
    monologue.m_sonvexName = "Gust";
    monologue.TimeChanged(Tick(0.0f, 0.02f));
    ZaltAudioVoice* voice = VoiceOf(monologue.m_token, monologue.m_tokenID);
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(monologue.m_voiceParameters.AudioClip, thought.get());
    EXPECT_EQ(monologue.m_voiceParameters.cueSheet, "Monologue");

    // New levels are set on the event first and reach the voice with the next TimeChanged.
    monologue.volume = 0.25f;
    monologue.SetSonvexValue(0.6f);
    monologue.TimeChanged(Tick(0.02f, 0.5f));
    EXPECT_FLOAT_EQ(voice->targetVolume(), 0.25f);
    EXPECT_FLOAT_EQ(voice->GetSonvexControl("Gust"), 0.6f);

    uint32_t id = monologue.m_tokenID;
    // At 4.1 the four-second span is over. The event lets go of its token at once, while the voice
    // lives on in the stopping state until its fade is done.
    monologue.TimeChangedNotActive(Tick(4.0f, 4.1f));
    EXPECT_EQ(monologue.m_token, nullptr);
    EXPECT_TRUE(voice->IsState(ZaltAudioVoice::ePlayStatus::kStopping));
    // The quick kill fade silences the voice over four frames; the sweep then frees it.
    Frames(6);
    // The voice object is still readable after the sweep; an id of 0 marks it as belonging to no
    // token.
    EXPECT_EQ(voice->tokenID, 0u);
    EXPECT_NE(voice->tokenID, id);
    EXPECT_TRUE(m_audio->activeVoices().empty());
}

TEST_F(SoundEventsTest, APlayingLineAllocatesNothingPerTick)
{
    // At 26 characters the name exceeds the inline buffer of the common std::string
    // implementations, so a copy of it made during a tick would count as an allocation.
    m_line->nodeName = "Line_Harbour_Greeting_Long";
    WriteAudio("Long/Dialogue.acb", R"({ "cues": [ { "id": 1, "name": "Line_Harbour_Greeting_Long", "length": 9000,
                                     "sonvexes": [ { "name": "Distance_From_Listener", "id": 2 } ] } ] })");
    WriteAudio("Long/Dialogue.awb", "waves");
    m_audio->loadAll("Long", "", false);
    m_dialog.m_sonvexName = "Distance_From_Listener";
    PlayMain(10.1f);
    m_dialog.TimeChanged(Tick(10.0f, 10.1f));
    ASSERT_NE(VoiceOf(m_dialog.m_token, m_dialog.m_tokenID), nullptr);
    // Starting the voice and the first update may allocate, so both happen before the counter
    // exists.
    m_dialog.TimeChanged(Tick(10.1f, 10.2f));
    Frames(2);

    BrimorTest::AllocationCounter counter;
    for (int32_t i = 0; i < 10; ++i)
    {
        // Ten steps of 0.03 run from 10.2 to 10.5, inside the line's span, and the control value
        // changes on each step so there is new data to pass on.
        float time = 10.2f + 0.03f * static_cast<float>(i);
        m_dialog.SetSonvexValue(0.05f * static_cast<float>(i));
        m_dialog.TimeChanged(Tick(time, time + 0.03f));
    }
    EXPECT_EQ(counter.count(), 0);
}

TEST_F(SoundEventsTest, BadInputPlaysNothingAndNeverCrashes)
{
    // A line without a clip: a cue name alone does not play.
    DialogEvent bare;
    bare.SetCue_Name("Line");
    bare.duration = 5.0f;
    bare.TimeChanged(Tick(0.0f, 1.0f));
    EXPECT_EQ(bare.m_token, nullptr);

    // A cue the sheets do not hold is tried again on later ticks.
    auto missing = MakeClip<PlotloomData::AudioClip>("Nowhere", 1.0f);
    SoundDurationEvent sound;
    sound.wav = missing.get();
    sound.duration = 3.0f;
    sound.TimeChanged(Tick(0.0f, 0.0f));
    EXPECT_EQ(sound.m_token, nullptr);
    WriteAudio("Story2/SFX.acb", R"({ "cues": [ { "id": 1, "name": "Nowhere", "length": 1000 } ] })");
    WriteAudio("Story2/SFX.awb", "waves");
    m_audio->loadAll("Story2", "", false);
    // The failed first tick left the token null, which lets this one try again now that a sheet
    // holds the cue.
    sound.TimeChanged(Tick(0.0f, 0.05f));
    EXPECT_NE(VoiceOf(sound.m_token, sound.m_tokenID), nullptr);

    SoundDurationEvent empty;
    empty.duration = 1.0f;
    empty.Started();
    EXPECT_TRUE(m_output.HasWarning("No Wav File set on this SoundDurationEvent: "));

    // Without an audio manager every event does nothing.
    QuorvEngine::DestroyImmediate(m_audio->entity());
    ASSERT_EQ(ZaltAudioManager::s_audioManager, nullptr);
    m_dialog.TimeChanged(Tick(10.0f, 10.5f));
    sound.UnloadEarly();
    EXPECT_EQ(m_dialog.m_token, nullptr);
}

}  // namespace
