/*
 * Checks that an Enabler repairs an invalid override when it starts, and which fields its
 * comparison looks at.
 */
#include "foundation/util/Enabler.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

TEST(Enabler, StartResetsAnUnknownOverrideAndIsEqualIgnoresIt)
{
    QuorvEngine::Engine engine;
    auto* a = QuorvEngine::Entity::Create("a")->AddComponent<Enabler>();
    auto* b = QuorvEngine::Entity::Create("b")->AddComponent<Enabler>();
    a->m_override = static_cast<Enabler::EnablerOverride>(7);
    b->m_override = Enabler::EnablerOverride::permanentlyDisable;
    engine.Step(0.1f);
    EXPECT_EQ(a->m_override, Enabler::EnablerOverride::noOverride);
    EXPECT_EQ(b->m_override, Enabler::EnablerOverride::permanentlyDisable);
    // The overrides differ here, noOverride against permanentlyDisable, so equality shows they are
    // not compared.
    EXPECT_TRUE(a->IsEqual(*b));
    b->m_processChildren = false;
    EXPECT_FALSE(a->IsEqual(*b));
}
