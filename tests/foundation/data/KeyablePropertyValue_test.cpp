/*
 * Checks that a keyable property keeps the hash of each name in step with the text, whether set
 * directly or through reflection, and that its type tag selects the matching value type.
 */
#include <gtest/gtest.h>

#include "engine/reflect/TypeOps.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/data/KeyablePropertyValue.h"
#include "foundation/files/StringHash.h"

namespace {

using DataEditor::KeyablePropertyValue;
using DataEditor::PropertyType;

TEST(KeyablePropertyValueTest, NamesCarryTheirHashes)
{
    KeyablePropertyValue value;
    value.SetClassName("abc");
    EXPECT_EQ(value.className(), "abc");
    EXPECT_EQ(value.m_classId, 0x439C2F4Bu);
    value.SetClassName("");
    // An empty name has the fixed id 0, and setting it also clears the id left by the name before.
    EXPECT_EQ(value.m_classId, 0u);
    // A name given again, after another, keeps its own hash.
    for (const char* name : {"abd", "abc", "abc", "abd"})
    {
        value.SetClassName(name);
        EXPECT_EQ(value.m_classId, CommonTools::Utils::StringHash::MakeTag(name)) << name;
    }
    value.SetClassName("abc");
    EXPECT_EQ(value.m_classId, 0x439C2F4Bu);

    // Readers set the names through the registry, which goes through the same setters.
    ASSERT_TRUE(QuorvEngine::SetMember(value, "propertyName", QuorvEngine::Value("abc")));
    EXPECT_EQ(value.propertyName(), "abc");
    EXPECT_EQ(value.m_propertyId, 0x439C2F4Bu);
    // The enum member accepts its value by name, as text.
    ASSERT_TRUE(QuorvEngine::SetMember(value, "propertyType", QuorvEngine::Value("Color")));
    EXPECT_EQ(value.propertyType, PropertyType::Color);
}

TEST(KeyablePropertyValueTest, EachTagNamesItsValueType)
{
    using QuorvEngine::TypeRefOf;
    const struct
    {
        int32_t tag;
        const QuorvEngine::TypeRef* type;
    } cases[] = {
        {0, &TypeRefOf<float>()},
        {1, &TypeRefOf<QuorvEngine::Vector2>()},
        {2, &TypeRefOf<QuorvEngine::Vector3>()},
        {3, &TypeRefOf<QuorvEngine::Vector4>()},
        {4, &TypeRefOf<QuorvEngine::Color32>()},
        {5, &TypeRefOf<int32_t>()},
        {6, &TypeRefOf<bool>()},
        {7, nullptr},
        {-1, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tag);
        KeyablePropertyValue value;
        // The cast lets the table try 7 and -1, just outside the known tags 0 to 6; both must give
        // null.
        value.propertyType = static_cast<PropertyType>(c.tag);
        // Addresses are compared, so GetPropertyType has to return the shared TypeRef and not an
        // equal copy.
        EXPECT_EQ(value.GetPropertyType(), c.type);
    }
}

}  // namespace
