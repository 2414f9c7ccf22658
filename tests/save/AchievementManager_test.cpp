#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Debug.h"
#include "engine/platform/GamesService.h"
#include "engine/platform/PlayerPrefs.h"
#include "foundation/util/CallRecorder.h"
#include "save/AchievementManager.h"
#include "save/OmbrelUserManager.h"
#include "story/FWValueChangeCommand.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "story/GameStateVariableModel.h"
#include "story/StoryExport.h"
#include "story/StoryVariable.h"
#include "tests/game/master/GameMasterFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

using QuorvEngine::GamesService;
using QuorvEngine::PlayerPrefs;

// The service ids of the fixture: one line for each of the game's 34 achievements.
std::string ServiceIds(size_t count)
{
    std::string text = "# fixture ids\n";
    for (size_t i = 0; i < count; ++i)
        text += "FIXTUREID" + std::string(9 - std::to_string(i + 1).size(), '0') + std::to_string(i + 1) + "\n";
    return text;
}

// A booted game master whose catalogue lists a graffiti, the end of episode 3, the three-episode award
// and one achievement that the story variable "e1_rope_seen" unlocks; a story with that variable.
class AchievementManagerTest : public GameMasterFixture
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        WriteResource("AchievementServiceIds.txt", ServiceIds(34));
        Boot(R"(
            {"$type":"BrimorData.AchivemementObject","uniqueId":"a-gull","nodeName":"Gull","idKey":"e1_graffiti_gull"},
            {"$type":"BrimorData.AchivemementObject","uniqueId":"a-e3","nodeName":"E3","idKey":"EndOfEpisode3"},
            {"$type":"BrimorData.AchivemementObject","uniqueId":"a-all","nodeName":"All","idKey":"CompleteEps123"},
            {"$type":"BrimorData.AchivemementObject","uniqueId":"a-rope","nodeName":"Rope","idKey":"E1_ROPE",
             "UnlockCondition":{"$type":"FWCompareCommand","thisOp":"kGE","leftVariable":"e1_rope_seen","rightVal":1},
             "UnlockRelevantValues":["e1_rope_seen"]})");
    }

    void TearDown() override
    {
        CallRecorder::Install(nullptr);
        GameMasterFixture::TearDown();
    }

    void Boot(const std::string& achievements)
    {
        const std::string catalogue = R"({"$type":"PlotloomData.SceneProject","uniqueId":"fixture-gamedata","nodeName":"GameData","m_children":[)" +
                                      achievements + "]}";
        std::vector<uint8_t> bytes(catalogue.begin(), catalogue.end());
        Encrypto::EncryptoIt(bytes);
        std::ofstream(m_folder + "/StreamingAssets/Data/DataScripts/GameData.et.bytes", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        FileUtils::Reset();
        m_master = GameMasterFixture::Boot();
        ASSERT_NE(m_master, nullptr);
        Frames(2);
        m_state = m_master->m_gameStateManager.get();
        for (const char* name : {"e1_rope_seen", "e1_other"})
        {
            auto variable = std::make_unique<StoryVariable>();
            variable->nodeName = variable->objectName = name;
            m_story.variables.push_back(std::move(variable));
        }
        m_story.Init();
        m_state->GetCurrentModel()->Bind(&m_story);
        CallRecorder::Install(&m_recorded);
    }

    float Count() const { return m_state->GetFloatValue(AchievementManager::c_unlockCounter, 0.0f); }

    void Set(const char* variable, int32_t value) const
    {
        FWValueChangeCommand command;
        command.variable = variable;
        command.opVal = value;
        m_state->ExecuteCommand(&command);
    }

    size_t Recorded(const std::string& call) const { return static_cast<size_t>(std::count(m_recorded.begin(), m_recorded.end(), call)); }

    GameMaster* m_master = nullptr;
    GameStateManager* m_state = nullptr;
    StoryExport m_story;
    std::vector<std::string> m_recorded;
};

