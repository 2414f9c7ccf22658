#include "foundation/data/EditableDataObjectManager.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_set>
#include <utility>

#include "engine/reflect/TypeInfo.h"
#include "foundation/data/EditableDataObject.h"
#include "foundation/data/EditableDataObjectTreed.h"
#include "foundation/data/ProjectObject.h"
#include "foundation/data/RegisteredIdPool.h"
#include "foundation/data/RegistryIndex.h"
#include "foundation/output/Output.h"

namespace DataEditor {

using QuorvEngine::ConstInstance;
using QuorvEngine::Instance;
using QuorvEngine::Reflected;
using QuorvEngine::TypeCode;
using QuorvEngine::Value;
using QuorvEngine::ValueKind;
using QuorvEngine::ValueList;
using Output = CommonTools::Output;
using FixupEntry = EditableDataObjectManager::FixupEntry;

// The manager's helpers, with the access to the bookkeeping fields the objects keep for it.
struct RegistryBookkeeping
{
    // A queued entry with the data objects whose destruction ends it.
    struct Pending
    {
        FixupEntry entry;
        EditableDataObject* owner = nullptr;
        std::vector<EditableDataObject*> carried;  // data objects the linked value refers to
        bool done = false;
    };

    // One object's part in one entry. The links of an object form a chain through `next`, starting at
    // the object's m_firstFixupLink, so its destruction finds its own entries without a scan of the
    // whole queue. A destroyed object's links keep their place with a null object until compaction.
    struct Link
    {
        EditableDataObject* object = nullptr;
        uint32_t entry = 0;
        uint32_t next = EditableDataObject::c_noFixupLink;
    };

    // A registration that waits for the registry's next use (RegisterObjectSoon).
    struct Waiting
    {
        EditableDataObject* object = nullptr;
        size_t hash = 0;
    };

    struct State
    {
        static constexpr size_t c_initialPending = 1000;
        // Enough for a fetch started when an object's id was read to arrive before it registers, few
        // enough for what was fetched to be still at hand.
        static constexpr size_t c_mostWaiting = 64;
        RegistryIndex registry;
        RegisteredIdPool ids;
        std::vector<Waiting> waiting;  // in registration order
        bool registeringWaiting = false;
        std::vector<Pending> pending;
        std::vector<Link> links;
        size_t live = 0;      // pending entries not done
        size_t finished = 0;  // done entries still in the list
        int32_t passDepth = 0;

        State()
        {
            pending.reserve(c_initialPending);
            links.reserve(c_initialPending);
        }
    };

    // Never destroyed, so data objects that outlive static destruction still find it.
    static State& S()
    {
        static State* s_state = new State();
        return *s_state;
    }

    static std::string NameOf(const EditableDataObject& object)
    {
        if (const auto* node = dynamic_cast<const EditableDataObjectTreed*>(&object))
            return node->FullPathName();
        return object.nodeName;
    }

    static void CollectCarried(const Value& value, std::vector<EditableDataObject*>& out)
    {
        if (value.kind() == ValueKind::kObject)
        {
            if (auto* object = dynamic_cast<EditableDataObject*>(value.AsObject()))
                out.push_back(object);
        }
        else if (const ValueList* list = value.AsList())
        {
            for (const Value& element : *list)
                CollectCarried(element, out);
        }
        else if (const QuorvEngine::ValueTable* table = value.AsTable())
        {
            for (const auto& [key, element] : table->entries())
            {
                CollectCarried(key, out);
                CollectCarried(element, out);
            }
        }
    }

    static void AddLink(EditableDataObject& object, uint32_t entry)
    {
        State& s = S();
        s.links.push_back(Link{&object, entry, object.m_firstFixupLink});
        object.m_firstFixupLink = static_cast<uint32_t>(s.links.size() - 1);
    }

    static void LinkEntry(uint32_t index)
    {
        Pending& pending = S().pending[index];
        if (pending.owner != nullptr)
            AddLink(*pending.owner, index);
        for (EditableDataObject* carried : pending.carried)
            AddLink(*carried, index);
    }

    // Marks an entry finished; it leaves the list at the next compaction.
    static void Finish(Pending& pending)
    {
        if (pending.done)
            return;
        State& s = S();
        pending.done = true;
        --s.live;
        ++s.finished;
        pending.owner = nullptr;
        pending.carried.clear();
        pending.entry.m_objTofixup = nullptr;
    }

