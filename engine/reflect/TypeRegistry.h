#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/reflect/Reflected.h"
#include "engine/reflect/TypeInfo.h"

namespace QuorvEngine {

// The process-wide registry of types. Types register during static initialisation (see
// QUORV_REGISTER_TYPE), before any worker thread exists; afterwards it is only read.
class TypeRegistry
{
public:
    static TypeRegistry& Instance();

    // Adds a type; a second registration of the same full name keeps the first.
    TypeInfo& Add(std::unique_ptr<TypeInfo> type);

    const TypeInfo* Find(std::string_view fullName) const;
    const std::vector<const TypeInfo*>& All() const { return m_ordered; }

    // Creates a default instance by full name; null (with an engine log line) for unknown or abstract types.
    std::unique_ptr<Reflected> Create(std::string_view fullName) const;

private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> m_byName;
    std::vector<const TypeInfo*> m_ordered;
};

namespace Detail {

template <class T>
void FillFactories(TypeInfo& info)
{
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.create = [] { return static_cast<Reflected*>(new T()); };
    else
        info.isAbstract = std::is_abstract_v<T>;
    if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>)
        info.clone = [](const Reflected& source) { return static_cast<Reflected*>(new T(static_cast<const T&>(source))); };
}

template <class T>
TypeInfo& MakeType(const char* fullName, const TypeInfo* base, void (*describe)(TypeInfo&))
{
    auto info = std::make_unique<TypeInfo>();
    info->fullName = fullName;
    std::string_view full(fullName);
    size_t dot = full.find_last_of(".+");
    info->name = std::string(dot == std::string_view::npos ? full : full.substr(dot + 1));
    info->base = base;
    FillFactories<T>(*info);
    if (describe)
        describe(*info);
    return TypeRegistry::Instance().Add(std::move(info));
}

struct Registrar
{
    explicit Registrar(const TypeInfo&) {}
};

}  // namespace Detail
}  // namespace QuorvEngine

// Defines ClassName::StaticType() and registers the type at start-up. The block that follows fills in
// the type's description (members, markings) and may be empty:
//     QUORV_REGISTER_TYPE(Transform, "QuorvEngine.Transform", Component) { }
#define QUORV_REGISTER_TYPE(ClassName, FullName, BaseName)                                                   \
    static void ClassName##_Describe(::QuorvEngine::TypeInfo& type);                                        \
    const ::QuorvEngine::TypeInfo& ClassName::StaticType()                                                  \
    {                                                                                                       \
        static const ::QuorvEngine::TypeInfo& s_type =                                                      \
            ::QuorvEngine::Detail::MakeType<ClassName>(FullName, &BaseName::StaticType(), &ClassName##_Describe); \
        return s_type;                                                                                      \
    }                                                                                                       \
    static const ::QuorvEngine::Detail::Registrar ClassName##_s_registrar(ClassName::StaticType());         \
    static void ClassName##_Describe([[maybe_unused]] ::QuorvEngine::TypeInfo& type)
