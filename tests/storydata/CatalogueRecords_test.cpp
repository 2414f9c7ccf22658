/*
 * Checks level, hint and achievement records against the game state and the loading window. Levels
 * count their graffiti from variables in the model, hints register with the loading window once
 * the UI scene is there, and achievements weigh a condition when a relevant value changes. The
 * expected numbers depend on the fixture's starting values, such as 2 for "Foo", and on the order
 * in which a test changes them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "story/FWCompareCommand.h"
#include "story/GameStateItemModel.h"
#include "story/GameStateVariableModel.h"
#include "storydata/AchivemementObject.h"
#include "storydata/HintObject.h"
#include "storydata/LevelGraffitiVarObject.h"
#include "storydata/LevelObject.h"
#include "tests/story/GameStateFixture.h"
#include "support/TestWindows.h"
#include "ui/windows/CWindowManager.h"
#include "ui/windows/LoadingWindow.h"

namespace {

class CatalogueRecordTest : public BrimorTest::GameStateFixture
{
protected:
    template <class T>
    T* Child(BrimorData::LevelObject& level, const std::string& name)
    {
        // The level takes ownership of the child; the returned pointer is borrowed and lasts only
        // as long as the level keeps it.
        auto child = std::make_unique<T>();
        child->nodeName = name;
        T* raw = child.get();
        level.AddChild(std::move(child));
        return raw;
    }

    std::vector<std::string> Hints(const LoadingWindow& window, const std::string& key) const
    {
        std::vector<std::string> names;
        // A missing key gives an empty list. The lookup uses find, so it adds no key and leaves
        // the size of the map, which a test checks, unchanged.
        if (const auto found = window.m_sortedHintObjects.find(key); found != window.m_sortedHintObjects.end())
            for (const BrimorData::HintObject* hint : found->second)
                names.push_back(hint->HintText);
        return names;
    }
};

TEST_F(CatalogueRecordTest, CompletedGraffitiAreTheVariablesAboveZero)
{
    BrimorData::LevelObject level;
    level.nodeName = "E1_S01";
    Child<BrimorData::LevelGraffitiVarObject>(level, "Foo");
    Child<BrimorData::LevelGraffitiVarObject>(level, "bar");
    Child<BrimorData::LevelGraffitiVarObject>(level, "e1_graffiti_gull");
    // The children have to be in place before this call, after which graffitis lists the three of
    // them.
    level.PostLoad(nullptr);
    ASSERT_EQ(level.graffitis.size(), 3u);
    // Foo at 2 adds one, not two: variables above zero are counted, their values are not summed.
    EXPECT_EQ(level.NumCompletedGraffiti(), 1) << "Foo starts at 2";
    Model().SetValue("e1_graffiti_gull", 1);
    Model().SetValue("Foo", 0);
    Model().SetValue("bar", -1);
    // Still 1, but for another variable: the gull now counts, while Foo at 0 and bar at -1 do not.
    EXPECT_EQ(level.NumCompletedGraffiti(), 1);
}

TEST_F(CatalogueRecordTest, HintsFileUnderTheirKeyAndGlobalOnesUnderZero)
{
    auto global = std::make_unique<BrimorData::HintObject>();
    // The three spellings "global", "Global" and "GLOBAL" all end up under "0", and "e1_s01" is
    // found under "E1_S01", so the case an author types does not matter.
    global->SetHintkey("global");
    global->HintText = "a";
    auto globalToo = std::make_unique<BrimorData::HintObject>();
    globalToo->SetHintkey("Global");
    globalToo->HintText = "b";
    auto level = std::make_unique<BrimorData::HintObject>();
    level->SetHintkey("e1_s01");
    level->HintText = "c";
    auto empty = std::make_unique<BrimorData::HintObject>();
    empty->HintText = "d";

    // Loaded before the UI scene: they wait for it.
    global->PostLoadLate();
    globalToo->PostLoadLate();
    level->PostLoadLate();
    empty->PostLoadLate();
    {
        // This hint is destroyed while still waiting for the UI scene. Its subscription has to go
        // with it, or the notice below would call into a dead object.
        auto unloaded = std::make_unique<BrimorData::HintObject>();
        unloaded->SetHintkey("E9");
        unloaded->PostLoadLate();
    }

    QuorvEngine::Entity* ui = QuorvEngine::Entity::Create("UI", m_engine->entryScene());
    ui->AddComponent<CWindowManager>();
    // The window has to exist before the notice, since that is when the waiting hints look for it.
    auto* window = BrimorTest::MakeWindow<LoadingWindow>(ui->scene());
    CWindowManager::s_uiSceneLoaded.Invoke();
    EXPECT_EQ(Hints(*window, "0"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Hints(*window, "E1_S01"), (std::vector<std::string>{"c"}));
    EXPECT_EQ(window->m_sortedHintObjects.size(), 2u) << "an empty key and an unloaded hint add nothing";

    // Once registered, a hint does not register again; one loaded now registers at once.
    CWindowManager::s_uiSceneLoaded.Invoke();
    // A second registration would make this four.
    EXPECT_EQ(Hints(*window, "0").size(), 2u);
    auto late = std::make_unique<BrimorData::HintObject>();
    late->SetHintkey("GLOBAL");
    late->HintText = "e";
    // No notice follows this call; the UI scene is already there, so the hint is filed directly,
    // behind the earlier ones.
    late->PostLoadLate();
    EXPECT_EQ(Hints(*window, "0"), (std::vector<std::string>{"a", "b", "e"}));
}

TEST_F(CatalogueRecordTest, AnAchievementIsCheckedOnlyForItsRelevantValues)
{
    BrimorData::AchivemementObject achievement;
    achievement.idKey = "ACH_GULLS";
    // The condition reads Foo >= 2, which holds from the start because Foo begins at 2. The first
    // refusal below therefore comes from the empty list of relevant values, not from the
    // condition.
    auto condition = std::make_unique<FWCompareCommand>();
    condition->leftVariable = "Foo";
    condition->thisOp = FWCompareCommand::eCompareOp::kGE;
    condition->rightVal = 2;
    achievement.UnlockCondition = std::move(condition);

    GameStateVariableModel* foo = nullptr;
    GameStateVariableModel* bar = nullptr;
    for (const auto& variable : Model().variables)
    {
        if (variable->Name() == "Foo")
            foo = variable.get();
        if (variable->Name() == "bar")
            bar = variable.get();
    }
    ASSERT_NE(foo, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(achievement.CheckAchievementAgainstGameState(foo)) << "no relevant values";

    achievement.UnlockRelevantValues = {"foo", "shell"};
    // "foo" matches the variable "Foo" regardless of case, and a null model is simply not
    // relevant.
    EXPECT_TRUE(achievement.CheckVariableRelevance(foo));
    EXPECT_FALSE(achievement.CheckVariableRelevance(bar));
    EXPECT_FALSE(achievement.CheckVariableRelevance(nullptr));
    EXPECT_TRUE(achievement.CheckAchievementAgainstGameState(foo));
    // Foo is still 2 and the condition would hold, so relevance is what turns the check down.
    EXPECT_FALSE(achievement.CheckAchievementAgainstGameState(bar)) << "a change outside the relevant values is ignored";
    // Relevance covers items as well as variables: "shell" in the list matches the item "Shell".
    for (const auto& item : Model().items)
    {
        if (item->Name() == "Shell")
        {
            EXPECT_TRUE(achievement.CheckVariableRelevance(item.get()));
        }
    }
    Model().SetValue("Foo", 1);
    // Foo is relevant, but 1 >= 2 fails.
    EXPECT_FALSE(achievement.CheckAchievementAgainstGameState(foo));
    achievement.UnlockCondition.reset();
    // Without a condition the achievement stays locked instead of unlocking on any relevant
    // change.
    EXPECT_FALSE(achievement.CheckAchievementAgainstGameState(foo));
}

}  // namespace
