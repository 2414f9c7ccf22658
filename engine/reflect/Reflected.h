#pragma once

#include <type_traits>

#include "engine/reflect/TypeInfo.h"

namespace QuorvEngine {

template <class C>
class TypeBuilder;

// Root of every class whose type can be asked at run time: engine objects and the game's data objects.
class Reflected
{
public:
    using ReflectedSelf = Reflected;
    virtual ~Reflected() = default;
    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }
};

// The object as a C when its registered class is C or derives from it, else null. A class that
// declares its own type is checked through the registry, which is cheaper than dynamic_cast (that
// compares type names along the hierarchy); registration makes sure every registered base is a C++
// base, so the cast that follows is sound. Other classes fall back to dynamic_cast.
template <class C>
C* AsRegistered(Reflected* object)
{
    if constexpr (std::is_same_v<typename C::ReflectedSelf, C>)
        return object != nullptr && object->GetType().IsA(C::StaticType()) ? static_cast<C*>(object) : nullptr;
    else
        return dynamic_cast<C*>(object);
}

}  // namespace QuorvEngine

// Declares the run-time type of a class. Put it first in the class body; QUORV_REGISTER_TYPE in the
// class's .cpp defines both functions (TypeBuilder.h).
#define QUORV_TYPE(ClassName, BaseName)                                               \
public:                                                                               \
    using Super = BaseName;                                                           \
    using ReflectedSelf = ClassName;                                                  \
    static const ::QuorvEngine::TypeInfo& StaticType();                               \
    const ::QuorvEngine::TypeInfo& GetType() const override { return StaticType(); } \
    static void DescribeType(::QuorvEngine::TypeBuilder<ClassName>& type);            \
                                                                                      \
private:
