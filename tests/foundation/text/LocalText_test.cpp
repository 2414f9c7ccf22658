/*
 * Checks through the type registry that LocalText and TmpData have DatabaseObject as their base
 * and expose the expected members by name, and that a new LocalText starts with ID 0 and an empty
 * English text.
 */
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "foundation/text/LocalText.h"

TEST(LocalTextTest, RecordsAreRegisteredAsDatabaseRows)
{
    const auto& registry = QuorvEngine::TypeRegistry::Instance();
    const QuorvEngine::TypeInfo* local = registry.Find("LocalText");
    const QuorvEngine::TypeInfo* tmp = registry.Find("TmpData");
    // Both must be found before base and FindMember are reached through them.
    ASSERT_NE(local, nullptr);
    ASSERT_NE(tmp, nullptr);
    EXPECT_EQ(local->base, registry.Find("DatabaseObject"));
    EXPECT_EQ(tmp->base, registry.Find("DatabaseObject"));
    for (const char* name : {"ID", "Name", "m_english", "m_french", "m_italian", "m_german", "m_spanish"})
        EXPECT_NE(local->FindMember(name), nullptr) << name;
    EXPECT_NE(tmp->FindMember("m_Data"), nullptr);
    EXPECT_NE(tmp->FindMember("ID"), nullptr);

    const LocalText text;
    EXPECT_EQ(text.ID, 0);
    EXPECT_TRUE(text.m_english.empty());
}
