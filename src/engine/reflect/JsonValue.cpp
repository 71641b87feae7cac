/*
 * Converts between Json and script values in both directions. JsonToValue goes down through
 * ToDictionary and ToList, which call it again for each member, and the two parse functions put
 * ParseJson in front of it. ValueToJson goes the other way with a new JsonBuilder, whose depth and
 * value counts run through one whole conversion.
 */
#include "engine/reflect/JsonValue.h"

#include "engine/reflect/Table.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

Dictionary ToDictionary(const Json& object)
{
    Dictionary dictionary;
    for (const auto& [key, member] : object.items())
        dictionary.Set(key, JsonToValue(member));
    return dictionary;
}

List<Value> ToList(const Json& array)
{
    List<Value> list;
    // A null stays as a nil element, so [1, null, 3] keeps three elements and their positions.
    for (const Json& element : array)
        list.Add(JsonToValue(element));
    return list;
}

class JsonBuilder {
public:
    Json Build(const Value& value)
    {
        // Goes back down as each Build returns, so it measures nesting alone. A table that holds
        // itself is stopped by it.
        const DepthLimit limit(m_Depth, kDeepest, "data");
        // Depth alone is no bound: a few tables that each hold the next twice unfold into billions of values.
        if (++m_Values > kMostValues)
            throw Fault("data of more than {} values", int{kMostValues});
        switch (value.GetKind()) {
        case Value::Kind::Nil:
            return nullptr;
        case Value::Kind::Bool:
            return value.AsBool();
        case Value::Kind::Integer:
            return value.AsInteger();
        case Value::Kind::Real:
            return value.AsReal();
        default:
            break;
        }
        if (const Ref<AnyList> list = value.AsObject().As<AnyList>())
            return FromList(*list);
        if (const Ref<AnyMap> map = value.AsObject().As<AnyMap>())
            return FromMap(*map);
        if (const Ref<Table> table = value.AsObject().As<Table>())
            return FromTable(*table);
        return value.ToString();
    }

private:
    static constexpr int kDeepest = 100;
    static constexpr int kMostValues = 100'000;

    Json FromList(const AnyList& list)
    {
        Json array = Json::array();
        for (int index = 0; index < list.Count(); ++index)
            array.push_back(Build(list.Get(index)));
        return array;
    }

    Json FromMap(const AnyMap& map)
    {
        Json object = Json::object();
        for (int index = 0; index < map.Count(); ++index) {
            const auto [key, member] = map.GetEntry(index);
            // Keys become text, so the key 7 is written as "7". If two keys have the same text,
            // the later entry replaces the earlier.
            object[key.ToString()] = Build(member);
        }
        return object;
    }

    Json FromTable(const Table& table)
    {
        const auto entries = table.GetEntries();
        const int length = table.GetLength();
        // {10, 20, 30} has length 3 and three entries, so it is an array. With x = 1 added there
        // are four entries, and it becomes an object with the keys "1", "2", "3" and "x". An empty
        // table has length 0 and becomes an object.
        const bool isArray = length > 0 && length == std::ssize(entries);
        Json json = isArray ? Json::array() : Json::object();
        for (int index = 0; index < std::ssize(entries); ++index) {
            if (isArray)
                json.push_back(Build(table.GetValue(index + 1)));
            else
                json[entries[index].first.ToString()] = Build(entries[index].second);
        }
        return json;
    }

    int m_Depth = 0;
    int m_Values = 0;
};

} // namespace

Value JsonToValue(const Json& json)
{
    if (json.is_object())
        return ToValue(ToDictionary(json));
    if (json.is_array())
        return ToValue(ToList(json));
    if (json.is_string())
        return json.get<std::string>();
    if (json.is_boolean())
        return json.get<bool>();
    // An unsigned number above 9223372036854775807 does not fit a signed 64-bit integer and
    // becomes a real. Floats must be caught here, as is_number below is true for them too and
    // would cut 2.5 to 2.
    if (json.is_number_float() ||
        (json.is_number_unsigned() && !std::in_range<std::int64_t>(json.get<std::uint64_t>())))
        return json.get<double>();
    if (json.is_number())
        return json.get<std::int64_t>();
    return {};
}

Value ParseJsonValue(std::string_view text)
{
    return JsonToValue(ParseJson(text));
}

std::optional<Dictionary> ParseDictionary(std::string_view text)
{
    try {
        const Json json = ParseJson(text);
        return json.is_object() ? std::optional(ToDictionary(json)) : std::nullopt;
    } catch (const Fault&) {
        return std::nullopt;
    }
}

Json ValueToJson(const Value& value)
{
    return JsonBuilder().Build(value);
}

} // namespace engine
