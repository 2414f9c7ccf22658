#pragma once

#include "foundation/pbl/PBLPropertyDesc.h"

#include "engine/reflect/Reflected.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace QuorvEngine {
struct TypeInfo;
}

namespace ProtoBufLike {

class PBLSchema;

// One stored class: its full name, its class id and its own numbered properties, bound to the code
// class of that name.
class PBLClassDesc : public QuorvEngine::Reflected {
    QUORV_TYPE(PBLClassDesc, QuorvEngine::Reflected)

public:
    PBLClassDesc() = default;
    // Descriptions own their parts and are shared by address, so they are never copied.
    PBLClassDesc(const PBLClassDesc&) = delete;
    PBLClassDesc& operator=(const PBLClassDesc&) = delete;

    std::string className;
    uint32_t classId = 0;
    // The class's own stored members, in the order the writer emits them.
    std::vector<std::unique_ptr<PBLPropertyDesc>> properties;
    int32_t nextPropertyIndex = 1;

    // The nearest described ancestor. Only building a schema from the classes sets it; a schema read
    // from a file has no parent links.
    PBLClassDesc* m_parent = nullptr;
    bool m_canBePointedTo = false;
    bool m_initialized = false;
    std::string m_refString;
    std::unordered_map<int32_t, PBLPropertyDesc*> m_propertyIdDictionary;
    std::unordered_map<std::string, PBLPropertyDesc*> m_propertyNameDictionary;
    const QuorvEngine::TypeInfo* m_type = nullptr;

    bool canBePointedTo() const { return m_canBePointedTo; }
    const QuorvEngine::TypeInfo* type() const { return m_type; }

    // After a schema was read: binds the description to its code class and each property to its
    // member. A duplicate property id or name raises ProtoReadError.
    void PostLoad(const PBLSchema* schema);

    // The code class for a stored class name. A name with a namespace the code does not use is tried
    // again without its first part, until a class is found or no "." is left.
    static const QuorvEngine::TypeInfo* GetProtobufType(std::string_view className);
};

} // namespace ProtoBufLike
