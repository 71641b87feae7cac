#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace test {

/// What a watched process is doing. It lies in memory that the watcher shares, so it outlives a crash.
struct Progress {
    void Announce(std::string_view what);

    /// How many members have been begun.
    int members = 0;
    std::atomic<int> announcements = 0;
    char doing[400] = {};
};

struct Mishap {
    int member;
    std::string description;
};

/// Runs `work` in a process of its own. That goes wrong when it dies, takes too much memory, or works for too long
/// without an announcement.
std::optional<Mishap> Watch(const std::function<void(Progress&)>& work);

} // namespace test
