#pragma once

#include "engine/assets/Zip.h"

#include <optional>

// A bundle's data is a ZIP archive with its name in one entry. In a signed one the archive's comment, its last bytes,
// is a signature of every byte before it, and so of both name and content.

namespace engine {

inline constexpr std::string_view kBundleNameEntry = ".bundle-name";
/// In the package root.
inline constexpr std::string_view kPublicKeyFile = "bundle-key.pem";

/// The bytes of each file, by asset path.
using BundleContent = std::map<std::string, std::string>;

/// Whether an entry of this name may stand in a bundle: a relative path with "/" between its names, none of them "..",
/// and no backslash, so that nothing a bundle holds can be taken for a file outside it. An empty name between two
/// slashes is one, since a module name with two dots in a row leads to it.
bool IsAssetPath(std::string_view path);
/// Raises for the first entry whose name is no asset path.
void CheckAssetPaths(const ZipReader& bundle);

/// Signed when there is a key. The same arguments give the same bytes. Raises for a path that is no asset path.
std::string WriteBundleData(std::string_view name, const BundleContent& content,
                            const std::optional<std::string>& privateKey = {});

/// A ".lua" or ".lua.txt" file, in any letter case.
bool IsScriptPath(std::string_view path);
bool HoldsScripts(const ZipReader& bundle);

/// Raises unless the data was signed with the private half of this key.
void CheckSignature(std::string_view data, std::string_view publicKey);

} // namespace engine