// Unlocks by id: letter case aside, with or without a service id, repeated, and refused without a
// catalogue record or without a valid user; every accepted one counts and reaches analytics.
TEST_F(AchievementManagerTest, AnUnlockCountsForEveryAcceptedIdAndNothingElse)
{
    ASSERT_TRUE(AchievementManager::m_googlePlayAchievementConversion.has_value()) << "the start-up sign-in answered";
    struct Case
    {
        const char* id;
        bool validUser;
        float countAfter;
        const char* logged;
    };
    const Case cases[] = {
        {"E1_GRAFFITI_GULL", true, 1, "unlocked E1_GRAFFITI_GULL (no games-service id)"},
        {"EndOfEpisode3", true, 2, "unlocked EndOfEpisode3 (games-service id FIXTUREID000000033)"},
        {"EndOfEpisode3", true, 3, "unlocked EndOfEpisode3 (games-service id FIXTUREID000000033); i32_Tachievements 3"},
        {"NotAnAchievement", true, 3, "Achievement NotAnAchievement does not exist"},
        {"e1_graffiti_gull", false, 3, "No valid user is selected, all achievemets blocked."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        m_output.Clear();
        m_recorded.clear();
        OmbrelUserManager::m_userFuncBlocked = !c.validUser;
        AchievementManager::SetAchievementProgress(c.id);
        EXPECT_EQ(Count(), c.countAfter);
        const bool accepted = c.validUser && std::string(c.id) != "NotAnAchievement";
        EXPECT_EQ(Recorded(std::string("AnalyticFunctions.LogAchievement ") + c.id), accepted ? 1u : 0u);
        EXPECT_TRUE(m_output.HasMsg(c.logged) || m_output.HasWarning(c.logged)) << m_output.Dump();
    }
    OmbrelUserManager::m_userFuncBlocked = false;
    EXPECT_FALSE(AchievementManager::HasAchievement("EndOfEpisode3"));
    EXPECT_EQ(AchievementManager::GetAchievementProgress("EndOfEpisode3"), 0);
    m_output.Clear();
    AchievementManager::IncrementAchievementProgress("Nowhere", 5);
    EXPECT_TRUE(m_output.HasWarning("AchievementManager.GetAchievementProgress: Achievement Nowhere does not exist"));
    EXPECT_TRUE(m_output.HasWarning("AchievementManager.HasAchievement: Achievement Nowhere does not exist"));
    EXPECT_EQ(Count(), 3.0f) << "incremental progress changes nothing";
}

// A change of a relevant variable that meets the condition unlocks; another variable, or the same one
// below the threshold, does not. Walking the records for a change allocates nothing.
TEST_F(AchievementManagerTest, AGameStateChangeUnlocksTheAchievementsWhoseConditionItMeets)
{
    Set("e1_other", 4);
    Set("e1_rope_seen", 0);
    EXPECT_EQ(Count(), 0.0f);
    Set("e1_rope_seen", 1);
    EXPECT_EQ(Count(), 1.0f);
    EXPECT_EQ(Recorded("AchievementManager.SetAchievementProgress E1_ROPE"), 1u);

    GameStateObjectModel* other = nullptr;
    int key = 0;
    m_state->OnValueChange.Subscribe(&key, [&other](GameStateObjectModel* changed) { other = changed; });
    Set("e1_other", 5);
    m_state->OnValueChange.Unsubscribe(&key);
    ASSERT_NE(other, nullptr);
    BrimorTest::AllocationCounter allocations;
    AchievementManager::s_currentManager->ValueChanged(other);
    EXPECT_EQ(allocations.count(), 0);
}

// The sign-in: what "s_googlePlayPref" says before, whether it is the start-up one and what the service
// answers decide whether the service is asked, what is stored and whether the callback runs.
TEST_F(AchievementManagerTest, TheSignInFollowsTheStoredDecisionAndStoresTheAnswer)
{
    struct Case
    {
        int32_t before;
        bool start;
        bool answer;
        bool asked;
        int32_t after;
    };
    const Case cases[] = {
        {2, true, true, false, 2},   // declined at an earlier start: not asked again at start
        {2, false, true, true, 1},   // from the menus it is asked, and success re-enables it
        {0, true, false, true, 2},   // a refusal at start is stored
        {1, false, false, true, 1},  // a refusal from the menus is not
        {0, true, true, true, 1},
    };
    AchievementManager& manager = *m_master->m_achievementManager;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "before " << c.before << " start " << c.start << " answer " << c.answer);
        GamesService::SignOut();
        PlayerPrefs::SetInt(AchievementManager::c_googlePlayPrefKey, c.before);
        GamesService::SetSignInAnswer(c.answer);
        AchievementManager::m_googlePlayAchievementConversion->clear();
        const int32_t requests = GamesService::signInRequests();
        int32_t called = 0;
        manager.AuthenticateSocialPlatform(c.start, [&called] { ++called; });
        EXPECT_EQ(called, 0) << "the answer comes on a later frame";
        Frames(1);
        EXPECT_EQ(GamesService::signInRequests() - requests, c.asked ? 1 : 0);
        EXPECT_EQ(called, c.asked ? 1 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt(AchievementManager::c_googlePlayPrefKey, -1), c.after);
        EXPECT_EQ(AchievementManager::m_googlePlayAchievementConversion->size(), c.asked ? 34u : 0u) << "rebuilt on every answer";
        EXPECT_EQ(GamesService::IsAuthenticated(), c.asked && c.answer);
    }
    // Signed in already: nothing is asked and the callback is not called.
    ASSERT_TRUE(GamesService::IsAuthenticated());
    int32_t called = 0;
    const int32_t requests = GamesService::signInRequests();
    manager.AuthenticateSocialPlatform(false, [&called] { ++called; });
    Frames(1);
    EXPECT_EQ(GamesService::signInRequests(), requests);
    EXPECT_EQ(called, 0);
}

