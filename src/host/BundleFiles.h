#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rules of bundle files that the packer and the bundle manager share.

namespace host {

/// In the root of what the packer has made. A folder without it is no package: the packer never replaces it, and the
/// player refuses it.
inline constexpr std::string_view kPackageMark = ".puzzlehost-package";
/// Under the package root and under the persistent root.
inline constexpr std::string_view kBundleFolder = "AssetBundle";
/// Always read from the package, under this very name.
inline constexpr std::string_view kHotfixBundle = "luahotfix";

/// The 5 to 14 hex digits that the file of a bundle of this name begins with.
std::string GetBundlePrefixDigits(std::string_view bundleName);
/// All that stands before the bundle's data: the digits and four bytes more. A reader only skips it.
std::string GetBundlePrefix(std::string_view bundleName);

/// What the name of a story's folder below "Res" matches, unless the scripts give the bundle manager another pattern.
inline constexpr std::string_view kStoryPattern = R"(^Story(\d+)$)";

/// Whether the regular expression (as Pattern reads it) finds a match in the name; its own ^ and $ make that the whole
/// name. A search that Pattern cuts short finds nothing. Raises for a pattern that is none.
bool IsStoryDirName(std::string_view dirName, std::string_view storyPattern = kStoryPattern);

/// "audio" for "Assets/HotUpdate/Audio/x.mp3", "effect" for "Assets/HotUpdate/Res/Effect/x.png", and "story12_page3"
/// for "Assets/HotUpdate/Res/Story12/Page3/x.png". Nothing for a path too short to name a bundle.
std::optional<std::string> GetAssetBundleNameByPath(std::string_view assetPath,
                                                    std::string_view storyPattern = kStoryPattern);

// The records of the version files. The scripts read those files themselves.

struct VersionElement {
    std::string file;
    std::string md5;
    std::int64_t length = 0;
};

struct VersionElementData {
    std::string resVersion;
    std::string dynamicResVersion;
    std::vector<VersionElement> data;
    std::vector<std::string> exclude;
};

struct DynamicVersionElementData {
    std::string dynamicResVersion;
    std::vector<VersionElement> data;
};

struct ActivityConfig {
    std::string checkVersion;
    bool isRelease = false;
};

} // namespace host
