#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <tuple>
#include <unordered_map>
#include <utility>

// A dictionary that walks its entries in the order they were added, for the maps whose order players
// or callers can see. Lookups go through a hash index; entries live in a list, so references to them
// stay valid while others are added or erased.
template <class K, class V, class Hash = std::hash<K>>
class InsertionOrderedMap
{
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using Entries = std::list<value_type>;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    InsertionOrderedMap() = default;
    InsertionOrderedMap(InsertionOrderedMap&& other) noexcept { *this = std::move(other); }
    InsertionOrderedMap& operator=(InsertionOrderedMap&& other) noexcept
    {
        // List nodes move with the list, so the index of the other map stays right for this one.
        m_entries = std::move(other.m_entries);
        m_index = std::move(other.m_index);
        other.m_entries.clear();
        other.m_index.clear();
        return *this;
    }
    InsertionOrderedMap(const InsertionOrderedMap&) = delete;
    InsertionOrderedMap& operator=(const InsertionOrderedMap&) = delete;

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    iterator find(const K& key)
    {
        auto found = m_index.find(key);
        return found != m_index.end() ? found->second : m_entries.end();
    }
    const_iterator find(const K& key) const
    {
        auto found = m_index.find(key);
        return found != m_index.end() ? const_iterator(found->second) : m_entries.end();
    }
    size_t count(const K& key) const { return m_index.count(key); }

    // Adds the entry at the end unless the key is present; the entry and whether it was added.
    template <class... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args)
    {
        if (auto found = m_index.find(key); found != m_index.end())
            return {found->second, false};
        m_entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                               std::forward_as_tuple(std::forward<Args>(args)...));
        iterator added = std::prev(m_entries.end());
        m_index.emplace(key, added);
        return {added, true};
    }
    std::pair<iterator, bool> emplace(K key, V value) { return try_emplace(key, std::move(value)); }
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    iterator erase(iterator at)
    {
        m_index.erase(at->first);
        return m_entries.erase(at);
    }
    size_t erase(const K& key)
    {
        auto found = m_index.find(key);
        if (found == m_index.end())
            return 0;
        m_entries.erase(found->second);
        m_index.erase(found);
        return 1;
    }
    void clear()
    {
        m_index.clear();
        m_entries.clear();
    }

private:
    Entries m_entries;
    std::unordered_map<K, iterator, Hash> m_index;
};
