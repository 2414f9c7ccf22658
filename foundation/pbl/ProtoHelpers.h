#pragma once

#include "foundation/pbl/WireType.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace QuorvEngine {
struct TypeRef;
struct TypeInfo;
} // namespace QuorvEngine

namespace ProtoBufLike {

// Questions about declared types that the schema, the readers and the writer share.
class ProtoHelpers {
public:
    ProtoHelpers() = delete;

    static bool IsDictionary(const QuorvEngine::TypeRef& type);
    static bool IsList(const QuorvEngine::TypeRef& type);
    static bool IsArray(const QuorvEngine::TypeRef& type);
    // False for lists and arrays; true for every class (text, the universal object type and
    // dictionaries included) and for value records; false for enumerations and numbers.
    static bool IsClassOrStruct(const QuorvEngine::TypeRef& type);
    // IsClassOrStruct, and not a standard-library type (text, the universal object type, dictionaries).
    static bool IsCustomClassOrStruct(const QuorvEngine::TypeRef& type);
    // The standard library's classes, which the schema never describes; the root of the class tree
    // counts among them.
    static bool IsStandardLibraryType(const QuorvEngine::TypeInfo& type);
    // Lists and arrays stripped to their innermost element type; dictionaries are kept.
    static const QuorvEngine::TypeRef& GetElementType(const QuorvEngine::TypeRef& type);
    // The wire kind of an element of this type: elements carry no header, so readers derive it.
    static WireType GetWireType(const QuorvEngine::TypeRef& elementType);
    // The fewest bytes one element of this type takes, for checking counts against the data.
    static std::size_t MinElementBytes(const QuorvEngine::TypeRef& elementType);

    static std::string ShortName(std::string_view longName);
    static std::string CleanTypeName(std::string_view typeName);
};

} // namespace ProtoBufLike
