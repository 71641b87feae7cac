/*
 * Works out which bundle an asset path belongs to and what the bundle's file begins with. Names
 * are lowered before they are hashed or returned, so spellings that differ only in case share one
 * bundle and one prefix.
 */
#include "engine/assets/PackageFiles.h"

#include "engine/core/Digest.h"
#include "engine/core/Fault.h"
#include "engine/core/Pattern.h"
#include "engine/core/Strings.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <optional>

namespace engine {

std::string ToLowerUnicode(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    std::string lower;
    lower.reserve(text.size());
    for (std::size_t next = 0; next < text.size();) {
        const std::size_t start = next;
        UChar32 character = 0;
        // Moves next past the character, or past ill-formed bytes, for which it gives a negative
        // value; those bytes are copied unchanged.
        U8_NEXT(bytes, next, text.size(), character);
        if (character < 0) {
            lower.append(text.substr(start, next - start));
            continue;
        }
        std::array<std::uint8_t, U8_MAX_LENGTH> encoded{};
        std::size_t size = 0;
        U8_APPEND_UNSAFE(encoded.data(), size, u_tolower(character));
        lower.append(reinterpret_cast<const char*>(encoded.data()), size);
    }
    return lower;
}

std::string GetBundlePrefixDigits(std::string_view bundleName)
{
    const std::string lower = ToLowerUnicode(bundleName);
    const auto startsCharacter = [](unsigned char byte) { return (byte & 0xC0) != 0x80; };
    const std::size_t characters = std::ranges::count_if(lower, startsCharacter);
    // Counts characters, not bytes, after lowering. "audio" has 5, so 5 % 10 + 5 keeps 10 digits.
    return ToHex(Sha256(lower)).substr(0, characters % 10 + 5);
}

std::string GetBundlePrefix(std::string_view bundleName)
{
    // Built by count, since a literal of zero bytes would be appended as an empty string.
    return GetBundlePrefixDigits(bundleName) + std::string(4, '\0');
}

bool IsStoryDirName(std::string_view dirName, std::string_view storyPattern)
{
    // The last pattern is kept, since the path rule asks on every load. Only the main thread asks.
    static std::optional<Pattern> compiled;
    if (!compiled || compiled->GetExpression() != storyPattern) {
        // If the new pattern fails to compile, nothing stays cached, and the next call with it
        // tries and raises again.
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
    // The folder is matched in its original case, so "story12" misses the default pattern and
    // names the bundle "story12" without a page.
    if (!IsStoryDirName(parts[3], storyPattern))
        return ToLowerUnicode(parts[3]);
    // A story's bundle takes its name from two folders, so a path that stops at the story has
    // none.
    if (parts.size() < 5)
        return std::nullopt;
    return ToLowerUnicode(parts[3] + "_" + parts[4]);
}

} // namespace engine
