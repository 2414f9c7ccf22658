#include "foundation/data/KeyablePropertyValue.h"

#include "engine/reflect/TypeRegistry.h"
#include "foundation/files/StringHash.h"

namespace DataEditor {

QUORV_REGISTER_ENUM(PropertyType, "DataEditor.PropertyType")
{
    type.Add("Single", PropertyType::Single)
        .Add("Vector2", PropertyType::Vector2)
        .Add("Vector3", PropertyType::Vector3)
        .Add("Vector4", PropertyType::Vector4)
        .Add("Color", PropertyType::Color)
        .Add("Int", PropertyType::Int)
        .Add("Bool", PropertyType::Bool);
}

// Only the names are stored; the hashes follow them through the setters.
QUORV_REGISTER_TYPE(KeyablePropertyValue, "DataEditor.KeyablePropertyValue", QuorvEngine::Reflected)
{
    type.Property("className", &KeyablePropertyValue::className, &KeyablePropertyValue::SetClassName);
    type.Property("propertyName", &KeyablePropertyValue::propertyName, &KeyablePropertyValue::SetPropertyName);
    type.Field("propertyType", &KeyablePropertyValue::propertyType);
    type.Field("propertyValue", &KeyablePropertyValue::propertyValue);
}

void KeyablePropertyValue::SetClassName(std::string name)
{
    m_classId = CommonTools::Utils::StringHash::MakeTag(name);
    m_className = std::move(name);
}

void KeyablePropertyValue::SetPropertyName(std::string name)
{
    m_propertyId = CommonTools::Utils::StringHash::MakeTag(name);
    m_propertyName = std::move(name);
}

const QuorvEngine::TypeRef* KeyablePropertyValue::GetPropertyType() const
{
    using namespace QuorvEngine;
    switch (propertyType)
    {
        case PropertyType::Single: return &TypeRefOf<float>();
        case PropertyType::Vector2: return &TypeRefOf<QuorvEngine::Vector2>();
        case PropertyType::Vector3: return &TypeRefOf<QuorvEngine::Vector3>();
        case PropertyType::Vector4: return &TypeRefOf<QuorvEngine::Vector4>();
        case PropertyType::Color: return &TypeRefOf<Color32>();
        case PropertyType::Int: return &TypeRefOf<int32_t>();
        case PropertyType::Bool: return &TypeRefOf<bool>();
    }
    return nullptr;
}

}  // namespace DataEditor
