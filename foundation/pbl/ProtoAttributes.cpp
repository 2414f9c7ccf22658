/*
 * Gives registry markings a typed form: a lookup by name on a member finds the marking, its first
 * argument becomes the attribute's value, and a missing marking gives an empty optional.
 */
#include "foundation/pbl/ProtoAttributes.h"

#include "foundation/data/EditMarkings.h"

#include "engine/reflect/MemberInfo.h"
#include "engine/reflect/TypeBuilder.h"

namespace ProtoBufLike {

std::optional<ProtoMemberAttribute> ProtoMemberAttribute::From(const QuorvEngine::Marking& marking)
{
    int64_t tag = 0;
    // A marking of another name, or one whose first argument does not read as an integer, gives no
    // attribute instead of tag 0.
    if (marking.name != c_name || !marking.Arg(0).GetInt64(tag))
        return std::nullopt;
    return ProtoMemberAttribute(static_cast<int32_t>(tag));
}

std::optional<ProtoMemberAttribute> ProtoMemberAttribute::Of(const QuorvEngine::MemberInfo& member)
{
    const QuorvEngine::Marking* marking = member.FindMarking(c_name);
    return marking != nullptr ? From(*marking) : std::nullopt;
}

int32_t ProtoMemberAttribute::CompareTo(const ProtoMemberAttribute* other) const
{
    if (other == nullptr)
        return -1;
    if (other == this)
        return 0;
    return m_tag < other->m_tag ? -1 : (m_tag > other->m_tag ? 1 : 0);
}

std::optional<ProtoGamePrefixAttribute> ProtoGamePrefixAttribute::Of(const QuorvEngine::MemberInfo& member)
{
    const QuorvEngine::Marking* marking = member.FindMarking(c_name);
    if (marking == nullptr)
        return std::nullopt;
    return ProtoGamePrefixAttribute(marking->Arg(0).AsString());
}

std::optional<ProtoAliasAttribute> ProtoAliasAttribute::Of(const QuorvEngine::MemberInfo& member)
{
    const QuorvEngine::Marking* marking = member.FindMarking(c_name);
    // Empty text names no stored member and counts as no alias, whereas an empty game prefix is
    // kept.
    if (marking == nullptr || marking->Arg(0).AsString().empty())
        return std::nullopt;
    return ProtoAliasAttribute(marking->Arg(0).AsString());
}

void ProtoAliasAttribute::MarkOn(QuorvEngine::MemberBuilder member, std::string storedName)
{
    // The edit-ignore marking is what keeps the alias out of the JSON form; the second one records
    // the stored name.
    member.Mark(std::string(DataEditor::EditIgnoreAttribute::c_name)).Mark(c_name, std::move(storedName));
}

} // namespace ProtoBufLike
