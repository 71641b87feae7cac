#pragma once

#include "host/support/Host.h"

#include <list>
#include <unordered_map>

namespace host {

/// A map of bounded size that makes room by dropping the entry used longest ago. Reading or putting a key counts as a
/// use; ContainsKey and PeekLeastRecent do not. An output with nothing to report gets its type's default.
template<class K, class V, class Hash = std::hash<K>, class Equal = std::equal_to<K>>
class LRUCache {
public:
    explicit LRUCache(int capacity, Hash hash = {}, Equal equal = {}) : m_Capacity(capacity), m_Map(0, hash, equal)
    {
        if (capacity <= 0)
            throw Fault("capacity must be > 0");
    }
    // A copy's map would point into the original's list.
    LRUCache(const LRUCache&) = delete;
    LRUCache& operator=(const LRUCache&) = delete;

    int Count() const { return static_cast<int>(m_Map.size()); }
    int Capacity() const { return m_Capacity; }
    bool ContainsKey(const K& key) const { return m_Map.contains(key); }

    V Get(const K& key)
    {
        const Entry* entry = Use(key);
        return entry ? entry->second : V();
    }

    bool TryGetValue(const K& key, V& value)
    {
        value = Get(key);
        return ContainsKey(key);
    }

    void Put(const K& key, V value) { Store({key, std::move(value)}); }

    void Put(const K& key, V value, bool& evicted, K& evictedKey, V& evictedValue)
    {
        const std::optional<Entry> dropped = Store({key, std::move(value)});
        evicted = dropped.has_value();
        std::tie(evictedKey, evictedValue) = dropped.value_or(Entry());
    }

    bool Remove(const K& key)
    {
        const auto removed = m_Map.extract(key);
        if (removed)
            m_List.erase(removed.mapped());
        return !removed.empty();
    }

    bool PeekLeastRecent(K& key, V& value) const
    {
        std::tie(key, value) = m_List.empty() ? Entry() : m_List.back();
        return !m_List.empty();
    }

    void Clear()
    {
        m_Map.clear();
        m_List.clear();
    }

private:
    using Entry = std::pair<K, V>;

    Entry* Use(const K& key)
    {
        const auto found = m_Map.find(key);
        if (found == m_Map.end())
            return nullptr;
        m_List.splice(m_List.begin(), m_List, found->second);
        return &m_List.front();
    }

    /// Gives the entry that had to make room.
    std::optional<Entry> Store(Entry entry)
    {
        Remove(entry.first);
        m_List.push_front(std::move(entry));
        m_Map.emplace(m_List.front().first, m_List.begin());
        if (Count() <= m_Capacity)
            return std::nullopt;
        Entry oldest = std::move(m_List.back());
        m_List.pop_back();
        m_Map.erase(oldest.first);
        return oldest;
    }

    int m_Capacity;
    std::list<Entry> m_List; // The most recently used first.
    std::unordered_map<K, typename std::list<Entry>::iterator, Hash, Equal> m_Map;
};

} // namespace host
