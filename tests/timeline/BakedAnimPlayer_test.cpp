/*
 * Bakes a small rig to disk, plays the file back through BakedAnimPlayer and checks its states,
 * its frame count and the text dump it leaves. Playback is driven by hand: ActivateSequence starts
 * the load, and engine steps of a thirtieth of a second carry the load and then the frames along.
 * The error test covers a file that cannot be opened and one that disappears after activation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Application.h"
#include "tests/timeline/BakedAnimFixture.h"
#include "timeline/AnimationBakeConstantData.h"
#include "timeline/BakedAnimPlayer.h"

using namespace BakedAnims;

class BakedAnimPlayerTest : public BakedAnimFixture
{
protected:
    // One rig of two bones baked for five frames; bone B0 at x = frame / 100.
    std::string BakeFiveFrames()
    {
        OMSkeleton* rig = MakeRig("Rig", 2);
        MakeActor("actor", rig);
        AnimationBaker baker;
        baker.StartBakeScene(m_folder + "/ANIM_Player");
        baker.AddObject(rig);
        baker.StartBakeSequence("seq", std::nullopt);
        for (int32_t k = 0; k < 5; ++k)
        {
            // Only bone 0 moves, so bone 1 is dumped as zeros with an identity rotation, while
            // bone 0 reaches 4 / 100 = 0.04 in the last frame.
            Bone(rig, 0)->SetLocalPosition(QuorvEngine::Vector3(static_cast<float>(k) / 100, 0.0f, 0.0f));
            baker.BakeFrame();
        }
        EXPECT_TRUE(baker.SaveBakedScene());
        return m_folder + "/ANIM_Player.str.bytes";
    }

    BakedAnimPlayer* MakePlayer()
    {
        return QuorvEngine::Entity::Create("Player", m_engine->entryScene())->AddComponent<BakedAnimPlayer>();
    }
};

// The dump is made anew: a link left under its name is replaced, never written through.
TEST_F(BakedAnimPlayerTest, DumpsEveryFrameAtTheBakeRateThenStops)
{
    QuorvEngine::Application::SetPersistentDataPath(m_folder);
    std::ofstream(m_folder + "/outside.txt") << "the player's own file";
    std::filesystem::create_symlink(m_folder + "/outside.txt", m_folder + "/BakedAnimIn.txt");
    const std::string file = BakeFiveFrames();
    BakedAnimPlayer* player = MakePlayer();
    player->m_debugDumpData = true;
    player->ActivateSequence(file);
    EXPECT_EQ(player->state(), BakedAnimPlayer::State::kLoading);
    m_engine->Step(1.0f / 30);
    m_engine->Step(1.0f / 30);
    ASSERT_EQ(player->state(), BakedAnimPlayer::State::kLoaded) << m_output.Dump();
    // More steps than the five frames need, to show that the count stays at 5 rather than running
    // on or starting again.
    for (int32_t i = 0; i < 8; ++i)
        m_engine->Step(1.0f / 30);
    EXPECT_EQ(player->framesRead(), 5) << "frames 0-4 at the bake's 30 frames per second";

    std::ifstream dump(m_folder + "/BakedAnimIn.txt");
    std::stringstream text;
    text << dump.rdbuf();
    EXPECT_NE(text.str().find("Frame 0,  numObjects 1 ====="), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Bone 1\nT 0.00000,0.00000,0.00000\nQ 0.00000,0.00000,0.00000,1.00000"), std::string::npos);
    EXPECT_NE(text.str().find("Frame 4,  numObjects 1 ====="), std::string::npos);
    EXPECT_NE(text.str().find("Bone 0\nT 0.04000,0.00000,0.00000"), std::string::npos);
    EXPECT_FALSE(std::filesystem::is_symlink(m_folder + "/BakedAnimIn.txt"));
    std::ifstream outside(m_folder + "/outside.txt");
    std::stringstream kept;
    kept << outside.rdbuf();
    EXPECT_EQ(kept.str(), "the player's own file");
}

TEST_F(BakedAnimPlayerTest, MissingAndFailedFilesAreReported)
{
    BakedAnimPlayer* player = MakePlayer();
    player->ActivateSequence(m_folder + "/none.str.bytes");
    EXPECT_TRUE(m_output.HasError("Error opening file " + m_folder + "/none.str.bytes"));
    // A file that cannot be opened is reported inside ActivateSequence itself, before any step,
    // and leaves the player in its starting state.
    EXPECT_EQ(player->state(), BakedAnimPlayer::State::kUnitialized);

    const std::string file = BakeFiveFrames();
    player->ActivateSequence(file);
    // Removed between activation and the first step: activation has already accepted the file, so
    // the failure comes up only during the load.
    std::filesystem::remove(file);
    m_engine->Step(1.0f / 30);
    m_engine->Step(1.0f / 30);
    EXPECT_TRUE(m_output.HasError("Error with file load"));
    EXPECT_EQ(player->state(), BakedAnimPlayer::State::kLoading);
}
