#pragma once

#include <filesystem>
#include <optional>

namespace host {

struct PackOptions {
    std::filesystem::path game;
    std::filesystem::path package;
    bool hashed = false;
    std::optional<std::string> signKey;
};

/// The same game gives the same bytes. The package must be missing, empty, or an earlier package, which is replaced
/// only once the new one is complete. Raises when anything fails.
void Pack(const PackOptions& options);

} // namespace host
