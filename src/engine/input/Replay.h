#pragma once

#include "engine/input/DeviceEvent.h"

#include <filesystem>
#include <functional>
#include <vector>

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
    struct Step {
        int frame;
        std::variant<DeviceEvent, std::filesystem::path> action;
    };

    void ParseLine(std::string_view line);
    void AddKeyStroke(int frame, std::string_view name);

    std::vector<Step> m_Steps;
};

} // namespace engine
