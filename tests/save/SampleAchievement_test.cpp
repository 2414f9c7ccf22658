/*
 * Plays the sample story from its first choice to a roaming node, interacts with one hotspot, and
 * reads the unlock counter in the story state to see that an achievement followed.
 */
#include <gtest/gtest.h>

#include "actors/FW_Hotspot.h"
#include "save/AchievementManager.h"
#include "screens/FreeRoamWindow.h"
#include "story/FW_Tag.h"
#include "story/GameStateManager.h"
#include "story/GraphManager.h"
#include "story/TagManager.h"
#include "tests/game/master/LevelPlayFixture.h"

namespace {

// Compared with the current node's unique id, so the wait below runs out if the sample's node gets
// another one.
constexpr const char* c_roamNodeId = "60f0e0a0-5a60-4c3f-8e21-b0a1c0de6001";

class SampleAchievementTest : public BrimorTest::LevelPlayFixture
{
};

// On the quay, looking at the mooring post remembers its worn rope; that change meets the sample
// achievement's condition, which unlocks it once and counts it.
TEST_F(SampleAchievementTest, LookingAtTheMooringPostUnlocksTheSampleAchievement)
{
    CWindowManager::s_uiSceneLoaded.Invoke();
    ASSERT_TRUE(PickChoice(1));
    ASSERT_TRUE(StepUntil([this] {
        // There may be no current node while the story moves on, so null just means waiting
        // longer.
        const auto* node = m_master->m_graphManager->CurrentGraphNode();
        return node != nullptr && node->uniqueId == c_roamNodeId;
    }));
    FW_Hotspot* post = nullptr;
    // Empty entries are skipped, and with several matches the last one is used.
    for (FW_Tag* tag : m_master->m_tagManager->GetTagsFromPrefix("MooringPost"))
        if (tag != nullptr)
            post = tag->GetComponent<FW_Hotspot>();
    ASSERT_NE(post, nullptr);
    GameStateManager* state = m_master->m_gameStateManager.get();
    // The second argument is the default, so a counter not yet written also reads as 0.
    EXPECT_EQ(state->GetFloatValue(AchievementManager::c_unlockCounter, 0.0f), 0.0f);

    post->Interact(FW_Hotspot::eInteractMenu::kUp);
    ASSERT_TRUE(StepUntil([state] { return state->GetFloatValue(AchievementManager::c_unlockCounter, 0.0f) > 0.0f; }, 120));
    // The wait ends at any value above 0; the exact comparison then catches a double count, which
    // would give 2.
    EXPECT_EQ(state->GetFloatValue(AchievementManager::c_unlockCounter, 0.0f), 1.0f);
    EXPECT_TRUE(m_output.HasMsg("AchievementManager: unlocked E1_S01A_ROPEWORNTHROUGH (no games-service id); i32_Tachievements 1"))
        << m_output.Dump();
    EXPECT_TRUE(m_output.Errors().empty()) << m_output.Dump();
}

}  // namespace
