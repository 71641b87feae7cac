/*
 * Wraps methods, functions and variables so that they can be called with an untyped instance and
 * an array of Values. BindMember and BindStatic deduce a signature and pass it to Bind, which
 * pairs the pointer with the matching Thunk; FieldAccess and StaticAccess do the same for
 * variables. During a call the thunk restores the pointer's type, unpacks each Value into an
 * argument and packs the result into a Value. Output parameters travel back through the same
 * argument array.
 */
#pragma once

#include "engine/reflect/Callback.h"
#include "engine/reflect/TypeInfo.h"

#include <array>

// Turns pointers to members into Functions. The pointers are data, not template arguments, and those of objects are
// all widened to members of Object: the compiler then writes one thunk for each signature instead of one for each
// member, which is what keeps a few hundred descriptions cheap to build.

namespace engine {

namespace detail {

template<class T>
using Holder = std::conditional_t<std::is_base_of_v<Object, T>, Object, T>;

// A void* has to be cast back to the type it was made from, so the caller must pass an Object* for
// an object and a T* for anything else. Nothing here checks that the instance really is a T.
template<class T>
T& SelfAs(void* self)
{
    return static_cast<T&>(*static_cast<Holder<T>*>(self));
}

template<class F>
constexpr bool kIsStorable = true;
template<class Signature, class Names>
constexpr bool kIsStorable<Callback<Signature, Names>> = false;

template<class P>
constexpr bool kIsObject = std::is_base_of_v<Object, std::remove_cvref_t<P>>;
template<>
inline constexpr bool kIsObject<const TypeInfo&> = false;

// For example `float&` is an output, while `const float&`, `float` and `Object&` are inputs.
template<class P>
constexpr bool kIsOutput =
    std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>> && !kIsObject<P>;

template<class T>
constexpr const CallbackSignature* kCallbackOf = nullptr;

// Holds the address of TypeOf, not its result, so the table is a compile-time constant and a
// TypeInfo is fetched only when type() is called.
template<class... Args>
constexpr std::array<Parameter, sizeof...(Args)> kParameters{Parameter{
    &TypeOf<std::remove_cvref_t<Args>>, kIsOutput<Args>, kIsObject<Args>, kCallbackOf<std::remove_cvref_t<Args>>}...};

template<class Names, class R, class... Args>
constexpr CallbackSignature kCallbackSignature{&TypeOf<std::remove_cvref_t<R>>, kParameters<Args...>, Names::names};

// The signature's own parameters go through kCallbackOf again, so a callback that takes a callback
// is described at both levels.
template<class R, class... Args, class Names>
constexpr const CallbackSignature* kCallbackOf<Callback<R(Args...), Names>> = &kCallbackSignature<Names, R, Args...>;

/// Lends a variable to an output parameter, and hands it back when the call is over.
template<class T>
struct Output {
    // Runs at the end of the full expression that makes the call, so the function has already
    // written its result. With an `int&` parameter the variable starts at 0; if the function sets
    // it to 7, the caller finds 7 in that place of the array. What the caller put there before is
    // not read.
    ~Output() { argument = ToValue(variable); }
    operator T&() { return variable; }

    Value& argument;
    T variable{};
};

// decltype(auto) passes on whatever From returns, reference or value, without forcing a copy.
template<class P>
decltype(auto) Unpack(Value& argument)
{
    if constexpr (kIsOutput<P>)
        return Output<std::remove_reference_t<P>>{argument};
    else
        return Marshal<std::remove_cvref_t<P>>::From(argument);
}

template<class Pointer, class Self, class R, class Indices, class... Args>
struct Thunk;

// The index sequence pairs each parameter type with its place in the array, so the caller must
// supply at least as many Values as there are Args.
template<class Pointer, class Self, class R, std::size_t... I, class... Args>
struct Thunk<Pointer, Self, R, std::index_sequence<I...>, Args...> {
    static R Invoke(Pointer pointer, [[maybe_unused]] void* self, [[maybe_unused]] Value* arguments)
    {
        // Three cases: a member function, a function without an instance (Self is void), and a
        // free function that takes the instance first.
        if constexpr (std::is_member_function_pointer_v<Pointer>)
            return (SelfAs<Self>(self).*pointer)(Unpack<Args>(arguments[I])...);
        else if constexpr (std::is_void_v<Self>)
            return pointer(Unpack<Args>(arguments[I])...);
        else
            return pointer(SelfAs<Self>(self), Unpack<Args>(arguments[I])...);
    }

