#pragma once

#include <string_view>
#include <vector>

namespace engine {

/// The numbers of a version written as two to four whole numbers with dots between them, such as "1.0" or "2.1.3".
/// Raises for anything else.
std::vector<int> ParseVersion(std::string_view version);
/// Number by number, so that "1.10" is above "1.9" and "1.2" below "1.2.0". Raises as ParseVersion does.
bool IsVersionAtLeast(std::string_view version, std::string_view least);

} // namespace engine
