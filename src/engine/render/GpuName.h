#pragma once

#include <memory>
#include <utility>

namespace engine {

/// Owns an OpenGL object. It may outlive the context, which has then taken the object with it.
class GpuName {
public:
    GpuName() = default;
    GpuName(unsigned name, void (*release)(unsigned), std::weak_ptr<void> context)
        : m_Name(name), m_Release(release), m_Context(std::move(context))
    {
    }
    GpuName(GpuName&& other) noexcept { *this = std::move(other); }
    GpuName& operator=(GpuName&& other) noexcept
    {
        std::swap(m_Name, other.m_Name);
        std::swap(m_Release, other.m_Release);
        std::swap(m_Context, other.m_Context);
        return *this;
    }
    ~GpuName()
    {
        if (!m_Context.expired())
            m_Release(m_Name);
    }

    /// 0 for none.
    operator unsigned() const { return m_Name; }

private:
    unsigned m_Name = 0;
    void (*m_Release)(unsigned) = nullptr;
    std::weak_ptr<void> m_Context;
};

} // namespace engine
