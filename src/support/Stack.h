#pragma once

#include "support/Host.h"

#include <vector>

namespace host {

/// A Stack as scripts see it, whatever it holds. Values are coerced, and Pop and Peek raise on an empty stack.
class AnyStack : public Object {
public:
    virtual int Count() const = 0;
    virtual void Push(Value value) = 0;
    virtual Value Pop() = 0;
    virtual Value Peek() const = 0;
    virtual void Clear() = 0;

private:
    friend void Describe(Type<AnyStack>&);
};

namespace detail {

TypeInfo& DescribeStack(TypeInfo& type, const TypeInfo& element, Ref<Object> (*create)());
[[noreturn]] void RaiseEmptyStack();
[[noreturn]] void RaiseNilStack(const TypeInfo& type);

template<class T>
class StackOf final : public AnyStack {
public:
    int Count() const override { return static_cast<int>(items.size()); }
    void Push(Value value) override { items.push_back(FromValue<T>(std::move(value))); }
    Value Pop() override { return ToValue<T>(TakeTop()); }
    Value Peek() const override { return ToValue<T>(GetTop()); }
    void Clear() override { items.clear(); }

    const T& GetTop() const
    {
        if (items.empty())
            RaiseEmptyStack();
        return items.back();
    }
    T TakeTop()
    {
        T top = GetTop();
        items.pop_back();
        return top;
    }

    std::vector<T> items; // The top last.
};

} // namespace detail

/// Last in, first out, and scripts can hold it too. Like List it is a handle: a copy is the same stack. Scripts cannot
/// set a field of this type to nil, so a stack that a class holds is always there.
template<class T>
class Stack {
public:
    Stack() : m_Stack(Ref<Storage>::Unchecked(Create())) {}
    // No move: what it was taken from would be left without a stack.
    Stack(const Stack&) = default;
    Stack& operator=(const Stack&) = default;

    int Count() const { return m_Stack.Get()->Count(); }
    bool IsEmpty() const { return m_Stack.Get()->items.empty(); }
    void Push(T item) const { m_Stack.Get()->items.push_back(std::move(item)); }
    /// Raises when it is empty.
    T Pop() const { return m_Stack.Get()->TakeTop(); }
    /// Raises when it is empty.
    T Peek() const { return m_Stack.Get()->GetTop(); }
    void Clear() const { m_Stack.Get()->Clear(); }

private:
    using Storage = detail::StackOf<T>;
    friend struct engine::Marshal<Stack>;

    explicit Stack(const RefBase& stack) : m_Stack(Ref<Storage>::Unchecked(stack)) {}

    static TypeInfo& GetType()
    {
        static TypeInfo& type = detail::DescribeStack(ObjectType<Storage>(), TypeOf<T>(), &Create);
        return type;
    }
    static Ref<Object> Create()
    {
        GetType();
        return New<Storage>();
    }

    Ref<Storage> m_Stack;
};

} // namespace host

namespace engine {

template<class T>
struct Marshal<host::Stack<T>> {
    static TypeInfo& GetType() { return host::Stack<T>::GetType(); }
    static Value To(const host::Stack<T>& stack) { return stack.m_Stack; }
    static host::Stack<T> From(const Value& value)
    {
        if (!value.AsObject())
            host::detail::RaiseNilStack(GetType());
        return host::Stack<T>(value.AsObject());
    }
};

} // namespace engine
