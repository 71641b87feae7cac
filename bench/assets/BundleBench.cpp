/*
 * Times opening and unloading an asset bundle file at two sizes. The large file may take at most
 * twice as long as the small one, so a cost that grew with the stored bytes would show as a missed
 * limit.
 */
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleData.h"
#include "engine/core/Files.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/World.h"
#include "support/Ratio.h"

#include <unistd.h>

namespace {

using namespace engine;

constexpr int kEntries = 64;

std::filesystem::path WriteBundle(long size)
{
    BundleContent content;
    // Both sizes have the same number of entries and differ in the bytes of each: 64 MiB gives 1
    // MiB per picture, 64 KiB gives 1 KiB.
    for (int entry = 0; entry < kEntries; ++entry)
        content[fmt::format("Pictures/{}.png", entry)].assign(size / kEntries, 'x'); // Pictures are not compressed.
    const auto file = std::filesystem::temp_directory_path() / fmt::format("puzzlehost-bench-{}", getpid());
    ReplaceFile(file, WriteBundleData("pictures", content));
    return file;
}

void OpenBundle(benchmark::State& state)
{
    const Registry registry;
    const World world(registry);
    const BundleSource source{WriteBundle(state.range(0))};
    for ([[maybe_unused]] auto _ : state) {
        AssetBundle::Open(source)->Unload();
        Object::FreeEnded();
    }
    std::filesystem::remove(source.file);
}

} // namespace

int main(int argc, char** argv)
{
    return bench::Compare(
        argc, argv,
        {{{"open a 64 MiB bundle", OpenBundle, 64 << 20}, {"open a 64 KiB bundle", OpenBundle, 64 << 10}, 2, 500}});
}
