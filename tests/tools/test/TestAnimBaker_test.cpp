/*
 * Bakes a small rig whose one moving bone follows a straight line, so the stored x of a frame can
 * be worked out from its index. The fixture builds the rig and its clip, MakeBaker puts the baker
 * beside a player, and RunUntilTesting steps the engine until the bake is done. One test checks
 * the frames and plays the written file back; the other follows a streamed sequence against the
 * clock.
 */
#include "tools/test/TestAnimBaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileSystem.h"
#include "tests/timeline/BakedAnimFixture.h"
#include "timeline/AnimationBakeConstantData.h"
#include "timeline/BakedAnimPlayer.h"

namespace {

class TestAnimBakerTest : public BakedAnimFixture
{
protected:
    void SetUp() override
    {
        BakedAnimFixture::SetUp();
        QuorvEngine::Application::SetPersistentDataPath(m_folder);
        // The face bone B0 walks from x 0 to 1 over ten seconds.
        m_rig = MakeRig("Rig", 2);
        MakeActor("baked-actor", m_rig);
        m_clip = std::make_unique<QuorvEngine::AnimationClip>();
        m_clip->SetName("Nod");
        m_clip->length = 10.0f;
        QuorvEngine::AnimationClipCurve curve;
        curve.path = "Face_Root/B0";
        QuorvEngine::AnimationKey from, to;
        to.time = 10.0f;
        to.value[0] = 1.0f;
        // Both tangents equal the slope between the keys, 1 over 10 seconds, so the curve is a
        // straight line: x is time / 10, or 0.5 at five seconds. Flat tangents would ease in and
        // out and shift the values in between.
        from.outTangent[0] = to.inTangent[0] = 0.1f;
        curve.keys = {from, to};
        m_clip->curves.push_back(curve);
        auto* animation = m_rig->entity()->AddComponent<QuorvEngine::Animation>();
        animation->playAutomatically = false;
        animation->AddClip(m_clip.get(), "Nod");
        animation->Play("Nod");
    }

    TestAnimBaker* MakeBaker(bool streaming)
    {
        QuorvEngine::Entity* node = QuorvEngine::Entity::Create("Baker", m_engine->entryScene());
        m_player = node->AddComponent<BakedAnims::BakedAnimPlayer>();
        auto* baker = node->AddComponent<TestAnimBaker>();
        baker->m_skeletons = {m_rig};
        baker->m_testStreaming = streaming;
        return baker;
    }

    // Frames until the bake is written and playback is under way.
    void RunUntilTesting(TestAnimBaker* baker)
    {
        // The cap of 2000 steps, about 33 seconds of engine time, turns a bake that does not
        // finish into a failure instead of a hang. A failed assert below returns from this helper,
        // not from the test that called it.
        for (int32_t i = 0; i < 2000 && baker->m_state != TestAnimBaker::State::kTesting; ++i)
            m_engine->Step(1.0f / 60);
        ASSERT_EQ(baker->m_state, TestAnimBaker::State::kTesting) << m_output.Dump();
    }

    // B0's stored x of one baked frame, in metres.
    static float BakedX(const BakedAnims::QuantizedFrame& frame)
    {
        int16_t stored = 0;
        // The x is the 16 bit integer at the start of the first entry's bytes, copied out so that
        // alignment does not matter. Dividing by the scale undoes the quantizing.
        std::memcpy(&stored, frame.m_data.at(0).m_data.data(), sizeof stored);
        return static_cast<float>(stored) / BakedAnims::QuantizedData::c_quantizeTranslateScale;
    }

    OMSkeleton* m_rig = nullptr;
    BakedAnims::BakedAnimPlayer* m_player = nullptr;
    std::unique_ptr<QuorvEngine::AnimationClip> m_clip;
};

}  // namespace

