#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace QuorvEngine {
class MemberBuilder;
class MemberInfo;
struct Marking;
} // namespace QuorvEngine

// The annotations that say how classes and members are stored in PBL. They are markings in the type
// registry, attached where a class registers its members:
//
//     type.Field("m_count", &Foo::m_count).Mark(ProtoBufLike::ProtoMemberAttribute::c_name, 3);
//     type.Field("target", &Foo::target).Mark(ProtoBufLike::ProtoMemberAttribute::c_name, 4)
//                                       .Mark(ProtoBufLike::ProtoRefAttribute::c_name);
//
// The structs give the markings' arguments a typed face.
namespace ProtoBufLike {

// The member is stored; the tag is its property id.
struct ProtoMemberAttribute {
    static constexpr const char* c_name = "ProtoBufLike.ProtoMemberAttribute";

    int32_t m_tag = 0;

    explicit ProtoMemberAttribute(int32_t tag) : m_tag(tag) {}
    // The member's first such marking; none when it carries none.
    static std::optional<ProtoMemberAttribute> Of(const QuorvEngine::MemberInfo& member);
    static std::optional<ProtoMemberAttribute> From(const QuorvEngine::Marking& marking);

    // Orders by tag; anything that is not one of these (null) comes first.
    int32_t CompareTo(const ProtoMemberAttribute* other) const;
};

// The member points at a data object and is stored as the target's unique id.
struct ProtoRefAttribute {
    static constexpr const char* c_name = "ProtoBufLike.ProtoRefAttribute";
};

// Copied into the property description; the readers do not use it.
struct ProtoGamePrefixAttribute {
    static constexpr const char* c_name = "ProtoBufLike.ProtoGamePrefixAttribute";

    std::string m_prefix;

    explicit ProtoGamePrefixAttribute(std::string prefix) : m_prefix(std::move(prefix)) {}
    static std::optional<ProtoGamePrefixAttribute> Of(const QuorvEngine::MemberInfo& member);
};

// The member is another name of a stored property, the one named m_storedName: the name code and keyed
// data use where the stored form keeps the member's own. A schema's name table answers both names;
// the stored form is untouched.
struct ProtoAliasAttribute {
    static constexpr const char* c_name = "ProtoBufLike.ProtoAliasAttribute";

    std::string m_storedName;

    explicit ProtoAliasAttribute(std::string storedName) : m_storedName(std::move(storedName)) {}
    static std::optional<ProtoAliasAttribute> Of(const QuorvEngine::MemberInfo& member);
    // Marks a registered member as the alias of storedName. The JSON form leaves it out, since it
    // writes the stored member itself.
    static void MarkOn(QuorvEngine::MemberBuilder member, std::string storedName);
};

// Class markings that the tools set and nothing in the game reads.
struct ProtoPointedToAttribute {
    static constexpr const char* c_name = "ProtoBufLike.ProtoPointedToAttribute";
};
struct ProtoContractAttribute {
    static constexpr const char* c_name = "ProtoBufLike.ProtoContractAttribute";
};
struct ProtoExceludeCodeGenAttribute {
    static constexpr const char* c_name = "ProtoBufLike.ProtoExceludeCodeGenAttribute";
};

} // namespace ProtoBufLike
