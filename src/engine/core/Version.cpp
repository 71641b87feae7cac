/*
 * Parses dotted version numbers and compares them as vectors of integers, so the first number that
 * differs decides.
 */
#include "engine/core/Version.h"

#include "engine/core/Fault.h"
#include "engine/core/Strings.h"

namespace engine {

std::vector<int> ParseVersion(std::string_view version)
{
    const std::vector<std::string> pieces = Split(version, '.');
    std::vector<int> parts;
    for (const std::string& piece : pieces) {
        // Text that is no integer becomes -1, so one test refuses it together with negative
        // numbers.
        parts.push_back(ParseInt(piece).value_or(-1));
        if (parts.back() < 0 || pieces.size() < 2 || pieces.size() > 4)
            throw Fault("\"{}\" is no version number", version);
    }
    return parts;
}

bool IsVersionAtLeast(std::string_view version, std::string_view least)
{
    return ParseVersion(version) >= ParseVersion(least);
}

} // namespace engine
