#include "app/Game.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/Texture2D.h"

#include <chrono>

namespace {

using namespace engine;
using SteadyClock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr double kFrameMilliseconds = 1000.0 / 60;

std::string WithoutScreenshots(const std::string& replay)
{
    std::vector<std::string> lines = Split(replay, '\n');
    std::erase_if(lines, [](const std::string& line) { return line.find(" screenshot ") != std::string::npos; });
    return fmt::to_string(fmt::join(lines, "\n"));
}

/// In milliseconds, sorted. A headless frame is rasterised only when it is read, which `draw` sees to.
std::vector<double> MeasureFrames(bool draw)
{
    const fs::path scratch = SCRATCH;
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    ReplaceFile(scratch / "input.txt", WithoutScreenshots(ReadFile(WALKTHROUGH)));
    host::Game game({.package = PACKAGE,
                     .data = scratch / "data",
                     .screen = Vector2Int(1920, 1080),
                     .headless = true,
                     .frames = 3000,
                     .input = scratch / "input.txt"});

    std::vector<double> times;
    SteadyClock::time_point last = SteadyClock::now();
    World::Current().Schedule(Phase::Present, [&, pixel = New<Texture2D>(1, 1)] {
        if (draw)
            pixel->ReadPixels({0, 0, 1, 1}, 0, 0);
        const SteadyClock::time_point now = SteadyClock::now();
        times.push_back(std::chrono::duration<double, std::milli>(now - std::exchange(last, now)).count());
    });
    game.Run();
    std::ranges::sort(times);
    return times;
}

void Report(std::string_view name, const std::vector<double>& times, std::optional<double> limit)
{
    fmt::print("{} ({} frames)\n", name, times.size());
    for (const auto& [label, rank] : {std::pair{"median", 0.5}, {"99th percentile", 0.99}}) {
        const double time = times[static_cast<std::size_t>(rank * times.size())];
        const double share = time / kFrameMilliseconds;
        fmt::print("    {} {:.3f} ms: {:.3f} of a frame at 60 a second{}{}\n", label, time, share,
                   limit ? fmt::format(", at most {}", *limit) : "", limit && share > *limit ? "  MISSED" : "");
    }
    fmt::print("\n");
}

} // namespace

int main()
{
    SetLogLevel(LogLevel::Error);
    Report("The walkthrough without drawing", MeasureFrames(false), 0.1);
    Report("The walkthrough with drawing, at 1920x1080", MeasureFrames(true), std::nullopt);
}
