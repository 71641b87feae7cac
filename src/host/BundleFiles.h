#pragma once

#include <optional>
#include <string>
#include <string_view>

// The rules of bundle files that the packer and the bundle manager share.

namespace host {

/// Under the package root and under the persistent root.
inline constexpr std::string_view kBundleFolder = "AssetBundle";
/// Always read from the package, under this very name.
inline constexpr std::string_view kHotfixBundle = "luahotfix";

/// The 5 to 14 hex digits that the file of a bundle of this name begins with.
std::string GetBundlePrefixDigits(std::string_view bundleName);
/// All that stands before the bundle's data: the digits and four bytes more. A reader only skips it.
std::string GetBundlePrefix(std::string_view bundleName);

bool IsStoryFolderName(std::string_view name);

/// "audio" for "Assets/HotUpdate/Audio/x.mp3", "effect" for "Assets/HotUpdate/Res/Effect/x.png", and "story12_page3"
/// for "Assets/HotUpdate/Res/Story12/Page3/x.png". Nothing for a path too short to name a bundle.
std::optional<std::string> GetBundleNameOfAsset(std::string_view assetPath);

} // namespace host
