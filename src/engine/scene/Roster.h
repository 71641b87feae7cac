#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

/// The members that a system visits each frame, in the order they joined. Joining and leaving take constant time and
/// are safe in the middle of a visit: one that joins then waits for the next. It does not hold its members, so a
/// component joins in OnEnable and leaves in OnDisable.
template<class T>
class Roster {
public:
    void Add(T& member)
    {
        if (m_Visits == 0 && m_Members.size() > 2 * m_Positions.size())
            CloseGaps();
        if (m_Positions.try_emplace(&member, m_Members.size()).second)
            m_Members.push_back(&member);
    }

    void Remove(T& member)
    {
        if (const auto entry = m_Positions.extract(&member))
            m_Members[entry.mapped()] = nullptr;
    }

    bool IsEmpty() const { return m_Positions.empty(); }
    std::size_t Count() const { return m_Positions.size(); }

    template<class Visit>
    void ForEach(Visit&& visit)
    {
        if (m_Visits == 0 && m_Members.size() > m_Positions.size())
            CloseGaps();
        struct Visiting {
            ~Visiting() { --count; }
            int& count;
        } visiting{++m_Visits};
        for (std::size_t i = 0, count = m_Members.size(); i < count; ++i) {
            if (T* member = m_Members[i])
                visit(*member);
        }
    }

private:
    void CloseGaps()
    {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_Members.size(); ++i) {
            if (!m_Members[i])
                continue;
            if (i != kept)
                m_Positions[m_Members[kept] = m_Members[i]] = kept;
            ++kept;
        }
        m_Members.resize(kept);
    }

    std::vector<T*> m_Members;
    std::unordered_map<T*, std::size_t> m_Positions;
    int m_Visits = 0;
};

} // namespace engine
