#pragma once

#include <optional>
#include <string>
#include <string_view>

// The rules of a package's files that the packer and the player share.

namespace engine {

/// In the root of what the packer has made. A folder without it is no package: the packer never replaces it, and the
/// player refuses it.
inline constexpr std::string_view kPackageMark = ".puzzlehost-package";
/// Under the package root and under the persistent root.
inline constexpr std::string_view kBundleFolder = "AssetBundle";
/// Always read from the package, under this very name.
inline constexpr std::string_view kHotfixBundle = "luahotfix";

/// The scene under Scenes/ that the player begins with, and the one that a LoadingScene goes on to, whatever the
/// game's settings say.
inline constexpr std::string_view kLaunchScene = "Launch";
inline constexpr std::string_view kSceneAfterLaunch = "init";

/// Changes every letter of UTF-8 text that has a lower-case form, one character for one, as the names of bundles that
/// the player or a designer wrote want. Bytes that are no UTF-8 stay as they are.
std::string ToLowerUnicode(std::string_view text);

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

} // namespace engine
