#pragma once

#include "engine/reflect/Value.h"

#include <limits>
#include <new>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

enum class TypeKind : std::uint8_t { Void, Any, Bool, Integer, Enum, Real, String, Type, Optional, Record, Object };

/// How to handle a record, a struct that is copied rather than shared, without knowing its C++ type.
/// An operation that the struct lacks is null.
struct RecordLayout {
    std::size_t size = 0;
    /// It owns nothing, so it can be moved as bytes and dropped without a destructor.
    bool trivial = false;
    void (*construct)(void* at) = nullptr;
    void (*copy)(void* at, const void* source) = nullptr;
    void (*destroy)(void* record) = nullptr;
    bool (*equal)(const void* a, const void* b) = nullptr;
};

/// Makes `value` one that `type` holds, or raises "expected X, got Y". Integers pass for reals, and reals without a
/// fraction for integers; a table becomes a list or a map; described conversions apply. Nil passes for an object.
void Coerce(Value& value, const TypeInfo& type);

namespace detail {

TypeInfo& BasicType(TypeKind kind);
TypeInfo& NewIntegerType(TypeKind kind, const std::type_info& pointerType, std::int64_t min, std::int64_t max);
TypeInfo& NewOptionalType(const TypeInfo& element);
TypeInfo& NewRecordType(const std::type_info& pointerType, const RecordLayout& layout);

template<class T>
RecordLayout LayoutOf()
{
    static_assert(alignof(T) <= alignof(void*));
    RecordLayout layout{sizeof(T), std::is_trivially_destructible_v<T>};
    if constexpr (std::is_copy_constructible_v<T>) {
        layout.copy = [](void* at, const void* source) { new (at) T(*static_cast<const T*>(source)); };
        layout.destroy = [](void* record) { static_cast<T*>(record)->~T(); };
        if constexpr (std::is_default_constructible_v<T>)
            layout.construct = [](void* at) { new (at) T(); };
        if constexpr (std::equality_comparable<T>)
            layout.equal = [](const void* a, const void* b) {
                return *static_cast<const T*>(a) == *static_cast<const T*>(b);
            };
    }
    return layout;
}

} // namespace detail

/// How one C++ type maps onto Value: its description, To, and From, which trusts that the value was coerced.
/// A struct that nothing below covers is a record.
template<class T>
struct Marshal {
    static_assert(std::is_class_v<T>, "this type cannot pass through a Value; an object goes as Ref<T> or T&");

    static TypeInfo& GetType()
    {
        static TypeInfo& type = detail::NewRecordType(typeid(T*), detail::LayoutOf<T>());
        return type;
    }
    static Value To(const T& record) { return {GetType(), &record}; }
    static const T& From(const Value& value) { return *static_cast<const T*>(value.GetInstance()); }
};

template<TypeKind Kind>
struct MarshalBasic {
    static TypeInfo& GetType() { return detail::BasicType(Kind); }
};

template<>
struct Marshal<void> : MarshalBasic<TypeKind::Void> {
};

template<>
struct Marshal<Value> : MarshalBasic<TypeKind::Any> {
    static Value To(const Value& value) { return value; }
    static const Value& From(const Value& value) { return value; }
};

template<>
struct Marshal<bool> : MarshalBasic<TypeKind::Bool> {
    static Value To(bool flag) { return flag; }
    static bool From(const Value& value) { return value.AsBool(); }
};

template<std::floating_point T>
struct Marshal<T> : MarshalBasic<TypeKind::Real> {
    static Value To(T real) { return static_cast<double>(real); }
    static T From(const Value& value) { return static_cast<T>(value.AsReal()); }
};

template<>
struct Marshal<std::string> : MarshalBasic<TypeKind::String> {
    static Value To(std::string_view text) { return std::string(text); }
    static const std::string& From(const Value& value) { return value.AsString(); }
};

template<>
struct Marshal<std::string_view> : Marshal<std::string> {
};

template<>
struct Marshal<TypeInfo> : MarshalBasic<TypeKind::Type> {
    static Value To(const TypeInfo& type) { return Value(type); }
    static const TypeInfo& From(const Value& value) { return value.AsType(); }
};

template<class T, class Integer, TypeKind Kind>
struct MarshalInteger {
    static TypeInfo& GetType()
    {
        using Limits = std::numeric_limits<Integer>;
        constexpr std::int64_t kMax = sizeof(Integer) < 8 ? Limits::max() : std::numeric_limits<std::int64_t>::max();
        static TypeInfo& type = detail::NewIntegerType(Kind, typeid(T*), Limits::min(), kMax);
        return type;
    }
    static Value To(T integer) { return static_cast<std::int64_t>(integer); }
    static T From(const Value& value) { return static_cast<T>(value.AsInteger()); }
};

template<std::integral T>
struct Marshal<T> : MarshalInteger<T, T, TypeKind::Integer> {
};

/// A script may pass any integer that fits, named or not: a switch over one needs a default.
template<class T>
requires std::is_enum_v<T>
struct Marshal<T> : MarshalInteger<T, std::underlying_type_t<T>, TypeKind::Enum> {
};

template<class T>
struct Marshal<Ref<T>> {
    static TypeInfo& GetType() { return ObjectType<T>(); }
    static Value To(const RefBase& object) { return object; }
    static Ref<T> From(const Value& value) { return Ref<T>::Unchecked(value.AsObject()); }
};

/// An object passed by reference, which may be neither nil nor destroyed.
template<std::derived_from<Object> T>
struct Marshal<T> {
    static TypeInfo& GetType() { return ObjectType<T>(); }
    static Value To(const T& object) { return Ref<T>(const_cast<T&>(object)); }
    static T& From(const Value& value) { return *Ref<T>::Unchecked(value.AsObject()); }
};

/// For a text, a number or a list that may be nil.
template<class T>
struct Marshal<std::optional<T>> {
    static TypeInfo& GetType()
    {
        static TypeInfo& type = detail::NewOptionalType(Marshal<T>::GetType());
        return type;
    }
    static Value To(const std::optional<T>& optional) { return optional ? Marshal<T>::To(*optional) : Value(); }
    static std::optional<T> From(const Value& value)
    {
        return value.IsNil() ? std::nullopt : std::optional<T>(Marshal<T>::From(value));
    }
};

/// Defined in List.h. Were it not declared here, a file without that header would take a vector for a record.
template<class T>
struct Marshal<std::vector<T>>;

template<class T>
const TypeInfo& TypeOf()
{
    return Marshal<std::remove_cvref_t<T>>::GetType();
}

template<class T>
Value ToValue(const T& value)
{
    return Marshal<T>::To(value);
}

inline Value ToValue(std::string&& text)
{
    return std::move(text);
}

inline Value ToValue(std::optional<std::string>&& text)
{
    return text ? Value(std::move(*text)) : Value();
}

inline Value ToValue(const char* text)
{
    return text;
}

inline Value ToValue(std::nullptr_t)
{
    return {};
}

/// Raises when the value is no T.
template<class T>
T FromValue(Value value)
{
    static_assert(!std::same_as<T, std::string_view>, "the view would outlive the value");
    Coerce(value, TypeOf<T>());
    return Marshal<std::remove_cvref_t<T>>::From(value);
}

} // namespace engine
