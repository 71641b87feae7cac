#pragma once

#include <map>
#include <string_view>

namespace engine {

using BuiltInFiles = std::map<std::string_view, std::string_view>;

/// The bytes of each file in the repository's resources/ folder, by path. The build generates the definition.
const BuiltInFiles& GetBuiltInFiles();

} // namespace engine
