#include "engine/reflect/TypeRegistry.h"

#include "engine/platform/Debug.h"

namespace QuorvEngine {

const TypeInfo& Reflected::StaticType()
{
    static const TypeInfo& s_type = [] () -> const TypeInfo& {
        auto info = std::make_unique<TypeInfo>();
        info->fullName = "System.Object";
        info->name = "Object";
        info->isAbstract = true;
        return TypeRegistry::Instance().Add(std::move(info));
    }();
    return s_type;
}

TypeRegistry& TypeRegistry::Instance()
{
    static TypeRegistry s_registry;
    return s_registry;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> type)
{
    auto found = m_byName.find(type->fullName);
    if (found != m_byName.end())
        return *found->second;
    TypeInfo& added = *type;
    m_ordered.push_back(type.get());
    m_byName.emplace(type->fullName, std::move(type));
    return added;
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) const
{
    auto found = m_byName.find(std::string(fullName));
    return found == m_byName.end() ? nullptr : found->second.get();
}

std::unique_ptr<Reflected> TypeRegistry::Create(std::string_view fullName) const
{
    const TypeInfo* type = Find(fullName);
    if (type == nullptr)
    {
        Debug::LogError(std::string("TypeRegistry.Create: unknown type ") + std::string(fullName));
        return nullptr;
    }
    if (!type->create)
    {
        Debug::LogError(std::string("TypeRegistry.Create: type cannot be created ") + type->fullName);
        return nullptr;
    }
    return std::unique_ptr<Reflected>(type->create());
}

}  // namespace QuorvEngine
