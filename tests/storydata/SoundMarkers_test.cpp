/*
 * Checks the markers that act at a single point of the timeline: starting a cue, steering or
 * stopping one that plays, setting a sound control and setting a game variable. Cue tests go
 * through Cross, which moves the main timeline and then ticks the marker over its start time, and
 * read the result through the marker's token and id. State, stop and control markers hold no voice
 * of their own; they find a playing one by cue name, so a SoundMarker has to start that cue first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/ZaltAtomExGameVariables.h"
#include "storydata/SonvexEvent.h"
#include "storydata/SoundMarker.h"
#include "storydata/SoundStateMarker.h"
#include "storydata/SoundStopMarker.h"
#include "storydata/ZaltGameVariableMarker.h"
#include "tests/storydata/SoundFixture.h"
#include "timeline/FloatKeys.h"

namespace {

using PlotloomData::SoundMarker;

// Holds a ready marker for the two-second "Knock" cue at 1.0. PostCreate runs last in SetUp, once
// the cue, sheet and start time are filled in.
class SoundMarkersTest : public SoundFixture
{
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        m_knock.m_cueName = "Knock";
        m_knock.m_sheetName = "SFX";
        m_knock.startTime = 1.0f;
        m_knock.volume = 1.0f;
        m_knock.PostCreate();
    }

    // The main timeline reaches a time and the marker is crossed there.
    void Cross(SoundMarker& marker, float time, TimelineGamePlayState state = TimelineGamePlayState::Play)
    {
        // The main timeline moves first, so it already stands at the new time and state when the
        // marker is ticked.
        m_main->UpdateSceneTime(time, state);
        // The previous time lies just before the marker's start, so the tick passes over it
        // however late the current time is.
        marker.TimeChanged(Tick(marker.startTime - 0.01f, time, state));
    }

    ZaltAudioVoice* Voice(const SoundMarker& marker) const { return VoiceOf(marker.m_markerToken, marker.m_markerTokenID); }

    SoundMarker m_knock;
};

TEST_F(SoundMarkersTest, AMarkerNeverStartsItsCueTwiceAtOnce)
{
    Cross(m_knock, 1.0f);
    ZaltAudioVoice* first = Voice(m_knock);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->startTime(), 0);
    uint32_t id = m_knock.m_markerTokenID;
    // At 1.05 the cue is still playing, so this crossing must leave the id and the number of
    // voices as they were.
    Cross(m_knock, 1.05f);
    EXPECT_EQ(m_knock.m_markerTokenID, id);
    EXPECT_EQ(m_audio->activeVoices().size(), 1u);

    // Once the two-second cue has played out and its voice is free, a crossing plays it again.
    Frames(70);
    EXPECT_EQ(Voice(m_knock), nullptr);
    EXPECT_TRUE(m_audio->activeVoices().empty());
    Cross(m_knock, 1.0f);
    EXPECT_NE(Voice(m_knock), nullptr);
    // Comparing ids proves a fresh start, since a voice object may be used again for a later play.
    EXPECT_NE(m_knock.m_markerTokenID, id);
}

TEST_F(SoundMarkersTest, ReachedLateTheCueStartsWhereTheClockIs)
{
    Cross(m_knock, 2.5f);
    ASSERT_NE(Voice(m_knock), nullptr);
    // The clock is at 2.5 and the marker at 1.0, so the cue is entered at 1500 milliseconds. The
    // late marker below keeps its default start, which puts the same clock 2.5 seconds into a
    // two-second cue.
    EXPECT_NEAR(static_cast<double>(Voice(m_knock)->startTime()), 1500.0, 1.0);
    // Reached past the cue's end it stays silent.
    SoundMarker late;
    late.m_cueName = "Knock";
    late.m_sheetName = "SFX";
    Cross(late, 2.5f);
    EXPECT_EQ(Voice(late), nullptr);
}

TEST_F(SoundMarkersTest, PausedOrFastForwardingOnlyExemptCuesPlay)
{
    SoundMarker witches;
    witches.m_cueName = "Witches";
    witches.m_sheetName = "SFX";
    witches.startTime = 1.0f;
    for (TimelineGamePlayState state : {TimelineGamePlayState::Pause, TimelineGamePlayState::Play})
    {
        // Each pass tests one condition alone: first a paused clock without skipping, then a
        // playing clock while the graph skips.
        m_graph->m_traversalSkipping = state == TimelineGamePlayState::Play;
        Cross(m_knock, 1.0f, state);
        EXPECT_EQ(Voice(m_knock), nullptr) << static_cast<int32_t>(state);
        Cross(witches, 1.0f, state);
        ZaltAudioVoice* voice = Voice(witches);
        ASSERT_NE(voice, nullptr) << static_cast<int32_t>(state);
        // The voice has to be released and faded out before the next pass. Otherwise the second
        // crossing would find the cue still playing, and the check would succeed without a new
        // start.
        ZaltAudioManager::FreeToken(witches.m_markerToken, witches.m_markerTokenID);
        Frames(6);
    }
}

TEST_F(SoundMarkersTest, StoppingTheMainTimelineFadesTheCueButAGamePauseDoesNot)
{
    Cross(m_knock, 1.0f);
    ZaltAudioVoice* voice = Voice(m_knock);
    ASSERT_NE(voice, nullptr);
    // As the game itself is paused before the clock reports Pause, the cue is left alone; the Stop
    // below comes with no game pause and fades it over 0.3 seconds.
    m_master->PauseGame(true, GameMaster::ePauseCause::kPauseWindow, false);
    m_main->UpdateSceneTime(1.1f, TimelineGamePlayState::Pause);
    EXPECT_FALSE(voice->IsState(ZaltAudioVoice::ePlayStatus::kStopping));
    m_master->PauseGame(false, GameMaster::ePauseCause::kPauseWindow, false);

    m_main->UpdateSceneTime(1.1f, TimelineGamePlayState::Stop);
    EXPECT_TRUE(voice->IsState(ZaltAudioVoice::ePlayStatus::kStopping));
    EXPECT_FLOAT_EQ(voice->fadeLength(), 0.3f);

    // Unloaded, the marker lets its cue play out and no longer hears the clock.
    PlayMain(1.0f);
    // Gives the fading voice time to finish, so that the next crossing starts a new one.
    Frames(12);
    Cross(m_knock, 1.0f);
    ZaltAudioVoice* next = Voice(m_knock);
    ASSERT_NE(next, nullptr);
    m_knock.UnloadEarly();
    m_main->UpdateSceneTime(1.2f, TimelineGamePlayState::Stop);
    EXPECT_FALSE(next->IsState(ZaltAudioVoice::ePlayStatus::kStopping));
}

TEST_F(SoundMarkersTest, AMarkerDestroyedBeforeTheClockStopsIsNeverCalled)
{
    auto marker = std::make_unique<SoundMarker>();
    marker->m_cueName = "Knock";
    marker->m_sheetName = "SFX";
    marker->PostLoadLate();
    Cross(*marker, 0.0f);
    ZaltAudioVoice* voice = Voice(*marker);
    ASSERT_NE(voice, nullptr);
    // The voice goes on without its marker. Were the marker still subscribed to the clock, the
    // Stop below would call into a destroyed object.
    marker.reset();
    m_main->UpdateSceneTime(0.6f, TimelineGamePlayState::Stop);
    EXPECT_FALSE(voice->IsState(ZaltAudioVoice::ePlayStatus::kStopping));
}

TEST_F(SoundMarkersTest, StateAndStopMarkersActOnThePlayingCue)
{
    SoundMarker drums;
    drums.m_cueName = "Drums";
    drums.m_sheetName = "SFX";
    Cross(drums, 0.0f);
    ZaltAudioVoice* voice = Voice(drums);
    ASSERT_NE(voice, nullptr);

    PlotloomData::SoundStateMarker state;
    // m_state carries the name of the cue to act on. The selector and label are set on its voice,
    // and val becomes the next block; "Drums" has three blocks, so 2 is in range.
    state.m_state = "Drums";
    state.val = 2;
    state.m_Selector = "Mood";
    state.m_label = "Tense";
    state.Started();
    EXPECT_EQ(voice->Selector, "Mood");
    EXPECT_EQ(voice->Label, "Tense");
    EXPECT_EQ(voice->nextBlockIndex, 2);

    PlotloomData::SoundStopMarker stop;
    // A name that matches no playing cue must leave the other voices untouched.
    stop.m_CueName = "Elsewhere";
    stop.Started();
    EXPECT_FALSE(voice->IsState(ZaltAudioVoice::ePlayStatus::kStopping));
    stop.m_CueName = "Drums";
    stop.m_fade = 1.5f;
    stop.Started();
    EXPECT_TRUE(voice->IsState(ZaltAudioVoice::ePlayStatus::kStopping));
    EXPECT_FLOAT_EQ(voice->fadeLength(), 1.5f);
}

TEST_F(SoundMarkersTest, ASoundControlEventSettlesOnItsLastKey)
{
    SoundMarker wind;
    wind.m_cueName = "Wind";
    wind.m_sheetName = "SFX";
    Cross(wind, 0.0f);
    ZaltAudioVoice* voice = Voice(wind);
    ASSERT_NE(voice, nullptr);

    PlotloomData::SonvexEvent control;
    control.m_soundReference = "Wind";
    // The sheet is given here with its folder, while the marker that started the cue names it
    // simply "SFX".
    control.m_soundCueSheetReference = "Story/SFX";
    control.m_sonvexName = "Gust";
    control.duration = 1.0f;
    EXPECT_FLOAT_EQ(control.m_lastFrameSonvexValue, 1.0f);
    auto ramp = std::make_unique<DataEditor::Keyframe::FloatKeys>();
    ramp->SetProperty("sonvexValue");
    ramp->fVal = std::make_unique<DataEditor::AnimCurveData>();
    ramp->fVal->xScale = 1.0f;
    ramp->fVal->fx1 = {0.0f};
    ramp->fVal->fCoeff = {{0, 0, 1, 0}, {0, 0, 0, 0}};
    std::unique_ptr<DataEditor::Keyframe::KeyedProperty> kp = std::move(ramp);
    ASSERT_TRUE(control.AddKeyedProperty(kp));

    control.SetSonvexValue(0.4f);
    control.TimeChanged(Tick(0.3f, 0.4f));
    EXPECT_FLOAT_EQ(voice->GetSonvexControl("Gust"), 0.4f);
    // Ending the event passes on its last value rather than the 0.4 of the latest tick, so a span
    // that is cut short still leaves the control at 1.0.
    control.Ended();
    EXPECT_FLOAT_EQ(voice->GetSonvexControl("Gust"), 1.0f);
    EXPECT_FLOAT_EQ(control.m_lastFrameSonvexValue, 1.0f);
}

TEST_F(SoundMarkersTest, AGameVariableNamedByANumberIsSetById)
{
    // The first variable is named "7" but has id 3, and the second has id 7. That makes it visible
    // whether a numeric text is taken as a name or as an id.
    WriteAudio("Config.acf", R"({ "categories": [], "gameVariables": [ { "name": "7", "id": 3 }, { "name": "Rain", "id": 7 } ],
                                  "dspBusSettings": [] })");
    ASSERT_TRUE(QuorvEngine::ZaltAtomEx::RegisterAcf(m_folder + "/Persistent/Audio/Config.acf"));
    ZaltGameVariableMarker marker;
    marker.m_gameVar = 0.75f;
    // Spaces and a plus sign do not stop the text from being read as the number 7.
    for (const char* name : {"7", " +7 "})
    {
        marker.m_gameVarName = name;
        marker.Started();
        EXPECT_FLOAT_EQ(QuorvEngine::ZaltAtomExGameVariables::GetValueById(7), 0.75f) << name;
        EXPECT_EQ(QuorvEngine::ZaltAtomExGameVariables::GetValueById(3), 0.0f) << name;
    }
    marker.m_gameVarName = "Rain";
    // A value other than the earlier 0.75 shows that the lookup by name really wrote to id 7.
    marker.m_gameVar = 0.25f;
    marker.Started();
    EXPECT_FLOAT_EQ(QuorvEngine::ZaltAtomExGameVariables::GetValueById(7), 0.25f);

    marker.m_gameVarName.clear();
    marker.nodeName = "RainMarker";
    marker.Started();
    EXPECT_TRUE(m_output.HasError("The game variable for RainMarker is empty."));
    // Unloading the audio also puts the variable back to 0.
    m_audio->unloadAll();
    EXPECT_EQ(QuorvEngine::ZaltAtomExGameVariables::GetValueById(7), 0.0f);
}

TEST_F(SoundMarkersTest, AMarkerWithoutASheetLogsAndStaysSilent)
{
    SoundMarker bare;
    bare.m_cueName = "Knock";
    Cross(bare, 0.0f);
    EXPECT_EQ(Voice(bare), nullptr);
    // The message arrives in m_engineLog through the debug sink that the fixture installs.
    EXPECT_NE(std::find(m_engineLog.begin(), m_engineLog.end(), "wav is null"), m_engineLog.end());
}

}  // namespace
