/*
 * Keeps pointers into the type registry's entry for one member instead of copying it, so that
 * entry must outlive the description.
 */
#include "foundation/pbl/PBMemberInfo.h"

#include "foundation/pbl/ProtoHelpers.h"

namespace ProtoBufLike {

PBMemberInfo::PBMemberInfo(const QuorvEngine::MemberInfo& member)
    : m_mi(&member), m_name(member.name()), m_type(&member.type()),
      m_elementType(&ProtoHelpers::GetElementType(member.type()))
{
    if (member.isProperty())
        m_pi = &member;
    else
        m_fi = &member;
}

} // namespace ProtoBufLike
