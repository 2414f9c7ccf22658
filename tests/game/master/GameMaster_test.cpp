#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/master/GameMaster.h"
#include "support/CaptureOutput.h"

using namespace QuorvEngine;

TEST(GameMasterTest, ASecondGameMasterIsRefusedAndTheFirstKeepsWorking)
{
    BrimorTest::CaptureOutput output;
    Engine engine;
    auto* first = Entity::Create("GameMaster")->AddComponent<GameMaster>();
    ASSERT_EQ(GameMaster::Instance(), first);
    Entity* second = Entity::Create("Another");
    Ref<Component> refused(second->AddComponent<GameMaster>());
    EXPECT_FALSE(refused);
    EXPECT_TRUE(output.HasError("Error in GameMaster.Awake - this project already has a GameMaster loaded. There can be only one!"));
    EXPECT_EQ(GameMaster::Instance(), first);
    engine.Step(1 / 30.0f);
    Destroy(first->entity());
    engine.Step(1 / 30.0f);
    EXPECT_EQ(GameMaster::Instance(), nullptr);
}
