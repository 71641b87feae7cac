#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace engine {

/// Keeps its members in order. Only declared here: a .cpp that looks inside includes <nlohmann/json.hpp>.
using Json = nlohmann::ordered_json;

/// Raises a Fault, with the line and column, for text that is malformed, and for text nested so deep that walking
/// it could exhaust the stack.
Json ParseJson(std::string_view text);

/// Compact unless given an indent. Bytes that are not UTF-8 become U+FFFD.
std::string WriteJson(const Json& json, int indent = -1);

} // namespace engine