    // Drops finished entries and rebuilds the links of the rest, in place, so the list keeps its room
    // from one load to the next. The values of finished entries may own objects whose destruction
    // comes back here, so they are held aside and let go only after the lists are whole again.
    static void Compact()
    {
        State& s = S();
        if (s.passDepth > 0 || s.finished == 0)
            return;
        for (const Link& link : s.links)
            if (link.object != nullptr)
                link.object->m_firstFixupLink = EditableDataObject::c_noFixupLink;
        s.links.clear();
        std::vector<Value> released;
        size_t kept = 0;
        for (size_t i = 0; i < s.pending.size(); ++i)
        {
            Pending& pending = s.pending[i];
            if (pending.done)
            {
                if (!pending.entry.m_linkedObject.IsNone())
                    released.push_back(std::exchange(pending.entry.m_linkedObject, Value()));
                continue;
            }
            if (kept != i)
                s.pending[kept] = std::move(pending);
            ++kept;
        }
        s.pending.erase(s.pending.begin() + static_cast<std::ptrdiff_t>(kept), s.pending.end());
        s.finished = 0;
        for (size_t i = 0; i < s.pending.size(); ++i)
            LinkEntry(static_cast<uint32_t>(i));
    }

    // Outside a pass, finished entries are let go once they outnumber the live ones, so that objects
    // destroyed one by one with many entries queued cost no scan of the queue each.
    static void CompactWhenWorthIt()
    {
        const State& s = S();
        if (s.finished > 64 && s.finished > s.live)
            Compact();
    }

    // The oldest count waiting registrations, in order.
    static void RegisterWaiting(size_t count)
    {
        State& s = S();
        if (s.registeringWaiting)
            return;  // a registration's report that asks the registry again finds the rest still in order
        s.registeringWaiting = true;
        count = std::min(count, s.waiting.size());
        for (size_t i = 0; i < count; ++i)
        {
            const Waiting waiting = s.waiting[i];
            waiting.object->m_registrationWaits = false;
            Register(waiting.object->uniqueId, waiting.hash, *waiting.object, true);
        }
        s.waiting.erase(s.waiting.begin(), s.waiting.begin() + static_cast<std::ptrdiff_t>(count));
        s.registeringWaiting = false;
    }

    // Before anything asks or changes the registry: what waits registers first.
    static State& Settled()
    {
        State& s = S();
        if (!s.waiting.empty())
            RegisterWaiting(s.waiting.size());
        return s;
    }

    // Removes the object's own entry, if the registry holds this very object.
    static void Unregister(EditableDataObject& object)
    {
        if (!object.m_registered)
            return;
        State& s = S();
        s.registry.Erase(object.m_registeredId, object);
        s.ids.Release(object.m_registeredId);
        object.m_registered = false;
        object.m_registeredId = std::string_view();
    }

    // Registers under id; an object registered before under another id moves to the new one.
    static bool Register(std::string_view id, EditableDataObject& object, bool reportTaken)
    {
        return Register(id, RegistryIndex::Hash(id), object, reportTaken);
    }

    // hash is the registry's hash of id.
    static bool Register(std::string_view id, size_t hash, EditableDataObject& object, bool reportTaken)
    {
        State& s = S();
        if (object.m_registered)
        {
            if (object.m_registeredId == id)
                return true;
            if (EditableDataObject* holder = s.registry.Find(id))
            {
                ReportTaken(id, object, *holder, reportTaken);
                return false;
            }
            Unregister(object);
        }
        if (s.ids.WantsCompaction())
            CompactIds();
        // The table finds the id through the object, which keeps the registry's copy of it.
        object.m_registeredId = s.ids.Store(id);
        EditableDataObject* holder = s.registry.Insert(object, hash);
        if (holder != &object)
        {
            s.ids.Release(object.m_registeredId);
            object.m_registeredId = std::string_view();
            ReportTaken(id, object, *holder, reportTaken);
            return false;
        }
        object.m_registered = true;
        return true;
    }

    // Copies the ids of the registered objects into a fresh pool, leaving the released text behind.
    static void CompactIds()
    {
        State& s = S();
        RegisteredIdPool fresh;
        s.registry.ForEach([&fresh](EditableDataObject* object) { object->m_registeredId = fresh.Store(object->m_registeredId); });
        std::swap(s.ids, fresh);
    }

    static void ReportTaken(std::string_view id, const EditableDataObject& object, const EditableDataObject& holder,
                            bool report)
    {
        if (report)
            Output::WarningMsg("EditableDataObjectManager.RegisterObject: the unique id " + std::string(id) + " of " +
                               NameOf(object) + " is registered already for " + NameOf(holder) +
                               "; the later object is not registered");
    }

