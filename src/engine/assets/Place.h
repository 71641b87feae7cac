#pragma once

#include "engine/core/Fault.h"

namespace engine {

[[noreturn]] void RaiseAt(std::string_view place, const Fault& fault);

/// Runs `action`, and puts `place` before the text of a Fault from it. Nested calls spell out the way to what is wrong:
/// "Scenes/Hall.json: /Door: Lamp: colors[2]: expected ...".
template<class Action>
decltype(auto) At(std::string_view place, Action&& action)
{
    try {
        return action();
    } catch (const Fault& fault) {
        RaiseAt(place, fault);
    }
}

} // namespace engine
