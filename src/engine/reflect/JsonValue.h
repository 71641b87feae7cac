#pragma once

#include "engine/core/Json.h"
#include "engine/reflect/Map.h"

// Plain data, as scripts exchange it with servers and services: no types, no references.

namespace engine {

using Dictionary = Map<std::string, Value>;

/// An object becomes a Dictionary and an array a List<Value>. A number written with a point or an exponent is a real.
Value JsonToValue(const Json& json);

/// The same from text. Raises when that is malformed.
Value ParseJsonValue(std::string_view text);

/// Nothing for text that is malformed or holds anything but an object.
std::optional<Dictionary> ParseDictionary(std::string_view text);

/// A script's table is an array when its keys are 1 to n. What JSON has no form for goes as its text. Raises for data
/// that contains itself or is absurdly large.
Json ValueToJson(const Value& value);

} // namespace engine
