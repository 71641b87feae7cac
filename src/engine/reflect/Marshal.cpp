/*
 * Creates the type descriptions and decides whether, and at what cost, a Value fits one of them.
 * GetDistance puts that cost in a number for choosing overloads, and Coerce carries out the
 * change. Both ask GetDirectDistance first and FindConversion second, so they agree on what a type
 * accepts. For containers the distance looks only at the container itself; its contents are
 * converted while the new one is filled, and can still raise then.
 */
#include "engine/reflect/Marshal.h"

#include "engine/reflect/Map.h"
#include "engine/reflect/Table.h"
#include "engine/reflect/TypeInfo.h"

#include <cxxabi.h>

#include <cmath>
#include <deque>
#include <memory>

namespace engine {
namespace {

// What a value costs an overload; each step from an object's class up to the parameter's costs 1 as well.
constexpr int kWidened = 1;
constexpr int kNarrowed = 2;
constexpr int kNilForObject = 1;
// High enough that an object fewer than 16 steps below the parameter's class beats a conversion,
// which in turn beats an untyped parameter.
constexpr int kConverted = 16;
constexpr int kUntyped = 32;

TypeInfo& NewType(TypeKind kind, std::string name, bool described)
{
    // Never destroyed: objects in static storage still point at their types while the process exits.
    static std::deque<TypeInfo>& types = *new std::deque<TypeInfo>;
    // A deque does not move its elements when it grows at the end, so references handed out
    // earlier stay valid.
    return types.emplace_back(TypeInfo{.name = std::move(name), .kind = kind, .described = described});
}

/// "host.SpriteGrid.AlignType" for a pointer to that.
std::string NameOfPointee(const std::type_info& pointerType)
{
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    const std::unique_ptr<char, void (*)(void*)> text(
        abi::__cxa_demangle(pointerType.name(), nullptr, nullptr, nullptr), std::free);
    std::string name = text.get();
    // Drops the asterisk of the pointer type. The loop then turns each "::" into a dot by erasing
    // one colon and overwriting the other.
    name.pop_back();
    for (std::size_t at; (at = name.find("::")) != std::string::npos;)
        name.erase(at, 1)[at] = '.';
    return name;
}

// An optional type has an element as well, so the kind must be checked too.
bool IsContainer(const TypeInfo& type)
{
    return type.kind == TypeKind::Object && type.element;
}

// The range makes the cast to a 64-bit integer well defined: -2^63 fits, 2^63 does not. NaN fails
// the first comparison and the infinities fail the range.
bool IsWhole(double real)
{
    return real == std::floor(real) && real >= -0x1p63 && real < 0x1p63;
}

std::optional<int> GetIntegerDistance(const Value& value, const TypeInfo& type)
{
    if (value.GetKind() == Value::Kind::Integer)
        return HoldsPlainly(type, value) ? std::optional(0) : std::nullopt;
    // IsWhole must come before the cast. For an int parameter 3.0 costs 2 and 3.5 does not fit;
    // for a real one 3.0 costs nothing.
    if (value.GetKind() == Value::Kind::Real && IsWhole(value.AsReal()) &&
        HoldsPlainly(type, static_cast<std::int64_t>(value.AsReal())))
        return kNarrowed;
    return std::nullopt;
}

std::optional<int> GetObjectDistance(const Value& value, const TypeInfo& type)
{
    if (!value.AsObject()) {
        // An object value whose object is gone counts as absent, just as nil does. A number or a
        // string is not absent, merely wrong.
        const bool absent = value.IsNil() || value.GetKind() == Value::Kind::Object;
        // A container refuses nil, because a Map handle expects storage behind it.
        return absent && !IsContainer(type) ? std::optional(kNilForObject) : std::nullopt;
    }
    int steps = 0;
    // The exact class costs 0, its base 1, and so on, so the overload nearest to the object's own
    // class is the cheapest.
    for (const TypeInfo* known = value.GetInstanceType(); known; known = known->base, ++steps) {
        if (known == &type)
            return steps;
    }
    // Sharing a direct base means both are maps, or both lists, with different contents, such as
    // Map<integer, string> and Map<string, any>.
    if (IsContainer(type) && (value.AsObject().As<Table>() || value.GetInstanceType()->base == type.base))
        return kConverted;
    return std::nullopt;
}

std::optional<int> GetDirectDistance(const Value& value, const TypeInfo& type)
{
    switch (type.kind) {
    case TypeKind::Any:
        return kUntyped;
    case TypeKind::Integer:
    case TypeKind::Enum:
        return GetIntegerDistance(value, type);
    case TypeKind::Real:
        return value.IsNumber() ? std::optional(value.GetKind() == Value::Kind::Real ? 0 : kWidened) : std::nullopt;
    case TypeKind::Type:
        return value.GetKind() == Value::Kind::Type ? std::optional(0) : std::nullopt;
    case TypeKind::Optional:
        // This goes back to GetDistance, so the conversions of the element type apply inside an
        // optional too.
        return value.IsNil() ? std::optional(0) : GetDistance(value, *type.element);
    case TypeKind::Record:
        // Records have no base to climb to; only the same type matches.
        return value.GetInstanceType() == &type ? std::optional(0) : std::nullopt;
    case TypeKind::Object:
        return GetObjectDistance(value, type);
    default:
        return HoldsPlainly(type, value) ? std::optional(0) : std::nullopt;
    }
}

// Takes the first conversion whose parameter accepts the value. Testing with GetDirectDistance
// keeps conversions between records from chaining: Vector3 converts from Vector2 and Vector2 from
// Vector2Int, yet a Vector2Int does not pass for a Vector3. Vector2 and Vector3 convert from each
// other, so chaining could go round in circles. Nil is never converted.
const Function* FindConversion(const Value& value, const TypeInfo& type)
{
    for (const Function& conversion : type.conversions) {
        if (!value.IsNil() && GetDirectDistance(value, conversion.parameters[0].type()))
            return &conversion;
    }
    return nullptr;
}

// The source must be a table or a list, which GetObjectDistance has established.
void FillList(AnyList& list, const Ref<Object>& source)
{
    const Ref<Table> table = source.As<Table>();
    const Ref<AnyList> other = source.As<AnyList>();
    const int count = table ? table->GetLength() : other->Count();
    // Tables count from 1 and lists from 0.
    for (int index = 0; index < count; ++index)
        list.Add(table ? table->GetValue(index + 1) : other->Get(index));
}

void FillMap(AnyMap& map, const Ref<Object>& source)
{
    if (const Ref<Table> table = source.As<Table>()) {
        // Keys that are equal once coerced merge into one entry, with the last value kept.
        for (const auto& [key, value] : table->GetEntries())
            map.Set(key, value);
        return;
    }
    const Ref<AnyMap> other = source.As<AnyMap>();
    for (int index = 0; index < other->Count(); ++index) {
        const auto [key, value] = other->GetEntry(index);
        map.Set(key, value);
    }
}

// The result is a new object, so later changes to it do not reach the source.
Value ToContainer(const Ref<Object>& source, const TypeInfo& type)
{
    const Ref<Object> container = type.create();
    if (type.key)
        FillMap(*container.As<AnyMap>(), source);
    else
        FillList(*container.As<AnyList>(), source);
    return container;
}

} // namespace

TypeInfo& detail::BasicType(TypeKind kind)
{
    static const auto types = [] {
        // Eight slots, indexed by kind. Those of Integer and Enum stay null, because
        // NewIntegerType makes such types with their own ranges.
        std::array<TypeInfo*, static_cast<int>(TypeKind::Type) + 1> made{};
        for (const auto& [basic, name] : {std::pair{TypeKind::Void, "nothing"},
                                          {TypeKind::Any, "any"},
                                          {TypeKind::Bool, "boolean"},
                                          {TypeKind::Real, "number"},
                                          {TypeKind::String, "string"},
                                          {TypeKind::Type, "type"}})
            made[static_cast<int>(basic)] = &NewType(basic, name, true);
        return made;
    }();
    return *types[static_cast<int>(kind)];
}

TypeInfo& detail::NewIntegerType(TypeKind kind, const std::type_info& pointerType, std::int64_t min, std::int64_t max)
{
    const bool plain = kind == TypeKind::Integer;
    TypeInfo& type = NewType(kind, plain ? "integer" : NameOfPointee(pointerType), plain);
    type.min = min;
    type.max = max;
    return type;
}

TypeInfo& detail::NewOptionalType(const TypeInfo& element)
{
    TypeInfo& type = NewType(TypeKind::Optional, fmt::format("{} or nil", element.GetShortName()), true);
    type.element = &element;
    return type;
}

TypeInfo& detail::NewRecordType(const std::type_info& pointerType, const RecordLayout& layout)
{
    TypeInfo& type = NewType(TypeKind::Record, NameOfPointee(pointerType), false);
    type.layout = layout;
    return type;
}

TypeInfo& detail::NewObjectType(const std::type_info& pointerType)
{
    TypeInfo& type = NewType(TypeKind::Object, NameOfPointee(pointerType), false);
    // Object is the root and keeps a null base, which ends the walk in GetObjectDistance. Other
    // classes start out directly below it; DescribeMap, for one, then sets a closer base.
    if (pointerType != typeid(Object*))
        type.base = &ObjectType<Object>();
    return type;
}

std::optional<int> GetDistance(const Value& value, const TypeInfo& type)
{
    if (const std::optional<int> distance = GetDirectDistance(value, type))
        return distance;
    return FindConversion(value, type) ? std::optional(kConverted) : std::nullopt;
}

std::string DescribeKind(const Value& value)
{
    switch (value.GetKind()) {
    case Value::Kind::Nil:
        return "nil";
    case Value::Kind::Bool:
        return "boolean";
    case Value::Kind::Integer:
    case Value::Kind::Real:
        return "number";
    case Value::Kind::Type:
        return "the type " + value.AsType().name;
    case Value::Kind::String:
        return "string";
    default:
        return value.GetInstanceType() ? value.GetInstanceType()->name : "a destroyed object";
    }
}

void Coerce(Value& value, const TypeInfo& type)
{
    if (type.kind == TypeKind::Optional) {
        if (!value.IsNil())
            Coerce(value, *type.element);
    } else if (GetDirectDistance(value, type)) {
        // The distance check has already proved the real whole and within range, so the cast loses
        // nothing: 3.0 becomes 3. An integer given for a real stays as it is.
        if (value.GetKind() == Value::Kind::Real && (type.kind == TypeKind::Integer || type.kind == TypeKind::Enum))
            value = static_cast<std::int64_t>(value.AsReal());
        else if (IsContainer(type) && value.GetInstanceType() != &type)
            value = ToContainer(value.AsObject(), type);
    } else if (const Function* conversion = FindConversion(value, type)) {
        // The match may itself have needed a change, such as a real for an integer parameter, and
        // the thunk expects its argument in final form.
        Coerce(value, conversion->parameters[0].type());
        value = conversion->thunk(conversion->target, nullptr, &value);
    } else {
        // Numbers are shown by value, since "expected integer, got number" would not tell what was
        // wrong with 3.5.
        throw Fault("expected {}, got {}", type.name, value.IsNumber() ? value.ToString() : DescribeKind(value));
    }
}

} // namespace engine
