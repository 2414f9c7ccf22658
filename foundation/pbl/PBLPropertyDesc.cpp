/*
 * Registers the stored fields of a property description under tags 1 to 4. The tags identify the
 * fields in schema files and must stay fixed; m_memberInfo has none because it is set when a
 * schema is bound to code.
 */
#include "foundation/pbl/PBLPropertyDesc.h"

#include "foundation/pbl/ProtoAttributes.h"

#include "engine/reflect/TypeRegistry.h"

namespace ProtoBufLike {

QUORV_REGISTER_TYPE(PBLPropertyDesc, "ProtoBufLike.PBLPropertyDesc", QuorvEngine::Reflected)
{
    type.Field("protoId", &PBLPropertyDesc::protoId).Mark(ProtoMemberAttribute::c_name, 1);
    type.Field("name", &PBLPropertyDesc::name).Mark(ProtoMemberAttribute::c_name, 2);
    type.Field("referenceType", &PBLPropertyDesc::referenceType).Mark(ProtoMemberAttribute::c_name, 3);
    type.Field("gameSidePrefix", &PBLPropertyDesc::gameSidePrefix).Mark(ProtoMemberAttribute::c_name, 4);
}

} // namespace ProtoBufLike
