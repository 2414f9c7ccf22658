/*
 * Drives a movie player through its states by stepping the engine and reads back status, frame
 * number and subtitles. The movie is a small JSON text written to disk by the fixture, which gives
 * frame count, frame rate and cues. A file has to be accepted by SetFile before Prepare or Start
 * can take the player from Stop through the preparing states to Ready, and playback then follows
 * the engine's steps. Expected frames come from the rate as a fraction, since rounding it to 30
 * would give wrong numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Time.h"
#include "engine/movie/ZaltMovieMaterial.h"
#include "engine/audio/ZaltAtomFixture.h"

using namespace QuorvEngine;
using Status = ZaltMoviePlayer::Status;

// Puts one movie component on an entity and gives it a material, in which the tests can read the
// shown frame number.
class ZaltMoviePlayerTest : public ZaltAtomFixture
{
protected:
    // The base set-up runs first, as the entity and the written file depend on it. The movie lasts
    // 90 * 1001 / 30000 = 3.003 s, and its cue times are in milliseconds.
    void SetUp() override
    {
        ZaltAtomFixture::SetUp();
        m_movie = Entity::Create("MoviePlayer")->AddComponent<ZaltMovieMaterial>();
        m_movie->material = &m_material;
        m_file = Write("Video/Arrival.usm", R"({ "frames": 90, "rateNumerator": 30000, "rateDenominator": 1001,
            "subtitles": [ { "start": 0, "end": 1000, "text": "The ferry is late." },
                           { "start": 2000, "end": 2500, "text": "Again." } ] })");
    }

    // Copies the buffer between its iterators, so the text needs no terminating zero.
    std::string Text() const
    {
        auto buffer = m_movie->player().subtitleBuffer();
        return std::string(buffer.begin(), buffer.end());
    }

    Material m_material;
    ZaltMovieMaterial* m_movie = nullptr;
    std::string m_file;
};

TEST_F(ZaltMoviePlayerTest, PreparesOneFrameInEachStateThenPlaysFramesByUnscaledTime)
{
    ZaltMoviePlayer& player = m_movie->player();
    ASSERT_TRUE(player.SetFile(m_file));
    ZaltMovieInfo info;
    ASSERT_TRUE(player.GetMovieInfo(info));
    EXPECT_EQ(info.totalFrames, 90u);
    EXPECT_EQ(info.framerateN, 30000u);
    EXPECT_EQ(info.framerateD, 1001u);
    EXPECT_EQ(player.status(), Status::Stop);

    player.Prepare();
    // Prepare alone already moves to the first state, before any step. Each of the next three
    // steps moves on by one state, and the fourth shows that Ready holds until Start is called.
    std::vector<Status> statuses{player.status()};
    for (int i = 0; i < 4; ++i)
    {
        m_engine->Step(0.125f);
        statuses.push_back(player.status());
    }
    EXPECT_EQ(statuses, (std::vector<Status>{Status::Dechead, Status::WaitPrep, Status::Prep, Status::Ready, Status::Ready}));
    EXPECT_EQ(player.frameNumber(), -1);

    player.Start();
    EXPECT_EQ(player.status(), Status::Playing);
    EXPECT_EQ(player.frameNumber(), 0);
    // With the scale at 0 the game's own time stands still, so the frames can advance only if the
    // player reads unscaled time.
    Time::SetTimeScale(0);
    // Frame n shows from n × 1001 / 30000 s on: k steps of 1/8 s show floor(k × 3750 / 1001).
    for (int k = 1; k <= 24; ++k)
    {
        m_engine->Step(0.125f);
        ASSERT_EQ(player.status(), Status::Playing) << k;
        // Integer division does the rounding down: k = 1 gives 3750 / 1001 = 3, and k = 24 gives
        // 90000 / 1001 = 89, the last frame. The material must carry the same number in the same
        // step.
        ASSERT_EQ(player.frameNumber(), k * 3750 / 1001) << k;
        ASSERT_EQ(m_material.GetFloat(ZaltMovieMaterial::c_frameProperty), static_cast<float>(k * 3750 / 1001));
    }
    EXPECT_EQ(player.frameNumber(), 89);
    // The 24 steps so far make 3.0 s, just short of 3.003 s. This one passes the end, and the last
    // frame stays up.
    m_engine->Step(0.125f);
    EXPECT_EQ(player.status(), Status::PlayEnd);
    EXPECT_EQ(player.frameNumber(), 89);
}

TEST_F(ZaltMoviePlayerTest, PauseFreezesAndStartBeforeReadyPlaysOnceReady)
{
    ZaltMoviePlayer& player = m_movie->player();
    ASSERT_TRUE(player.SetFile(m_file));
    // Start without Prepare begins the preparation itself and remembers the wish to play. Three
    // steps lead to Ready and the fourth to Playing.
    player.Start();
    EXPECT_EQ(player.status(), Status::Dechead);
    for (int i = 0; i < 3; ++i)
        m_engine->Step(0.1f);
    EXPECT_EQ(player.status(), Status::Ready);
    m_engine->Step(0.1f);
    EXPECT_EQ(player.status(), Status::Playing);
    m_engine->Step(0.5f);
    // The step that switched to Playing adds no movie time: 0.5 * 30000 / 1001 = 14.98 gives frame
    // 14, while 0.6 s would give 17.
    EXPECT_EQ(player.frameNumber(), 14);
    player.Pause(true);
    m_engine->Step(0.5f);
    EXPECT_EQ(player.frameNumber(), 14);
    EXPECT_TRUE(player.IsPaused());
    player.Pause(false);

    // No new file while under way; a stop lets one in.
    EXPECT_FALSE(player.SetFile(m_file));
    player.Stop();
    EXPECT_EQ(player.status(), Status::Stop);
    EXPECT_EQ(player.frameNumber(), -1);
    EXPECT_TRUE(player.SetFile(m_file));

    player.SetVolume(0.4f);
    player.Update();
    EXPECT_EQ(player.volume(), 0.4f);
    // The engine steps above don't show in this count, only the direct call to Update does.
    EXPECT_EQ(player.updateCount(), 1);
    player.ForceError();
    EXPECT_EQ(player.status(), Status::Error);
}

// A cue includes its start and excludes its end: at 1.0 s the first is gone, at 2.0 s the second
// is there, and at 2.5 s it is gone too.
TEST_F(ZaltMoviePlayerTest, SubtitleBufferFollowsTheCuesOnlyWithTheChannelOn)
{
    ZaltMoviePlayer& player = m_movie->player();
    ASSERT_TRUE(player.SetFile(m_file));
    player.Start();
    for (int i = 0; i < 4; ++i)
        m_engine->Step(0.25f);
    ASSERT_EQ(player.status(), Status::Playing);
    // Movie time is now 0.25 s, inside the first cue, yet the buffer stays empty because no
    // channel is chosen by default.
    m_engine->Step(0.25f);
    EXPECT_EQ(player.subtitleChannel(), -1);
    EXPECT_EQ(Text(), "");

    player.SetSubtitleChannel(0);
    std::vector<std::string> shown;
    for (int i = 0; i < 10; ++i)
    {
        m_engine->Step(0.25f);
        shown.push_back(Text());
    }
    // From 0.5 s to 2.75 s: the first cue until 1 s, nothing, the second from 2 s until 2.5 s.
    EXPECT_EQ(shown, (std::vector<std::string>{"The ferry is late.", "The ferry is late.", "", "", "", "", "Again.",
                                               "Again.", "", ""}));
    // The movie has no channel 3, so the request is ignored and channel 0 stays chosen.
    player.SetSubtitleChannel(3);
    EXPECT_EQ(player.subtitleChannel(), 0);
    player.SetSubtitleChannel(-1);
    EXPECT_EQ(Text(), "");
}

// Covers text that isn't JSON, JSON that isn't an object, a zero denominator and a zero numerator
// with the denominator left out. A rate with a zero in it gives no usable frame time.
TEST_F(ZaltMoviePlayerTest, UnreadableOrRatelessMoviesAreRefused)
{
    ZaltMoviePlayer& player = m_movie->player();
    for (const char* text : {"not json", "[]", R"({ "frames": 10, "rateNumerator": 30, "rateDenominator": 0 })",
                             R"({ "frames": 10, "rateNumerator": 0 })"})
        EXPECT_FALSE(player.SetFile(Write("Video/Bad.usm", text))) << text;
    EXPECT_FALSE(player.SetFile(m_folder + "/Video/Missing.usm"));
    ZaltMovieInfo info;
    // After the refusals no movie is loaded, so there is no info to return and Prepare leaves the
    // player stopped.
    EXPECT_FALSE(player.GetMovieInfo(info));
    player.Prepare();
    EXPECT_EQ(player.status(), Status::Stop);
    // Five files were refused and each should log an error. The check is a lower bound, so other
    // calls may log as well.
    EXPECT_GE(CountErrors(), 5);
}
