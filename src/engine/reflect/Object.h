#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

namespace engine {

class Object;
struct TypeInfo;
template<class T>
class Ref;
template<class T>
class Type;

namespace detail {

/// What every Ref to one object points at. It outlives the object, which is why no Ref dangles.
struct Cell {
    Object* object = nullptr; // Null once the object is destroyed.
    std::uint32_t holders = 0;
    std::uint32_t watchers = 1; // The object itself and each WeakRef.
};

void LastHolderLeft(Cell& cell);
void StopWatching(Cell& cell);
[[noreturn]] void RaiseAbsent(const TypeInfo& type, bool destroyed);
TypeInfo& NewObjectType(const std::type_info& pointerType);

} // namespace detail

/// The description of a class derived from Object. The class need not be complete.
template<class T>
TypeInfo& ObjectType()
{
    static TypeInfo& type = detail::NewObjectType(typeid(T*));
    return type;
}

/// Anything with an identity: scene objects, components, assets, lists, callbacks. Made by New, held by Ref.
///
/// An object ends when it is destroyed or when its last Ref goes, but its memory is freed only between frames. So a
/// plain pointer or reference is good for the rest of the frame, and a callback may destroy its own owner. It follows
/// that a destructor must not follow plain pointers to other objects. Objects and Refs belong to the main thread.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The most derived of its classes that is described.
    const TypeInfo& GetType() const;
    bool IsDestroyed() const { return m_Cell->object == nullptr; }
    /// Scripts call it too, so a class kept from them goes by the name of the nearest base that they can see.
    virtual std::string ToString() const;

    /// Frees the objects that have ended. The world calls it between frames.
    static void FreeEnded();
    /// How many objects are in memory, for finding leaks.
    static std::size_t GetLiveCount();

    /// New calls this with the object's real class, so that a base class can look at what that overrides.
    template<class Concrete>
    void Constructed()
    {
    }

protected:
    /// From now on every Ref to this object tests false.
    void MarkDestroyed();

private:
    template<class T, class... Args>
    friend Ref<T> New(Args&&... args);
    friend class RefBase;
    friend void detail::LastHolderLeft(detail::Cell&);
    friend void Describe(Type<Object>&);

    void QueueForFreeing();

    detail::Cell* m_Cell;
    mutable const TypeInfo* m_Type = nullptr;
    Object* m_NextEnded = nullptr;
    bool m_MadeByNew = false;
    bool m_Queued = false;
};

/// What all Refs share. Two are equal when they were made from the same object, destroyed or not.
class RefBase {
public:
    RefBase() = default;
    RefBase(const RefBase& other) noexcept : RefBase(other.m_Cell) {}
    RefBase(RefBase&& other) noexcept : m_Cell(std::exchange(other.m_Cell, nullptr)) {}
    RefBase& operator=(RefBase other) noexcept
    {
        std::swap(m_Cell, other.m_Cell);
        return *this;
    }
    ~RefBase()
    {
        if (m_Cell && --m_Cell->holders == 0)
            detail::LastHolderLeft(*m_Cell);
    }

    explicit operator bool() const { return GetObject() != nullptr; }
    Object* GetObject() const { return m_Cell ? m_Cell->object : nullptr; }

    /// The same for every Ref to one object, and for no other while one of them exists. Null when the Ref was never
    /// set, which tells that apart from a Ref to something destroyed.
    const void* GetIdentity() const { return m_Cell; }

    friend bool operator==(const RefBase& a, const RefBase& b) { return a.m_Cell == b.m_Cell; }
    friend bool operator==(const RefBase& a, const Object* b) { return a.GetObject() == b; }

protected:
    explicit RefBase(const Object* object) : RefBase(object ? object->m_Cell : nullptr) {}
    explicit RefBase(detail::Cell* cell) noexcept : m_Cell(cell)
    {
        if (cell)
            ++cell->holders;
    }

private:
    template<class T>
    friend class WeakRef;

    detail::Cell* m_Cell = nullptr;
};

/// Holds an object. Once that is destroyed the Ref tests false, and following it raises a Fault.
/// A header can hold a Ref to a class that it has only declared.
template<class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template<std::derived_from<T> U>
    Ref(U* object) : RefBase(object)
    {
    }
    template<class U>
    Ref(U& object) requires(!std::is_base_of_v<RefBase, U> && std::is_convertible_v<U*, T*>) : RefBase(&object)
    {
    }
    template<class U>
    Ref(Ref<U> other) requires(!std::same_as<U, T> && std::is_convertible_v<U*, T*>) : RefBase(std::move(other))
    {
    }

    /// For code that has checked the class by other means.
    static Ref Unchecked(const RefBase& other) { return Ref(other, 0); }

    /// Null when absent or destroyed.
    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return &**this; }
    T& operator*() const
    {
        if (!GetObject())
            detail::RaiseAbsent(ObjectType<T>(), GetIdentity() != nullptr);
        return *Get();
    }

    /// Empty unless the object is a U.
    template<class U>
    Ref<U> As() const
    {
        return dynamic_cast<U*>(GetObject());
    }

private:
    template<class U>
    friend class WeakRef;

    Ref(const RefBase& other, int) : RefBase(other) {}
    Ref(detail::Cell* cell, int) : RefBase(cell) {}
};

/// Points at an object without keeping it, to break a cycle between objects that nothing ever destroys.
template<class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(const Ref<T>& ref) : WeakRef(ref.m_Cell) {}
    WeakRef(const WeakRef& other) : WeakRef(other.m_Cell) {}
    WeakRef& operator=(WeakRef other) noexcept
    {
        std::swap(m_Cell, other.m_Cell);
        return *this;
    }
    ~WeakRef()
    {
        if (m_Cell)
            detail::StopWatching(*m_Cell);
    }

    Ref<T> Lock() const { return m_Cell && m_Cell->object ? Ref<T>(m_Cell, 0) : Ref<T>(); }

private:
    explicit WeakRef(detail::Cell* cell) : m_Cell(cell)
    {
        if (cell)
            ++cell->watchers;
    }

    detail::Cell* m_Cell = nullptr;
};

template<class T, class... Args>
Ref<T> New(Args&&... args)
{
    T* made = new T(std::forward<Args>(args)...);
    Object& object = *made;
    object.m_MadeByNew = true;
    object.m_Type = &ObjectType<T>();
    made->template Constructed<T>();
    return made;
}

} // namespace engine

template<class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const { return std::hash<const void*>()(ref.GetIdentity()); }
};
