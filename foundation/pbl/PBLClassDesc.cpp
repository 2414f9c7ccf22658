/*
 * Binds a stored class description to the code class and members it names. PostLoad runs after the
 * description's fields have been read: it finds the type, indexes the properties by id and by
 * name, and attaches a member to each property it can match. A missing class or member is
 * tolerated and leaves a null binding, while a duplicate id or name ends the load with
 * ProtoReadError.
 */
#include "foundation/pbl/PBLClassDesc.h"

#include "foundation/output/Output.h"
#include "foundation/pbl/ProtoAttributes.h"
#include "foundation/pbl/ProtoReadError.h"

#include "engine/reflect/TypeRegistry.h"

#include <fmt/format.h>

namespace ProtoBufLike {

// The numbers passed to Mark are the proto ids of the description's own fields. Stored schemas are
// read by them, so changing one breaks existing data.
QUORV_REGISTER_TYPE(PBLClassDesc, "ProtoBufLike.PBLClassDesc", QuorvEngine::Reflected)
{
    type.Field("className", &PBLClassDesc::className).Mark(ProtoMemberAttribute::c_name, 1);
    type.Field("classId", &PBLClassDesc::classId).Mark(ProtoMemberAttribute::c_name, 2);
    type.Field("properties", &PBLClassDesc::properties).Mark(ProtoMemberAttribute::c_name, 3);
    type.Field("nextPropertyIndex", &PBLClassDesc::nextPropertyIndex).Mark(ProtoMemberAttribute::c_name, 4);
}

namespace {

// The member a stored property fills: a property of the stored name, a property named "m_" + name,
// a field of the stored name, a field named "m_" + name, in that order.
const QuorvEngine::MemberInfo* FindBindableMember(const QuorvEngine::TypeInfo& type, const std::string& name)
{
    const std::string prefixed = "m_" + name;
    const QuorvEngine::MemberInfo* plain = type.FindMember(name);
    const QuorvEngine::MemberInfo* withPrefix = type.FindMember(prefixed);
    const auto usable = [](const QuorvEngine::MemberInfo* m, QuorvEngine::MemberKind kind) {
        return m != nullptr && !m->isStatic() && m->kind() == kind;
    };
    // The kind is the outer loop, so it outweighs the spelling: for the stored name "speed", a
    // property "m_speed" is chosen before a field "speed". Static members are not accepted.
    for (QuorvEngine::MemberKind kind : {QuorvEngine::MemberKind::kProperty, QuorvEngine::MemberKind::kField}) {
        if (usable(plain, kind))
            return plain;
        if (usable(withPrefix, kind))
            return withPrefix;
    }
    return nullptr;
}

} // namespace

const QuorvEngine::TypeInfo* PBLClassDesc::GetProtobufType(std::string_view className)
{
    const QuorvEngine::TypeRegistry& registry = QuorvEngine::TypeRegistry::Instance();
    // "A.B.Foo" is tried as "A.B.Foo", then "B.Foo", then "Foo"; the longest registered name wins.
    for (;;) {
        if (const QuorvEngine::TypeInfo* found = registry.Find(className))
            return found;
        const std::size_t dot = className.find('.');
        if (dot == std::string_view::npos)
            return nullptr;
        className.remove_prefix(dot + 1);
    }
}

void PBLClassDesc::PostLoad(const PBLSchema*)
{
    m_type = GetProtobufType(className);
    // Both dictionaries hold raw pointers into properties, so they are emptied before being filled
    // again. Changing properties afterwards calls for another PostLoad.
    m_propertyIdDictionary.clear();
    m_propertyNameDictionary.clear();
    for (const std::unique_ptr<PBLPropertyDesc>& property : properties) {
        if (property == nullptr)
            continue;
        if (!m_propertyIdDictionary.emplace(property->protoId, property.get()).second)
            throw ProtoReadError(fmt::format("Class {} has two properties with id {}", className, property->protoId));
        if (!m_propertyNameDictionary.emplace(property->name, property.get()).second)
            throw ProtoReadError(fmt::format("Class {} has two properties named {}", className, property->name));
        // Any earlier binding is dropped first, so a property without a match ends up with a null
        // m_memberInfo. With no code class the loop still runs, which keeps the duplicate checks
        // and both lookups working.
        property->m_memberInfo.reset();
        if (m_type == nullptr)
            continue;
        if (const QuorvEngine::MemberInfo* member = FindBindableMember(*m_type, property->name))
            property->m_memberInfo = std::make_unique<PBMemberInfo>(*member);
        else
            CommonTools::Output::WarningMsg(
                fmt::format("Property {}.{} present in data but not in code", className, property->name));
    }
    if (m_type == nullptr)
        return;
    // The names code gives stored properties whose stored name is the member's: looked up by either.
    for (const QuorvEngine::MemberInfo* member : m_type->ownMembers()) {
        const std::optional<ProtoAliasAttribute> alias = ProtoAliasAttribute::Of(*member);
        if (!alias)
            continue;
        // With a stored name "spd" on a member "speed", both names lead to the same description.
        // emplace does not overwrite, so a property really stored as "speed" keeps its entry. This
        // pass runs after the loop so that all stored names are in place first.
        const auto stored = m_propertyNameDictionary.find(alias->m_storedName);
        if (stored != m_propertyNameDictionary.end())
            m_propertyNameDictionary.emplace(member->name(), stored->second);
    }
}

} // namespace ProtoBufLike