    static void ForEachOwnedDataObject(const Reflected& root, const std::function<void(EditableDataObject&)>& visit)
    {
        for (const QuorvEngine::MemberInfo* member : root.GetType().Members())
        {
            if (member->isStatic())
                continue;
            member->access().VisitOwned(static_cast<const void*>(&root), [&visit](const Reflected& owned) {
                if (auto* object = dynamic_cast<const EditableDataObject*>(&owned))
                    visit(const_cast<EditableDataObject&>(*object));
                ForEachOwnedDataObject(owned, visit);
            });
        }
    }

    static bool IsEmptyCollection(const Value& value)
    {
        if (const ValueList* list = value.AsList())
            return list->empty();
        if (const QuorvEngine::ValueTable* table = value.AsTable())
            return table->empty();
        return false;
    }

    static std::string HolderName(const FixupEntry& entry)
    {
        if (const auto* object = dynamic_cast<const EditableDataObject*>(entry.m_objTofixup))
            return NameOf(*object);
        return entry.m_objTofixup != nullptr ? entry.m_objTofixup->GetType().fullName : std::string("null");
    }

    static bool SetInner(const FixupEntry& entry, const Value& value, std::string& error)
    {
        const QuorvEngine::TypeRef& type = entry.m_pi->type();
        Instance holder(*entry.m_objTofixup);
        if (type.code == TypeCode::kArray && type.rank == 2)
            return entry.m_pi->SetElement(holder, entry.m_rank1Index, entry.m_rank2Index, value, &error);
        // A list of lists: the inner list is edited as a value and written back.
        Value row;
        if (!entry.m_pi->GetElement(ConstInstance(*entry.m_objTofixup), entry.m_rank1Index, row, &error))
            return false;
        ValueList* elements = row.MutableList();
        if (elements == nullptr)
        {
            error = "element " + std::to_string(entry.m_rank1Index) + " holds no sequence";
            return false;
        }
        if (static_cast<size_t>(entry.m_rank2Index) >= elements->size())
        {
            error = "index " + std::to_string(entry.m_rank2Index) + " is outside the inner sequence of " +
                    std::to_string(elements->size());
            return false;
        }
        (*elements)[static_cast<size_t>(entry.m_rank2Index)] = value;
        return entry.m_pi->SetElement(holder, entry.m_rank1Index, row, &error);
    }

