/*
 * Checks the engine's basic parts one by one: stored settings, work watching, memory, lists,
 * worker threads, JSON, time, random numbers, text and digests. The tests share no state; each
 * builds what it needs, in a temporary folder where files are involved. Those with threads use
 * semaphores, atomics or a wait for idleness to reach a known state before they compare. The text
 * tests lean on tables of input and expected result, and one of them compares against a slower
 * rule written here.
 */
#include "engine/core/AppendList.h"
#include "engine/core/Clock.h"
#include "engine/core/Digest.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Memory.h"
#include "engine/core/Pattern.h"
#include "engine/core/RandomSource.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Utf8.h"
#include "engine/core/Work.h"
#include "engine/core/WorkerPool.h"
#include "support/WorldTest.h"

#include <nlohmann/json.hpp>
#include <sys/mman.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <ranges>
#include <semaphore>
#include <set>
#include <thread>

namespace test {
namespace {

using namespace engine;
namespace fs = std::filesystem;

TEST(StoredSettings, KeepTheirKindsAndBytesAcrossARestart)
{
    TemporaryFolder folder;
    // The length is given because the text has a zero byte in the middle, where a plain literal
    // would be cut. The bytes are not valid UTF-8 either, so the store needs a form of its own for
    // them.
    const std::string bytes("\xff\0\x80", 3);
    StoredSettings first(folder / "settings");
    first.SetInt("int", -7);
    first.SetFloat("float", 2);
    first.SetString("text", "文字");
    first.SetString("bytes", bytes);
    first.SetInt("gone", 1);
    first.DeleteKey("gone");
    first.Save();

    // Reads the file while the first object still exists, so all it sees comes from `Save`.
    const StoredSettings second(folder / "settings");
    EXPECT_EQ(second.GetInt("int"), -7);
    EXPECT_EQ(second.GetFloat("float"), 2);
    // The float 2 has no fraction but stays a float after the restart, so asking for an integer
    // gives the fallback 9.
    EXPECT_EQ(second.GetInt("float", 9), 9);
    EXPECT_EQ(second.GetString("text"), "文字");
    EXPECT_EQ(second.GetString("bytes"), bytes);
    EXPECT_FALSE(second.HasKey("gone"));
}

TEST(StoredSettings, ADamagedFileIsReportedOnceAndKeptAside)
{
    // Text cut short, a list where an object is needed, and an empty file: each is damage to the
    // file as a whole, so no setting survives.
    for (const char* damaged : {R"({"a": 1, "b)", "[1]", ""}) {
        SCOPED_TRACE(damaged);
        TemporaryFolder folder;
        LogCapture log;
        StoredSettings settings(folder.Write("settings", damaged));
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("damaged")));
        EXPECT_FALSE(settings.HasKey("a"));
        settings.SetInt("c", 3);
        settings.Save();
        // The damaged content must still be there after `Save` has written a new file under the
        // old name.
        EXPECT_EQ(ReadFile(folder / "settings.bad"), damaged);
        EXPECT_EQ(StoredSettings(folder / "settings").GetInt("c"), 3);
    }
}

TEST(StoredSettings, AValueOfAnUnexpectedKindIsSkippedAndTheRestKept)
{
    TemporaryFolder folder;
    LogCapture log;
    // The file parses, so only single values are at fault: `null`, a nested table, and a list of
    // bytes with 256, one more than a byte can hold.
    const std::string damaged =
        R"({"device_id": "5f0c", "musicOn": 1, "none": null, "table": {"a": 1}, "effectOn": 0.5, "bytes": [1, 256]})";
    const fs::path file = folder.Write("settings.json", damaged);
    StoredSettings settings(file);
    const auto skipped = [&](const std::string& key) {
        return AllOf(StartsWith(file.string() + ": " + key + ": expected"), EndsWith("; the setting is skipped"));
    };
    EXPECT_THAT(log.TakeErrors(), ElementsAre(skipped("none"), skipped("table"), skipped("bytes")));
    EXPECT_EQ(settings.GetString("device_id"), "5f0c");
    EXPECT_EQ(settings.GetInt("musicOn"), 1);
    EXPECT_EQ(settings.GetFloat("effectOn"), 0.5f);
    EXPECT_FALSE(settings.HasKey("none") || settings.HasKey("table") || settings.HasKey("bytes"));
    EXPECT_EQ(ReadFile(folder / "settings.json.bad"), damaged);

    settings.SetInt("vibrateOn", 0);
    settings.Save();
    EXPECT_EQ(StoredSettings(file).GetString("device_id"), "5f0c");
    // Saving again must not replace the copy set aside, which is the only place where the skipped
    // values still exist.
    EXPECT_EQ(ReadFile(folder / "settings.json.bad"), damaged);
}

