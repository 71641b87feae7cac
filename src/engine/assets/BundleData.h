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

/// Signed when there is a key. The same arguments give the same bytes.
std::string WriteBundleData(std::string_view name, const BundleContent& content,
                            const std::optional<std::string>& privateKey = {});

bool HoldsScripts(const ZipReader& bundle);

/// Raises unless the data was signed with the private half of this key.
void CheckSignature(std::string_view data, std::string_view publicKey);

} // namespace engine
