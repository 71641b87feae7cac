#include "engine/assets/DecodeAhead.h"
#include "support/WorldTest.h"

#include <atomic>
#include <thread>

namespace test {
namespace {

using namespace engine;
using namespace std::chrono_literals;

/// Of the files decoded ahead, since the process began.
std::atomic<int> decodedUnits = 0;

/// A result holds as many bytes as its file.
const AheadDecoder kUnits{[](std::string_view bytes) { return bytes.size(); },
                          [](std::string_view bytes) {
                              ++decodedUnits;
                              return AheadDecoded{std::string(bytes), bytes.size()};
                          }};

/// Waits for the workers to have decoded that many files in all.
int Decoded(int count)
{
    for (int i = 0; i < 5'000 && decodedUnits < count; ++i)
        std::this_thread::sleep_for(1ms);
    // Long enough for a worker to decode one more, were it to.
    std::this_thread::sleep_for(20ms);
    return decodedUnits;
}

/// What the decoding ahead has made of the file, or nothing.
std::string Taken(AheadResults& results, std::string_view path)
{
    const std::any taken = results.Take(path);
    return taken.has_value() ? std::any_cast<std::string>(taken) : "";
}

/// One worker, so that the files are taken in their order, and room for two files of two bytes.
class Ahead : public WorldTest {
protected:
    Ahead()
    {
        decodedUnits = 0;
        DecodeAhead(".unit", kUnits);
        SetAheadBudget(4);
        SetAheadWorkers(1);
    }

    std::unique_ptr<AheadResults> Open(const std::map<std::string, std::string>& files)
    {
        std::vector<std::string> paths;
        for (const auto& [path, bytes] : files)
            paths.push_back(path);
        return std::make_unique<AheadResults>(paths,
                                              [files](std::string_view path) { return files.at(std::string(path)); });
    }
};

TEST_F(Ahead, ABundleOpenedLaterTakesTheRoomOfTheOldestUnclaimedResults)
{
    // What comes last of one bundle waits for room, rather than push out what comes first.
    const auto first = Open({{"a.unit", "aa"}, {"b.unit", "bb"}, {"c.unit", "cc"}});
    EXPECT_EQ(Decoded(2), 2);
    EXPECT_EQ(GetAheadMemory().held, 4u);

    const auto second = Open({{"d.unit", "dd"}});
    EXPECT_EQ(Decoded(3), 3);
    EXPECT_EQ(GetAheadMemory().held, 4u);
    EXPECT_EQ(Taken(*first, "a.unit"), "");
    EXPECT_EQ(Taken(*first, "c.unit"), "");
    EXPECT_EQ(Taken(*first, "b.unit"), "bb");
    EXPECT_EQ(Taken(*second, "d.unit"), "dd");
    EXPECT_EQ(GetAheadMemory().held, 0u);
    EXPECT_LE(GetAheadMemory().most, 4u);
}

TEST_F(Ahead, SmallerFilesPassOneThatDoesNotFit)
{
    const auto results = Open({{"a.unit", "aa"}, {"b.unit", "bbb"}, {"c.unit", "cc"}, {"d.unit", "ddddd"}});
    EXPECT_EQ(Decoded(2), 2);
    EXPECT_EQ(Taken(*results, "c.unit"), "cc");
    EXPECT_EQ(Taken(*results, "a.unit"), "aa");
    // Taking makes room for the one that was passed; one larger than the budget is left to its import.
    EXPECT_EQ(Decoded(3), 3);
    EXPECT_EQ(Taken(*results, "b.unit"), "bbb");
    EXPECT_EQ(Taken(*results, "d.unit"), "");
    EXPECT_LE(GetAheadMemory().most, 4u);
}

TEST(AheadAcrossWorlds, DecodesForAWorldMadeAfterAnotherHasEnded)
{
    decodedUnits = 0;
    DecodeAhead(".unit", kUnits);
    SetAheadBudget(4);
    SetAheadWorkers(1);
    const auto read = [](std::string_view path) { return std::string(path.substr(0, 2)); };
    int decoded = 0;
    for (int round = 0; round < 3; ++round) {
        Registry registry;
        World world(registry);
        // The world ends with a file decoded and others waiting for room.
        AheadResults results({"a1.unit", "b2.unit", "c3.unit"}, read);
        decoded += 2;
        EXPECT_EQ(Decoded(decoded), decoded) << round;
        EXPECT_EQ(Taken(results, "a1.unit"), "a1") << round;
        EXPECT_EQ(Decoded(++decoded), decoded) << round;
    }
}

} // namespace
} // namespace test
