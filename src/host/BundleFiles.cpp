/*
 * Works out bundle names from asset paths, and a prefix from a bundle name's hash. Names are put
 * in lower case first, so spellings that differ just in case agree.
 */
#include "host/BundleFiles.h"

#include "engine/core/Digest.h"
#include "engine/core/Strings.h"

#include <algorithm>

namespace host {

using namespace engine;

std::string GetBundlePrefixDigits(std::string_view bundleName)
{
    const std::string lower = ToLowerUnicode(bundleName);
    // A UTF-8 continuation byte has the form 10xxxxxx, so this counts characters, not bytes.
    const auto startsCharacter = [](unsigned char byte) { return (byte & 0xC0) != 0x80; };
    const std::size_t characters = std::ranges::count_if(lower, startsCharacter);
    // Gives 5 to 14 digits: a name of 12 characters gets 12 % 10 + 5 = 7.
    return ToHex(Sha256(lower)).substr(0, characters % 10 + 5);
}

std::string GetBundlePrefix(std::string_view bundleName)
{
    return GetBundlePrefixDigits(bundleName) + std::string(4, '\0');
}

bool IsStoryDirName(std::string_view name)
{
    constexpr std::string_view kWord = "Story";
    return name.starts_with(kWord) && name.size() > kWord.size() &&
           name.find_first_not_of("0123456789", kWord.size()) == name.npos;
}

std::optional<std::string> GetAssetBundleNameByPath(std::string_view assetPath)
{
    const std::vector<std::string> parts = Split(assetPath, '/');
    if (parts.size() < 4)
        return std::nullopt;
    if (parts[2] != "Res")
        return ToLowerUnicode(parts[2]);
    if (!IsStoryDirName(parts[3]))
        return ToLowerUnicode(parts[3]);
    // A story folder is split by its subfolder: "Assets/Game/Res/Story12/Part1/a.png" gives
    // "story12_part1".
    if (parts.size() < 5)
        return std::nullopt;
    return ToLowerUnicode(parts[3] + "_" + parts[4]);
}

} // namespace host
