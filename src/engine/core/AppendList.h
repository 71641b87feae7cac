#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

/// A list of plain items that grows at its end, as a frame's drawing does. The room that Extend adds is handed out
/// empty, for the caller to make the items in, where a vector would write every new item twice: once as a default,
/// and then as it is meant to be. Clearing keeps the room.
template<class T>
class AppendList {
    static_assert(std::is_trivially_destructible_v<T>); // What is cleared or dropped needs no ending.

public:
    AppendList() = default;
    AppendList(AppendList&& other) noexcept
        : m_Items(std::exchange(other.m_Items, nullptr)),
          m_Size(std::exchange(other.m_Size, 0)),
          m_Capacity(std::exchange(other.m_Capacity, 0))
    {
    }
    AppendList& operator=(AppendList&& other) noexcept
    {
        AppendList(std::move(other)).Swap(*this);
        return *this;
    }
    ~AppendList() { std::allocator<T>().deallocate(m_Items, m_Capacity); }

    std::size_t size() const { return m_Size; }
    std::size_t capacity() const { return m_Capacity; }
    bool empty() const { return m_Size == 0; }
    T* data() { return m_Items; }
    const T* data() const { return m_Items; }
    T* begin() { return m_Items; }
    T* end() { return m_Items + m_Size; }
    const T* begin() const { return m_Items; }
    const T* end() const { return m_Items + m_Size; }
    T& operator[](std::size_t index) { return m_Items[index]; }
    const T& operator[](std::size_t index) const { return m_Items[index]; }

    void clear() { m_Size = 0; }

    /// Room for `count` more at the end, in which the caller makes them with std::construct_at before anything reads
    /// them. It moves the items, which leaves earlier pointers to them dangling.
    T* Extend(std::size_t count)
    {
        if (m_Capacity - m_Size < count) [[unlikely]]
            Grow(count);
        return m_Items + std::exchange(m_Size, m_Size + count);
    }

    void push_back(const T& item) { std::construct_at(Extend(1), item); }

private:
    void Swap(AppendList& other) noexcept
    {
        std::swap(m_Items, other.m_Items);
        std::swap(m_Size, other.m_Size);
        std::swap(m_Capacity, other.m_Capacity);
    }

    /// As a vector grows: by at least half as much again, so that adding one at a time costs constant time.
    void Grow(std::size_t count)
    {
        const std::size_t capacity = std::max(m_Size + count, m_Capacity + m_Capacity / 2);
        T* const items = std::allocator<T>().allocate(capacity);
        std::uninitialized_copy(begin(), end(), items);
        std::allocator<T>().deallocate(m_Items, m_Capacity);
        m_Items = items;
        m_Capacity = capacity;
    }

    T* m_Items = nullptr;
    std::size_t m_Size = 0;
    std::size_t m_Capacity = 0;
};

} // namespace engine
