/*
 * Answers questions about declared types from their type codes and keeps no state. GetElementType
 * strips containers down to the element, GetWireType derives how that element is encoded, and
 * MinElementBytes gives the least space it can take. The last two have to agree, or a valid count
 * could be refused.
 */
#include "foundation/pbl/ProtoHelpers.h"

#include "engine/reflect/Reflected.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRef.h"

#include <algorithm>

using QuorvEngine::TypeCode;

namespace ProtoBufLike {

bool ProtoHelpers::IsDictionary(const QuorvEngine::TypeRef& type)
{
    return type.code == TypeCode::kDictionary;
}

bool ProtoHelpers::IsList(const QuorvEngine::TypeRef& type)
{
    return type.code == TypeCode::kList;
}

bool ProtoHelpers::IsArray(const QuorvEngine::TypeRef& type)
{
    return type.code == TypeCode::kArray;
}

bool ProtoHelpers::IsClassOrStruct(const QuorvEngine::TypeRef& type)
{
    switch (type.code) {
    case TypeCode::kString:
    case TypeCode::kObject:
    case TypeCode::kDictionary:
    case TypeCode::kClass:
    case TypeCode::kRecord:
        return true;
    default:
        return false;
    }
}

bool ProtoHelpers::IsStandardLibraryType(const QuorvEngine::TypeInfo& type)
{
    // The root is recognised by address, the library classes by the prefix of their full name.
    return &type == &QuorvEngine::Reflected::StaticType() || type.fullName.starts_with("System.");
}

bool ProtoHelpers::IsCustomClassOrStruct(const QuorvEngine::TypeRef& type)
{
    if (type.code != TypeCode::kClass && type.code != TypeCode::kRecord)
        return false;
    const QuorvEngine::TypeInfo* info = type.type();
    // A class or record reference without type information counts as not custom.
    return info != nullptr && !IsStandardLibraryType(*info);
}

const QuorvEngine::TypeRef& ProtoHelpers::GetElementType(const QuorvEngine::TypeRef& type)
{
    const QuorvEngine::TypeRef* current = &type;
    // A list of arrays of int ends at int. A container with no element type is returned as it is.
    while ((current->code == TypeCode::kList || current->code == TypeCode::kArray) && current->element != nullptr)
        current = current->element;
    return *current;
}

WireType ProtoHelpers::GetWireType(const QuorvEngine::TypeRef& elementType)
{
    // Tested first, so text, dictionaries and records are length-prefixed and the switch below
    // sees only simple values.
    if (IsClassOrStruct(elementType) || elementType.code == TypeCode::kList || elementType.code == TypeCode::kArray)
        return WireType::kVarLen;
    switch (elementType.code) {
    case TypeCode::kFloat:
    // Doubles are not read back, but the writer stores them as floats; passing an element over by
    // its real width keeps the rest of the list in step.
    case TypeCode::kDouble:
        return WireType::k32bit;
    case TypeCode::kInt64:
    case TypeCode::kInt32:
    case TypeCode::kInt16:
    case TypeCode::kChar:
        return WireType::kVarintZ;
    default:
        return WireType::kVarint;
    }
}

std::size_t ProtoHelpers::MinElementBytes(const QuorvEngine::TypeRef& elementType)
{
    // A varint or a length prefix takes at least one byte, so 1 is a lower bound and not the usual
    // size.
    return elementType.code == TypeCode::kFloat || elementType.code == TypeCode::kDouble ? 4 : 1;
}

std::string ProtoHelpers::ShortName(std::string_view longName)
{
    // "A.B.C" gives "C"; a name without a dot comes back whole.
    const std::size_t dot = longName.find_last_of('.');
    return std::string(dot == std::string_view::npos ? longName : longName.substr(dot + 1));
}

std::string ProtoHelpers::CleanTypeName(std::string_view typeName)
{
    std::string clean(typeName);
    // A nested name such as "A.B+C" becomes "A.B.C".
    std::replace(clean.begin(), clean.end(), '+', '.');
    return clean;
}

} // namespace ProtoBufLike
