/*
 * Plays cues on source components and steps the engine by hand to check the middleware's clock,
 * playback handles, player parameters and per-frame cost. Play starts a cue and returns a handle;
 * each Engine::Step then advances the playing sources, so the times expected here are sums of the
 * step lengths in milliseconds. The cues come from the fixture's sheet, which SetUp adds before
 * each test. Step lengths such as 0.5, 0.25 and 0.875 are exact in binary, which lets the tests
 * compare times for equality.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/EntityTreeReader.h"
#include "engine/audio/ZaltAtomEx3dListener.h"
#include "engine/audio/ZaltAtomEx3dSource.h"
#include "engine/audio/ZaltAtomListener.h"
#include "engine/audio/ZaltAtomSource.h"
#include "engine/core/Time.h"
#include "engine/movie/ZaltMovieMaterial.h"
#include "engine/audio/ZaltAtomFixture.h"
#include "support/AllocationCounter.h"

using namespace QuorvEngine;
using Status = ZaltAtomSource::Status;

// Adds the fixture's sheet as "Test/Sheet" and offers helpers to make sources and step frames.
class ZaltAtomSourceTest : public ZaltAtomFixture
{
protected:
    // The base SetUp must run first, as it makes the engine and the central component that
    // AddSheet uses.
    void SetUp() override
    {
        ZaltAtomFixture::SetUp();
        ASSERT_NE(AddSheet("Test/Sheet"), nullptr);
    }

    // Makes a source on an entity of its own and leaves it stopped, so a test can still change
    // fields such as startTime before it calls Play. The scene owns the source; the pointer is
    // good until the entity is destroyed.
    ZaltAtomSource* Source(const std::string& cue, bool loop = false)
    {
        auto* source = Entity::Create("AudioVoice")->AddComponent<ZaltAtomSource>();
        source->cueSheet = "Test/Sheet";
        source->cueName = cue;
        source->loop = loop;
        return source;
    }

    // Steps frames of dt seconds and returns the time each frame read.
    std::vector<int64_t> Frames(ZaltAtomSource* source, int count, float dt)
    {
        std::vector<int64_t> times;
        for (int i = 0; i < count; ++i)
        {
            m_engine->Step(dt);
            times.push_back(source->time());
        }
        return times;
    }
};

// Play leaves the source in Prep at time 0, and the next step moves it to Playing and counts that
// step in full. The 0.1 s step before Play must not show up in the time, so the first reading is
// 500, not 600.
TEST_F(ZaltAtomSourceTest, PrepOnTheFrameOfPlayThenPlayingWithUnscaledTime)
{
    ZaltAtomSource* source = Source("Bed");
    m_engine->Step(0.1f);
    source->Play();
    EXPECT_EQ(source->status(), Status::Prep);
    EXPECT_EQ(source->time(), 0);
    m_engine->Step(0.5f);
    EXPECT_EQ(source->status(), Status::Playing);
    EXPECT_EQ(source->time(), 500);
    // The game's pause sets the time scale to 0; the middleware still hears time pass.
    Time::SetTimeScale(0);
    // 500 ms plus 250 ms gives 750 although the time scale is 0, so the source's clock must not be
    // driven by scaled time.
    m_engine->Step(0.25f);
    Time::SetTimeScale(1);
    EXPECT_EQ(source->time(), 750);

    source->Pause(true);
    EXPECT_TRUE(source->IsPaused());
    // A whole second passes while paused and is not made up afterwards: the next 250 ms lead from
    // 750 to 1000.
    m_engine->Step(1.0f);
    EXPECT_EQ(source->time(), 750);
    source->Pause(false);
    m_engine->Step(0.25f);
    EXPECT_EQ(source->time(), 1000);

    source->Stop();
    EXPECT_EQ(source->status(), Status::Stop);
    EXPECT_EQ(source->time(), 0);
}

// All three sources run in the same engine, so stepping for one of them advances the others by the
// same amount.
TEST_F(ZaltAtomSourceTest, LoopWrapsAtTheLengthUnloopedEndsEndlessPlaysOn)
{
    ZaltAtomSource* looped = Source("Bed", true);
    ZaltAtomSource* once = Source("Bed");
    ZaltAtomSource* endless = Source("Endless");
    for (ZaltAtomSource* source : {looped, once, endless})
        source->Play();

    std::vector<int64_t> times = Frames(looped, 12, 0.875f);
    // 10.5 s in: 500 ms, smaller than the frame before.
    EXPECT_EQ(times[10], 9625);
    // Twelve frames of 875 ms make 10500 ms; less the length of 10000 this leaves 500. The wrap
    // keeps the overshoot instead of starting again at 0.
    EXPECT_EQ(times[11], 500);
    EXPECT_EQ(looped->status(), Status::Playing);
    EXPECT_EQ(once->status(), Status::PlayEnd);
    // Without the loop the same 10500 ms are held at the cue's length, and the time stays readable
    // after the end.
    EXPECT_EQ(once->time(), 10000);

    Frames(endless, 100, 1.0f);
    EXPECT_EQ(endless->status(), Status::Playing);
    // The 10500 ms of the first twelve frames plus 100 frames of 1000 ms.
    EXPECT_EQ(endless->time(), 110500);
}

// The end is inclusive: after 19 half seconds the time is 9500 and the cue still plays, and the
// 20th brings exactly 10000, which ends it with no further frame.
TEST_F(ZaltAtomSourceTest, UnloopedCueEndsOnTheFrameItsLengthIsReached)
{
    ZaltAtomSource* source = Source("Bed");
    source->Play();
    Frames(source, 19, 0.5f);
    EXPECT_EQ(source->status(), Status::Playing);
    EXPECT_EQ(source->time(), 9500);
    m_engine->Step(0.5f);
    EXPECT_EQ(source->status(), Status::PlayEnd);
}

TEST_F(ZaltAtomSourceTest, StartTimeAppliesAtTheNextStart)
{
    ZaltAtomSource* source = Source("Bed");
    source->startTime = 4000;
    // Setting the start time does not move a stopped source; Play is what applies it, and from
    // then on the time counts up from there.
    EXPECT_EQ(source->time(), 0);
    source->Play();
    EXPECT_EQ(source->time(), 4000);
    m_engine->Step(0.5f);
    EXPECT_EQ(source->time(), 4500);
}

// A missing cue, a missing sheet and empty names all end in Error at Play itself. Error is a
// resting state: later steps neither retry nor advance the time.
TEST_F(ZaltAtomSourceTest, CueOrSheetNotLoadedGivesError)
{
    struct Case
    {
        const char* sheet;
        const char* cue;
    };
    for (Case c : {Case{"Test/Sheet", "Missing"}, Case{"Test/Other", "Bed"}, Case{"", ""}})
    {
        ZaltAtomSource* source = Source(c.cue);
        source->cueSheet = c.sheet;
        source->Play();
        EXPECT_EQ(source->status(), Status::Error) << c.sheet << " " << c.cue;
        m_engine->Step(0.5f);
        EXPECT_EQ(source->status(), Status::Error);
        EXPECT_EQ(source->time(), 0);
    }
    EXPECT_GE(m_messages.size(), 3u);
}

// Blocks of 1000 ms are stepped in halves, so every second step lands on a block's edge.
TEST_F(ZaltAtomSourceTest, BlocksFollowTimeAndTakeASetNextBlockAtABlocksEnd)
{
    ZaltAtomSource* source = Source("Blocks");
    ZaltAtomExPlayback playback = source->Play();
    std::vector<int32_t> blocks;
    for (int i = 0; i < 6; ++i)
    {
        m_engine->Step(0.5f);
        blocks.push_back(playback.GetCurrentBlockIndex());
    }
    // An edge belongs to the block that follows: 500 ms is block 0, 1000 and 1500 are block 1,
    // 2000 and 2500 are block 2. At 3000 the cue is over and the index is -1.
    EXPECT_EQ(blocks, (std::vector<int32_t>{0, 1, 1, 2, 2, -1}));
    EXPECT_EQ(source->status(), Status::PlayEnd);

    // A set next block waits for the end of the running block, and keeps being taken.
    playback = source->Play();
    m_engine->Step(0.5f);
    playback.SetNextBlockIndex(2);
    EXPECT_EQ(playback.GetNextBlockIndex(), 2);
    EXPECT_EQ(playback.GetCurrentBlockIndex(), 0);
    blocks.clear();
    for (int i = 0; i < 4; ++i)
    {
        m_engine->Step(0.5f);
        blocks.push_back(playback.GetCurrentBlockIndex());
    }
    // The jump happens at 1000 ms, from block 0 straight to block 2. At 2000 ms block 2 ends and
    // is taken again, so the cue would go on like this for as long as the next block stays set.
    EXPECT_EQ(blocks, (std::vector<int32_t>{2, 2, 2, 2}));
    // Setting -1 takes the request back. The running block 2 is the last one, so the cue ends when
    // that block does.
    playback.SetNextBlockIndex(-1);
    m_engine->Step(1.0f);
    EXPECT_EQ(source->status(), Status::PlayEnd);

    // The first block index picks where the next start begins; an old handle goes stale.
    source->player().SetFirstBlockIndex(1);
    ZaltAtomExPlayback fresh = source->Play();
    m_engine->Step(0.5f);
    EXPECT_EQ(fresh.GetCurrentBlockIndex(), 1);
    EXPECT_EQ(playback.GetCurrentBlockIndex(), -1);
    // Goes through the stale handle on purpose: the call must not reach the new playback, whose
    // next block stays unset at -1.
    playback.SetNextBlockIndex(0);
    EXPECT_EQ(fresh.GetNextBlockIndex(), -1);

    // Plain cues have no blocks.
    ZaltAtomExPlayback plain = Source("Bed")->Play();
    plain.SetNextBlockIndex(1);
    EXPECT_EQ(plain.GetCurrentBlockIndex(), -1);
    EXPECT_EQ(plain.GetNextBlockIndex(), -1);
}

// Values set on a player or 3D source go back to their defaults on reset, while the update
// counters and the running playback are left as they are.
TEST_F(ZaltAtomSourceTest, ResetsReturnAPlayerAndA3dSourceToTheirFreshValues)
{
    ZaltAtomSource* source = Source("Horn");
    ZaltAtomExPlayer& player = source->player();
    player.SetCuePriority(2);
    player.SetVoiceControlMethod(ZaltAtomVoiceControlMethod::kPreferFirst);
    // A control or label set twice keeps the later value; an unset one reads as its default.
    player.SetSonvexControl("Distance", 0.25f);
    player.SetSonvexControl("Distance", 0.75f);
    player.SetSelectorLabel("Weather", "Storm");
    player.SetSelectorLabel("Weather", "Calm");
    EXPECT_EQ(player.GetSonvexControl("Distance"), 0.75f);
    EXPECT_EQ(player.GetSonvexControl("Unset"), 0.0f);
    EXPECT_EQ(player.GetSelectorLabel("Weather"), "Calm");
    EXPECT_EQ(player.GetSelectorLabel("Other"), "");
    ZaltAtomEx3dSource source3d;
    source3d.SetMinMaxDistance(5, 120);
    player.Set3dSource(&source3d);

    ZaltAtomExPlayback playback = source->Play();
    player.Update(playback);
    player.UpdateAll();
    player.UpdateAll();
    source3d.Update();
    // Update and UpdateAll have separate counters, so one call of the first and two of the second
    // read as 1 and 2.
    EXPECT_EQ(player.updateCount(), 1);
    EXPECT_EQ(player.updateAllCount(), 2);

    // Resets go back to a new player's and a new 3D source's values; the playback runs on.
    player.ResetParameters();
    source3d.ResetParameters();
    EXPECT_EQ(player.cuePriority(), 0);
    EXPECT_EQ(player.voiceControlMethod(), ZaltAtomVoiceControlMethod::kPreferLast);
    EXPECT_EQ(player.GetSonvexControl("Distance"), 0.0f);
    EXPECT_EQ(player.GetSelectorLabel("Weather"), "");
    // The reset must also let go of the 3D source. It is a local of this test and is gone before
    // TearDown destroys the engine and its player.
    EXPECT_EQ(player.source3d(), nullptr);
    EXPECT_EQ(source3d.maxDistance(), 0);
    EXPECT_EQ(source3d.updateCount(), 1);
    EXPECT_EQ(source->status(), Status::Prep);
    source3d.Dispose();
    EXPECT_TRUE(source3d.disposed());
}

// The handle from Play may outlive its source. Afterwards it must report that it is no longer
// current and give -1 for the block, without reaching the destroyed component.
TEST_F(ZaltAtomSourceTest, DestroyedSourceReadsAsGoneAndLeavesTheStep)
{
    ZaltAtomSource* source = Source("Bed");
    Ref<ZaltAtomSource> ref(source);
    ZaltAtomExPlayback playback = source->Play();
    EXPECT_TRUE(playback.IsCurrent());
    DestroyImmediate(source->entity());
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(playback.IsCurrent());
    EXPECT_EQ(playback.GetCurrentBlockIndex(), -1);
    // Has no check of its own: the step must complete with the source gone from the list of those
    // it advances.
    m_engine->Step(0.5f);
}

// Builds a scene with many kinds of source and a movie, lets it settle, and then counts
// allocations over 400 steps. Sources and files must be set up before the counter exists, as
// making them allocates.
TEST_F(ZaltAtomSourceTest, MiddlewareStepAllocatesNothingInSteadyFrames)
{
    std::vector<ZaltAtomSource*> sources;
    for (const char* cue : {"Bed", "Endless", "Blocks", "Horn", "Missing"})
        for (bool loop : {false, true})
        {
            sources.push_back(Source(cue, loop));
            sources.back()->Play();
        }
    // sources[0] is the unlooped Bed, so a paused source is part of the mix, next to looping,
    // ended and failed ones.
    sources[0]->Pause(true);
    Material material;
    auto* movie = Entity::Create("MoviePlayer")->AddComponent<ZaltMovieMaterial>();
    movie->material = &material;
    std::string usm = Write("Video/Loop.usm",
                            R"({ "frames": 100000, "rateNumerator": 30, "rateDenominator": 1,
                                 "subtitles": [ { "start": 0, "end": 100, "text": "one" },
                                                { "start": 200, "end": 300, "text": "two, longer" } ] })");
    ASSERT_TRUE(movie->player().SetFile(usm));
    movie->player().SetSubtitleChannel(0);
    movie->player().Start();
    // Warm-up frames: the movie has to reach Playing, and first-time work has to be over, before
    // the counting starts.
    for (int i = 0; i < 8; ++i)
        m_engine->Step(1 / 30.0f);
    ASSERT_EQ(movie->player().status(), ZaltMoviePlayer::Status::Playing);

    int64_t steps = ZaltAtomEx::stepCount();
    BrimorTest::AllocationCounter counter;
    // Blocks change, the loop wraps, the movie's frames and subtitles change within these frames.
    for (int i = 0; i < 400; ++i)
        m_engine->Step(1 / 30.0f);
    EXPECT_EQ(counter.count(), 0);
    EXPECT_EQ(ZaltAtomEx::stepCount(), steps + 400);
    // The counter does see allocations: making a source is one frame that may allocate.
    Source("Bed");
    EXPECT_GT(counter.count(), 0);
    EXPECT_EQ(material.GetFloat(ZaltMovieMaterial::c_frameProperty), movie->player().frameNumber());
}

// Sets the fields through a template, so their names and types in the JSON must match what the
// component registers.
TEST_F(ZaltAtomSourceTest, TemplatesSetSourceFieldsAndTheListenerReadsBack)
{
    Entity* root = EntityTreeReader::ReadTemplate(R"({ "name": "Voice", "components": [
        { "type": "QuorvEngine.ZaltAtomSource", "fields": { "volume": 0.4, "pitch": 1.5, "loop": true,
          "cueName": "Bed", "cueSheet": "Test/Sheet", "startTime": 2500, "use3dPositioning": true, "pan3dAngle": 45 } },
        { "type": "QuorvEngine.ZaltAtomListener" } ] })",
                                                  "Voice", "test");
    ASSERT_NE(root, nullptr);
    Entity* voice = Instantiate(root);
    auto* source = voice->GetComponent<ZaltAtomSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_NE(voice->GetComponent<ZaltAtomListener>(), nullptr);
    EXPECT_EQ(source->volume, 0.4f);
    EXPECT_EQ(source->pitch, 1.5f);
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->cueName, "Bed");
    EXPECT_EQ(source->startTime, 2500);
    EXPECT_TRUE(source->use3dPositioning);
    EXPECT_EQ(source->pan3dAngle, 45);
    source->Play();
    m_engine->Step(0.5f);
    // The template's start time of 2500 ms plus the 500 ms step.
    EXPECT_EQ(source->time(), 3000);
    // Playing the copy must not touch the template it was made from.
    EXPECT_EQ(root->GetComponent<ZaltAtomSource>()->status(), Status::Stop);
    EXPECT_EQ(CountErrors(), 0);

    ZaltAtomEx3dListener listener;
    listener.SetOrientation(Vector3(0.6f, 0, 0.8f), Vector3(0, 1, 0));
    listener.SetPosition(Vector3(4, 1.7f, -2));
    listener.Update();
    EXPECT_EQ(listener.front(), Vector3(0.6f, 0, 0.8f));
    EXPECT_EQ(listener.top(), Vector3(0, 1, 0));
    EXPECT_EQ(listener.position(), Vector3(4, 1.7f, -2));
    EXPECT_EQ(listener.updateCount(), 1);
}
