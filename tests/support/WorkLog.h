#pragma once

#include "engine/core/Work.h"

#include <string>
#include <vector>

namespace test {

/// The marked work that the calling thread begins while it lives.
struct WorkLog final : engine::WorkWatcher {
    WorkLog() { engine::WatchWork(this); }
    ~WorkLog() override { engine::WatchWork(nullptr); }

    void Begin(engine::WorkKind kind, std::string_view subject) override { pieces.emplace_back(kind, subject); }
    void End() override {}

    /// The subjects of the pieces of one kind, in order.
    std::vector<std::string> Of(engine::WorkKind kind) const
    {
        std::vector<std::string> subjects;
        for (const auto& [each, subject] : pieces) {
            if (each == kind)
                subjects.push_back(subject);
        }
        return subjects;
    }

    std::vector<std::pair<engine::WorkKind, std::string>> pieces;
};

} // namespace test
