#include "engine/reflect/Registry.h"
#include "engine/scene/World.h"
#include "host/DownloadManager.h"
#include "support/Ratio.h"
#include "support/http/TestServer.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

namespace {

using namespace host;

constexpr std::size_t kSize = 256 << 20;
constexpr double kMostGrowthMiB = 16;

std::string url;
const std::filesystem::path target = std::filesystem::temp_directory_path() / fmt::format("download-{}", getpid());

double PeakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void Streamed(benchmark::State& state)
{
    static const double peakBefore = PeakMemoryMiB();
    for (auto _ : state) {
        std::optional<bool> outcome;
        std::int64_t received = 0;
        DownloadManager::GetInstance()->DownloadFileAsync(
            url, target, [&](auto&, bool success, auto&, auto&) { outcome = success; },
            [&](auto&, std::int64_t current, auto, auto) { received = current; }, 0);
        test::StepUntil([&] { return outcome.has_value(); });
        if (!*outcome || received != kSize)
            state.SkipWithError("the download failed");
    }
    const double growth = PeakMemoryMiB() - peakBefore;
    state.SetLabel(fmt::format("memory grew by {:.1f} MiB, at most {}{}", growth, kMostGrowthMiB,
                               growth > kMostGrowthMiB ? "  MISSED" : ""));
    std::filesystem::remove(target);
}

void Curl(benchmark::State& state)
{
    const std::string command = fmt::format("curl -sSf -o '{0}' {1} && sync '{0}'", target.string(), url);
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("curl failed");
    }
    std::filesystem::remove(target);
}

} // namespace

int main(int argc, char** argv)
{
    SetLogLevel(LogLevel::Warning);
    test::TestServer server;
    url = server.Serve("/bundle", {.body = std::string(kSize, 'x')});
    const Registry registry;
    World world(registry);
    return bench::Compare(argc, argv, {{{"a streamed download of 256 MiB", Streamed}, {"curl and sync", Curl}, 2, 1}});
}
