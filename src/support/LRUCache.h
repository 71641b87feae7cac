#pragma once

#include "support/Host.h"

#include <list>
#include <unordered_map>

namespace host {

/// A map of bounded size that makes room by dropping the entry used longest ago. Reading or putting a key counts as a
/// use; ContainsKey and PeekLeastRecent do not. An output with nothing to report gets its type's default.
template<class K, class V, class Hash = std::hash<K>, class Equal = std::equal_to<K>>
class LRUCache {
public:
    explicit LRUCache(int capacity, Hash hash = {}, Equal equal = {}) : _capacity(capacity), _map(0, hash, equal)
    {
        if (capacity <= 0)
            throw Fault("capacity must be > 0");
    }
    // A copy's map would point into the original's list.
    LRUCache(const LRUCache&) = delete;
    LRUCache& operator=(const LRUCache&) = delete;

    int Count() const { return static_cast<int>(_map.size()); }
    int Capacity() const { return _capacity; }
    bool ContainsKey(const K& key) const { return _map.contains(key); }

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
        const auto removed = _map.extract(key);
        if (removed)
            _list.erase(removed.mapped());
        return !removed.empty();
    }

    bool PeekLeastRecent(K& key, V& value) const
    {
        std::tie(key, value) = _list.empty() ? Entry() : _list.back();
        return !_list.empty();
    }

    void Clear()
    {
        _map.clear();
        _list.clear();
    }

private:
    using Entry = std::pair<K, V>;

    Entry* Use(const K& key)
    {
        const auto found = _map.find(key);
        if (found == _map.end())
            return nullptr;
        _list.splice(_list.begin(), _list, found->second);
        return &_list.front();
    }

    /// Gives the entry that had to make room.
    std::optional<Entry> Store(Entry entry)
    {
        Remove(entry.first);
        _list.push_front(std::move(entry));
        _map.emplace(_list.front().first, _list.begin());
        if (Count() <= _capacity)
            return std::nullopt;
        Entry oldest = std::move(_list.back());
        _list.pop_back();
        _map.erase(oldest.first);
        return oldest;
    }

    int _capacity;
    std::list<Entry> _list; // The most recently used first.
    std::unordered_map<K, typename std::list<Entry>::iterator, Hash, Equal> _map;
};

} // namespace host
