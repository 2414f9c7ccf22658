#include "engine/reflect/TypeInfo.h"

#include "engine/reflect/Conversion.h"

namespace QuorvEngine {

TypeInfo::TypeInfo() = default;
TypeInfo::~TypeInfo() = default;

const Marking* TypeInfo::FindMarking(std::string_view markingName, bool inherit) const
{
    for (const TypeInfo* t = this; t != nullptr; t = inherit ? t->base : nullptr)
        for (const Marking& marking : t->m_markings)
            if (marking.name == markingName)
                return &marking;
    return nullptr;
}

const MessageHandler* TypeInfo::FindMessage(std::string_view messageName) const
{
    for (const TypeInfo* t = this; t != nullptr; t = t->base)
        for (const MessageHandler& handler : t->m_messages)
            if (handler.name == messageName)
                return &handler;
    return nullptr;
}

const MemberInfo* TypeInfo::FindMember(std::string_view memberName) const
{
    auto found = m_byName.find(memberName);
    return found == m_byName.end() ? nullptr : found->second;
}

const MemberInfo* TypeInfo::FindOwnMember(std::string_view memberName) const
{
    auto found = m_ownByName.find(memberName);
    return found == m_ownByName.end() ? nullptr : found->second;
}

MemberInfo& TypeInfo::AddMember(std::unique_ptr<MemberInfo> member)
{
    member->m_declaringType = this;
    m_members.push_back(std::move(member));
    return *m_members.back();
}

Marking& TypeInfo::AddMarking(Marking marking)
{
    m_markings.push_back(std::move(marking));
    return m_markings.back();
}

void TypeInfo::Finish()
{
    // The base registered first (its StaticType ran before ours), so its tables are complete.
    m_ownMembers.clear();
    m_ownByName.clear();
    for (const auto& member : m_members)
    {
        m_ownMembers.push_back(member.get());
        m_ownByName.emplace(member->name(), member.get());
    }
    m_baseFirst = base != nullptr ? base->m_baseFirst : std::vector<const MemberInfo*>();
    m_baseFirst.insert(m_baseFirst.end(), m_ownMembers.begin(), m_ownMembers.end());
    m_derivedFirst = m_ownMembers;
    if (base != nullptr)
        m_derivedFirst.insert(m_derivedFirst.end(), base->m_derivedFirst.begin(), base->m_derivedFirst.end());
    m_byName = m_ownByName;
    if (base != nullptr)
        for (const auto& [memberName, member] : base->m_byName)
            m_byName.emplace(memberName, member);  // keeps ours where the names meet
}

const EnumEntry* TypeInfo::FindEnumEntry(std::string_view entryName) const
{
    for (const EnumEntry& entry : enumEntries)
        if (entry.name == entryName)
            return &entry;
    return nullptr;
}

const EnumEntry* TypeInfo::FindEnumEntry(int64_t value) const
{
    for (const EnumEntry& entry : enumEntries)
        if (entry.value == value)
            return &entry;
    return nullptr;
}

bool TypeInfo::IsEnumValueDefined(int64_t value) const
{
    if (FindEnumEntry(value) != nullptr)
        return true;
    if (!isFlags)
        return false;
    uint64_t bits = 0;
    for (const EnumEntry& entry : enumEntries)
        bits |= static_cast<uint64_t>(entry.value);
    return (static_cast<uint64_t>(value) & ~bits) == 0;
}

namespace {
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool SetError(std::string* error, std::string text)
{
    if (error != nullptr)
        *error = std::move(text);
    return false;
}
}  // namespace

bool TypeInfo::ParseEnum(std::string_view text, int64_t& out, std::string* error) const
{
    std::string_view trimmed = Trim(text);
    if (trimmed.empty())
        return SetError(error, "empty text names no value of " + fullName);
    int64_t number = 0;
    uint64_t unsignedNumber = 0;
    bool isNumber = ParseInt64(trimmed, number);
    if (!isNumber && ParseUInt64(trimmed, unsignedNumber))
    {
        // Values of a 64-bit unsigned enumeration above the signed range are kept by their bits.
        number = static_cast<int64_t>(unsignedNumber);
        isNumber = true;
    }
    if (isNumber)
    {
        if (!IsEnumValueDefined(number))
            return SetError(error, std::string(trimmed) + " is no value of " + fullName);
        out = number;
        return true;
    }
    if (!isFlags || trimmed.find(',') == std::string_view::npos)
    {
        const EnumEntry* entry = FindEnumEntry(trimmed);
        if (entry == nullptr)
            return SetError(error, "\"" + std::string(trimmed) + "\" is no value of " + fullName);
        out = entry->value;
        return true;
    }
    int64_t combined = 0;
    while (!trimmed.empty())
    {
        size_t comma = trimmed.find(',');
        std::string_view part = Trim(trimmed.substr(0, comma));
        const EnumEntry* entry = FindEnumEntry(part);
        if (entry == nullptr)
            return SetError(error, "\"" + std::string(part) + "\" is no value of " + fullName);
        combined |= entry->value;
        trimmed = comma == std::string_view::npos ? std::string_view() : trimmed.substr(comma + 1);
    }
    out = combined;
    return true;
}

std::string TypeInfo::EnumName(int64_t value) const
{
    if (const EnumEntry* entry = FindEnumEntry(value))
        return entry->name;
    if (isFlags && value != 0 && IsEnumValueDefined(value))
    {
        // The set's names in declaration order, each bit named once.
        std::string text;
        uint64_t remaining = static_cast<uint64_t>(value);
        for (const EnumEntry& entry : enumEntries)
        {
            uint64_t bits = static_cast<uint64_t>(entry.value);
            if (bits != 0 && (remaining & bits) == bits)
            {
                if (!text.empty())
                    text += ", ";
                text += entry.name;
                remaining &= ~bits;
            }
        }
        if (remaining == 0)
            return text;
    }
    return std::to_string(value);
}

}  // namespace QuorvEngine
