/*
 * Measures downloads from a local test server against the curl command, in time and in memory.
 * Streamed writes a large body to a file and watches how far the peak memory of the process rises;
 * InMemory hands a body to a Lua script and relates the peak to the size of the body. Both start a
 * request and then step the world until a callback has answered. They share the addresses and the
 * Lua environment that main sets up before the first measurement. A missed memory limit is marked
 * in the label and is not an error.
 */
#include "engine/reflect/Callback.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Types.h"
#include "engine/scene/World.h"
#include "engine/script/LuaEnvironment.h"
#include "engine/script/Types.h"
#include "host/DownloadManager.h"
#include "host/NetworkManager.h"
#include "host/Types.h"
#include "support/Ratio.h"
#include "support/http/TestServer.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

namespace {

using namespace host;

constexpr std::size_t kSize = 256 << 20;
constexpr std::size_t kInMemorySize = 200 << 20;
constexpr double kMostGrowthMiB = 16;
// The blocking download keeps the bytes and the text until the script has its copies of both; a GET, the text alone.
constexpr double kMostPeakPerBody = 3.2, kMostPeakPerBodyOfGet = 2.2;

// Empty until main has started the server, so the benchmarks can't run before that.
std::string url, randomUrl;
const std::filesystem::path target = std::filesystem::temp_directory_path() / fmt::format("download-{}", getpid());
Ref<LuaEnvironment> lua;

double PeakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, so one division by 1024 makes it MiB. The value is a
    // high-water mark and does not fall when memory is freed.
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// From /proc/self/status, in bytes: "VmRSS" now, or "VmHWM", the peak since ResetPeakMemory.
double ReadMemory(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(name + ":"))
            return std::stod(line.substr(name.size() + 1)) * 1024;
    }
    // Reached when the file can't be opened or has no such line.
    return 0;
}

void ResetPeakMemory()
{
    // Writing 5 to this file makes the kernel set VmHWM back to the current resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::string RandomBytes(std::size_t size)
{
    // The fixed seed gives the same body on every run.
    std::mt19937_64 random(7);
    std::string bytes(size, '\0');
    // Fills whole words of 8 bytes; a shorter tail would stay zero, but 200 MiB divides evenly.
    for (std::size_t at = 0; at + 8 <= size; at += 8) {
        const std::uint64_t word = random();
        std::memcpy(bytes.data() + at, &word, 8);
    }
    return bytes;
}

void Streamed(benchmark::State& state)
{
    // Static, so it is taken at the first call and kept for the later rounds, which makes the
    // growth cover all of them.
    static const double peakBefore = PeakMemoryMiB();
    for (auto _ : state) {
        std::optional<bool> outcome;
        std::int64_t received = 0;
        DownloadManager::GetInstance()->DownloadFileAsync(
            url, target, [&](const auto&, bool success, const auto&, const auto&, const auto&) { outcome = success; },
            [&](auto&, std::int64_t current, auto, auto) { received = current; }, 0);
        // The callbacks hold references to the locals of this iteration, so the loop must not go
        // on before the outcome is there.
        test::StepUntil([&] { return outcome.has_value(); });
        if (!*outcome || received != kSize)
            state.SkipWithError("the download failed");
    }
    const double growth = PeakMemoryMiB() - peakBefore;
    state.SetLabel(fmt::format("memory grew by {:.1f} MiB, at most {}{}", growth, kMostGrowthMiB,
                               growth > kMostGrowthMiB ? "  MISSED" : ""));
    std::filesystem::remove(target);
}

/// The body is random, so that its text form differs from it, and the answer goes to a script: by DownloadFile with
/// an argument of 0, and by NetworkManager.GetWeb with 1.
void InMemory(benchmark::State& state)
{
    const bool web = state.range(0) == 1;
    const Ref<Callable> done = lua->GetGlobal(web ? "fetched" : "downloaded").AsObject().As<Callable>();
    double mostPerBody = 0;
    for (auto _ : state) {
        // Drops the length left by the last iteration, which would otherwise end the wait below at
        // once, and frees old Lua strings before the starting size is read.
        lua->Run("received = nil; collectgarbage()", "bench");
        const double before = ReadMemory("VmRSS");
        ResetPeakMemory();
        if (web)
            NetworkManager::GetInstance()->GetWeb(randomUrl, std::nullopt, NetworkManager::TextCallback(done));
        else
            DownloadManager::GetInstance()->DownloadFile(randomUrl, RequestState::DownloadedFinished(done),
                                                         std::nullopt, 0, 1);
        test::StepUntil([&] { return !lua->GetGlobal("received").IsNil(); });
        // The rise above the starting size, in bodies: 500 MiB more for a body of 200 MiB counts
        // as 2.5. The largest of the iterations is kept.
        mostPerBody = std::max(mostPerBody, (ReadMemory("VmHWM") - before) / kInMemorySize);
        if (lua->GetGlobal("received").AsInteger() != static_cast<std::int64_t>(kInMemorySize))
            state.SkipWithError("the download failed");
    }
    const double mostAllowed = web ? kMostPeakPerBodyOfGet : kMostPeakPerBody;
    state.SetLabel(fmt::format("peak memory {:.2f} times the body, at most {}{}", mostPerBody, mostAllowed,
                               mostPerBody > mostAllowed ? "  MISSED" : ""));
}

void Curl(benchmark::State& state)
{
    // With -f, curl fails on an HTTP error, and && passes that failure on as the exit status. The
    // sync puts the time to reach the disk into the measurement.
    const std::string command =
        fmt::format("curl -sSf -o '{0}' {1} && sync '{0}'", target.string(), state.range(0) ? randomUrl : url);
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
    randomUrl = server.Serve("/random", {.body = RandomBytes(kInMemorySize)});
    Registry registry;
    RegisterSceneTypes(registry);
    RegisterScriptTypes(registry);
    RegisterHostTypes(registry);
    World world(registry);
    SceneObject::Create("Network").AddComponent<NetworkManager>();
    lua = New<LuaEnvironment>();
    // Both functions leave the received length, or -1 on failure. As -1 is not nil, a failed
    // download also ends the wait in InMemory and is then reported.
    lua->Run(R"(function downloaded(url, ok, content, bytes) received = ok and #content == #bytes and #bytes or -1 end
                function fetched(ok, text) received = ok and #text or -1 end)",
             "bench");
    // The streamed pair has to come first: the process peak only rises, so one left by the
    // in-memory downloads would hide growth while streaming. One iteration per round means one
    // whole download.
    return bench::Compare(
        argc, argv,
        {{{"a streamed download of 256 MiB", Streamed}, {"curl and sync", Curl}, 2, 1},
         {{"an in-memory download of 200 MiB, answered to a script", InMemory, 0},
          {"curl and sync, 200 MiB", Curl, 1},
          2,
          1},
         {{"a GET of 200 MiB, answered to a script", InMemory, 1}, {"curl and sync, 200 MiB", Curl, 1}, 2, 1}});
}
