#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/reflect/Marking.h"
#include "engine/reflect/MemberInfo.h"
#include "engine/reflect/TypeRef.h"

namespace QuorvEngine {

class Reflected;
class Object;
class Value;

// A handler of a named message (Entity::SendMessage) that a class registers with its type: called on an
// instance with the message's argument (an empty Value when the message carries none).
struct MessageHandler
{
    std::string name;
    std::function<void(Reflected&, const Value&)> call;
};

// What sort of thing a registered type is; steers creation, copying and the serialisers.
enum class TypeKind : uint8_t
{
    kClass,        // a reference type created through its factory
    kValueRecord,  // a plain value type (vectors, colours) copied by value
    kEnum,
    kPrimitive,
};

// Which end of an inheritance chain a member list starts with.
enum class MemberOrder : uint8_t
{
    kBaseFirst,     // the root class's members, then each derived class's, down to this one
    kDerivedFirst,  // this class's own members, then its base's, up to the root
};

struct EnumEntry
{
    std::string name;
    int64_t value = 0;
};

// Transparent hashing so that lookups by string_view allocate nothing.
struct NameHash
{
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// One registered type. Filled once by its registration (TypeBuilder.h) during start-up and read-only
// afterwards, so any thread may read it.
struct TypeInfo
{
    TypeInfo();
    ~TypeInfo();
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    std::string fullName;  // "QuorvEngine.Transform", "DataEditor.SceneObject", a nested "Outer+Inner"
    std::string name;      // the part after the last '.' or '+'
    const TypeInfo* base = nullptr;
    TypeKind kind = TypeKind::kClass;
    bool isAbstract = false;

    // Creates a default instance; empty for abstract types, records and enumerations.
    std::function<Reflected*()> create;
    // Copies an instance member by member (the C++ copy constructor); empty where copying is not allowed.
    std::function<Reflected*(const Reflected&)> clone;

    // Value records: a default record on the heap, and a copy of one (for boxed record Values). For the
    // engine's maths types recordKind says which Value alternative holds them directly.
    std::function<std::shared_ptr<void>()> createRecord;
    std::function<std::shared_ptr<void>(const void*)> copyRecord;
    ValueKind recordKind = ValueKind::kRecord;

    // Enumerations: names and values in declaration order; isFlags for bit sets; the C++ width.
    std::vector<EnumEntry> enumEntries;
    bool isFlags = false;
    TypeCode enumUnderlying = TypeCode::kInt32;

    bool IsA(const TypeInfo& other) const
    {
        for (const TypeInfo* t = this; t != nullptr; t = t->base)
            if (t == &other)
                return true;
        return false;
    }

    // Markings on the class itself, in registration order.
    const std::vector<Marking>& ownMarkings() const { return m_markings; }
    // The first marking of that name on this class or, with inherit, on the nearest base that has one.
    const Marking* FindMarking(std::string_view markingName, bool inherit = true) const;
    bool HasMarking(std::string_view markingName, bool inherit = true) const
    {
        return FindMarking(markingName, inherit) != nullptr;
    }

    // Members this class declares itself, in declaration order.
    const std::vector<const MemberInfo*>& ownMembers() const { return m_ownMembers; }
    // Own and inherited members.
    const std::vector<const MemberInfo*>& Members(MemberOrder order = MemberOrder::kBaseFirst) const
    {
        return order == MemberOrder::kBaseFirst ? m_baseFirst : m_derivedFirst;
    }
    // A member by exact name, own or inherited; a member declared here hides a base member of that name.
    // One hash lookup, so a miss costs the same as a hit.
    const MemberInfo* FindMember(std::string_view memberName) const;
    const MemberInfo* FindOwnMember(std::string_view memberName) const;

    // Enumerations. ParseEnum takes a name (case-sensitive), a flag set written "kA, kB", or a number
    // that names a value (any combination of declared bits for flags).
    const EnumEntry* FindEnumEntry(std::string_view entryName) const;
    const EnumEntry* FindEnumEntry(int64_t value) const;
    bool ParseEnum(std::string_view text, int64_t& out, std::string* error = nullptr) const;
    bool IsEnumValueDefined(int64_t value) const;
    // The name of a value; flag sets as "kA, kB"; a number with no name as its decimal text.
    std::string EnumName(int64_t value) const;

    // The handler of that message name on this class or the nearest base that has one; none otherwise.
    const MessageHandler* FindMessage(std::string_view messageName) const;

    // Registration only (TypeBuilder.h): add parts, then Finish once the description is complete.
    void AddMessage(MessageHandler handler) { m_messages.push_back(std::move(handler)); }
    MemberInfo& AddMember(std::unique_ptr<MemberInfo> member);
    Marking& AddMarking(Marking marking);
    void Finish();

private:
    std::vector<Marking> m_markings;
    std::vector<MessageHandler> m_messages;
    std::vector<std::unique_ptr<MemberInfo>> m_members;
    std::vector<const MemberInfo*> m_ownMembers;
    std::vector<const MemberInfo*> m_baseFirst;
    std::vector<const MemberInfo*> m_derivedFirst;
    std::unordered_map<std::string, const MemberInfo*, NameHash, std::equal_to<>> m_byName;
    std::unordered_map<std::string, const MemberInfo*, NameHash, std::equal_to<>> m_ownByName;
};

}  // namespace QuorvEngine
