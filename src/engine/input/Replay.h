#pragma once

#include "engine/input/DeviceEvent.h"

#include <filesystem>
#include <functional>
#include <map>

namespace engine {

class World;

/// Input written down by frame, counted as Time::FrameCount does. docs/input.md has the format.
class Replay {
public:
    /// Raises with `name` and the number of the first line that is wrong.
    Replay(std::string_view text, std::string_view name);

    /// Becomes one of the world's devices. `screenshot` is called at the start of the frame that is to be saved.
    void Play(World& world, std::function<void(const std::filesystem::path&)> screenshot) &&;

private:
    void ParseLine(std::string_view line);
    void AddKeyStroke(int frame, std::string_view name);

    std::multimap<int, DeviceEvent> m_Events;
    std::multimap<int, std::filesystem::path> m_Screenshots;
};

} // namespace engine
