#pragma once

#include <memory>

#include "engine/reflect/Reflected.h"

namespace QuorvEngine {

// A deep copy of an object graph through the registry, for the background serializer and anyone who
// needs a detached duplicate of a data tree.
//
// What is copied follows the members' declared holdings (TypeRef.h):
// - objects held by std::unique_ptr members (alone or in lists, arrays and dictionaries) belong to the
//   graph and are copied, each exactly once;
// - plain-pointer members are references: one that points at an object of the graph points at that
//   object's copy, so an object referenced twice is still one object in the copy; one that points
//   outside the graph keeps pointing at the original (the copy does not own it and must not invent an
//   owner for it);
// - Ref members (engine objects) and everything else are copied as they are.
// Each object starts as its class's copy constructor's copy when it has one (so unregistered state is
// kept), else as a default instance, and then every registered member with a setter is copied.
// Fails (null, with a log line) when an object in the graph can be neither copied nor created.
std::unique_ptr<Reflected> DeepCopy(const Reflected& root);

// The copy as the root's own class.
template <class T>
std::unique_ptr<T> DeepCopyAs(const T& root)
{
    std::unique_ptr<Reflected> copy = DeepCopy(static_cast<const Reflected&>(root));
    T* typed = dynamic_cast<T*>(copy.get());
    if (typed == nullptr)
        return nullptr;
    copy.release();
    return std::unique_ptr<T>(typed);
}

}  // namespace QuorvEngine
