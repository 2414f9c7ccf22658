// The sample's second scene, the last of its first episode: played to its end, it finishes the episode.
#include <gtest/gtest.h>

#include "story/GameStateManager.h"
#include "storydata/EpisodeObject.h"
#include "tests/game/master/LevelPlayFixture.h"

namespace {

class SampleEpisodeEndTest : public BrimorTest::LevelPlayFixture
{
};

// The ferry shed is a scene of one short shot: its graph leads from the entry through the shot to the
// episode's end, which finishes the first episode in the save, unloads the level and opens the end of
// the episode, with the level's analytics finished on the way.
TEST_F(SampleEpisodeEndTest, TheFerryShedLeadsOnToTheEndOfTheFirstEpisode)
{
    GameStateModel* model = m_master->m_gameStateManager->GetCurrentModel();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->GetEpisodeStateByName("E1"), EpisodePlaythroughModel::eEpisodePlayState::kFinished);
    m_catalogue->SetCurrentScene("E1_S02_A");
    LoadLevel* shed = m_catalogue->GetLevel("E1_S02_A");
    ASSERT_NE(shed, nullptr);
    m_levels->SwitchToLevel(shed);
    ASSERT_TRUE(StepUntil([this, shed] { return m_levels->CurrentLoadedLevel() == shed && !m_levels->LoadInProgress(); }));
    ASSERT_FALSE(shed->m_sceneProjects.empty());

    ASSERT_TRUE(StepUntil([this] { return m_levels->CurrentLoadedLevel() == nullptr; })) << m_output.Dump();
    size_t at = 0;
    for (const char* node : {"Story node entered: ReachTheFerryShed", "Story node entered: TheShedDoorStandsOpen",
                             "Story node entered: TheFirstEpisodeEnds"})
    {
        const std::vector<std::string> infos = m_output.Infos();
        const auto found = std::find(infos.begin() + static_cast<std::ptrdiff_t>(std::min(at, infos.size())), infos.end(), node);
        ASSERT_NE(found, infos.end()) << "missing, or out of order: " << node << "\n" << m_output.Dump();
        at = static_cast<size_t>(found - infos.begin()) + 1;
    }
    EXPECT_EQ(model->GetEpisodeStateByName("E1"), EpisodePlaythroughModel::eEpisodePlayState::kFinished);
    EXPECT_EQ(m_master->m_gameStateManager->GetFloatValue("f_episodesCompleted", 0.0f), 1.0f);
    EXPECT_TRUE(m_calls.Has("BrimorOmbrelytics.FinishCurrentLevel"));
    EXPECT_TRUE(m_calls.Has("SvcOp SendEpisodeFinishedNotification"));
    EXPECT_FALSE(m_output.HasError("no exits for current graph node")) << m_output.Dump();
    EXPECT_FALSE(m_output.HasError("doesn't have a scene project")) << m_output.Dump();
}

}  // namespace
