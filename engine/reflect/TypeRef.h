#pragma once

#include <cstdint>
#include <string>

namespace QuorvEngine {

struct TypeInfo;
class TypeOps;

// What a declared type is, as far as the serialisers and the name-based setters care.
enum class TypeCode : uint8_t
{
    kBool,
    kInt8,
    kUInt8,
    kInt16,
    kUInt16,
    kInt32,
    kUInt32,
    kInt64,
    kUInt64,
    kFloat,
    kDouble,
    kChar,        // char16_t, one UTF-16 code unit
    kString,      // std::string holding UTF-8
    kEnum,        // type() gives the enumeration
    kRecord,      // a value record (vectors, colours, plain structs); type() gives its fields
    kClass,       // an object of a registered class, held as the TypeRef's holding says
    kObject,      // the universal object type: a member of C++ type Value that takes anything
    kList,        // std::vector<element>
    kArray,       // rank 1: std::vector<element> declared as an array; rank 2: Array2D<element>
    kDictionary,  // a map from key to element
};

// How a member of class type holds its object. Ownership follows the C++ type of the member, so it
// cannot be declared wrongly: a std::unique_ptr owns, a plain pointer refers, a Ref is an engine handle.
enum class Holding : uint8_t
{
    kNone,       // not a class type
    kOwned,      // std::unique_ptr<T>: the object belongs to the holder; a deep copy copies it
    kReference,  // T*: the object lives elsewhere; a deep copy points at the target's copy when the
                 // target is part of the copied graph, else at the original
    kEngine,     // Ref<T>: weak handle to an engine object; copied as it is
};

// A declared type: of a member, of a collection's elements or of a dictionary's keys. One TypeRef exists
// per C++ type (TypeRefOf<T>() in TypeOps.h), so two refs to the same type are the same object.
struct TypeRef
{
    TypeCode code = TypeCode::kObject;
    Holding holding = Holding::kNone;
    uint8_t rank = 0;                               // arrays: 1 or 2
    const TypeInfo& (*typeFn)() = nullptr;         // enumerations, records and classes
    const TypeRef* element = nullptr;               // lists, arrays; a dictionary's values
    const TypeRef* key = nullptr;                   // a dictionary's keys
    const TypeOps* ops = nullptr;                   // reads and writes a C++ object of this type

    // Resolved on use rather than stored, because a class may hold members of its own type and its
    // TypeInfo is still being built while those members are described.
    const TypeInfo* type() const { return typeFn != nullptr ? &typeFn() : nullptr; }

    bool IsInteger() const { return code >= TypeCode::kInt8 && code <= TypeCode::kUInt64; }
    bool IsNumber() const { return IsInteger() || code == TypeCode::kFloat || code == TypeCode::kDouble; }
    bool IsCollection() const
    {
        return code == TypeCode::kList || code == TypeCode::kArray || code == TypeCode::kDictionary;
    }

    // Short and full type names in the form the data formats and messages use: "Int32" and
    // "System.Int32", "Vector3" and "QuorvEngine.Vector3",
    // "System.Collections.Generic.List`1[System.String]", "System.Single[,]".
    std::string Name() const;
    std::string FullName() const;
};

}  // namespace QuorvEngine
