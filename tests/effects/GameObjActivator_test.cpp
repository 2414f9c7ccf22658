#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/GameObjActivator.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"

using namespace QuorvEngine;

namespace {

constexpr float c_frame = 1.0f / 30.0f;

}  // namespace

TEST(GameObjActivatorTest, TheKeyedFlagIsAppliedOnStartAndOnChangeWhileTheActivatorIsActive)
{
    Engine engine;
    Entity* target = Entity::Create("Target", engine.entryScene());
    auto* activator = Entity::Create("Activator", engine.entryScene())->AddComponent<GameObjActivator>();
    activator->m_objectsToActivate.emplace_back(target);

    // The authored state is put in line with the flag on the first step.
    engine.Step(c_frame);
    EXPECT_FALSE(target->activeSelf());

    activator->m_activated = true;
    engine.Step(c_frame);
    EXPECT_TRUE(target->activeSelf());

    // Between key changes the objects are left alone.
    target->SetActive(false);
    engine.Step(c_frame);
    EXPECT_FALSE(target->activeSelf());

    // An inactive activator applies nothing until it is active again.
    activator->entity()->SetActive(false);
    activator->m_activated = false;
    engine.Step(c_frame);
    target->SetActive(true);
    engine.Step(c_frame);
    EXPECT_TRUE(target->activeSelf());
    activator->entity()->SetActive(true);
    engine.Step(c_frame);
    EXPECT_FALSE(target->activeSelf());

    // A destroyed object is passed over.
    Engine::DestroyImmediate(target);
    activator->m_activated = true;
    engine.Step(c_frame);
}

TEST(GameObjActivatorTest, AKeyedIndexTogglesOneObjectOncePerWrite)
{
    Engine engine;
    auto* activator = Entity::Create("Activator", engine.entryScene())->AddComponent<GameObjActivator>();
    std::vector<Entity*> targets;
    for (int i = 0; i < 3; ++i) {
        targets.push_back(Entity::Create("Target" + std::to_string(i), engine.entryScene()));
        activator->m_objectsToActivate.emplace_back(targets.back());
    }
    activator->m_allowToggleIndividuals = true;
    engine.Step(c_frame);
    ASSERT_FALSE(targets[2]->activeSelf());

    activator->SetToggleIndividual(2);
    engine.Step(c_frame);
    EXPECT_TRUE(targets[2]->activeSelf());
    EXPECT_FALSE(targets[1]->activeSelf());
    EXPECT_EQ(activator->ToggleIndividual(), -1);
    // The index was spent: a frame without a write changes nothing, the next write toggles back.
    engine.Step(c_frame);
    EXPECT_TRUE(targets[2]->activeSelf());
    activator->SetToggleIndividual(2);
    engine.Step(c_frame);
    EXPECT_FALSE(targets[2]->activeSelf());

    // Outside the list, or with toggling not allowed, the index is spent and nothing changes.
    activator->SetToggleIndividual(7);
    engine.Step(c_frame);
    EXPECT_EQ(activator->ToggleIndividual(), -1);
    activator->m_allowToggleIndividuals = false;
    activator->SetToggleIndividual(0);
    engine.Step(c_frame);
    EXPECT_FALSE(targets[0]->activeSelf());
    EXPECT_EQ(activator->ToggleIndividual(), -1);
}
