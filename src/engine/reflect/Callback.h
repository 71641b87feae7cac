#pragma once

#include "engine/reflect/Marshal.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <string_view>

namespace engine {

/// A function of either side: a script's, or one written in C++. One script function is always the same object.
class Callable : public Object {
public:
    /// Gives the first result. A script error is raised as a Fault.
    virtual Value Call(std::span<Value> arguments) = 0;
};

namespace detail {

[[noreturn]] void RaiseTooFewArguments(std::size_t expected, std::size_t given);

template<class R, class... Args>
class NativeCallable final : public Callable {
public:
    explicit NativeCallable(std::function<R(Args...)> function) : function(std::move(function)) {}

    Value Call(std::span<Value> arguments) override
    {
        if (arguments.size() < sizeof...(Args))
            RaiseTooFewArguments(sizeof...(Args), arguments.size());
        return CallWith(arguments, std::index_sequence_for<Args...>());
    }

    std::function<R(Args...)> function;

private:
    template<std::size_t... I>
    Value CallWith([[maybe_unused]] std::span<Value> arguments, std::index_sequence<I...>)
    {
        (Coerce(arguments[I], TypeOf<Args>()), ...);
        if constexpr (std::is_void_v<R>) {
            function(Marshal<std::remove_cvref_t<Args>>::From(arguments[I])...);
            return {};
        } else {
            return ToValue(function(Marshal<std::remove_cvref_t<Args>>::From(arguments[I])...));
        }
    }
};

} // namespace detail

template<std::size_t N>
struct ParameterName {
    constexpr ParameterName(const char (&name)[N]) { std::copy_n(name, N, text); }

    char text[N];
};

/// The names of a callback's parameters, one for each in order, for those who read its description: the script
/// reference shows them. The binding goes by position.
template<ParameterName... Names>
struct Named {
    static constexpr std::array<std::string_view, sizeof...(Names)> names{
        std::string_view(Names.text, sizeof(Names.text) - 1)...};
};

template<class Signature, class Names = Named<>>
class Callback;

namespace detail {

template<class F, class Signature>
constexpr bool kHasSignature = false;
template<class Signature, class Names>
constexpr bool kHasSignature<Callback<Signature, Names>, Signature> = true;

} // namespace detail

/// A slot for a function that a script may supply; where none can, use std::function. It may be replaced or cleared
/// from inside its own call. Calling an empty one raises a Fault. It holds a Ref, so it stays on the main thread.
///
/// Named, as in `Callback<void(bool, std::string), Named<"isSuccess", "text">>`, it is a type of its own, which
/// shares its function with any callback of the same signature.
template<class R, class... Args, class Names>
class Callback<R(Args...), Names> {
    static_assert(Names::names.empty() || Names::names.size() == sizeof...(Args), "name every parameter or none");

public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    explicit Callback(Ref<Callable> callable) : m_Callable(std::move(callable)) {}
    template<class OtherNames>
    Callback(const Callback<R(Args...), OtherNames>& other) : m_Callable(other.GetCallable())
    {
    }
    template<class F>
    Callback(F function) requires(!detail::kHasSignature<F, R(Args...)> && std::is_invocable_r_v<R, F&, Args...>)
        : m_Callable(New<Native>(std::move(function)))
    {
    }

    explicit operator bool() const { return static_cast<bool>(m_Callable); }
    bool operator==(const Callback&) const = default;
    const Ref<Callable>& GetCallable() const { return m_Callable; }

    R operator()(Args... args) const
    {
        Callable& callable = *m_Callable;
        if (typeid(callable) == typeid(Native))
            return static_cast<Native&>(callable).function(std::forward<Args>(args)...);
        // A text passed by value is moved, not copied: it may be a whole download.
        std::array<Value, sizeof...(Args)> arguments{ToValue(std::forward<Args>(args))...};
        const Value result = callable.Call(arguments);
        if constexpr (std::same_as<R, bool>) // As the script itself would judge it.
            return result.GetKind() == Value::Kind::Bool ? result.AsBool() : !result.IsNil();
        else if constexpr (!std::is_void_v<R>)
            return FromValue<R>(result);
    }

    void CallIfSet(Args... args) const
    {
        if (*this)
            (*this)(std::forward<Args>(args)...);
    }

    /// For an answer that is owed once: empties the slot first, so that a callback stored during the call is kept.
    void CallOnce(Args... args) { std::exchange(*this, nullptr).CallIfSet(std::forward<Args>(args)...); }

private:
    using Native = detail::NativeCallable<R, Args...>;

    Ref<Callable> m_Callable;
};

template<class Signature, class Names>
struct Marshal<Callback<Signature, Names>> {
    static TypeInfo& GetType() { return ObjectType<Callable>(); }
    static Value To(const Callback<Signature, Names>& callback) { return callback.GetCallable(); }
    static Callback<Signature, Names> From(const Value& value)
    {
        return Callback<Signature, Names>(Ref<Callable>::Unchecked(value.AsObject()));
    }
};

} // namespace engine
