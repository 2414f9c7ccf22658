#include <gtest/gtest.h>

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