TEST(Work, IsSeenNestedAndOnlyOnTheWatchedThread)
{
    struct Notes final : WorkWatcher {
        void Begin(WorkKind kind, std::string_view subject) override
        {
            lines.push_back(fmt::format("{} {}", GetWorkName(kind), subject));
        }
        void End() override { lines.emplace_back("end"); }
        std::vector<std::string> lines;
    } notes;

    WatchWork(&notes);
    {
        const WorkScope scene(WorkKind::SceneLoad, "Title");
        // Joined at once, so this work surely ran while the watcher was set, and is missing from
        // the notes only because of its thread.
        std::jthread([] { const WorkScope elsewhere(WorkKind::PictureDecode, "Dusk.png"); }).join();
        const WorkScope picture(WorkKind::PictureDecode, "Boat.png");
    }
    // The watcher is held by plain pointer, so it is taken away before `notes` ends. The scope
    // that follows must leave no line.
    WatchWork(nullptr);
    const WorkScope unseen(WorkKind::ScriptChunk, "GameMain");
    // Scopes end in reverse order, so the first `end` belongs to the picture and the second to the
    // scene.
    EXPECT_THAT(notes.lines, testing::ElementsAre("scene load Title", "picture decode Boat.png", "end", "end"));
}

TEST(Memory, ALargeBlockIsPresentAtOnceWithItsBytesAndASmallOneIsLeftAlone)
{
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t size = 40 << 20;
    auto* region = static_cast<char*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(region, MAP_FAILED);
    // Counts the pages of a range that are in memory: `mincore` gives one byte per page, and its
    // lowest bit says whether the page is present. Both ends must lie on page borders.
    const auto present = [&](std::size_t from, std::size_t to) {
        std::vector<unsigned char> pages((to - from) / page);
        EXPECT_EQ(mincore(region + from, to - from, pages.data()), 0);
        return static_cast<std::size_t>(std::ranges::count_if(pages, [](unsigned char state) { return state & 1; }));
    };
    // Written beforehand, to show that bringing pages in does not wipe what they hold.
    region[page * 3 + 5] = 'k';

    // A block that begins and ends inside a page, as the allocator's do.
    FaultInLargeBlock(region + page + 100, size - 4 * page);
    // The block runs from 100 bytes into page 1 to 100 bytes into the third page from the end. The
    // whole pages within it are those from 2 up to there, five fewer than all: 10235 of 10240 with
    // pages of 4096 bytes.
    EXPECT_EQ(present(2 * page, size - 3 * page), size / page - 5);
    EXPECT_EQ(region[page * 3 + 5], 'k');
    EXPECT_EQ(region[page * 4], 0);

    // Three pages are too small a block to act on. Only the last two are checked, because the
    // earlier block already reached into the first of them.
    FaultInLargeBlock(region + size - 3 * page, 3 * page);
    EXPECT_EQ(present(size - 2 * page, size), 0U);
    munmap(region, size);
}

