/*
 * Reads one archive from two threads at once, first from memory and then from a file, and counts
 * each entry that differs or fails.
 */
#include "engine/assets/Zip.h"

#include "support/WorldTest.h"

#include <atomic>
#include <thread>

namespace test {
namespace {

using namespace engine;

// Repeatable text of seven letters, the same for the same seed.
std::string MakeText(int seed, std::size_t size)
{
    std::string text;
    for (std::uint32_t state = seed; text.size() < size;) {
        state = state * 1'103'515'245 + 12'345;
        text += static_cast<char>('a' + (state >> 16) % 7);
    }
    return text;
}

TEST(Zip, TwoThreadsReadEntriesOfOneArchiveAtOnce)
{
    std::map<std::string, std::string> entries;
    for (int i = 0; i < 4; ++i)
        entries[fmt::format("{}.txt", i)] = MakeText(i, 256 << 10);
    std::map<std::string, std::string_view> views(entries.begin(), entries.end());
    const std::string bytes = WriteZip(views, "");
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.Write("bundle", "prefix" + bytes);

    for (const bool inMemory : {true, false}) {
        // The archive starts after the six bytes of `prefix`, hence the offset 6.
        const ZipReader archive = inMemory ? ZipReader(bytes) : ZipReader(file, 6);
        std::atomic<int> wrong = 0;
        const auto readAll = [&] {
            for (int round = 0; round < 10; ++round) {
                for (const auto& [name, text] : entries) {
                    try {
                        wrong += archive.Read(name) != text;
                    } catch (const Fault&) {
                        // An exception leaving a thread's function would end the process, so it is
                        // counted instead.
                        ++wrong;
                    }
                }
            }
        };
        {
            // Joins at the end of this block, before `wrong` is read.
            const std::jthread other(readAll);
            readAll();
        }
        EXPECT_EQ(wrong, 0) << (inMemory ? "in memory" : "in a file");
    }
}

} // namespace
} // namespace test
