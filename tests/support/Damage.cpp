/*
 * Builds the damaged copies of a file that decoder tests run on: first the shortened ones in order
 * of length, then the ones with a single byte inverted.
 */
#include "support/Damage.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace test {

std::vector<DamagedFile> Damage(std::string_view file, const std::vector<std::size_t>& cuts)
{
    constexpr std::size_t kSpread = 16;
    constexpr std::size_t kHeader = 64;
    constexpr std::size_t kHeaderStep = 5;
    std::set<std::size_t> places;
    for (std::size_t at = 1; at < kHeader; at += kHeaderStep)
        places.insert(at);
    for (std::size_t part = 1; part < kSpread; ++part)
        places.insert(file.size() * part / kSpread);
    // For an empty file this wraps round to the largest size_t, which the size checks below drop,
    // so the result is empty.
    places.insert(file.size() - 1);
    std::set<std::size_t> lengths(cuts.begin(), cuts.end());
    lengths.insert(places.begin(), places.end());

    std::vector<DamagedFile> damaged;
    for (const std::size_t length : lengths) {
        if (length < file.size())
            damaged.push_back({fmt::format("cut to {} bytes", length), std::string(file.substr(0, length))});
    }
    for (const std::size_t at : places) {
        if (at >= file.size())
            continue;
        std::string bytes(file);
        // Flipping every bit is sure to change the byte: 0x00 becomes 0xFF.
        bytes[at] = static_cast<char>(~bytes[at]);
        damaged.push_back({fmt::format("byte {} inverted", at), std::move(bytes)});
    }
    return damaged;
}

} // namespace test
