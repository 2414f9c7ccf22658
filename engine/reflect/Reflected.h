#pragma once

#include "engine/reflect/TypeInfo.h"

namespace QuorvEngine {

template <class C>
class TypeBuilder;

// Root of every class whose type can be asked at run time: engine objects and the game's data objects.
class Reflected
{
public:
    virtual ~Reflected() = default;
    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }
};

}  // namespace QuorvEngine

// Declares the run-time type of a class. Put it first in the class body; QUORV_REGISTER_TYPE in the
// class's .cpp defines both functions (TypeBuilder.h).
#define QUORV_TYPE(ClassName, BaseName)                                               \
public:                                                                               \
    using Super = BaseName;                                                           \
    static const ::QuorvEngine::TypeInfo& StaticType();                               \
    const ::QuorvEngine::TypeInfo& GetType() const override { return StaticType(); } \
    static void DescribeType(::QuorvEngine::TypeBuilder<ClassName>& type);            \
                                                                                      \
private:
