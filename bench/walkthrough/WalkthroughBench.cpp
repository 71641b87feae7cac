/*
 * Plays the recorded walkthrough headless twice, once as it is and once reading a pixel of each
 * frame so that it gets drawn, and prints how the frame times compare with a sixtieth of a second.
 * During a run, FrameWork gathers marked work as a tree, and a callback at Phase::Present closes
 * the frame and takes what has ended. Report then turns the frames into percentiles, the cost of
 * saves, and the slowest frames with their work.
 */
#include "app/Game.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Work.h"
#include "engine/render/Texture2D.h"

#include <chrono>
#include <map>

namespace {

using namespace engine;
using SteadyClock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr double kFrameMilliseconds = 1000.0 / 60;

// A screenshot would have its frame drawn and encoded, which the run without drawing must not pay
// for. Only the word with a space on both sides counts.
std::string WithoutScreenshots(const std::string& replay)
{
    std::vector<std::string> lines = Split(replay, '\n');
    std::erase_if(lines, [](const std::string& line) { return line.find(" screenshot ") != std::string::npos; });
    return fmt::to_string(fmt::join(lines, "\n"));
}

using Milliseconds = std::chrono::duration<double, std::milli>;

/// One piece of marked work, with what was marked inside it.
struct Piece {
    WorkKind kind;
    std::string subject;
    double milliseconds = 0;
    std::vector<Piece> within;
};

struct Frame {
    int number;
    double milliseconds;
    std::vector<Piece> work;
};

/// Collects the marked work of the main thread between one frame's end and the next.
class FrameWork final : public WorkWatcher {
public:
    FrameWork() { WatchWork(this); }
    ~FrameWork() override { WatchWork(nullptr); }

    void Begin(WorkKind kind, std::string_view subject) override
    {
        // A new piece goes into the innermost open one. Growing that list can move its elements,
        // but m_Open points at none of them then: while a piece is open, nothing is added beside
        // it, only within it.
        std::vector<Piece>& siblings = m_Open.empty() ? m_Done : m_Open.back().first->within;
        m_Open.emplace_back(&siblings.emplace_back(Piece{kind, std::string(subject)}), SteadyClock::now());
    }

    void End() override
    {
        const auto [piece, start] = m_Open.back();
        piece->milliseconds = Milliseconds(SteadyClock::now() - start).count();
        m_Open.pop_back();
    }

    /// What has ended since the last call. Work still open belongs to the frame in which it ends.
    std::vector<Piece> TakeDone() { return m_Open.empty() ? std::exchange(m_Done, {}) : std::vector<Piece>(); }

private:
    // Outermost pieces, the last of which may still be open. m_Open points into this list, so
    // nothing is handed over before m_Open is empty.
    std::vector<Piece> m_Done;
    std::vector<std::pair<Piece*, SteadyClock::time_point>> m_Open; // The outermost first.
};

/// A headless frame is rasterised only when it is read, which `draw` sees to.
std::vector<Frame> MeasureFrames(bool draw)
{
    const fs::path scratch = SCRATCH;
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    ReplaceFile(scratch / "input.txt", WithoutScreenshots(ReadFile(WALKTHROUGH)));
    // Made before the game, so that it also hears what the constructor marks, and destroyed after
    // it.
    FrameWork work;
    host::Game game({.package = PACKAGE,
                     .data = scratch / "data",
                     .screen = Vector2Int(1920, 1080),
                     .headless = true,
                     .frames = 3000,
                     .input = scratch / "input.txt"});

    std::vector<Frame> frames;
    SteadyClock::time_point last = SteadyClock::now();
    World::Current().Schedule(Phase::Present, [&, pixel = New<Texture2D>(1, 1)] {
        if (draw)
            pixel->ReadPixels({0, 0, 1, 1}, 0, 0);
        const SteadyClock::time_point now = SteadyClock::now();
        // The exchange gives the previous frame's end and stores this one's, so the frames join
        // without a gap.
        frames.push_back({World::Current().GetClock().GetFrameCount(),
                          Milliseconds(now - std::exchange(last, now)).count(), work.TakeDone()});
    });
    game.Run();
    return frames;
}

// Adds up the outer pieces only, since a piece's time includes what is within it: 5 ms with 2 ms
// inside count as 5, not 7.
double Total(const std::vector<Piece>& pieces)
{
    double total = 0;
    for (const Piece& piece : pieces)
        total += piece.milliseconds;
    return total;
}

/// Pieces of one kind and subject, taken together.
struct Group {
    WorkKind kind;
    // A view into the first such piece, so the pieces must outlive the group.
    std::string_view subject;
    int count = 0;
    double milliseconds = 0;
    std::vector<Piece> within;
};

// Two pieces alike of 1 and 2 ms become one group with a count of 2 and 3 ms, and their inner
// pieces are pooled for the next level. The longest group comes first, and equal ones stay in
// order of kind and subject.
std::vector<Group> GroupAlike(const std::vector<Piece>& pieces)
{
    std::map<std::pair<WorkKind, std::string_view>, Group> groups;
    for (const Piece& piece : pieces) {
        Group& group = groups.try_emplace({piece.kind, piece.subject}, Group{piece.kind, piece.subject}).first->second;
        ++group.count;
        group.milliseconds += piece.milliseconds;
        group.within.insert(group.within.end(), piece.within.begin(), piece.within.end());
    }
    std::vector<Group> sorted;
    for (auto& [key, group] : groups)
        sorted.push_back(std::move(group));
    std::ranges::stable_sort(sorted, std::greater(), &Group::milliseconds);
    return sorted;
}

/// Names the longest few of each kind, and sums up the rest.
void PrintWork(const std::vector<Piece>& pieces, int depth)
{
    constexpr int kNamed = 3;
    constexpr double kShortest = 0.1; // Milliseconds. Anything shorter is only counted.
    std::map<WorkKind, std::pair<int, double>> unnamed;
    std::map<WorkKind, int> named;
    const std::string indent(4 * depth, ' ');
    for (const Group& group : GroupAlike(pieces)) {
        // The order of the tests matters: a group that is too short takes none of the three
        // places. With 5, 3, 2 and 1 ms of one kind, the last finds three named already and is
        // only summed up, and what lies within it is not printed.
        if (group.milliseconds < kShortest || named[group.kind]++ >= kNamed) {
            auto& [count, milliseconds] = unnamed[group.kind];
            count += group.count;
            milliseconds += group.milliseconds;
            continue;
        }
        fmt::print("{}{} \"{}\" {:.3f} ms{}\n", indent, GetWorkName(group.kind), group.subject, group.milliseconds,
                   group.count > 1 ? fmt::format(" ({} times)", group.count) : "");
        PrintWork(group.within, depth + 1);
    }
    for (const auto& [kind, sum] : unnamed)
        fmt::print("{}and {} more of {}, {:.3f} ms\n", indent, sum.first, GetWorkName(kind), sum.second);
}

// Looks below a matching piece too, so times nested in one another are both listed.
void CollectTimes(const std::vector<Piece>& pieces, WorkKind kind, std::vector<double>& times)
{
    for (const Piece& piece : pieces) {
        if (piece.kind == kind)
            times.push_back(piece.milliseconds);
        CollectTimes(piece.within, kind, times);
    }
}

/// What a save costs the frame that asks for it: its hand-over to the save thread.
void ReportSaves(const std::vector<Frame>& frames)
{
    std::vector<double> times;
    for (const Frame& frame : frames)
        CollectTimes(frame.work, WorkKind::FileWrite, times);
    if (times.empty())
        return;
    std::ranges::sort(times);
    fmt::print("    {} saves, each {:.3f} ms at the median and {:.3f} ms at most: {:.4f} of a frame at most\n",
               times.size(), times[times.size() / 2], times.back(), times.back() / kFrameMilliseconds);
}

// Needs at least one frame, for the percentiles index into the sorted times. A missed limit is
// printed and does not change the exit code.
void Report(std::string_view name, const std::vector<Frame>& frames, std::optional<double> limit)
{
    constexpr std::size_t kSlowest = 5;
    std::vector<double> times;
    for (const Frame& frame : frames)
        times.push_back(frame.milliseconds);
    std::ranges::sort(times);
    fmt::print("{} ({} frames)\n", name, times.size());
    for (const auto& [label, rank] : {std::pair{"median", 0.5}, {"99th percentile", 0.99}}) {
        // 3000 frames give the places 1500 and 2970; a rank below 1 keeps the place inside the
        // list.
        const double time = times[static_cast<std::size_t>(rank * times.size())];
        const double share = time / kFrameMilliseconds;
        fmt::print("    {} {:.3f} ms: {:.3f} of a frame at 60 a second{}{}\n", label, time, share,
                   limit ? fmt::format(", at most {}", *limit) : "", limit && share > *limit ? "  MISSED" : "");
    }

    ReportSaves(frames);

    std::vector<const Frame*> slowest;
    for (const Frame& frame : frames)
        slowest.push_back(&frame);
    std::ranges::stable_sort(slowest, std::greater(), &Frame::milliseconds);
    slowest.resize(std::min(slowest.size(), kSlowest));
    fmt::print("    the slowest frames:\n");
    for (const Frame* frame : slowest) {
        fmt::print("        frame {}, {:.3f} ms ({:.3f} ms unmarked)\n", frame->number, frame->milliseconds,
                   frame->milliseconds - Total(frame->work));
        PrintWork(frame->work, 3);
    }
    fmt::print("\n");
}

} // namespace

int main()
{
    SetLogLevel(LogLevel::Error);
    Report("The walkthrough without drawing", MeasureFrames(false), 0.05);
    Report("The walkthrough with drawing, at 1920x1080", MeasureFrames(true), std::nullopt);
}
