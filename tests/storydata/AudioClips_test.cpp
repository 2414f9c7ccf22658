/*
 * Checks the audio side of the story data: the text key of a monologue, the mouth-shape weights of
 * a dialogue line, and the loading and unloading of an audio project. The weight tests build an
 * animation track frame by frame and read the blend back through a buffer owned by the caller. The
 * project test follows the recorded ZaltAudioManager calls along with the audio manager's own
 * state.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "storydata/AudioProject.h"
#include "storydata/DialogClip.h"
#include "storydata/EpisodeObject.h"
#include "game/catalogue/GameDataManager.h"
#include "tests/storydata/SoundFixture.h"
#include "timeline/DialogAnimationFrame.h"
#include "timeline/DialogAnimationFrameElement.h"
#include "timeline/DialogAnimationTrack.h"

namespace {

using PlotloomData::DialogClip;

// Builds one frame from pairs of viseme index and weight and moves it into the track, which then
// owns it. Indices are passed on unchecked, which the out-of-range test relies on.
void AddFrame(EngineData::DialogAnimationTrack& track, float time, std::vector<std::pair<int32_t, float>> elements)
{
    auto frame = std::make_unique<EngineData::DialogAnimationFrame>();
    frame->Time = time;
    for (auto [viseme, weight] : elements)
    {
        auto element = std::make_unique<EngineData::DialogAnimationFrameElement>();
        element->VisemeIndex = viseme;
        element->Weight = weight;
        frame->Elements.push_back(std::move(element));
    }
    track.AddFrame(std::move(frame));
}

TEST(AudioClipsTest, AMonologueKeyFallsBackToTheNodeName)
{
    PlotloomData::MonologueClip clip;
    clip.nodeName = "VO_Harbour_01";
    EXPECT_EQ(clip.localizationTextKey(), "VO_Harbour_01");
    clip.SetLocalizationTextKey("harbour.greeting");
    EXPECT_EQ(clip.localizationTextKey(), "harbour.greeting");
}

TEST(AudioClipsTest, VisemeWeightsBlendTheTwoFramesAroundTheLine)
{
    DialogClip clip;
    std::array<float, 22> weights;
    // The 9 marks entries that were not written: without a track the call must leave the buffer
    // untouched.
    weights.fill(9.0f);
    clip.GetVisemeWeights(0.5f, 0.0f, 1.0f, weights);
    EXPECT_EQ(weights[3], 9.0f);

    clip.AnimationTrack = std::make_unique<EngineData::DialogAnimationTrack>();
    AddFrame(*clip.AnimationTrack, 0.0f, {{3, 0.8f}, {7, 0.2f}});
    AddFrame(*clip.AnimationTrack, 0.1f, {{3, 0.4f}});
    // The line started at 2 s; 2.05 is halfway between the frames.
    clip.GetVisemeWeights(2.05f, 2.0f, 0.5f, weights);
    // The fraction is (2.05 - 2.0) / 0.1 = 0.5. Viseme 3 blends 0.8 and 0.4 to 0.6, and the scale
    // of 0.5 makes it 0.3. Viseme 7 is missing from the second frame and counts as 0 there: 0.2
    // blends to 0.1, scaled to 0.05.
    EXPECT_NEAR(weights[3], 0.3f, 1e-5f);
    EXPECT_NEAR(weights[7], 0.05f, 1e-5f);
    // Visemes in neither frame are set to 0, so the 9 from before does not survive.
    EXPECT_EQ(weights[0], 0.0f);
    EXPECT_EQ(weights[21], 0.0f);

    // Past the last frame both rows are the last frame's.
    clip.GetVisemeWeights(9.0f, 0.0f, 1.0f, weights);
    EXPECT_NEAR(weights[3], 0.4f, 1e-5f);
    EXPECT_EQ(weights[7], 0.0f);
}

TEST(AudioClipsTest, VisemeIndicesOutsideTheSharedRowsAreSkipped)
{
    DialogClip clip;
    clip.AnimationTrack = std::make_unique<EngineData::DialogAnimationTrack>();
    // 49 is the highest index that counts; -1, 50 and 2000000 must be passed over without touching
    // memory outside the rows.
    AddFrame(*clip.AnimationTrack, 0.0f, {{-1, 5.0f}, {50, 5.0f}, {49, 0.5f}, {2000000, 1.0f}});
    AddFrame(*clip.AnimationTrack, 0.1f, {{49, 0.5f}});
    // The buffer is longer than the 50 shared values, and the 7 shows whether its tail is cleared
    // as well.
    std::vector<float> weights(64, 7.0f);
    clip.GetVisemeWeights(0.05f, 0.0f, 1.0f, weights);
    EXPECT_FLOAT_EQ(weights[49], 0.5f);
    for (size_t i = 50; i < weights.size(); ++i)
        EXPECT_EQ(weights[i], 0.0f) << i;
    // Before the first frame only the later row counts, with the fraction clamped to 0.
    clip.GetVisemeWeights(-0.15f, 0.0f, 1.0f, weights);
    EXPECT_EQ(weights[49], 0.0f);
}

class AudioProjectTest : public SoundFixture
{
};

TEST_F(AudioProjectTest, LoadingRegistersTheFolderThenTheEpisodesPosterVoiceOver)
{
    BrimorData::EpisodeObject episode;
    episode.nodeName = "E3";
    m_master->m_gameDataManager->currentEpisode = &episode;
    PlotloomData::AudioProject project;
    project.nodeName = "HarbourAudio";
    project.m_projectDirectory = "Harbour";
    project.DSPBus = "Harbour";
    project.PostLoad(nullptr);
    // A record holds the folder and then the bus. The poster load has an empty bus, which is why
    // its text ends in a space.
    EXPECT_EQ(m_calls.Only({"ZaltAudioManager.loadAll Harbour Harbour", "ZaltAudioManager.loadAll E3PosterVO "}),
              (std::vector<std::string>{"ZaltAudioManager.loadAll Harbour Harbour", "ZaltAudioManager.loadAll E3PosterVO "}));
    // The poster project is loaded last and so becomes the current one.
    EXPECT_EQ(m_audio->currentAudioProject(), "E3PosterVO");

    // Unloading drops the project's sheets: its cues are gone.
    EXPECT_GT(m_audio->getLength("Knock", "SFX"), 0);
    project.Unload();
    EXPECT_EQ(m_audio->getLength("Knock", "SFX"), 0);
    EXPECT_EQ(m_audio->currentAudioProject(), "");

    m_calls.Clear();
    m_master->m_gameDataManager->currentEpisode = nullptr;
    project.PostLoad(nullptr);
    EXPECT_EQ(m_calls.Count("ZaltAudioManager.loadAll Harbour Harbour"), 1u);
    EXPECT_FALSE(m_calls.Has("ZaltAudioManager.loadAll E3PosterVO "));
    // The folder is already the current project: nothing new.
    m_audio->loadAll("harbour", "", false);
    EXPECT_EQ(m_calls.Count("ZaltAudioManager.loadAll harbour "), 0u);

    PlotloomData::AudioProject unnamed;
    unnamed.nodeName = "Nameless";
    unnamed.PostLoad(nullptr);
    EXPECT_TRUE(m_output.HasError("ProjectDirectory Not set in Nameless"));
    m_output.Clear();
    // A data project may go without a directory, so the same load now reports no error.
    unnamed.m_isDataProject = true;
    unnamed.PostLoad(nullptr);
    EXPECT_FALSE(m_output.HasError("ProjectDirectory Not set in"));
}

}  // namespace