TEST(AppendList, KeepsWhatWasMadeInItsRoomAsItGrowsAndItsRoomWhenCleared)
{
    AppendList<std::uint64_t> list;
    std::uint64_t next = 0;
    // Room for 1111 values in six steps, plus one `push_back` after each, makes 1117. The zero
    // checks that extending by nothing is harmless.
    for (const std::size_t count : {1, 3, 0, 100, 7, 1000}) {
        // `Extend` counts the new elements at once but leaves making them to the caller, so each
        // must be constructed before the list is used again.
        std::uint64_t* room = list.Extend(count);
        for (std::size_t i = 0; i < count; ++i)
            std::construct_at(room + i, next++);
        list.push_back(next++);
    }
    ASSERT_EQ(list.size(), next);
    // The values are consecutive, so one lost, doubled or moved while the list grew would show.
    EXPECT_TRUE(std::ranges::equal(list, std::views::iota(std::uint64_t{0}, next)));

    AppendList<std::uint64_t> moved = std::move(list);
    EXPECT_EQ(moved.size(), next);
    EXPECT_TRUE(list.empty());
    const std::size_t room = moved.capacity();
    moved.clear();
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(moved.capacity(), room);
}

TEST(WorkerPool, ForEachCallsEachIndexOnceAndALaneOnOneThreadAtATime)
{
    WorkerPool pool(3);
    std::vector<std::atomic<int>> calls(300);
    // Four lanes: three workers and the caller. The call below asks for nine, and `at` would throw
    // if a lane beyond the fourth were handed out.
    std::array<std::atomic<bool>, 4> busy{};
    std::atomic<bool> overlapped = false;
    std::atomic<bool> offCaller = false;
    const auto caller = std::this_thread::get_id();
    for (int round = 0; round < 3; ++round) {
        pool.ForEach(calls.size(), 9, [&](std::size_t index, std::size_t lane) {
            // `exchange` returns the old value, so finding `true` means that another call is still
            // running on this lane.
            overlapped = overlapped || busy.at(lane).exchange(true);
            // Lane 0 belongs to the calling thread and to no other, so the two conditions must
            // agree.
            offCaller = offCaller || ((lane == 0) != (std::this_thread::get_id() == caller));
            ++calls[index];
            // Keeps the lane occupied for a moment, so that an overlap has a chance to be seen.
            std::this_thread::sleep_for(std::chrono::microseconds(20));
            busy[lane] = false;
        });
    }
    EXPECT_TRUE(std::ranges::all_of(calls, [](const std::atomic<int>& count) { return count == 3; }));
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(offCaller);

    std::thread::id single;
    // A single index is run by the caller itself, even with four lanes allowed.
    pool.ForEach(1, 4, [&](std::size_t, std::size_t) { single = std::this_thread::get_id(); });
    EXPECT_EQ(single, caller);

    std::atomic<int> ran = 0;
    const auto raiseAtSeven = [&](std::size_t index, std::size_t) {
        ++ran;
        if (index == 7)
            throw Fault("seven");
    };
    EXPECT_THAT([&] { pool.ForEach(40, 4, raiseAtSeven); }, Raises("seven"));
    // The exception reaches the caller only after all 40 indexes have run, so one failure does not
    // leave the others undone.
    EXPECT_EQ(ran, 40);

    // The plain set needs no lock, because with one lane everything runs on the calling thread.
    std::set<std::thread::id> oneLane;
    pool.ForEach(5, 1, [&](std::size_t, std::size_t lane) {
        oneLane.insert(std::this_thread::get_id());
        EXPECT_EQ(lane, 0u);
    });
    EXPECT_THAT(oneLane, ElementsAre(caller));
}

