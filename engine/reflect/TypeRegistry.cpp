/*
 * Keeps the table of types by full name, and on top of it finds types, creates objects and reaches
 * members by name. Types enter through NewTypeInfo and AddFinished, which completes a TypeInfo
 * before handing it to the registry that owns it from then on. Exact lookups read the table
 * directly, while Resolve also tries prefixes and remembers its answer in a cache that Add
 * empties. The free functions at the end start from a live object's own type, so they need no type
 * lookup by name.
 */
#include "engine/reflect/TypeRegistry.h"

#include <mutex>

#include "engine/platform/Debug.h"

namespace QuorvEngine {

const TypeInfo& Reflected::StaticType()
{
    // The static makes registration happen once, on the first call, however many callers ask for
    // the root type.
    static const TypeInfo& s_type = [] () -> const TypeInfo& {
        auto info = Detail::NewTypeInfo("System.Object", nullptr, TypeKind::kClass);
        // It has no base, and no create function is set here, so CreateOf refuses to make one.
        info->isAbstract = true;
        return Detail::AddFinished(std::move(info));
    }();
    return s_type;
}

namespace Detail {

std::unique_ptr<TypeInfo> NewTypeInfo(const char* fullName, const TypeInfo* base, TypeKind kind)
{
    auto info = std::make_unique<TypeInfo>();
    info->fullName = fullName;
    std::string_view full(fullName);
    // The short name starts after the last '.' or '+': "System.Object" gives "Object", and
    // "A.Outer+Inner" would give "Inner". Without a separator the whole name is used.
    size_t separator = full.find_last_of(".+");
    info->name = std::string(separator == std::string_view::npos ? full : full.substr(separator + 1));
    info->base = base;
    info->kind = kind;
    return info;
}

const TypeInfo& AddFinished(std::unique_ptr<TypeInfo> info)
{
    // Finish runs before Add, so the registry takes in only completed types on this path.
    info->Finish();
    return TypeRegistry::Instance().Add(std::move(info));
}

}  // namespace Detail

TypeRegistry& TypeRegistry::Instance()
{
    // Built on first use, so static initialisers in other source files can register types whatever
    // order they run in.
    static TypeRegistry s_registry;
    return s_registry;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> type)
{
    auto found = m_byName.find(type->fullName);
    if (found != m_byName.end())
    {
        Debug::LogError("TypeRegistry: type " + type->fullName + " is registered twice; the first stays");
        // The incoming TypeInfo is destroyed on return, so callers must use the returned reference
        // and not a pointer they kept.
        return *found->second;
    }
    // The reference is taken now because the unique_ptr is empty after the move below; the
    // TypeInfo itself stays at the same address.
    TypeInfo& added = *type;
    m_ordered.push_back(type.get());
    m_byName.emplace(type->fullName, std::move(type));
    // A new type can turn an earlier miss into a hit.
    std::unique_lock lock(m_cacheMutex);
    // Hits are dropped too: a name cached through the "System." prefix might now match an earlier
    // one.
    m_resolved.clear();
    return added;
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) const
{
    auto found = m_byName.find(fullName);
    return found == m_byName.end() ? nullptr : found->second.get();
}

const TypeInfo* TypeRegistry::ResolveUncached(std::string_view name) const
{
    if (const TypeInfo* exact = Find(name))
        return exact;
    // The order decides which type wins when a short name exists under several prefixes.
    static const char* const kPrefixes[] = {"QuorvEngine.", "DataEditor.", "DataEditor.RemoteCommunications.",
                                            "System."};
    std::string candidate;
    for (const char* prefix : kPrefixes)
    {
        candidate.assign(prefix);
        candidate.append(name);
        if (const TypeInfo* found = Find(candidate))
            return found;
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::Resolve(std::string_view name) const
{
    {
        std::shared_lock lock(m_cacheMutex);
        auto cached = m_resolved.find(name);
        if (cached != m_resolved.end())
            return cached->second;
    }
    // The shared lock is released by now; asking for the exclusive lock while still holding it
    // would deadlock. Two threads may both miss and search, but they find the same answer and
    // emplace keeps the first.
    const TypeInfo* found = ResolveUncached(name);
    std::unique_lock lock(m_cacheMutex);
    m_resolved.emplace(std::string(name), found);
    return found;
}

namespace {
// The name serves only the log line for an unknown type. The caller owns the result.
std::unique_ptr<Reflected> CreateOf(const TypeInfo* type, std::string_view name)
{
    if (type == nullptr)
    {
        Debug::LogError("TypeRegistry.Create: unknown type " + std::string(name));
        return nullptr;
    }
    if (!type->create)
    {
        Debug::LogError("TypeRegistry.Create: type cannot be created " + type->fullName);
        return nullptr;
    }
    return std::unique_ptr<Reflected>(type->create());
}
}  // namespace

std::unique_ptr<Reflected> TypeRegistry::Create(std::string_view fullName) const
{
    // No prefixes are tried here, so a short name fails unless it is itself a registered full
    // name.
    return CreateOf(Find(fullName), fullName);
}

std::unique_ptr<Reflected> TypeRegistry::CreateByName(std::string_view name) const
{
    return CreateOf(Resolve(name), name);
}

const MemberInfo* TypeRegistry::FindMember(std::string_view typeName, std::string_view memberName) const
{
    const TypeInfo* type = Resolve(typeName);
    if (type == nullptr)
    {
        Debug::LogError("TypeRegistry.FindMember: unknown type " + std::string(typeName));
        return nullptr;
    }
    const MemberInfo* member = type->FindMember(memberName);
    if (member == nullptr)
        Debug::LogError("TypeRegistry.FindMember: " + type->fullName + " has no member " + std::string(memberName));
    return member;
}

const MemberInfo* FindMember(const Reflected& object, std::string_view memberName)
{
    // GetType gives the object's own type, so members of a derived class are found through a base
    // reference.
    const MemberInfo* member = object.GetType().FindMember(memberName);
    if (member == nullptr)
        Debug::LogError(object.GetType().fullName + " has no member " + std::string(memberName));
    return member;
}

bool SetMember(Reflected& object, std::string_view memberName, const Value& value)
{
    const MemberInfo* member = FindMember(object, memberName);
    // An unknown member was already logged by FindMember; conversion of the value is left to the
    // member's Set.
    return member != nullptr && member->Set(object, value);
}

Value GetMember(const Reflected& object, std::string_view memberName)
{
    const MemberInfo* member = FindMember(object, memberName);
    // The empty Value also stands for an unknown member; only the log line tells that apart from a
    // member that holds none.
    return member != nullptr ? member->Get(object) : Value();
}

}  // namespace QuorvEngine
