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

namespace {

// The tag of the name given last. A scene sets the same few component and member names on value
// after value, so a repeated name costs one comparison instead of a hash over its every byte.
struct LastTag
{
    std::string name;
    uint32_t tag = 0;

    uint32_t Of(const std::string& text)
    {
        if (text != name)
        {
            tag = CommonTools::Utils::StringHash::MakeTag(text);
            name = text;
        }
        return tag;
    }
};

}  // namespace

void KeyablePropertyValue::SetClassName(std::string name)
{
    thread_local LastTag s_last;
    m_classId = s_last.Of(name);
    m_className = std::move(name);
}

void KeyablePropertyValue::SetPropertyName(std::string name)
{
    thread_local LastTag s_last;
    m_propertyId = s_last.Of(name);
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
