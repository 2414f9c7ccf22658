/*
 * Starts single voices through the audio manager and checks their state, volume and position as
 * frames are stepped. StartVoice plays a cue and keeps the token and id it gets back; the tests
 * then pass that id to the voice's operations, which do nothing for a stale one. Starting a second
 * voice in the same test overwrites the stored id, so the first is no longer addressed by it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/ZaltAtomSource.h"
#include "engine/core/Time.h"
#include "tests/audio/ZaltAudioFixture.h"

using namespace QuorvEngine;
using Status = ZaltAudioVoice::ePlayStatus;

class ZaltAudioVoiceTest : public ZaltAudioFixture
{
protected:
    ZaltAudioVoice* StartVoice(const std::string& cue, float fadeTime = 0.0f, int32_t loopCount = 0)
    {
        ZaltAudioManager::ZaltPlayParams request = Request(cue);
        request.LoopCount = loopCount;
        m_id = m_audio->PlaySound(request, m_token, 0, 0, fadeTime, false);
        return m_token != nullptr ? m_token->GetVoice(m_id) : nullptr;
    }

    // Starts out null, is set by PlaySound through a reference and is put back to null by
    // FreeToken, so one test can start several voices in turn.
    ZaltAudioManager::PlayToken* m_token = nullptr;
    uint32_t m_id = 0;
};

TEST_F(ZaltAudioVoiceTest, TheStartRampTakesThreeFrames)
{
    ZaltAudioVoice* voice = StartVoice("Bed");
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->IsState(Status::kStarting));
    EXPECT_FLOAT_EQ(voice->volume(), 0.0f);
    std::vector<float> volumes;
    for (int32_t i = 0; i < 3; ++i)
    {
        Frames(1);
        volumes.push_back(voice->volume());
    }
    // A third is added per frame, giving 0.333, 0.667 and 1; the state leaves kStarting on the
    // frame that reaches full volume.
    EXPECT_NEAR(volumes[0], 1.0f / 3.0f, 1e-6);
    EXPECT_NEAR(volumes[1], 2.0f / 3.0f, 1e-6);
    EXPECT_FLOAT_EQ(volumes[2], 1.0f);
    EXPECT_TRUE(voice->IsState(Status::kPlaying));
}

TEST_F(ZaltAudioVoiceTest, ATimedFadeInRunsOnUnscaledTime)
{
    // A scale of zero holds scaled time still, so a fade that advances here has to run on unscaled
    // time.
    Time::SetTimeScale(0.0f);
    ZaltAudioVoice* voice = StartVoice("Bed", 2.0f);
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->IsState(Status::kPlaying));
    Frames(30);
    // Thirty frames are one second of the two, so the volume is near 0.5; one frame is worth about
    // 0.017, within the tolerance.
    EXPECT_NEAR(voice->volume(), 0.5f, 0.02f);
    Frames(31);
    EXPECT_FLOAT_EQ(voice->volume(), 1.0f);
    EXPECT_FLOAT_EQ(voice->fadeLength(), 0.0f);
    // The scale is global and would carry over into later tests.
    Time::SetTimeScale(1.0f);
}

TEST_F(ZaltAudioVoiceTest, ALoopCountOfTwoPlaysThreePasses)
{
    ZaltAudioVoice* voice = StartVoice("Short", 0.0f, 2);
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->AudioSource()->loop);
    // One second per pass at 30 frames a second; the voice is freed on the frames after the end.
    Frames(85);
    // After 85 frames the third pass, frames 60 to 90, is still sounding: both repeats are used up
    // and looping is off, yet the id still finds the voice.
    EXPECT_EQ(voice->LoopCount, 0);
    EXPECT_FALSE(voice->AudioSource()->loop);
    EXPECT_EQ(m_token->GetVoice(m_id), voice);
    Frames(10);
    EXPECT_EQ(m_token->GetVoice(m_id), nullptr);
    EXPECT_TRUE(m_audio->activeVoices().empty());
}

TEST_F(ZaltAudioVoiceTest, TheKillFadeDropsThreeTenthsAFrame)
{
    struct Case
    {
        float setVolume;  // 0: not set
        std::vector<float> factors;
    };
    // The set volume counts twice in the second case: the fade starts from 0.5, drops to 0.2, and
    // is multiplied by 0.5 again, giving 0.1.
    for (const Case& c : {Case{0.0f, {0.7f, 0.4f, 0.1f}}, Case{0.5f, {0.2f}}})
    {
        ZaltAudioVoice* voice = StartVoice("Bed");
        ASSERT_NE(voice, nullptr);
        Frames(4);
        if (c.setVolume > 0.0f)
            voice->SetVolume(m_id, c.setVolume);
        ZaltAudioManager::FreeToken(m_token, m_id);
        EXPECT_EQ(m_token, nullptr);
        for (float factor : c.factors)
        {
            Frames(1);
            EXPECT_NEAR(voice->volume(), factor * (c.setVolume > 0.0f ? c.setVolume : 1.0f), 1e-5);
            EXPECT_TRUE(voice->IsState(Status::kStopping));
        }
        // Another 0.3 would take the factor below zero, so the fade ends here; the voice leaves
        // the active list one frame later.
        Frames(1);
        EXPECT_TRUE(voice->IsState(Status::kWaiting));
        EXPECT_EQ(voice->AudioSource()->status(), ZaltAtomSource::Status::Stop);
        Frames(1);
        EXPECT_TRUE(m_audio->activeVoices().empty());
    }
}

TEST_F(ZaltAudioVoiceTest, SetTimeRestartsWithinTheCueAndStopsPastItsEnd)
{
    ZaltAudioVoice* voice = StartVoice("Bed");
    ASSERT_NE(voice, nullptr);
    Frames(4);
    ASSERT_TRUE(voice->IsState(Status::kPlaying));
    voice->SetTime(m_id, 4000);
    EXPECT_EQ(m_token->GetVoice(m_id), voice) << "the id stays";
    EXPECT_FLOAT_EQ(voice->fadeLength(), 0.3f);
    EXPECT_EQ(voice->AudioSource()->startTime, 4000);
    Frames(1);
    // Positions are in milliseconds and a frame lasts about 33, so one frame after the restart the
    // time is still below 4100.
    EXPECT_GE(voice->AudioSource()->time(), 4000);
    EXPECT_LT(voice->AudioSource()->time(), 4100);

    voice->SetTime(m_id + 1, 12000);
    EXPECT_FALSE(voice->IsState(Status::kStopping)) << "a stale id does nothing";
    voice->SetTime(m_id, 12000);
    EXPECT_TRUE(voice->IsState(Status::kStopping));

    // From here m_id belongs to the second voice.
    ZaltAudioVoice* witches = StartVoice("Witches");
    Frames(4);
    witches->SetTime(m_id, 12000);
    EXPECT_TRUE(witches->IsState(Status::kPlaying)) << "an exempt cue plays on";
}

TEST_F(ZaltAudioVoiceTest, OperationsNeedTheCurrentIdAndAPlayingCue)
{
    ZaltAudioVoice* voice = StartVoice("Gusts");
    ASSERT_NE(voice, nullptr);
    Frames(4);
    voice->setSonvexValue(m_id, "Gust", 0.25f);
    voice->setSonvexValue(m_id, "Unknown", 0.5f);
    voice->setSonvexValue(m_id + 1, "Gust", 0.75f);
    EXPECT_FLOAT_EQ(voice->GetSonvexControl("Gust"), 0.25f);
    EXPECT_FLOAT_EQ(voice->GetSonvexControl("Unknown"), 0.0f);

    voice->setBlockIndex(m_id, 1);
    EXPECT_EQ(voice->nextBlockIndex, -1) << "a cue without blocks";
    voice->SetSelectorLabel("Weather", "Storm");
    voice->SetSelectorLabel("Weather", "");
    EXPECT_EQ(voice->AudioSource()->player().GetSelectorLabel("Weather"), "Storm");

    voice->Pause(m_id);
    int64_t pausedAt = voice->AudioSource()->time();
    // An advance during a pause leaves the position where it was; the same call after Unpause
    // takes effect.
    voice->AdvancePlayingSound(m_id, 2000);
    Frames(3);
    EXPECT_EQ(voice->AudioSource()->time(), pausedAt);
    voice->Unpause(m_id);
    voice->AdvancePlayingSound(m_id, 2000);
    Frames(1);
    EXPECT_GE(voice->AudioSource()->time(), pausedAt + 2000);
    voice->AdvancePlayingSound(m_id, 9000);
    EXPECT_TRUE(voice->IsState(Status::kStopping));
}

TEST_F(ZaltAudioVoiceTest, ATimedStopFadesLinearlyThenFreesTheVoice)
{
    ZaltAudioVoice* voice = StartVoice("Bed");
    Frames(4);
    voice->Stop(m_id + 1, 1.0f);
    EXPECT_TRUE(voice->IsState(Status::kPlaying));
    voice->Stop(m_id, 1.0f);
    // Fifteen of the thirty frames in a one-second fade bring the volume to about 0.5.
    Frames(15);
    EXPECT_NEAR(voice->volume(), 0.5f, 0.02f);
    Frames(15);
    EXPECT_TRUE(voice->IsState(Status::kWaiting));
    Frames(1);
    EXPECT_EQ(m_token->GetVoice(m_id), nullptr);
    EXPECT_EQ(m_audio->freeVoiceCount(), 32u);
}
