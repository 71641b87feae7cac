#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

using CsvRow = std::vector<std::string>;

/// Cells are parted by commas. One in double quotes may hold commas and line breaks, and "" for a quote. Blank lines
/// and a leading byte order mark are skipped. Raises for a quote that is never closed.
std::vector<CsvRow> ParseCsv(std::string_view text);

} // namespace engine
