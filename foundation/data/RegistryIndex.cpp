#include "foundation/data/RegistryIndex.h"

#include "foundation/data/EditableDataObject.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace DataEditor {

namespace {
constexpr size_t c_minimumCapacity = 64;
}  // namespace

size_t RegistryIndex::Hash(std::string_view id)
{
    // Eight bytes at a time, multiplied in and folded, the last word overlapping the one before it,
    // then a final mix so that ids differing in one character land far apart. Every registration and
    // lookup hashes, so it is kept short.
    constexpr uint64_t c_multiplier = 0x9E3779B97F4A7C15ull;
    const char* data = id.data();
    const size_t size = id.size();
    uint64_t hash = static_cast<uint64_t>(size) * c_multiplier;
    auto mixIn = [&hash](uint64_t word) {
        hash = (hash ^ word) * c_multiplier;
        hash ^= hash >> 29;
    };
    auto load = [](const char* from, size_t bytes) {
        uint64_t word = 0;
        std::memcpy(&word, from, bytes);
        return word;
    };
    if (size >= 8)
    {
        size_t offset = 0;
        for (; offset + 8 < size; offset += 8)
            mixIn(load(data + offset, 8));
        mixIn(load(data + size - 8, 8));
    }
    else if (size >= 4)
        mixIn(load(data, 4) | (load(data + size - 4, 4) << 32));
    else if (size > 0)
        mixIn(static_cast<unsigned char>(data[0]) | (static_cast<uint64_t>(static_cast<unsigned char>(data[size / 2])) << 8) |
              (static_cast<uint64_t>(static_cast<unsigned char>(data[size - 1])) << 16));
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 33;
    return static_cast<size_t>(hash);
}

std::string_view RegistryIndex::IdOf(const EditableDataObject& object)
{
    return object.m_registeredId;
}

size_t RegistryIndex::Probe(std::string_view id, size_t hash) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask)
    {
        const Slot& slot = m_slots[i];
        if (slot.object == nullptr || (slot.hash == hash && IdOf(*slot.object) == id))
            return i;
    }
}

void RegistryIndex::Prefetch(std::string_view id) const
{
    if (!m_slots.empty())
        __builtin_prefetch(&m_slots[Hash(id) & (m_slots.size() - 1)]);
}

EditableDataObject* RegistryIndex::Find(std::string_view id) const
{
    if (m_count == 0)
        return nullptr;
    return m_slots[Probe(id, Hash(id))].object;
}

EditableDataObject* RegistryIndex::Insert(EditableDataObject& object)
{
    if ((m_count + 1) * 2 > m_slots.size())
        Grow(m_slots.empty() ? c_minimumCapacity : m_slots.size() * 2);
    const std::string_view id = IdOf(object);
    const size_t hash = Hash(id);
    Slot& slot = m_slots[Probe(id, hash)];
    if (slot.object != nullptr)
        return slot.object;
    slot = Slot{hash, &object};
    ++m_count;
    return &object;
}

bool RegistryIndex::Erase(std::string_view id, const EditableDataObject& object)
{
    if (m_count == 0)
        return false;
    const size_t mask = m_slots.size() - 1;
    size_t hole = Probe(id, Hash(id));
    if (m_slots[hole].object != &object)
        return false;
    m_slots[hole] = Slot();
    --m_count;
    // Backward shift: later members of the run move up into the hole unless that would put them
    // before their home slot, so every run stays unbroken and no tombstones pile up.
    for (size_t next = (hole + 1) & mask; m_slots[next].object != nullptr; next = (next + 1) & mask)
    {
        const size_t home = m_slots[next].hash & mask;
        const bool homeInGap = hole <= next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (homeInGap)
            continue;
        m_slots[hole] = m_slots[next];
        m_slots[next] = Slot();
        hole = next;
    }
    return true;
}

void RegistryIndex::Clear()
{
    // The slots stay: a registry emptied between loads fills up again to much the same size.
    std::fill(m_slots.begin(), m_slots.end(), Slot());
    m_count = 0;
}

void RegistryIndex::Reserve(size_t count)
{
    size_t capacity = m_slots.empty() ? c_minimumCapacity : m_slots.size();
    while (count * 2 > capacity)
        capacity *= 2;
    if (capacity > m_slots.size())
        Grow(capacity);
}

void RegistryIndex::Grow(size_t capacity)
{
    std::vector<Slot> old(capacity);
    old.swap(m_slots);
    const size_t mask = capacity - 1;
    for (const Slot& slot : old)
    {
        if (slot.object == nullptr)
            continue;
        size_t i = slot.hash & mask;
        while (m_slots[i].object != nullptr)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

}  // namespace DataEditor
