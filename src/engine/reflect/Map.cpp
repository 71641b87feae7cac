/*
 * Fills in the type description through which scripts use a map whose key and element types they
 * don't know. DescribeMap completes the TypeInfo of one concrete map and places it under AnyMap,
 * whose script members Describe registers. Those members go through the virtual calls of AnyMap,
 * so coercion and storage stay with the concrete map.
 */
#include "engine/reflect/Map.h"

#include "engine/reflect/Type.h"

namespace engine {
namespace {

// Both sides are read by entry number, so Keys and Values line up position by position.
template<Value std::pair<Value, Value>::*Side>
List<Value> Column(const AnyMap& map)
{
    List<Value> column;
    for (int index = 0; index < map.Count(); ++index)
        column.Add(map.GetEntry(index).*Side);
    return column;
}

} // namespace

TypeInfo& detail::DescribeMap(TypeInfo& type, const TypeInfo& key, const TypeInfo& element, Ref<Object> (*create)())
{
    type.name = fmt::format("Map<{}, {}>", key.GetShortName(), element.GetShortName());
    type.described = true;
    type.base = &ObjectType<AnyMap>();
    // Having a key type is what makes ToContainer fill a map rather than a list.
    type.key = &key;
    type.element = &element;
    type.create = create;
    return type;
}

void detail::RaiseMissingKey(const Value& key)
{
    throw Fault("the map has no key {}", key.ToString());
}

void detail::RaiseDuplicateKey(const Value& key)
{
    throw Fault("the map has the key {} already", key.ToString());
}

void Describe(Type<AnyMap>& type)
{
    type.Summary("A host map as scripts and scene files see it, whatever it holds.");
    type.Property("Count", &AnyMap::Count);
    type.Property("Keys", &Column<&std::pair<Value, Value>::first>);
    type.Property("Values", &Column<&std::pair<Value, Value>::second>);
    // Reading a missing key yields nil instead of raising; assigning adds or replaces.
    type.Indexer([](const AnyMap& map, const Value& key) { return map.Find(key).value_or(Value()); }, &AnyMap::Set);
    type.Method("Remove", &AnyMap::Remove);
    type.Method("Clear", &AnyMap::Clear);
    type.Method("ContainsKey", [](const AnyMap& map, const Value& key) { return map.Find(key).has_value(); });
    type.Method("Add", [](AnyMap& map, const Value& key, const Value& value) {
        if (map.Find(key))
            detail::RaiseDuplicateKey(key);
        map.Set(key, value);
    });
    type.Method("TryGetValue", [](const AnyMap& map, const Value& key, Value& value) {
        const std::optional<Value> found = map.Find(key);
        // A miss overwrites the out value with nil.
        value = found.value_or(Value());
        return found.has_value();
    });
}

} // namespace engine
