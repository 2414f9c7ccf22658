#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace QuorvEngine {

class Reflected;
class Object;

// What sort of thing a registered type is; steers creation, copying and the serialisers.
enum class TypeKind : uint8_t
{
    kClass,        // a reference type created through its factory
    kValueRecord,  // a plain value type (vectors, colours) copied by value
    kEnum,
    kPrimitive,
};

// One registered type. Filled once during start-up and read-only afterwards, so any thread may read it.
struct TypeInfo
{
    std::string fullName;  // "QuorvEngine.Transform", "DataEditor.SceneObject"
    std::string name;      // the part after the last '.'
    const TypeInfo* base = nullptr;
    TypeKind kind = TypeKind::kClass;
    bool isAbstract = false;

    // Creates a default instance; empty for abstract types.
    std::function<Reflected*()> create;
    // Copies an instance member by member (the C++ copy constructor); empty where copying is not allowed.
    std::function<Reflected*(const Reflected&)> clone;

    bool IsA(const TypeInfo& other) const
    {
        for (const TypeInfo* t = this; t != nullptr; t = t->base)
            if (t == &other)
                return true;
        return false;
    }
};

}  // namespace QuorvEngine
