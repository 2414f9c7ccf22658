#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/MemberInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "foundation/data/EditMarkings.h"

namespace DataEditor {

// Lookups of the markings of EditMarkings.h. A member's markings are its own only (a marking on the
// member a base class declares does not count for a derived class's member of that name); a class's
// markings may be looked up along its bases.
class Helpers
{
public:
    Helpers() = delete;

    static bool HasAttribute(const QuorvEngine::MemberInfo& member, std::string_view markingName);
    static bool HasAttribute(const QuorvEngine::TypeInfo& type, std::string_view markingName, bool inherit);
    // The first marking of that name, or null.
    static const QuorvEngine::Marking* GetCustomAttribute(const QuorvEngine::MemberInfo& member,
                                                          std::string_view markingName);
    static const QuorvEngine::Marking* GetCustomAttribute(const QuorvEngine::TypeInfo& type,
                                                          std::string_view markingName, bool inherit);

    // The same by marking struct: Helpers::HasAttribute<EditPointer>(member).
    template <class A>
    static bool HasAttribute(const QuorvEngine::MemberInfo& member)
    {
        return HasAttribute(member, A::c_name);
    }
    template <class A>
    static bool HasAttribute(const QuorvEngine::TypeInfo& type, bool inherit)
    {
        return HasAttribute(type, A::c_name, inherit);
    }
    template <class A>
    static std::optional<A> GetCustomAttribute(const QuorvEngine::MemberInfo& member)
    {
        if (const QuorvEngine::Marking* marking = GetCustomAttribute(member, A::c_name))
            return A::FromMarking(*marking);
        return std::nullopt;
    }
    template <class A>
    static std::optional<A> GetCustomAttribute(const QuorvEngine::TypeInfo& type, bool inherit)
    {
        if (const QuorvEngine::Marking* marking = GetCustomAttribute(type, A::c_name, inherit))
            return A::FromMarking(*marking);
        return std::nullopt;
    }

    // A marking's name list split at every ","; the parts are kept exactly, blanks included.
    static std::vector<std::string> SplitNames(std::string_view text);
};

}  // namespace DataEditor
