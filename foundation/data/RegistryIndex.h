#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace DataEditor {

class EditableDataObject;

// The registry's table of data objects by unique id: open addressing in one flat array, so that a
// registration costs no allocation of its own and a lookup touches one run of neighbouring slots.
//
// The table keeps no copy of the ids: a slot holds the object and the hash of the id the object keeps
// for the registry (its registered id), which stays unchanged for as long as the object is
// registered; the registry takes an object out before that text changes or goes.
class RegistryIndex
{
public:
    EditableDataObject* Find(std::string_view id) const;
    // With the id's Hash computed beforehand.
    EditableDataObject* Find(std::string_view id, size_t hash) const;
    // Adds the object under its registered id unless the id is taken; answers the object registered
    // under the id afterwards, this one or the earlier one.
    EditableDataObject* Insert(EditableDataObject& object, size_t hash);  // hash: Hash of its registered id
    // Starts loading the slot where an id of this Hash would go into the cache, for a registration or
    // lookup that follows shortly; changes nothing.
    void PrefetchHashed(size_t hash) const;
    // Removes the entry of id when it holds this object; false when it holds none or another.
    bool Erase(std::string_view id, const EditableDataObject& object);
    void Clear();
    void Reserve(size_t count);

    size_t size() const { return m_count; }

    // visit(object) for every registered object, in table order. The table must not change meanwhile.
    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        for (const Slot& slot : m_slots)
            if (slot.object != nullptr)
                visit(slot.object);
    }

    // The hash the table files an id under.
    static size_t Hash(std::string_view id);

private:
    // Sixteen bytes, so that the table of a large project stays small enough to be mostly in cache;
    // the id is read from the object itself, and only when the whole hash matches.
    struct Slot
    {
        size_t hash = 0;
        EditableDataObject* object = nullptr;  // null: the slot is free
    };

    static std::string_view IdOf(const EditableDataObject& object);
    size_t Probe(std::string_view id, size_t hash) const;  // the slot holding id, or the free one ending its run
    void Grow(size_t capacity);

    std::vector<Slot> m_slots;  // a power of two in size, at most half full
    size_t m_count = 0;
};

}  // namespace DataEditor
