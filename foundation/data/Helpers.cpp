/*
 * Turns class and member markings into typed settings. The lookups forward to the reflection
 * objects, and each FromMarking here reads only the marking's first argument. The header's
 * templates find a marking by the struct's c_name and hand it to FromMarking, so an absent marking
 * ends as nullopt before any parsing. The name-list structs share SplitNames.
 */
#include "foundation/data/Helpers.h"

#include "engine/reflect/TypeRegistry.h"

namespace DataEditor {

bool Helpers::HasAttribute(const QuorvEngine::MemberInfo& member, std::string_view markingName)
{
    return member.HasMarking(markingName);
}

bool Helpers::HasAttribute(const QuorvEngine::TypeInfo& type, std::string_view markingName, bool inherit)
{
    return type.HasMarking(markingName, inherit);
}

const QuorvEngine::Marking* Helpers::GetCustomAttribute(const QuorvEngine::MemberInfo& member,
                                                        std::string_view markingName)
{
    return member.FindMarking(markingName);
}

const QuorvEngine::Marking* Helpers::GetCustomAttribute(const QuorvEngine::TypeInfo& type,
                                                        std::string_view markingName, bool inherit)
{
    return type.FindMarking(markingName, inherit);
}

// Always returns at least one part, since the text after the last comma is added before the loop
// ends: "a, b" gives "a" and " b", "a,,b" gives "a", "" and "b", and empty text gives one empty
// part.
std::vector<std::string> Helpers::SplitNames(std::string_view text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (true)
    {
        size_t comma = text.find(',', start);
        parts.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return parts;
}

EditGroupsAttribute EditGroupsAttribute::FromMarking(const QuorvEngine::Marking& marking)
{
    return EditGroupsAttribute{Helpers::SplitNames(marking.Arg(0).AsString())};
}

EditIgnorePropertiesAttribute EditIgnorePropertiesAttribute::FromMarking(const QuorvEngine::Marking& marking)
{
    return EditIgnorePropertiesAttribute{Helpers::SplitNames(marking.Arg(0).AsString())};
}

EditClassGroupAttribute EditClassGroupAttribute::FromMarking(const QuorvEngine::Marking& marking)
{
    return EditClassGroupAttribute{Helpers::SplitNames(marking.Arg(0).AsString())};
}

EditClassEditorAttribute EditClassEditorAttribute::FromMarking(const QuorvEngine::Marking& marking)
{
    // The argument is a type name, resolved through the registry each time the marking is read.
    return EditClassEditorAttribute{QuorvEngine::TypeRegistry::Instance().Find(marking.Arg(0).AsString())};
}

}  // namespace DataEditor

QUORV_REGISTER_ENUM(EditableSerializeAttrFlags::eFlagType, "EditableSerializeAttrFlags+eFlagType")
{
    type.Add("kIgnore", EditableSerializeAttrFlags::eFlagType::kIgnore)
        .Add("kPointer", EditableSerializeAttrFlags::eFlagType::kPointer);
}

EditableSerializeAttrFlags EditableSerializeAttrFlags::FromMarking(const QuorvEngine::Marking& marking)
{
    EditableSerializeAttrFlags flags;
    const QuorvEngine::Value& kind = marking.Arg(0);
    int64_t number = 0;
    // The argument may be an enum value or a plain number, both stored by their numeric value;
    // with anything else m_flagType keeps its default.
    if (const QuorvEngine::EnumValue* value = kind.AsEnum())
        flags.m_flagType = static_cast<eFlagType>(value->value);
    else if (kind.GetInt64(number))
        flags.m_flagType = static_cast<eFlagType>(number);
    return flags;
}