TEST(WorkerPool, AWaitingJobOfAHigherPriorityGoesFirst)
{
    WorkerPool pool(1);
    JobGroup ahead(pool, Priority::Ahead, 10);
    JobGroup glyphs(pool, Priority::Glyphs, 10);
    std::binary_semaphore mayEnd(0);
    std::binary_semaphore busy(0);
    ahead.Submit([&](std::stop_token) {
        busy.release();
        mayEnd.acquire();
    });
    // From here the only worker is held inside the first job, so the four jobs submitted next all
    // wait together and the pool has to choose between them.
    busy.acquire();
    std::string order;
    for (const char name : {'a', 'b'}) {
        ahead.Submit([&order, name](std::stop_token) { order += name; });
        glyphs.Submit([&order, name](std::stop_token) { order += static_cast<char>(std::toupper(name)); });
    }
    mayEnd.release();
    ahead.WaitUntilIdle();
    glyphs.WaitUntilIdle();
    // They were submitted as a, A, b, B. The glyph jobs go first, and within a group the order of
    // submission stays. The string needs no lock, since one worker runs them all.
    EXPECT_EQ(order, "ABab");
}

TEST(WorkerPool, BlockingJobsRunBesideTheWorkersAsManyAtOnceAsTheirGroupAllows)
{
    WorkerPool pool(1);
    JobGroup network(pool, Priority::Blocking, 2);
    std::atomic<int> started = 0;
    for (int job = 0; job < 4; ++job) {
        // These jobs end only when asked to stop, so the first two hold both places of their group
        // for as long as the test needs.
        network.Submit([&](const std::stop_token& stop) {
            ++started;
            while (!stop.stop_requested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
    for (int i = 0; i < 5'000 && started < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    JobGroup glyphs(pool, Priority::Glyphs, 1);
    std::atomic<bool> rendered = false;
    // The pool has one worker and two jobs are blocked. This one can finish only if blocking jobs
    // do not occupy the worker.
    glyphs.Submit([&](std::stop_token) { rendered = true; });
    glyphs.WaitUntilIdle();
    EXPECT_TRUE(rendered);
    // Two running and two still waiting for a place.
    EXPECT_EQ(network.CountUnfinished(), 4u);

    // `Stop` asks the running jobs to end, waits for them and drops those waiting, so `started`
    // stays at 2. Later jobs of this group are ignored, while other groups on the pool go on
    // working.
    network.Stop();
    EXPECT_EQ(started, 2);
    EXPECT_EQ(network.CountUnfinished(), 0u);
    network.Submit([](std::stop_token) { ADD_FAILURE() << "ran after the stop"; });
    glyphs.Submit([&](std::stop_token) { rendered = false; });
    glyphs.WaitUntilIdle();
    EXPECT_FALSE(rendered);
}

TEST(Json, RefusesMalformedAndAbsurdlyNestedText)
{
    EXPECT_THAT([] { ParseJson("{\n\"a\": }"); }, Raises("line 2"));
    // Must be refused by a limit on depth, before the nesting can use up the stack.
    EXPECT_THAT([] { ParseJson(std::string(100'000, '[') + std::string(100'000, ']')); }, Raises("nested"));
    // Members keep the order of the text, and 2.0 stays a float instead of becoming 2.
    EXPECT_EQ(WriteJson(ParseJson(R"({"b": 1, "a": 2.0})")), R"({"b":1,"a":2.0})");
}

TEST(Clock, RunsFiftyFixedStepsASecondAndDoesNotCatchUpOnAStall)
{
    Clock clock;
    const auto frame = [&](double seconds) {
        clock.Advance(seconds, false);
        int steps = 0;
        // `NextFixedStep` has to be called until it refuses, as one frame may hold no step, one or
        // several.
        while (clock.NextFixedStep())
            ++steps;
        return steps;
    };
    int steps = 0;
    for (int i = 0; i < 600; ++i)
        steps += frame(1.0 / 60);
    // 600 frames of 1/60 second are 10 seconds, at 50 steps each.
    EXPECT_EQ(steps, 500);
    // A frame of 60 seconds would call for 3000 steps; it gives 16, or 0.32 seconds' worth. Real
    // time still counts the whole stall, hence 10 + 60 = 70 below.
    EXPECT_EQ(frame(60), 16);
    EXPECT_NEAR(clock.GetRealTime(), 70, 1e-6);
}

TEST(RandomSource, RepeatsForASeedAndStaysInsideItsRange)
{
    RandomSource a(7), b(7);
    std::set<int> rising, falling;
    for (int i = 0; i < 100; ++i) {
        // The distance between these bounds does not fit in an `int`, so it must be computed in a
        // wider or unsigned type.
        EXPECT_EQ(a.Range(INT_MIN, INT_MAX), b.Range(INT_MIN, INT_MAX));
    }
    for (int i = 0; i < 100; ++i) {
        rising.insert(a.Range(-1, 2));
        // The first bound is included and the second left out, whichever is larger: from 2 down to
        // -1 gives 2, 1 and 0. Equal bounds give that value.
        falling.insert(a.Range(2, -1));
    }
    EXPECT_THAT(rising, ElementsAre(-1, 0, 1));
    EXPECT_THAT(falling, ElementsAre(0, 1, 2));
    EXPECT_EQ(a.Range(4, 4), 4);
}

TEST(Math, EulerAnglesSurviveTheTripThroughAQuaternion)
{
    // Angles come back within 0 to 360, so 350 does not turn into -10. At an x of 90 the turns
    // about y and z share an axis and many pairs mean the same rotation; the one with z at 0 is
    // expected.
    for (const Vector3& angles : {Vector3(0, 0, 0), {0, 0, 270}, {10, 20, 30}, {350, 180, 181}, {90, 40, 0}})
        EXPECT_THAT(ToEuler(FromEuler(angles)), Near(angles, 0.02f));
    EXPECT_THAT(FromEuler({0, 0, 90}) * Vector3(1, 0, 0), Near(Vector3(0, 1, 0)));
}

TEST(Strings, NumbersMustBeTheWholeText)
{
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseFloat("-1.5e1"), -15);
    // A second sign, inner spaces, a fraction or a number too large for an `int` gives no value at
    // all, never the part that could be read.
    for (const char* bad : {"", "1x", "+-1", "1 2", "1.5", "99999999999"})
        EXPECT_EQ(ParseInt(bad), std::nullopt) << bad;
}

TEST(Strings, PlainLowerCaseTakesOnlyAsciiLetters)
{
    // The bytes of `Ä` lie outside ASCII and must pass unchanged, whatever the locale.
    EXPECT_EQ(ToLower("ÄaB"), "Äab");
}

TEST(Utf8, EachByteOutsideAWellFormedCharacterBecomesAQuestionMark)
{
    // One question mark stands for each bad byte, not for each broken sequence: the overlong pair
    // and triple in the third case give five. The second text is split into pieces because a
    // hexadecimal escape would otherwise swallow the letters b and c after it.
    const std::pair<std::string, std::string> cases[]{
        {"aé门😀\uFFFD\uD7FF\U0010FFFF", "aé门😀\uFFFD\uD7FF\U0010FFFF"},
        {"a\xF1\x80\x80\xE1\x80\xC2"
         "b\x80"
         "c\x80\xBF"
         "d",
         "a??????b?c??d"},
        {"\xC0\xAF\xE0\x80\xAF", "?????"},
        {"\xED\xA0\x80x", "???x"},
        {"\xF4\x90\x80\x80\xF8\x88\xFF", "???????"},
        {"\xE2\x82\xE2\x82\xAC", "??€"},
        {"\xF0\x9F\x98", "???"},
    };
    // Copied rather than bound by reference, since `MakeValidUtf8` changes the text in place.
    for (auto [bytes, text] : cases) {
        // `DecodeTextFile` also removes the byte order mark put in front here; `MakeValidUtf8` is
        // given the text without it.
        EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBF" + bytes), text) << bytes;
        MakeValidUtf8(bytes);
        EXPECT_EQ(bytes, text);
    }
}

TEST(Strings, AFloatTooSmallIsZeroAndOneTooLargeIsNone)
{
    // Some exponents exceed 64 bits or reach their edge, so adding the shift of the decimal point
    // must not overflow. Others are judged only after that shift: 123456e-51 is about 1.2e-46,
    // below half the smallest float.
    for (const char* tiny : {"1e-50", "-0.000000000000000000000000000000000000000000000001", "1e-99999999999999999999",
                             "1e-9223372036854775807", "123456e-51", "0.1e-45"}) {
        const std::optional<float> number = ParseFloat(tiny);
        EXPECT_EQ(number, 0) << tiny;
        // Minus zero equals zero in the line above, so the sign is compared separately.
        EXPECT_EQ(number && std::signbit(*number), tiny[0] == '-') << tiny;
    }
    // The long number lies midway between the largest float and 2^128, the first value that rounds
    // out of range. 0.001e42 is 1e39 and too large despite its small digits.
    for (const char* huge : {"1e39", "-1e99999999999999999999", "10e9223372036854775807",
                             "340282356779733661637539395458142568448", "0.001e42"})
        EXPECT_EQ(ParseFloat(huge), std::nullopt) << huge;
    // 1e-45 lies nearer to the smallest float, about 1.4e-45, than to zero, so it rounds up.
    EXPECT_EQ(ParseFloat("1e-45"), std::numeric_limits<float>::denorm_min());
}

/// MakeValidUtf8's rule read off the character decoder, one character at a time.
std::string ValidByDecoding(std::string_view bytes)
{
    std::string text;
    while (!bytes.empty()) {
        const auto [code, length] = DecodeFirstUtf8(bytes);
        // A failed decoding gives U+FFFD with length 1. The same character properly written takes
        // three bytes and is kept as it is.
        text += code == U'\uFFFD' && length == 1 ? "?" : bytes.substr(0, length);
        bytes.remove_prefix(length);
    }
    return text;
}

TEST(Utf8, MakingValidTurnsEachByteOfNoCharacterIntoAQuestionMark)
{
    std::vector<std::pair<std::string, std::string>> cases{
        {"a\xC3\xA9\xE9\x97\xA8\xF0\x9F\x98\x80\xEF\xBF\xBD", "a\xC3\xA9\xE9\x97\xA8\xF0\x9F\x98\x80\xEF\xBF\xBD"},
        {"\x80\xBF", "??"},
        {"\xC0\x80\xC1\xBF", "????"},                    // overlong
        {"\xE0\x9F\xBF\xF0\x8F\xBF\xBF", "???????"},     // overlong
        {"\xED\xA0\x80\xED\x9F\xBF", "???\xED\x9F\xBF"}, // a surrogate, then the last character before them
        {"\xF4\x90\x80\x80\xF4\x8F\xBF\xBF", "????\xF4\x8F\xBF\xBF"},
        {"\xF5\x80\xFF", "???"},
        {"\xE2\x82\x41\xE2\x82", "??A??"}, // cut short, inside and at the end
        {"\xE2\xE2\x82\xAC", "?\xE2\x82\xAC"},
        {std::string("\0\xC3", 2), std::string("\0?", 2)},
    };

    // Every text of up to four bytes at the edges of the rules, after an ASCII text of many lengths, then long random
    // texts. The ASCII before changes nothing.
    const std::string_view edges = "\x41\x80\x8F\x90\x9F\xA0\xBF\xC1\xC2\xDF\xE0\xE1\xED\xF0\xF1\xF4";
    std::vector<std::string> shortTexts{""};
    // The list grows while it is read: each text is followed by its 16 extensions. Shorter texts
    // come first, so the loop ends at the first one of four bytes, with 1 + 16 + 256 + 4096 +
    // 65536 = 69905 texts made. An index is used because growth would invalidate an iterator.
    for (std::size_t at = 0; shortTexts[at].size() < 4; ++at) {
        for (const char edge : edges)
            shortTexts.push_back(shortTexts[at] + edge);
    }
    for (std::size_t at = 0; at < shortTexts.size(); ++at) {
        // The ASCII in front shifts the bad bytes through 600 positions, which matters to code
        // that reads several bytes at a time. The `z` on every other text lets a cut sequence end
        // both before a letter and at the end.
        const std::string ascii(at % 600, 'a'), text = shortTexts[at] + (at % 2 ? "z" : "");
        cases.emplace_back(ascii + text, ascii + ValidByDecoding(text));
    }
    // The fixed seed makes a failing text come up again in the next run.
    std::mt19937 random(1);
    for (int count = 0; count < 1000; ++count) {
        std::string text(random() % 1000, '\0');
        // Odd rounds take any byte, while even ones draw from the edges, where sequences that are
        // almost valid are far more frequent.
        for (char& byte : text)
            byte = static_cast<char>(count % 2 ? random() : edges[random() % edges.size()]);
        cases.emplace_back(text, ValidByDecoding(text));
    }
    // Asserts, so that the first difference ends the test instead of printing tens of thousands.
    // The copying form must agree with the one that works in place.
    for (const auto& [bytes, text] : cases) {
        std::string made = bytes;
        MakeValidUtf8(made);
        ASSERT_EQ(made, text) << testing::PrintToString(bytes);
        ASSERT_EQ(CopyAsValidUtf8(bytes), text) << testing::PrintToString(bytes);
    }
}

TEST(Pattern, ReadsAsScriptsWriteItAndSearchesAnyTextWithinItsBounds)
{
    const std::string digits(60'000, '7'), letters(60'000, 'a');
    // `$` matches only at the very end, not before a last line break. `.` takes a whole character,
    // so `é` matches once and a stray byte not at all. A reference to a group that took no part
    // matches the empty text, which is why `y` is found. Going beyond a bound counts as not found
    // and does not throw.
    const std::tuple<const char*, std::string, bool> cases[]{
        {R"(^Story(\d+)$)", "Story12", true},
        {R"(^Story(\d+)$)", "story12", false},
        {R"(^Story(\d+)$)", "Story12\n", false},
        {R"(^Story(\d+)$)", "Story" + digits, true},
        {R"(^Story(\d+)$)", "Story" + digits + "a", false},
        {"", "", true},
        {R"(\u00e9)", "é", true},
        {"^.$", "é", true},
        {"^.$", "\xFF", false},
        {R"(^(x)?\1y$)", "y", true},
        {"^(a|b)*$", letters, true},
        // Beyond the bounds: nested too deep, and a hundred million ways to try.
        {"^(a|b)*$", std::string(200'000, 'a'), false},
        {"^(a|aa)+$", std::string(40, 'a') + "b", false},
    };
    for (const auto& [expression, text, found] : cases)
        EXPECT_EQ(Pattern(expression).Finds(text), found) << expression << " in " << text.substr(0, 20);
    // A malformed expression is refused when the pattern is made, before any search.
    EXPECT_THAT([] { Pattern("Story(\\d+"); }, Raises("\"Story(\\d+\" is no regular expression: missing closing"));
}

TEST(Digest, MatchesThePublishedValues)
{
    // Two lower-case digits are written for each byte, so the 32 bytes of SHA-256 give 64
    // characters.
    EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToHex(Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Digest, Base64KeepsTrailingZerosAndRefusesWhatIsMalformed)
{
    // Four bytes make one full group and one byte over: `AQAA`, then `AA==`. The zeros at the end
    // must come back, so the length has to follow from the padding. The last pair uses both
    // special characters, `/` and `+`.
    const std::pair<std::string, std::string> pairs[]{
        {"", ""}, {{"\1\0\0\0", 4}, "AQAAAA=="}, {"fo", "Zm8="}, {"\xff\xef\xfe", "/+/+"}};
    for (const auto& [bytes, text] : pairs) {
        EXPECT_EQ(ToBase64(bytes), text);
        // Space around the text is skipped.
        EXPECT_EQ(FromBase64(" " + text + "\n"), bytes);
    }
    // Missing or surplus padding, padding before the end, and the `-` of the URL alphabet are each
    // refused as a whole.
    for (const char* text : {"AQ", "A===", "AQ==AQ==", "AQ=A", "AQA-", "===="})
        EXPECT_EQ(FromBase64(text), std::nullopt) << text;
}

} // namespace
} // namespace test
