#pragma once

#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/reflect/Reflected.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeInfo.h"

namespace QuorvEngine {

// The process-wide registry of types. Types register during static initialisation (see
// QUORV_REGISTER_TYPE), before any worker thread exists; afterwards it is only read.
//
// Threads: the type table itself is written only while types register. The one cache that fills later
// (short names to types, misses included) sits behind a shared_mutex, so the serializer's worker may
// resolve names while the main thread does. Member lookups need no cache: each TypeInfo builds its
// by-name table of own and inherited members when it is registered, so a lookup is one hash probe,
// hit or miss.
class TypeRegistry
{
public:
    static TypeRegistry& Instance();

    // Adds a type; a second registration of the same full name keeps the first (and logs).
    TypeInfo& Add(std::unique_ptr<TypeInfo> type);

    // By exact full name; null when unknown.
    const TypeInfo* Find(std::string_view fullName) const;
    const std::vector<const TypeInfo*>& All() const { return m_ordered; }

    // By full or short name, the first that exists of: the name as given, "QuorvEngine." + name,
    // "DataEditor." + name, "DataEditor.RemoteCommunications." + name, "System." + name. Answers
    // (misses included) are cached. Null when none exists; nothing is logged, callers decide.
    const TypeInfo* Resolve(std::string_view name) const;

    // Creates a default instance by full name; null (with an engine log line) for unknown or abstract types.
    std::unique_ptr<Reflected> Create(std::string_view fullName) const;
    // The same through Resolve, for names as they appear in data.
    std::unique_ptr<Reflected> CreateByName(std::string_view name) const;

    // A member of the named type by exact member name (own or inherited); null, with a log line, when
    // the type or the member is unknown.
    const MemberInfo* FindMember(std::string_view typeName, std::string_view memberName) const;

private:
    const TypeInfo* ResolveUncached(std::string_view name) const;

    std::unordered_map<std::string, std::unique_ptr<TypeInfo>, NameHash, std::equal_to<>> m_byName;
    std::vector<const TypeInfo*> m_ordered;

    mutable std::shared_mutex m_cacheMutex;
    mutable std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>> m_resolved;
};

// Member lookups with the logging every name-based caller wants. Null, logged, when the object is null,
// or the member is unknown.
const MemberInfo* FindMember(const Reflected& object, std::string_view memberName);
// Sets / gets a member by name; false (or none) with a log line when the member is unknown or the value
// does not convert. The object is unchanged on failure.
bool SetMember(Reflected& object, std::string_view memberName, const Value& value);
Value GetMember(const Reflected& object, std::string_view memberName);

// The registered name of an enumeration value ("kNone"), for messages.
template <class E>
std::string EnumValueName(E value)
{
    return QuorvTypeOf(static_cast<E*>(nullptr)).EnumName(static_cast<int64_t>(value));
}

}  // namespace QuorvEngine
