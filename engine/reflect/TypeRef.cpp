/*
 * Builds the short and full names of a declared type from its TypeRef. Both methods ask the
 * primitive table first, then spell out collections, and last fall back to the names stored in the
 * TypeInfo. Full names recurse through element and key, and a missing piece becomes "?" rather
 * than a failure.
 */
#include "engine/reflect/TypeRef.h"

#include "engine/reflect/TypeInfo.h"

namespace QuorvEngine {

namespace {
const char* PrimitiveName(TypeCode code)
{
    switch (code)
    {
    case TypeCode::kBool: return "Boolean";
    case TypeCode::kInt8: return "SByte";
    case TypeCode::kUInt8: return "Byte";
    case TypeCode::kInt16: return "Int16";
    case TypeCode::kUInt16: return "UInt16";
    case TypeCode::kInt32: return "Int32";
    case TypeCode::kUInt32: return "UInt32";
    case TypeCode::kInt64: return "Int64";
    case TypeCode::kUInt64: return "UInt64";
    case TypeCode::kFloat: return "Single";
    case TypeCode::kDouble: return "Double";
    case TypeCode::kChar: return "Char";
    case TypeCode::kString: return "String";
    case TypeCode::kObject: return "Object";
    // Null tells Name and FullName to go on to the collection cases and then to type().
    default: return nullptr;
    }
}

std::string ElementFullName(const TypeRef* ref) { return ref != nullptr ? ref->FullName() : std::string("?"); }
}  // namespace

std::string TypeRef::Name() const
{
    if (const char* primitive = PrimitiveName(code))
        return primitive;
    switch (code)
    {
    case TypeCode::kList: return "List`1";
    case TypeCode::kDictionary: return "Dictionary`2";
    // Arrays keep their element's short name, unlike lists and dictionaries: a rank 2 array of
    // kInt32 gives "Int32[,]", a list of kInt32 just "List`1".
    case TypeCode::kArray: return (element ? element->Name() : std::string("?")) + (rank == 2 ? "[,]" : "[]");
    default: break;
    }
    const TypeInfo* info = type();
    return info != nullptr ? info->name : std::string("?");
}

std::string TypeRef::FullName() const
{
    if (const char* primitive = PrimitiveName(code))
        return std::string("System.") + primitive;
    switch (code)
    {
    case TypeCode::kList: return "System.Collections.Generic.List`1[" + ElementFullName(element) + "]";
    case TypeCode::kDictionary:
        // The key comes before the value: string keys with kInt32 values give
        // "System.Collections.Generic.Dictionary`2[System.String,System.Int32]".
        return "System.Collections.Generic.Dictionary`2[" + ElementFullName(key) + "," + ElementFullName(element) + "]";
    case TypeCode::kArray: return ElementFullName(element) + (rank == 2 ? "[,]" : "[]");
    default: break;
    }
    const TypeInfo* info = type();
    return info != nullptr ? info->fullName : std::string("?");
}

}  // namespace QuorvEngine
