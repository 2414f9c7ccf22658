#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace ProtoBufLike {

// What the object reader does with an object whose first class id is a class's.
enum class PBLCreation : uint8_t {
    kCreated,       // made and read
    kCreatedTreed,  // made, given the enclosing node as its tree parent, then read
    kParentOnly,    // only ever a parent section; unknown as a first id
    kValue,         // an engine value type, read and handed back as a value
};

// How a stored property's value is encoded and what it sets.
enum class PBLValueKind : uint8_t {
    kString,
    kFloat,
    kBool,
    kInt32,
    kByte,
    kEnum,
    kValue,       // Vector2, Vector3, Vector4, Quaternion, Color32: a nested value object
    kObject,      // a nested object, owned by the member
    kReference,   // the target's unique id
    kList,
    kArray,
    kDictionary,
    kGeneric,     // a tagged value of any kind
};

struct PBLNumberedProperty {
    int32_t id;
    const char* member;         // the member (or property) the value is stored in
    PBLValueKind kind;
    const char* kindText;       // the kind as the table file writes it, e.g. "list DataEditor.BezierSegInfo"
    const char* referenceType;  // references: the target class's full name; "" otherwise
    const char* fixupName;      // references: the registry member a later fix-up sets; "" otherwise
    bool setter;                // the value goes through the member's setter
};

struct PBLNumberedClass {
    uint32_t id;
    const char* fullName;
    uint32_t expectedParent;  // 0 for a root
    PBLCreation creation;
    // False for classes that are numbered but have no property section in the tables yet: the reader
    // treats their ids as unknown.
    bool hasReader;
    std::span<const PBLNumberedProperty> properties;
};

// The numbering of the stored classes and their properties, as the generated reader carries it. It is
// generated from the same table files as the reader (foundation/pbl/tables), so the two always agree;
// the content tool writes the global schema file from it.
class PBLNumbering {
public:
    // Every numbered class, in id order.
    static std::span<const PBLNumberedClass> Classes();
    // Null for ids that have no row.
    static const PBLNumberedClass* Find(uint32_t classId);
    static const PBLNumberedClass* Find(std::string_view fullName);
    static const PBLNumberedProperty* FindProperty(const PBLNumberedClass& numberedClass, int32_t propertyId);
    // The highest numbered id; the global schema's next class index is one above it.
    static uint32_t HighestClassId();
};

} // namespace ProtoBufLike
