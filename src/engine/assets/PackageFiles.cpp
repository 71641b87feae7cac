#include "engine/assets/PackageFiles.h"

#include "engine/core/Digest.h"
#include "engine/core/Fault.h"
#include "engine/core/Pattern.h"
#include "engine/core/Strings.h"

#include <algorithm>
#include <optional>

namespace engine {

std::string GetBundlePrefixDigits(std::string_view bundleName)
{
    const std::string lower = ToLowerUnicode(bundleName);
    const auto startsCharacter = [](unsigned char byte) { return (byte & 0xC0) != 0x80; };
    const std::size_t characters = std::ranges::count_if(lower, startsCharacter);
    return ToHex(Sha256(lower)).substr(0, characters % 10 + 5);
}

std::string GetBundlePrefix(std::string_view bundleName)
{
    return GetBundlePrefixDigits(bundleName) + std::string(4, '\0');
}

bool IsStoryDirName(std::string_view dirName, std::string_view storyPattern)
{
    // The last pattern is kept, since the path rule asks on every load. Only the main thread asks.
    static std::optional<Pattern> compiled;
    if (!compiled || compiled->GetExpression() != storyPattern) {
        compiled.reset();
        try {
            compiled.emplace(storyPattern);
        } catch (const Fault& error) {
            throw Fault("the story pattern {}", error.what());
        }
    }
    return compiled->Finds(dirName);
}

std::optional<std::string> GetAssetBundleNameByPath(std::string_view assetPath, std::string_view storyPattern)
{
    const std::vector<std::string> parts = Split(assetPath, '/');
    if (parts.size() < 4)
        return std::nullopt;
    if (parts[2] != "Res")
        return ToLowerUnicode(parts[2]);
    if (!IsStoryDirName(parts[3], storyPattern))
        return ToLowerUnicode(parts[3]);
    if (parts.size() < 5)
        return std::nullopt;
    return ToLowerUnicode(parts[3] + "_" + parts[4]);
}

} // namespace engine
