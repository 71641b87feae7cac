/*
 * Implements an insertion-ordered hash map that C++ and scripts can share. MapOf stores the pairs
 * in a vector and a hash index from key to position, and GetOrAdd and Erase keep the two in step.
 * Map is the typed handle that C++ code holds; AnyMap is the same storage seen through Values,
 * which are coerced before they reach the typed functions. Marshal passes the handle's object
 * across, so both sides work on one storage.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/reflect/List.h"

#include <unordered_map>

namespace engine {

/// A Map as scripts and scene files see it, whatever it holds. Keys and values are coerced.
class AnyMap : public Object {
public:
    virtual int Count() const = 0;
    /// Entries are numbered in the order they were added.
    virtual std::pair<Value, Value> GetEntry(int index) const = 0;
    virtual std::optional<Value> Find(Value key) const = 0;
    virtual void Set(Value key, Value value) = 0;
    virtual bool Remove(Value key) = 0;
    virtual void Clear() = 0;

private:
    friend void Describe(Type<AnyMap>&);
};

namespace detail {

TypeInfo& DescribeMap(TypeInfo& type, const TypeInfo& key, const TypeInfo& element, Ref<Object> (*create)());
[[noreturn]] void RaiseMissingKey(const Value& key);
[[noreturn]] void RaiseDuplicateKey(const Value& key);

template<class K>
struct KeyHash : std::hash<K> {
};

template<>
struct KeyHash<Vector2Int> {
    // The arithmetic is unsigned, so negative coordinates wrap harmlessly. (1, 2) hashes to 65539,
    // as does (0, 65539); such a clash costs only an extra key comparison.
    std::size_t operator()(Vector2Int key) const { return std::size_t{65537} * key.x + key.y; }
};

template<class K, class V>
class MapOf final : public AnyMap {
public:
    int Count() const override { return static_cast<int>(entries.size()); }
    std::pair<Value, Value> GetEntry(int index) const override
    {
        CheckIndex(index, entries.size());
        return {ToValue(entries[index].first), ToValue(entries[index].second)};
    }
    std::optional<Value> Find(Value key) const override
    {
        // A key that cannot become a K raises here; an empty result means only that a valid key is
        // missing.
        const auto found = positions.find(FromValue<K>(std::move(key)));
        return found == positions.end() ? std::nullopt : std::optional(ToValue(entries[found->second].second));
    }
    void Set(Value key, Value value) override
    {
        // Both conversions finish before GetOrAdd runs, so a key or value of the wrong type raises
        // without leaving a default entry behind.
        V converted = FromValue<V>(std::move(value));
        GetOrAdd(FromValue<K>(std::move(key))) = std::move(converted);
    }
    bool Remove(Value key) override { return Erase(FromValue<K>(std::move(key))); }
    void Clear() override
    {
        entries.clear();
        positions.clear();
    }

    V& GetOrAdd(const K& key)
    {
        // The size before the append is the position the new entry will take. An existing key
        // keeps its stored position, because try_emplace then changes nothing.
        const auto [found, added] = positions.try_emplace(key, entries.size());
        if (added)
            entries.emplace_back(key, V());
        // The reference points into the vector, so a later add may move the element away from it.
        return entries[found->second].second;
    }

    bool Erase(const K& key)
    {
        // The extracted node still carries the position after the index has let go of it. The key
        // is not read again below, so it may refer into the entry being erased.
        const auto removed = positions.extract(key);
        if (!removed)
            return false;
        entries.erase(entries.begin() + removed.mapped());
        // Entries behind the gap have moved down by one and need new positions. Removing position
        // 1 of 4 renumbers the former 2 and 3 as 1 and 2, so the cost grows with the entries that
        // follow.
        for (std::size_t later = removed.mapped(); later < entries.size(); ++later)
            positions[entries[later].first] = later;
        return true;
    }

    // For each index i, positions[entries[i].first] is i, and both containers have the same size.
    // Code that changes one must change the other.
    std::vector<std::pair<K, V>> entries;
    std::unordered_map<K, std::size_t, KeyHash<K>> positions;
};

} // namespace detail

/// A map that keeps its keys in the order they were added, and that scripts can hold too. It is a handle, as List is,
/// and its loops and references follow the same rules.
template<class K, class V>
class Map {
public:
    Map() : m_Map(Ref<Storage>::Unchecked(Create())) {}
    Map(std::initializer_list<std::pair<K, V>> entries) : Map()
    {
        // A repeated key keeps its first place and takes its last value: {1, a}, {2, b}, {1, c}
        // becomes {1, c}, {2, b}.
        for (const auto& [key, value] : entries)
            Set(key, value);
    }
    // Copies share one storage. Declaring these also suppresses the implicit moves, so a
    // moved-from map still has its storage.
    Map(const Map&) = default;
    Map& operator=(const Map&) = default;

    const std::vector<std::pair<K, V>>& Entries() const { return m_Map.Get()->entries; }
    int Count() const { return m_Map.Get()->Count(); }
    bool IsEmpty() const { return Entries().empty(); }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }

    /// Null when the key is missing.
    V* Find(const K& key) const
    {
        Storage& map = *m_Map.Get();
        const auto found = map.positions.find(key);
        return found == map.positions.end() ? nullptr : &map.entries[found->second].second;
    }
    /// Raises when the key is missing.
    V& At(const K& key) const
    {
        V* value = Find(key);
        if (!value)
            detail::RaiseMissingKey(ToValue(key));
        return *value;
    }
    V& GetOrAdd(const K& key) const { return m_Map.Get()->GetOrAdd(key); }

    /// A key that is there already keeps its place.
    void Set(const K& key, V value) const { GetOrAdd(key) = std::move(value); }
    /// Raises when the key is there already.
    void Add(const K& key, V value) const
    {
        if (ContainsKey(key))
            detail::RaiseDuplicateKey(ToValue(key));
        Set(key, std::move(value));
    }
    bool Remove(const K& key) const { return m_Map.Get()->Erase(key); }
    void Clear() const { m_Map.Get()->Clear(); }

    auto begin() const { return Iterator{&Entries()}; }
    auto end() const { return typename Iterator::End(); }

private:
    using Storage = detail::MapOf<K, V>;
    using Iterator = detail::LiveIterator<const std::vector<std::pair<K, V>>>;
    friend struct Marshal<Map>;

    explicit Map(const RefBase& map) : m_Map(Ref<Storage>::Unchecked(map)) {}

    static TypeInfo& GetType()
    {
        static TypeInfo& type = detail::DescribeMap(ObjectType<Storage>(), TypeOf<K>(), TypeOf<V>(), &Create);
        return type;
    }
    static Ref<Object> Create()
    {
        // Completes the type's description before the first instance of it is made.
        GetType();
        return New<Storage>();
    }

    Ref<Storage> m_Map;
};

template<class K, class V>
struct Marshal<Map<K, V>> {
    static TypeInfo& GetType() { return Map<K, V>::GetType(); }
    static Value To(const Map<K, V>& map) { return map.m_Map; }
    // A value that already had this exact type shares its storage with the result; a table or
    // another kind of map was copied by Coerce beforehand.
    static Map<K, V> From(const Value& value) { return Map<K, V>(value.AsObject()); }
};

} // namespace engine
