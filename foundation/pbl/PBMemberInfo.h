#pragma once

#include "engine/reflect/MemberInfo.h"

#include <string>

namespace ProtoBufLike {

// One settable member of a code class that receives the values of one stored property: a property
// (m_pi) or a field (m_fi), never both.
class PBMemberInfo {
public:
    explicit PBMemberInfo(const QuorvEngine::MemberInfo& member);

    QuorvEngine::Value GetValue(QuorvEngine::ConstInstance object) const { return m_mi->Get(object); }
    // False, with the reason in error, when the value does not fit the member.
    bool SetValue(QuorvEngine::Instance object, const QuorvEngine::Value& value, std::string* error) const
    {
        return m_mi->Set(object, value, error);
    }

    const QuorvEngine::MemberInfo* m_mi;
    std::string m_name;
    const QuorvEngine::TypeRef* m_type;
    const QuorvEngine::TypeRef* m_elementType;
    bool m_isPointer = false;
    const QuorvEngine::MemberInfo* m_pi = nullptr;
    const QuorvEngine::MemberInfo* m_fi = nullptr;
};

} // namespace ProtoBufLike
