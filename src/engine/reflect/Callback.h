#pragma once

#include "engine/reflect/Marshal.h"

#include <array>
#include <functional>
#include <span>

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

template<class Signature>
class Callback;

/// A slot for a function that a script may supply; where none can, use std::function. It may be replaced or cleared
/// from inside its own call. Calling an empty one raises a Fault. It holds a Ref, so it stays on the main thread.
template<class R, class... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    explicit Callback(Ref<Callable> callable) : m_Callable(std::move(callable)) {}
    template<class F>
    Callback(F function) requires(!std::same_as<F, Callback> && std::is_invocable_r_v<R, F&, Args...>)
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

template<class Signature>
struct Marshal<Callback<Signature>> {
    static TypeInfo& GetType() { return ObjectType<Callable>(); }
    static Value To(const Callback<Signature>& callback) { return callback.GetCallable(); }
    static Callback<Signature> From(const Value& value)
    {
        return Callback<Signature>(Ref<Callable>::Unchecked(value.AsObject()));
    }
};

} // namespace engine
