#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FunctionRef.h"

#include "engine/reflect/MemberInfo.h"
#include "engine/reflect/Reflected.h"
#include "engine/reflect/Value.h"

namespace DataEditor {

class EditableDataObject;
class EditableDataObjectTreed;
class ProjectObject;

// The process-wide registry of loaded data objects by unique id, and the queue of pointers read
// before their target was registered. Main thread only.
//
// Neither owns anything. Every entry goes when its object does: a registered object leaves the
// registry when it is destroyed, and a queued fix-up is dropped (with a warning) when the object it
// writes into, or the value it carries, is destroyed. So a lookup or a fix-up pass never meets a
// dead object.
class EditableDataObjectManager
{
public:
    // One queued pointer. Four kinds follow from the fields:
    // - member: m_pi is a pointer member of m_objTofixup, both positions -1;
    // - element: m_pi holds a list or array; the element at m_rank1Index receives the target;
    // - inner element: m_pi holds a sequence of sequences (a two-dimensional array or a list of
    //   lists); element m_rank2Index of the inner sequence at m_rank1Index receives it;
    // - dictionary key: m_pi is a dictionary member of m_objTofixup, both positions -1; the target
    //   becomes a key with m_linkedObject as its value.
    struct FixupEntry
    {
        std::string m_objectId;  // the target's id; empty when absent
        QuorvEngine::Reflected* m_objTofixup = nullptr;
        QuorvEngine::Value m_linkedObject;
        const QuorvEngine::MemberInfo* m_pi = nullptr;
        int32_t m_rank1Index = -1;
        int32_t m_rank2Index = -1;
        // The data object whose destruction ends this entry. Leave it null when m_objTofixup is a data
        // object (it is taken then); a plain object inside a data object names its enclosing object.
        EditableDataObject* m_owner = nullptr;

        static FixupEntry Member(std::string id, QuorvEngine::Reflected& object, const QuorvEngine::MemberInfo& member);
        static FixupEntry Element(std::string id, QuorvEngine::Reflected& object, const QuorvEngine::MemberInfo& member,
                                  int32_t index);
        static FixupEntry InnerElement(std::string id, QuorvEngine::Reflected& object,
                                       const QuorvEngine::MemberInfo& member, int32_t index, int32_t innerIndex);
        static FixupEntry DictionaryKey(std::string id, QuorvEngine::Reflected& object,
                                        const QuorvEngine::MemberInfo& dictionary, QuorvEngine::Value value);

        bool IsDictionaryEntry() const;
    };

    EditableDataObjectManager() = delete;

    // Registers the object under its uniqueId. The first registration of an id wins: a later object
    // with the same id is not registered (reported as a warning). An object without id is reported
    // and not registered.
    static void RegisterObject(EditableDataObject* object);
    // Registers under the given id, which must be free (a taken id is reported and the first kept).
    static void RegisterObject(const std::string& uniqueId, EditableDataObject* object);
    // RegisterObject(object) with HashId(object->uniqueId) computed beforehand, done a little later:
    // when anything next asks or changes the registry (every call of this class but HashId,
    // AnticipateHashed, AddPendingFixup and PendingFixupCount; IsRegistered too), or once enough wait.
    // The waiting registrations keep their order, so nothing that looks can tell the difference; for a
    // reader building many objects the places they take have been fetched by then (from here on, or
    // earlier with AnticipateHashed when their ids were read). An object destroyed while it waits is
    // not registered. For objects with an id.
    static void RegisterObjectSoon(EditableDataObject* object, size_t idHash);
    // Registers every waiting object now.
    static void RegisterWaitingObjects();
    // Registers the object and every data object it owns whose id is not taken yet, quietly.
    static void RegisterSubtree(EditableDataObject& root);
    // The object and every data object it owns leave the registry (each only where it is the
    // registered one); the objects themselves stay as they are.
    static void UnregisterSubtree(EditableDataObject& root);
    static EditableDataObject* GetRegisteredObject(std::string_view uniqueId);
    // For a reader that registers or looks up an id soon: it hashes the id once, tells the registry to
    // start fetching what that will touch (AnticipateHashed changes nothing), and hands the hash to the
    // registration or lookup.
    static size_t HashId(std::string_view uniqueId);
    static void AnticipateHashed(size_t hash);
    static EditableDataObject* GetRegisteredObject(std::string_view uniqueId, size_t hash);
    template <class T>
    static T* GetRegisteredObject(std::string_view uniqueId)
    {
        return dynamic_cast<T*>(GetRegisteredObject(uniqueId));
    }
    // Removes the object's entry; an entry that holds another object of the same id (the object was
    // a duplicate that never got in) stays.
    static void UnregisterObject(EditableDataObject* object);
    // Every registered object owned by the project leaves the registry and loses its owning project;
    // queued fix-ups that write into the project's objects are dropped with them.
    static void UnregisterProject(ProjectObject* project);
    // A registered object leaves the registry and gets UnloadEarly; a tree node is also taken out of
    // its parent, which owned it, and is destroyed.
    static void DestroyTreedObject(const std::string& uniqueId);
    static std::vector<EditableDataObject*> GetAllRegisteredObjects();
    // Every registered object without a list made of them, for a walk each frame; the visit must not
    // register or unregister objects.
    static void ForEachRegisteredObject(QuorvEngine::FunctionRef<void(EditableDataObject*)> visit);
    static size_t RegisteredObjectCount();
    static void PrintRegisteredObjects();

    // Queues a pointer for a later pass; an entry without object or member is reported and dropped.
    static void AddPendingFixup(FixupEntry entry);
    // Resolves what it can, last entry first; what cannot resolve stays queued. True when the queue
    // is empty afterwards.
    static bool FixupPointers();
    static size_t PendingFixupCount();
    static void ShowFailedFixups();
    // The ids the fix-ups still waiting name, each once, in the order they were queued.
    static std::vector<std::string> FailedFixupIds();

    static void Clear();
    static void UnloadingSolution();
    static void CreateEditor(EditableDataObject*) {}

private:
    friend class EditableDataObject;
    static void ObjectDestroyed(EditableDataObject& object);
};

}  // namespace DataEditor