    static Value Call(const Function::Target& target, void* self, Value* arguments)
    {
        // A void result cannot be passed to ToValue, so an empty Value stands for it.
        if constexpr (std::is_void_v<R>) {
            Invoke(target.As<Pointer>(), self, arguments);
            return {};
        } else {
            return ToValue(Invoke(target.As<Pointer>(), self, arguments));
        }
    }
};

// The Thunk gets the same Pointer type that Target stores, which As needs to read the pointer
// back.
template<class Self, class R, class... Args, class Pointer>
Function Bind(Pointer pointer)
{
    return {&Thunk<Pointer, Self, R, std::index_sequence_for<Args...>, Args...>::Call, Function::Target::Of(pointer),
            &TypeOf<std::remove_cvref_t<R>>, kParameters<Args...>, kCallbackOf<std::remove_cvref_t<R>>};
}

template<class R, class... Args>
Function BindStatic(R (*function)(Args...))
{
    return Bind<void, R, Args...>(function);
}

/// A method of an object's second base class is not widened: the sanitizer would look for an Object where that lies.
template<class T, class C>
constexpr bool kIsMixIn = std::is_base_of_v<Object, T> && !std::is_base_of_v<Object, C>;

template<class T, class R, class C, class... Args>
Function BindMember(R (C::*method)(Args...))
{
    if constexpr (kIsMixIn<T, C>) {
        return Bind<T, R, Args...>(method);
    } else {
        // The step through T compiles only if C is T or one of its bases. The cast to Holder then
        // forgets the class, so the result may only be called on an instance that is a T.
        R (T::*own)(Args...) = method;
        return Bind<Holder<T>, R, Args...>(static_cast<R (Holder<T>::*)(Args...)>(own));
    }
}

template<class T, class R, class C, class... Args>
Function BindMember(R (C::*method)(Args...) const)
{
    if constexpr (kIsMixIn<T, C>) {
        return Bind<T, R, Args...>(method);
    } else {
        R (T::*own)(Args...) const = method;
        return Bind<Holder<T>, R, Args...>(static_cast<R (Holder<T>::*)(Args...) const>(own));
    }
}

// Args leaves out the instance, so it does not show up among the described parameters.
template<class T, class R, class Self, class... Args>
Function BindMember(R (*function)(Self, Args...))
{
    static_assert(std::is_convertible_v<T&, Self>, "the first parameter must be the instance");
    return Bind<T, R, Args...>(function);
}

template<class T, class Lambda>
requires std::is_class_v<Lambda> Function BindMember(Lambda lambda)
{
    // The plus turns a lambda without captures into a function pointer; one with captures does not
    // compile.
    return BindMember<T>(+lambda);
}

template<class Self, class F>
struct FieldAccess {
    static Value Get(const Function::Target& target, void* self, Value*)
    {
        return ToValue(SelfAs<Self>(self).*target.As<F Self::*>());
    }
    static Value Set(const Function::Target& target, void* self, Value* arguments)
    {
        SelfAs<Self>(self).*target.As<F Self::*>() = Marshal<F>::From(*arguments);
        return {};
    }

    static Function Getter(F Self::*field)
    {
        return {&Get, Function::Target::Of(field), &TypeOf<F>, {}, kCallbackOf<F>};
    }
    // Describes exactly one parameter, as AddProperty demands of a setter.
    static Function Setter(F Self::*field)
    {
        return {&Set, Function::Target::Of(field), &TypeOf<void>, kParameters<F>};
    }
};

template<class F>
struct StaticAccess {
    static Value Get(const Function::Target& target, void*, Value*) { return ToValue(*target.As<F*>()); }
    static Value Set(const Function::Target& target, void*, Value* arguments)
    {
        *target.As<F*>() = Marshal<F>::From(*arguments);
        return {};
    }

    static Function Getter(F* field)
    {
        return {&Get, Function::Target::Of(field), &TypeOf<F>, {}, kCallbackOf<std::remove_cv_t<F>>};
    }
    static Function Setter([[maybe_unused]] F* field)
    {
        // An empty Function tells AddProperty that there is no setter. The constexpr branch also
        // keeps Set from being instantiated for a const F, to which it could not assign.
        if constexpr (std::is_const_v<F>)
            return {};
        else
            return {&Set, Function::Target::Of(field), &TypeOf<void>, kParameters<F>};
    }
};

// Args are fixed by the class and only R and C are deduced, which lets the compiler choose among
// overloads when given just a name.
template<class... Args>
struct OverloadPicker {
    template<class R>
    constexpr auto operator()(R (*function)(Args...)) const
    {
        return function;
    }
    template<class R, class C>
    constexpr auto operator()(R (C::*method)(Args...)) const
    {
        return method;
    }
    template<class R, class C>
    constexpr auto operator()(R (C::*method)(Args...) const) const
    {
        return method;
    }
};

} // namespace detail
} // namespace engine
