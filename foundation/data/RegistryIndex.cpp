#include "foundation/data/RegistryIndex.h"

#include "engine/core/InvariantText.h"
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
    // Sixteen bytes per step through one wide multiply whose two halves are folded together; the
    // last step overlaps the one before it. Every registration and lookup hashes an id (most are
    // 36-character guids, three steps), so the chain of dependent steps is kept short.
    constexpr uint64_t c_seed = 0xA0761D6478BD642Full;
    constexpr uint64_t c_step = 0xE7037ED1A0B428DBull;
    auto fold = [](uint64_t a, uint64_t b) {
        const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
        return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
    };
    auto load8 = [](const char* from) {
        uint64_t word;
        std::memcpy(&word, from, 8);
        return word;
    };
    auto load4 = [](const char* from) {
        uint32_t word;
        std::memcpy(&word, from, 4);
        return static_cast<uint64_t>(word);
    };
    const char* data = id.data();
    const size_t size = id.size();
    uint64_t state = c_seed ^ (static_cast<uint64_t>(size) * c_step);
    uint64_t a = 0;
    uint64_t b = 0;
    if (size > 16)
    {
        size_t offset = 0;
        for (; offset + 16 < size; offset += 16)
            state = fold(load8(data + offset) ^ c_step, load8(data + offset + 8) ^ state);
        a = load8(data + size - 16);
        b = load8(data + size - 8);
    }
    else if (size >= 8)
    {
        a = load8(data);
        b = load8(data + size - 8);
    }
    else if (size >= 4)
    {
        a = load4(data);
        b = load4(data + size - 4);
    }
    else if (size > 0)
    {
        a = (static_cast<uint64_t>(static_cast<unsigned char>(data[0])) << 16) |
            (static_cast<uint64_t>(static_cast<unsigned char>(data[size / 2])) << 8) |
            static_cast<unsigned char>(data[size - 1]);
    }
    return static_cast<size_t>(fold(c_step ^ size, fold(a ^ c_step, b ^ state)));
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
        if (slot.object == nullptr || (slot.hash == hash && QuorvEngine::SameText(IdOf(*slot.object), id)))
            return i;
    }
}

void RegistryIndex::PrefetchHashed(size_t hash) const
{
    if (!m_slots.empty())
        __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)]);
}

EditableDataObject* RegistryIndex::Find(std::string_view id) const
{
    return Find(id, Hash(id));
}

EditableDataObject* RegistryIndex::Find(std::string_view id, size_t hash) const
{
    if (m_count == 0)
        return nullptr;
    return m_slots[Probe(id, hash)].object;
}

EditableDataObject* RegistryIndex::Insert(EditableDataObject& object, size_t hash)
{
    if ((m_count + 1) * 2 > m_slots.size())
        Grow(m_slots.empty() ? c_minimumCapacity : m_slots.size() * 2);
    const std::string_view id = IdOf(object);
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