// The service ids: missing, short or with a malformed line, each said once; the rows that are there map.
TEST_F(AchievementManagerTest, AMissingOrShortIdListIsReportedAndItsRowsStillMap)
{
    AchievementManager& manager = *m_master->m_achievementManager;
    auto answer = [&] {
        GamesService::SignOut();
        m_output.Clear();
        manager.AuthenticateSocialPlatform(false, nullptr);
        Frames(1);
    };
    WriteResource("AchievementServiceIds.txt", ServiceIds(3) + "tooshort\n");
    answer();
    EXPECT_TRUE(m_output.HasWarning("list 4 ids for 34 achievements")) << m_output.Dump();
    EXPECT_TRUE(m_output.HasWarning("line 4 of the games-service ids is not an id of 18 letters and digits; E1_S02_GRAFFITITOOLBOX"));
    EXPECT_EQ(AchievementManager::m_googlePlayAchievementConversion->size(), 3u);
    EXPECT_EQ(AchievementManager::ServiceIdOf("E1_S02A_GRAFFITIWALL"), "FIXTUREID000000003");
    EXPECT_EQ(AchievementManager::ServiceIdOf("EndOfEpisode3"), "");

    RemoveResource("AchievementServiceIds.txt");
    std::vector<std::string> engineLog;
    QuorvEngine::Debug::SetSink([&engineLog](QuorvEngine::LogType, std::string_view text) { engineLog.emplace_back(text); });
    QuorvEngine::Debug::SetLogEnabled(true);  // the game master switched it off
    answer();
    QuorvEngine::Debug::SetLogEnabled(false);
    QuorvEngine::Debug::SetSink({});
    ASSERT_EQ(engineLog.size(), 1u);
    EXPECT_EQ(engineLog[0], "AchievementManager: the games-service ids \"AchievementServiceIds\" are missing; no achievement has a service id");
    EXPECT_TRUE(AchievementManager::m_googlePlayAchievementConversion->empty());
    AchievementManager::SetAchievementProgress("EndOfEpisode3");
    EXPECT_EQ(Count(), 1.0f) << "an unlock without a service id still counts";
}

class AchievementManagerEmptyCatalogueTest : public AchievementManagerTest
{
protected:
    void SetUp() override
    {
        GameMasterFixture::SetUp();
        Boot("");
    }
};

// A catalogue without achievements refuses every id with its message; a manager started without a game
// state manager says so and is still made current.
TEST_F(AchievementManagerEmptyCatalogueTest, WithoutRecordsOrGameStateTheManagerSaysSoAndUnlocksNothing)
{
    AchievementManager::SetAchievementProgress("EndOfEpisode3");
    EXPECT_TRUE(m_output.HasWarning("AchievementManager.AchievementExists: Achievement Array from Game Data was Null")) << m_output.Dump();
    EXPECT_EQ(Count(), 0.0f);
    EXPECT_EQ(Recorded("AnalyticFunctions.LogAchievement EndOfEpisode3"), 0u);

    std::unique_ptr<GameStateManager> state = std::move(m_master->m_gameStateManager);
    {
        AchievementManager loose;
        loose.InitAchievements();
        EXPECT_TRUE(m_output.HasWarning("AchievementManager.Init: GameStateManager was null, gamestate value based achievements may not unlock!"));
        EXPECT_EQ(AchievementManager::s_currentManager, &loose);
    }
    EXPECT_EQ(AchievementManager::s_currentManager, nullptr) << "a manager that goes is no longer current";
    m_master->m_gameStateManager = std::move(state);

    // Without any manager the system is not usable.
    std::unique_ptr<AchievementManager> owned = std::move(m_master->m_achievementManager);
    m_output.Clear();
    EXPECT_FALSE(AchievementManager::CheckAchievementSystemStatus());
    EXPECT_TRUE(m_output.HasWarning("No valid achievement manager has been initialized on the game master!"));
    m_master->m_achievementManager = std::move(owned);
    EXPECT_TRUE(AchievementManager::CheckAchievementSystemStatus());
    EXPECT_EQ(AchievementManager::s_currentManager, m_master->m_achievementManager.get()) << "the game master's, taken as current";
}

}  // namespace
