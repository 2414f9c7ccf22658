#pragma once

#include "foundation/pbl/GenericTypeIds.h"
#include "foundation/pbl/PBLClassDesc.h"
#include "foundation/pbl/PBMemberInfo.h"

#include "engine/reflect/Reflected.h"
#include "engine/reflect/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QuorvEngine {
class MemberInfo;
struct Marking;
struct TypeInfo;
} // namespace QuorvEngine

namespace ProtoBufLike {

// A callback that stores a value into an object once it is known. Declared for the tools; nothing in
// the game uses it.
using PropertyFixupRoutine = std::function<void(QuorvEngine::Reflected* object, const QuorvEngine::Value& value)>;

// What the numbers of a PBL file mean: one description per stored class (full name, class id,
// numbered properties) and, once bound to the code, the class and the member each property fills.
//
// Two schemas live for the whole process: the schema of schema files, built from the three schema
// classes the first time a schema file is read, and the global schema read at start-up from the
// packaged data folder. Both are read-only once built, so any reader may share them.
class PBLSchema : public QuorvEngine::Reflected {
    QUORV_TYPE(PBLSchema, QuorvEngine::Reflected)

public:
    PBLSchema() = default;
    // Descriptions own their parts and are shared by address, so they are never copied.
    PBLSchema(const PBLSchema&) = delete;
    PBLSchema& operator=(const PBLSchema&) = delete;

    using GenericTypeIds = ProtoBufLike::GenericTypeIds;

    static constexpr const char* c_globalSchemaFileName = "FablewickData.pbl";

    // Every description by full class name. Ordered, so that a written schema comes out the same
    // every time.
    std::map<std::string, std::unique_ptr<PBLClassDesc>> classDescriptionsDict;
    uint32_t nextClassIndex = 1;
    // The descriptions by class id: entry i has id i + 1. Not stored.
    std::vector<PBLClassDesc*> classDescriptions;
    bool changed = false;
    std::string m_schemaFilename;

    static inline std::unique_ptr<PBLSchema> s_schemaSchema;
    static inline std::unique_ptr<PBLSchema> s_globalSchema;

    bool dirty() const { return m_dirty; }

    // Null for id 0 and for ids no description has.
    PBLClassDesc* GetClassDesc(uint32_t classId) const
    {
        const uint32_t index = classId - 1;
        return index < classDescriptions.size() ? classDescriptions[index] : nullptr;
    }
    PBLClassDesc* GetClassDesc(const QuorvEngine::TypeInfo& type) const;
    PBLClassDesc* GetClassDesc(std::string_view className) const;
    static PBLPropertyDesc* GetPropertyDesc(const PBLClassDesc& classDesc, int32_t propertyIndex)
    {
        auto it = classDesc.m_propertyIdDictionary.find(propertyIndex);
        return it != classDesc.m_propertyIdDictionary.end() ? it->second : nullptr;
    }

    // Builds the schema of schema files (PBLSchema = 1, PBLClassDesc = 2, PBLPropertyDesc = 3) and keeps
    // it as s_schemaSchema.
    static PBLSchema& MakeSchemaSchema();
    // Describes a class (and first its described ancestors and the classes its members hold), numbering
    // what is new and binding every stored member. Abstract classes get no description. An
    // inconsistent schema ends with the fatal "Error with protobuf indexing".
    void AddClass(const QuorvEngine::TypeInfo& type);
    // After the schema was read from a file: the list by id, then every description bound to the code.
    // A class id outside 1 .. nextClassIndex - 1 or a duplicate property raises ProtoReadError.
    void PostLoad();

    // Reads a schema file. Null when the file cannot be read or holds no schema; when binding fails
    // the schema comes back as far as it was bound. Failures are reported, never raised.
    static std::unique_ptr<PBLSchema> LoadSchema(std::string_view schemaFilename);
    // Loads the global schema; when it is missing, that is reported and the global schema stays null.
    static void LoadGlobalSchema(std::string_view schemaFilename);
    // The global schema's place in the packaged data folder.
    static std::string GlobalSchemaPath();

    // The members a class declares itself (inherited ones excluded) that carry a ProtoMemberAttribute,
    // in registration order.
    static std::vector<PBMemberInfo> GetSerializedMembers(const QuorvEngine::TypeInfo& type);

    // Annotations on a member, or on a class (optionally looking at its bases too).
    static bool HasAttribute(const QuorvEngine::MemberInfo& member, std::string_view attributeName);
    static const QuorvEngine::Marking* GetCustomAttribute(const QuorvEngine::MemberInfo& member,
                                                          std::string_view attributeName);
    static const QuorvEngine::Marking* GetCustomAttribute(const QuorvEngine::TypeInfo& type,
                                                          std::string_view attributeName, bool inherit);

private:
    bool m_dirty = false;
};

} // namespace ProtoBufLike
