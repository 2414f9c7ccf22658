#pragma once

#include "engine/reflect/Value.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace QuorvEngine {
class Reflected;
class MemberInfo;
} // namespace QuorvEngine

namespace ProtoBufLike {

// A pointer read before its target was registered: the registry's fix-up pass stores the target in
// the member (or element) once an object with m_objectId is registered. For a dictionary keyed by data
// objects, m_pi is the dictionary member and m_linkedObject the value to add under the target.
struct PBLFixupEntry {
    std::string m_objectId;                          // the target's unique id; may be empty
    QuorvEngine::Reflected* m_objTofixup = nullptr;  // the object whose member receives the target
    const QuorvEngine::MemberInfo* m_pi = nullptr;   // that member
    int32_t m_rank1Index = -1;                       // -1, or the element position in the member's sequence
    int32_t m_rank2Index = -1;                       // -1, or the position inside the inner sequence
    QuorvEngine::Value m_linkedObject;               // dictionary entries: the value; else none
    // The nearest data object around m_objTofixup when that is no data object itself (a plain object
    // held inside one): the entry must go when it goes. Null otherwise.
    QuorvEngine::Reflected* m_owner = nullptr;
};

// What the PBL readers and the writer need from the data-object layer: the registry of objects by
// unique id with its queue of pointer fix-ups, the ids themselves, and the few things done to a
// freshly read object (parent link for tree nodes, asset hand-over). The readers know nothing of the data-object classes themselves; the
// registry plugs in here (DataObjectRegistryHost is the game's).
//
// A read hands over its fix-ups only once it has succeeded, and a read that fails unregisters every
// object it registered, so nothing is left pointing at the objects a failed read destroys. Those may
// already be gone when the read takes its registrations back: they go by id and address.
class IPBLObjectHost {
public:
    virtual ~IPBLObjectHost() = default;

    // The registered object with this id, or null.
    virtual QuorvEngine::Reflected* GetRegisteredObject(std::string_view uniqueId) = 0;
    virtual void AddPendingFixup(PBLFixupEntry entry) = 0;

    // True for the objects the registry keeps (data objects).
    virtual bool IsDataObject(const QuorvEngine::Reflected& object) const = 0;
    // The unique id pointers to this object are stored as; false for objects that have none.
    virtual bool GetUniqueId(const QuorvEngine::Reflected& object, std::string& uniqueId) const = 0;
    // Registers a freshly read object when it is a data object. True, with the id it was entered under,
    // only when this very object was entered; false for objects that are not data objects, have no id,
    // or whose id was taken already (the first registration wins).
    virtual bool RegisterObject(QuorvEngine::Reflected& object, std::string& registeredId) = 0;
    // Removes the entry under id when it still holds this object. The object is compared by address
    // only: it may have been destroyed already.
    virtual void UnregisterObject(std::string_view registeredId, const QuorvEngine::Reflected* object) = 0;

    // Links a freshly created object to the object it is read inside, when both are tree nodes.
    virtual void SetTreeParent(QuorvEngine::Reflected& child, QuorvEngine::Reflected& parent) = 0;
    // Called once for every asset reference of a read that succeeded and still alive at its end, in the
    // order they were completed, after the whole read: asset references start loading here. Other
    // objects are not reported: a member set that failed may have dropped one meanwhile.
    virtual void ObjectRead(QuorvEngine::Reflected& object) = 0;

    // The host every reader uses unless it is given another: the one installed, else the game's
    // registry of data objects.
    static IPBLObjectHost* Current();
    // Installs a host (null puts the game's registry back) and gives back the one it replaced.
    static IPBLObjectHost* SetCurrent(IPBLObjectHost* host);
};

} // namespace ProtoBufLike