    // One entry of a pass; true when it is finished (resolved, or never resolvable).
    static bool Resolve(const FixupEntry& entry, EditableDataObject* target)
    {
        if (entry.IsDictionaryEntry())
        {
            if (target != nullptr && !entry.m_linkedObject.IsNone())
            {
                bool present = false;
                entry.m_pi->ForEachEntry(ConstInstance(*entry.m_objTofixup), [&](const Value& key, const Value&) {
                    present = key.AsObject() == static_cast<Reflected*>(target);
                    return !present;
                });
                if (present)
                {
                    Output::ErrorMsg(
                        "Error during dictionary pointer fixup - the dictionary already contained an entry with this key: " +
                        entry.m_objectId + ".");
                    return true;
                }
                std::string error;
                if (!entry.m_pi->DictionaryAdd(Instance(*entry.m_objTofixup), Value(static_cast<Reflected*>(target)),
                                               entry.m_linkedObject, &error))
                    Output::ErrorMsg("Error during dictionary pointer fixup - the entry for " + entry.m_objectId +
                                     " could not be added to " + HolderName(entry) + "." + entry.m_pi->name() + ": " +
                                     error);
                return true;
            }
            if (IsEmptyCollection(entry.m_linkedObject))
                return true;
            Output::ErrorMsg(
                "Error during dictionary pointer fixup - the fixup entry was missing data or the object pointed to could "
                "not be found.");
            return false;
        }
        if (target == nullptr)
            return false;
        const Value value(static_cast<Reflected*>(target));
        std::string error;
        bool set = false;
        if (entry.m_rank1Index < 0)
            set = entry.m_pi->Set(Instance(*entry.m_objTofixup), value, &error);
        else if (entry.m_rank2Index < 0)
            set = entry.m_pi->SetElement(Instance(*entry.m_objTofixup), entry.m_rank1Index, value, &error);
        else
            set = SetInner(entry, value, error);
        if (!set)
            Output::ErrorMsg("EditableDataObjectManager.FixupPointers: " + HolderName(entry) + "." + entry.m_pi->name() +
                             " cannot take " + entry.m_objectId + ": " + error);
        return true;
    }
};

using Bookkeeping = RegistryBookkeeping;

// ---- entries ----

FixupEntry FixupEntry::Member(std::string id, Reflected& object, const QuorvEngine::MemberInfo& member)
{
    FixupEntry entry;
    entry.m_objectId = std::move(id);
    entry.m_objTofixup = &object;
    entry.m_pi = &member;
    return entry;
}

FixupEntry FixupEntry::Element(std::string id, Reflected& object, const QuorvEngine::MemberInfo& member, int32_t index)
{
    FixupEntry entry = Member(std::move(id), object, member);
    entry.m_rank1Index = index;
    return entry;
}

FixupEntry FixupEntry::InnerElement(std::string id, Reflected& object, const QuorvEngine::MemberInfo& member,
                                    int32_t index, int32_t innerIndex)
{
    FixupEntry entry = Element(std::move(id), object, member, index);
    entry.m_rank2Index = innerIndex;
    return entry;
}

FixupEntry FixupEntry::DictionaryKey(std::string id, Reflected& object, const QuorvEngine::MemberInfo& dictionary,
                                     Value value)
{
    FixupEntry entry = Member(std::move(id), object, dictionary);
    entry.m_linkedObject = std::move(value);
    return entry;
}

bool FixupEntry::IsDictionaryEntry() const
{
    return m_pi != nullptr && m_pi->type().code == TypeCode::kDictionary && m_rank1Index < 0;
}

// ---- registry ----

void EditableDataObjectManager::RegisterObject(EditableDataObject* object)
{
    if (object == nullptr)
        return;
    Bookkeeping::Settled();
    if (object->uniqueId.empty())
    {
        Output::ErrorMsg("Error, object " + Bookkeeping::NameOf(*object) +
                         " has no uniqueid. This probably means that it's an editabledataobject on game side, but not "
                         "on tool side");
        return;
    }
    Bookkeeping::Register(object->uniqueId, *object, true);
}

void EditableDataObjectManager::RegisterObjectSoon(EditableDataObject* object, size_t idHash)
{
    if (object == nullptr || object->uniqueId.empty())
        return RegisterObject(object);
    if (object->m_registrationWaits)
        return;
    Bookkeeping::State& s = Bookkeeping::S();
    object->m_registrationWaits = true;
    // The place the registration takes is fetched while it waits, or its turn stalls on it.
    s.registry.PrefetchHashed(idHash);
    s.waiting.push_back(Bookkeeping::Waiting{object, idHash});
    if (s.waiting.size() >= Bookkeeping::State::c_mostWaiting)
        Bookkeeping::RegisterWaiting(Bookkeeping::State::c_mostWaiting / 2);
}

void EditableDataObjectManager::RegisterWaitingObjects()
{
    Bookkeeping::Settled();
}

void EditableDataObjectManager::RegisterObject(const std::string& uniqueId, EditableDataObject* object)
{
    if (object == nullptr)
        return;
    Bookkeeping::Settled();
    if (uniqueId.empty())
    {
        Output::ErrorMsg("EditableDataObjectManager.RegisterObject: no unique id given for " + Bookkeeping::NameOf(*object));
        return;
    }
    Bookkeeping::Register(uniqueId, *object, true);
}

void EditableDataObjectManager::RegisterSubtree(EditableDataObject& root)
{
    Bookkeeping::Settled();
    auto registerQuietly = [](EditableDataObject& object) {
        if (!object.uniqueId.empty())
            Bookkeeping::Register(object.uniqueId, object, false);
    };
    registerQuietly(root);
    Bookkeeping::ForEachOwnedDataObject(root, registerQuietly);
}

void EditableDataObjectManager::UnregisterSubtree(EditableDataObject& root)
{
    UnregisterObject(&root);
    Bookkeeping::ForEachOwnedDataObject(root, [](EditableDataObject& object) { UnregisterObject(&object); });
}

size_t EditableDataObjectManager::HashId(std::string_view uniqueId)
{
    return RegistryIndex::Hash(uniqueId);
}

void EditableDataObjectManager::AnticipateHashed(size_t hash)
{
    Bookkeeping::S().registry.PrefetchHashed(hash);
}

EditableDataObject* EditableDataObjectManager::GetRegisteredObject(std::string_view uniqueId, size_t hash)
{
    if (uniqueId.empty())
        return nullptr;
    return Bookkeeping::Settled().registry.Find(uniqueId, hash);
}

EditableDataObject* EditableDataObjectManager::GetRegisteredObject(std::string_view uniqueId)
{
    if (uniqueId.empty())
        return nullptr;
    return Bookkeeping::Settled().registry.Find(uniqueId);
}

void EditableDataObjectManager::UnregisterObject(EditableDataObject* object)
{
    Bookkeeping::Settled();
    if (object != nullptr)
        Bookkeeping::Unregister(*object);
}

void EditableDataObjectManager::UnregisterProject(ProjectObject* project)
{
    Bookkeeping::Settled();
    if (project == nullptr)
        return;
    Bookkeeping::State& s = Bookkeeping::S();
    std::vector<EditableDataObject*> leaving;
    s.registry.ForEach([&](EditableDataObject* object) {
        if (object->m_owningProject == project)
            leaving.push_back(object);
    });
    const std::unordered_set<const EditableDataObject*> leavingSet(leaving.begin(), leaving.end());

    // Queued pointers that would write into the project's objects go with them, decided while the
    // objects still name their project.
    size_t dropped = 0;
    for (Bookkeeping::Pending& pending : s.pending)
    {
        const EditableDataObject* owner = pending.owner;
        if (pending.done || owner == nullptr)
            continue;
        if (leavingSet.count(owner) != 0 || owner->m_owningProject == project)
        {
            Bookkeeping::Finish(pending);
            ++dropped;
        }
    }
    for (EditableDataObject* object : leaving)
    {
        object->m_owningProject = nullptr;
        Bookkeeping::Unregister(*object);
    }
    if (dropped > 0)
        Output::WarningMsg("EditableDataObjectManager.UnregisterProject: " + std::to_string(dropped) +
                           " unresolved pointer fix-up(s) into project " + project->nodeName + " dropped");
    Bookkeeping::Compact();
}

void EditableDataObjectManager::DestroyTreedObject(const std::string& uniqueId)
{
    EditableDataObject* object = GetRegisteredObject(uniqueId);
    if (object == nullptr)
        return;
    // The parent owned the node: once out of the list it lives only here, and goes at the end.
    std::unique_ptr<EditableDataObjectTreed> removed;
    if (auto* node = dynamic_cast<EditableDataObjectTreed*>(object); node != nullptr && node->parent != nullptr)
        removed = node->parent->RemoveChild(node);
    Bookkeeping::Unregister(*object);
    object->UnloadEarly();
}

std::vector<EditableDataObject*> EditableDataObjectManager::GetAllRegisteredObjects()
{
    const RegistryIndex& registry = Bookkeeping::Settled().registry;
    std::vector<EditableDataObject*> objects;
    objects.reserve(registry.size());
    registry.ForEach([&objects](EditableDataObject* object) { objects.push_back(object); });
    return objects;
}

void EditableDataObjectManager::ForEachRegisteredObject(QuorvEngine::FunctionRef<void(EditableDataObject*)> visit)
{
    Bookkeeping::Settled().registry.ForEach([&visit](EditableDataObject* object) { visit(object); });
}

size_t EditableDataObjectManager::RegisteredObjectCount()
{
    return Bookkeeping::Settled().registry.size();
}

void EditableDataObjectManager::PrintRegisteredObjects()
{
    const RegistryIndex& registry = Bookkeeping::Settled().registry;
    Output::Msg("Objects still loaded: " + std::to_string(registry.size()));
    registry.ForEach([](const EditableDataObject* object) {
        std::string line = " - " + object->nodeName + " " + object->GetType().name;
        line += object->m_owningProject != nullptr ? " --- " + object->m_owningProject->nodeName
                                                   : std::string(" --- NO OWNING PROJECT");
        Output::Msg(line);
    });
}

// ---- fix-ups ----

void EditableDataObjectManager::AddPendingFixup(FixupEntry entry)
{
    if (entry.m_objTofixup == nullptr || entry.m_pi == nullptr)
    {
        Output::ErrorMsg("EditableDataObjectManager.AddPendingFixup: the entry for " + entry.m_objectId +
                         " names no object or no member; it is dropped");
        return;
    }
    Bookkeeping::State& s = Bookkeeping::S();
    Bookkeeping::Pending& pending = s.pending.emplace_back();
    pending.owner = entry.m_owner != nullptr ? entry.m_owner : QuorvEngine::AsRegistered<EditableDataObject>(entry.m_objTofixup);
    if (!entry.m_linkedObject.IsNone())
        Bookkeeping::CollectCarried(entry.m_linkedObject, pending.carried);
    pending.entry = std::move(entry);
    ++s.live;
    Bookkeeping::LinkEntry(static_cast<uint32_t>(s.pending.size() - 1));
}

bool EditableDataObjectManager::FixupPointers()
{
    Bookkeeping::State& s = Bookkeeping::Settled();
    ++s.passDepth;
    // Last to first, so entries a resolution adds (at the end) wait for the next pass. Nothing leaves
    // the list during the pass, so positions hold.
    for (size_t i = s.pending.size(); i-- > 0;)
    {
        if (s.pending[i].done)
            continue;
        // Moved out while it resolves: resolving may queue entries and move the list.
        FixupEntry entry = std::move(s.pending[i].entry);
        const bool resolved = Bookkeeping::Resolve(entry, GetRegisteredObject(entry.m_objectId));
        Bookkeeping::Pending& pending = s.pending[i];
        // The entry's value goes with the list's next compaction, never in the middle of the pass.
        pending.entry = std::move(entry);
        if (resolved)
            Bookkeeping::Finish(pending);
        else if (pending.done)  // its object went while it resolved
            pending.entry.m_objTofixup = nullptr;
    }
    --s.passDepth;
    Bookkeeping::Compact();
    return PendingFixupCount() == 0;
}

size_t EditableDataObjectManager::PendingFixupCount()
{
    return Bookkeeping::S().live;
}

void EditableDataObjectManager::ShowFailedFixups()
{
    for (const Bookkeeping::Pending& pending : Bookkeeping::S().pending)
    {
        if (pending.done || pending.entry.IsDictionaryEntry())
            continue;
        const auto* holder = dynamic_cast<const EditableDataObject*>(pending.entry.m_objTofixup);
        if (holder == nullptr)
            continue;
        Output::WarningMsg("Failed to fixup " + Bookkeeping::NameOf(*holder) + "." + pending.entry.m_pi->name() + "  " +
                           pending.entry.m_objectId);
    }
}

std::vector<std::string> EditableDataObjectManager::FailedFixupIds()
{
    std::vector<std::string> ids;
    for (const Bookkeeping::Pending& pending : Bookkeeping::S().pending)
        if (!pending.done && std::find(ids.begin(), ids.end(), pending.entry.m_objectId) == ids.end())
            ids.push_back(pending.entry.m_objectId);
    return ids;
}

void EditableDataObjectManager::Clear()
{
    Bookkeeping::State& s = Bookkeeping::Settled();
    for (Bookkeeping::Pending& pending : s.pending)
        Bookkeeping::Finish(pending);
    Bookkeeping::Compact();
    UnloadingSolution();
}

void EditableDataObjectManager::UnloadingSolution()
{
    RegistryIndex& registry = Bookkeeping::Settled().registry;
    registry.ForEach([](EditableDataObject* object) {
        object->m_registered = false;
        object->m_registeredId = std::string_view();
    });
    registry.Clear();
    Bookkeeping::S().ids.Clear();
}

void EditableDataObjectManager::ObjectDestroyed(EditableDataObject& object)
{
    if (object.m_registrationWaits)
    {
        // It never registers; the rest keep their order. The last ones are the likeliest to go.
        std::vector<Bookkeeping::Waiting>& waiting = Bookkeeping::S().waiting;
        for (size_t i = waiting.size(); i-- > 0;)
            if (waiting[i].object == &object)
            {
                waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        object.m_registrationWaits = false;
    }
    Bookkeeping::Unregister(object);
    if (object.m_firstFixupLink == EditableDataObject::c_noFixupLink)
        return;
    Bookkeeping::State& s = Bookkeeping::S();
    size_t dropped = 0;
    for (uint32_t l = object.m_firstFixupLink; l != EditableDataObject::c_noFixupLink; l = s.links[l].next)
    {
        s.links[l].object = nullptr;
        Bookkeeping::Pending& pending = s.pending[s.links[l].entry];
        if (!pending.done)
        {
            Bookkeeping::Finish(pending);
            ++dropped;
        }
    }
    object.m_firstFixupLink = EditableDataObject::c_noFixupLink;
    if (dropped > 0)
        Output::WarningMsg("EditableDataObjectManager: " + std::to_string(dropped) + " unresolved pointer fix-up(s) of " +
                           (object.nodeName.empty() ? object.uniqueId : object.nodeName) +
                           " dropped; the object was destroyed before they resolved");
    Bookkeeping::CompactWhenWorthIt();
}

}  // namespace DataEditor
