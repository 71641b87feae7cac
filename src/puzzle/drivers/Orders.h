#pragma once

#include "support/Host.h"

// What the drivers of animators share. A check that fails logs its message and gives nothing.

namespace engine {
class Animator;
}

namespace host {

/// The parts of an animation event's text, split at every comma and not trimmed.
class EventText {
public:
    explicit EventText(std::string_view text);

    /// Logs `format` as the expected one unless there are from `least` to `most` parts.
    bool Expect(std::size_t least, std::size_t most, std::string_view format) const;
    bool Has(std::size_t index) const { return index < m_Parts.size(); }
    /// Empty beyond the last.
    std::string_view operator[](std::size_t index) const { return Has(index) ? m_Parts[index] : std::string_view(); }
    std::optional<int> GetInt(std::size_t index) const;
    std::optional<float> GetFloat(std::size_t index) const;

    /// Takes TYPE,NAME,VALUE from part `first` on. Without an animator they are only checked.
    void SetParameter(std::size_t first, const Ref<Animator>& animator) const;

private:
    std::string m_Text;
    std::vector<std::string> m_Parts;
};

bool CheckAssigned(const Ref<Animator>& animator, LogLevel level = LogLevel::Error);
/// From its start. Refuses an empty name.
void PlayState(Animator& animator, std::string_view state, LogLevel level = LogLevel::Error);

} // namespace host
