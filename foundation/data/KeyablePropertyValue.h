#pragma once

#include <cstdint>
#include <string>

#include "engine/reflect/Reflected.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRef.h"
#include "engine/reflect/Value.h"

namespace DataEditor {

// How a keyable value is converted before it is applied.
enum class PropertyType : int32_t
{
    Single = 0,
    Vector2 = 1,
    Vector3 = 2,
    Vector4 = 3,
    Color = 4,  // four 8-bit channels
    Int = 5,
    Bool = 6,
};
QUORV_DECLARE_TYPE(PropertyType)

// One extra value for a member of a scene component on a scene object's instance, named by the
// component's class and the member. Both names keep their hashes, set with them, so lookups by hash
// never hash again. A plain value: no id, never registered.
class KeyablePropertyValue : public QuorvEngine::Reflected
{
    QUORV_TYPE(KeyablePropertyValue, QuorvEngine::Reflected)

public:
    const std::string& className() const { return m_className; }
    void SetClassName(std::string name);
    const std::string& propertyName() const { return m_propertyName; }
    void SetPropertyName(std::string name);

    PropertyType propertyType = PropertyType::Single;
    // As read: numbers as reals, vectors and colours as records.
    QuorvEngine::Value propertyValue;

    // The declared type the tag converts to; null for a tag outside the table.
    const QuorvEngine::TypeRef* GetPropertyType() const;

    std::string m_className;
    std::string m_propertyName;
    uint32_t m_classId = 0;
    uint32_t m_propertyId = 0;
};

}  // namespace DataEditor
