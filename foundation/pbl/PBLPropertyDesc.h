#pragma once

#include "foundation/pbl/PBMemberInfo.h"

#include "engine/reflect/Reflected.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ProtoBufLike {

// One numbered property of a stored class, and the code member that receives its values.
class PBLPropertyDesc : public QuorvEngine::Reflected {
    QUORV_TYPE(PBLPropertyDesc, QuorvEngine::Reflected)

public:
    int32_t protoId = 0;
    std::string name;
    // The cleaned full name of the member's declared type when the member is a pointer (stored as the
    // target's unique id); empty otherwise.
    std::string referenceType;
    std::string gameSidePrefix;

    // The member that receives the property's values; null leaves the property unread.
    std::unique_ptr<PBMemberInfo> m_memberInfo;

    bool isReference() const { return !referenceType.empty(); }
};

} // namespace ProtoBufLike