// The bake lands in the persistent folder, replacing whatever is there under its names: a link left
// under one is replaced, never written through.
TEST_F(TestAnimBakerTest, BakesEverySecondAtTheBakeRateThenPlaysTheFileBack)
{
    // The value is static, and the streamed test counts on 30, so 60 must not carry over into it.
    BakedAnims::AnimationBakeConstantData::s_bakeFramesPerSecond = 60.0f;
    ASSERT_TRUE(QuorvEngine::FileSystem::WriteAllText(m_folder + "/outside.bytes", "the player's own file"));
    std::filesystem::create_symlink(m_folder + "/outside.bytes", TestAnimBaker::BakeFileBase() + ".bytes");
    TestAnimBaker* baker = MakeBaker(false);
    RunUntilTesting(baker);

    ASSERT_EQ(baker->m_animationBaker->sequences().size(), 1u);
    const auto& frames = baker->m_animationBaker->sequences().front().m_frames;
    EXPECT_EQ(frames.size(), 600u) << "ten seconds at 60 frames a second";
    // Frame i is posed at i / 60 seconds, so its x is i / 600. The last one, 599, falls one frame
    // short of the end and x does not reach 1.
    EXPECT_NEAR(BakedX(frames.at(0)), 0.0f, 1.0f / 3200);
    EXPECT_NEAR(BakedX(frames.at(300)), 0.5f, 1.0f / 3200) << "each frame posed at its own time";
    EXPECT_NEAR(BakedX(frames.at(599)), 599.0f / 600, 1.0f / 3200);
    EXPECT_TRUE(m_output.HasMsg("Wrote test baked anim file " + TestAnimBaker::BakeFileBase()));
    EXPECT_TRUE(QuorvEngine::FileSystem::FileExists(TestAnimBaker::BakeFileBase() + ".bytes"));
    // This looks at the directory entry itself without following it, so it tells a real file from
    // the link planted above.
    EXPECT_FALSE(std::filesystem::is_symlink(TestAnimBaker::BakeFileBase() + ".bytes"));
    std::string outside;
    ASSERT_TRUE(QuorvEngine::FileSystem::ReadAllText(m_folder + "/outside.bytes", outside));
    EXPECT_EQ(outside, "the player's own file");
    EXPECT_EQ(m_rig->m_boneList.size(), 0u) << "a rig without skinned meshes keeps its list";

    for (int32_t i = 0; i < 10; ++i)
        m_engine->Step(1.0f / 60);
    EXPECT_EQ(m_player->state(), BakedAnims::BakedAnimPlayer::State::kLoaded) << m_output.Dump();
    EXPECT_GT(m_player->framesRead(), 0);
    EXPECT_FALSE(m_output.HasError("Error")) << m_output.Dump();
}

TEST_F(TestAnimBakerTest, StreamedPlaybackFollowsTheFrameTime)
{
    TestAnimBaker* baker = MakeBaker(true);
    baker->m_secondsToBake = 1;
    RunUntilTesting(baker);
    EXPECT_EQ(baker->m_animationBaker->sequences().front().m_frames.size(), 30u) << "the default 30 frames a second";

    BakedAnims::SequenceInfo& sequence = baker->m_streamingManager->sequences().front();
    for (int32_t i = 0; i < 30 && sequence.m_state != BakedAnims::SequenceInfo::State::kInUse; ++i)
        m_engine->Step(1.0f / 60);
    ASSERT_EQ(sequence.m_state, BakedAnims::SequenceInfo::State::kInUse) << m_output.Dump();
    // Half a second at 30 frames a second is 15 frames; the upper bound of 16 leaves room for the
    // short steps already played. The zero step runs one more frame without moving time on.
    m_engine->Step(0.5f);
    m_engine->Step(0.0f);
    EXPECT_GE(sequence.m_currentFrame, 15) << "half a second in";
    EXPECT_LE(sequence.m_currentFrame, 16);
    EXPECT_EQ(baker->m_frame, std::floor(baker->m_animTime * 30.0f));
    EXPECT_FALSE(m_output.HasError("Error")) << m_output.Dump();
}
