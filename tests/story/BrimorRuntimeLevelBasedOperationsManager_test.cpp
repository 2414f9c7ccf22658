#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "story/BrimorRuntimeLevelBasedOperationsManager.h"
#include "support/ResetGameStatics.h"

namespace {

using Log = BrimorRuntimeLevelBasedOperationsManager;

class LevelObjectLogTest : public ::testing::Test
{
protected:
    void SetUp() override { BrimorTest::ResetGameStatics(); }
    void TearDown() override { BrimorTest::ResetGameStatics(); }

    // A callback that writes "<name> <value>" into the shared list.
    Log::LogCallback Apply(const std::string& name)
    {
        return Log::LogCallback::Keyed(this, [this, name](int32_t value) { m_applied.push_back(name + " " + std::to_string(value)); });
    }

    std::vector<std::string> Current() const
    {
        std::vector<std::string> records;
        for (const Log::LastCheckpointLog& log : Log::s_currentEntryValues)
            records.push_back(log.objectID + "=" + std::to_string(log.value));
        return records;
    }

    QuorvEngine::Engine m_engine;
    std::vector<std::string> m_applied;
};

TEST_F(LevelObjectLogTest, RestartingFromTheCheckpointReappliesItsStatesAndForgetsLaterObjects)
{
    QuorvEngine::Entity* lamp = QuorvEngine::Entity::Create("Lamp", m_engine.entryScene());
    QuorvEngine::Entity* crate = QuorvEngine::Entity::Create("Crate", m_engine.entryScene());

    // Logging one id twice keeps one record with the latest value and callback.
    Log::LogEvent(lamp, Apply("old"), 1);
    Log::LogEvent(lamp, Apply("lamp"), 0);
    Log::LogEvent(lamp, Apply("swap"), 3, "Lamp_Material_Swap");
    Log::PerformCheckpoint();
    // Toggled on after the checkpoint; a crate first logged after it.
    Log::LogEvent(lamp, Apply("lamp"), 1);
    Log::LogEvent(crate, Apply("crate"), 5);
    EXPECT_EQ(Current(), (std::vector<std::string>{"Lamp=1", "Lamp_Material_Swap=3", "Crate=5"}));

    Log::LoadLastCheckpoint();
    EXPECT_EQ(m_applied, (std::vector<std::string>{"lamp 0", "swap 3"}));
    EXPECT_EQ(Current(), (std::vector<std::string>{"Lamp=0", "Lamp_Material_Swap=3"})) << "the crate keeps its state, unrecorded";

    // Removing by node name leaves the record under an override.
    Log::TryRemoveEventLogs(lamp);
    EXPECT_EQ(Current(), (std::vector<std::string>{"Lamp_Material_Swap=3"}));
    ASSERT_EQ(Log::s_checkpointLogEntries.size(), 1u);
    EXPECT_EQ(Log::s_checkpointLogEntries[0].objectID, "Lamp_Material_Swap");

    // A checkpoint with no records empties the set; a restart then replays nothing and forgets all.
    Log::OnLevelUnload();
    Log::PerformCheckpoint();
    Log::LogEvent(crate, Apply("crate"), 2);
    m_applied.clear();
    Log::LoadLastCheckpoint();
    EXPECT_TRUE(m_applied.empty());
    EXPECT_TRUE(Current().empty());

    // A record without a callback is skipped.
    Log::LogEvent(crate, {}, 4);
    Log::PerformCheckpoint();
    Log::LoadLastCheckpoint();
    EXPECT_TRUE(m_applied.empty());
    EXPECT_EQ(Current(), (std::vector<std::string>{"Crate=4"}));
}

}  // namespace
