#pragma once

#include "engine/core/Fault.h"
#include "engine/reflect/Marshal.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace engine {

/// A List as scripts and scene files see it, whatever its elements are. Values are coerced and indices checked.
class AnyList : public Object {
public:
    virtual int Count() const = 0;
    virtual Value Get(int index) const = 0;
    virtual void Set(int index, Value value) = 0;
    virtual void Insert(int index, Value value) = 0;
    virtual void RemoveAt(int index) = 0;
    virtual void Clear() = 0;
    /// -1 when it is not there.
    int IndexOf(Value value) const;

    void Add(Value value) { Insert(Count(), std::move(value)); }

private:
    friend void Describe(Type<AnyList>&);
};

namespace detail {

TypeInfo& DescribeList(TypeInfo& type, const TypeInfo& element, Ref<Object> (*create)());

template<class T>
class ListOf final : public AnyList {
public:
    int Count() const override { return static_cast<int>(items.size()); }
    Value Get(int index) const override { return ToValue<T>(items[Checked(index)]); }
    void Set(int index, Value value) override
    {
        T item = FromValue<T>(std::move(value));
        items[Checked(index)] = std::move(item);
    }
    void Insert(int index, Value value) override
    {
        T item = FromValue<T>(std::move(value));
        CheckIndex(index, items.size() + 1);
        items.insert(items.begin() + index, std::move(item));
    }
    void RemoveAt(int index) override { items.erase(items.begin() + Checked(index)); }
    void Clear() override { items.clear(); }

    int Checked(int index) const
    {
        CheckIndex(index, items.size());
        return index;
    }

    std::vector<T> items;
};

/// Walks by index and looks at the length anew at every step, so that the loop's body may change the container.
template<class Items>
struct LiveIterator {
    struct End {};

    decltype(auto) operator*() const { return (*items)[index]; }
    void operator++() { ++index; }
    bool operator==(End) const { return index >= items->size(); }

    Items* items;
    std::size_t index = 0;
};

} // namespace detail

/// A list that scripts can hold too. Like a Ref it is a handle: a copy is the same list, and Clone makes another.
/// A bad index raises a Fault. A loop may change the list under itself, but a reference to an element is good only
/// until the next change, so a loop that calls out takes its elements by value.
template<class T>
class List {
public:
    List() : m_List(Ref<Storage>::Unchecked(Create())) {}
    List(std::initializer_list<T> items) : List() { Items() = items; }
    explicit List(std::vector<T> items) : List() { Items() = std::move(items); }
    // No move: what it was taken from would be left without a list.
    List(const List&) = default;
    List& operator=(const List&) = default;

    /// For the standard algorithms.
    std::vector<T>& Items() const { return m_List.Get()->items; }
    List Clone() const { return List(Items()); }

    int Count() const { return m_List.Get()->Count(); }
    bool IsEmpty() const { return Items().empty(); }
    decltype(auto) operator[](int index) const { return Items()[m_List.Get()->Checked(index)]; }

    void Add(T item) const { Items().push_back(std::move(item)); }
    void Insert(int index, T item) const
    {
        CheckIndex(index, Items().size() + 1);
        Items().insert(Items().begin() + index, std::move(item));
    }
    void RemoveAt(int index) const { m_List.Get()->RemoveAt(index); }
    void Clear() const { Items().clear(); }

    /// -1 when it is not there.
    int IndexOf(const T& item) const
    {
        const auto found = std::find(Items().begin(), Items().end(), item);
        return found == Items().end() ? -1 : static_cast<int>(found - Items().begin());
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    /// Removes the first that is equal, and returns whether there was one.
    bool Remove(const T& item) const
    {
        const int index = IndexOf(item);
        if (index >= 0)
            RemoveAt(index);
        return index >= 0;
    }

    auto begin() const { return detail::LiveIterator<std::vector<T>>{&Items()}; }
    auto end() const { return typename detail::LiveIterator<std::vector<T>>::End(); }

private:
    using Storage = detail::ListOf<T>;
    friend struct Marshal<List>;

    explicit List(const RefBase& list) : m_List(Ref<Storage>::Unchecked(list)) {}

    static TypeInfo& GetType()
    {
        static TypeInfo& type = detail::DescribeList(ObjectType<Storage>(), TypeOf<T>(), &Create);
        return type;
    }
    static Ref<Object> Create()
    {
        GetType();
        return New<Storage>();
    }

    Ref<Storage> m_List;
};

template<class T>
struct Marshal<List<T>> {
    static TypeInfo& GetType() { return List<T>::GetType(); }
    static Value To(const List<T>& list) { return list.m_List; }
    static List<T> From(const Value& value) { return List<T>(value.AsObject()); }
};

/// Passes as a copy, so it suits parameters and results; a field that scripts change in place is a List.
template<class T>
struct Marshal<std::vector<T>> {
    static TypeInfo& GetType() { return Marshal<List<T>>::GetType(); }
    static Value To(const std::vector<T>& items) { return ToValue(List<T>(items)); }
    static std::vector<T> From(const Value& value) { return Marshal<List<T>>::From(value).Items(); }
};

} // namespace engine
