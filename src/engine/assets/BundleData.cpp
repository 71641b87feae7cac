/*
 * Writes the ZIP data of a bundle and checks the data of one that is read. WriteBundleData ends
 * the archive in a comment of blanks and puts the signature over them; CheckSignature cuts the
 * data at the same point, so the two must agree on kSignatureTextSize and GetSignedMessage.
 */
#include "engine/assets/BundleData.h"

#include "engine/assets/Signature.h"
#include "engine/core/Digest.h"
#include "engine/core/Fault.h"
#include "engine/core/Strings.h"

#include <algorithm>

namespace engine {
namespace {

// Base64 writes 4 characters for every 3 bytes begun: 64 bytes would take 66 / 3 * 4 = 88.
constexpr std::size_t kSignatureTextSize = (kSignatureSize + 2) / 3 * 4;

/// The leading text keeps a signature that the key made for another purpose from passing for a bundle's.
std::string GetSignedMessage(std::string_view data)
{
    // The data must be at least as long as the signature's text, or the subtraction wraps; both
    // callers see to that.
    return "puzzlehost bundle\n" + Sha256(data.substr(0, data.size() - kSignatureTextSize));
}

} // namespace

bool IsAssetPath(std::string_view path)
{
    const std::vector<std::string> pieces = Split(path, '/');
    // Only a whole piece counts: "a/../b" is refused, "a..b/c" is not.
    return !path.empty() && !path.starts_with('/') && path.find('\\') == path.npos &&
           std::ranges::find(pieces, "..") == pieces.end();
}

void CheckAssetPaths(const ZipReader& bundle)
{
    for (const std::string& path : bundle.GetNames()) {
        if (!IsAssetPath(path))
            throw Fault(R"(it holds an entry "{}", which is no asset path)", path);
    }
}

std::string WriteBundleData(std::string_view name, const BundleContent& content,
                            const std::optional<std::string>& privateKey)
{
    for (const auto& [path, bytes] : content) {
        if (!IsAssetPath(path))
            throw Fault(R"("{}" cannot be an asset path: expected a path that is not empty, with no ".." between )"
                        R"(its slashes, no "/" at its start and no backslash)",
                        path);
    }
    std::map<std::string, std::string_view> entries(content.begin(), content.end());
    // Set after the content, so it replaces a file of that name.
    entries[std::string(kBundleNameEntry)] = name;
    // The archive records the comment's length in the bytes that get signed, so the room must be
    // there before signing.
    std::string data = WriteZip(entries, std::string(privateKey ? kSignatureTextSize : 0, ' '));
    if (privateKey) {
        const std::string signature = ToBase64(Sign(GetSignedMessage(data), *privateKey));
        data.replace(data.size() - signature.size(), signature.size(), signature);
    }
    return data;
}

bool IsScriptPath(std::string_view path)
{
    const std::string lower = ToLower(path);
    return lower.ends_with(".lua") || lower.ends_with(".lua.txt");
}

bool HoldsScripts(const ZipReader& bundle)
{
    return std::ranges::any_of(bundle.GetNames(), [](const std::string& path) { return IsScriptPath(path); });
}

void CheckSignature(std::string_view data, std::string_view publicKey)
{
    // Text that is not Base64 counts as no signature.
    const std::optional<std::string> signature =
        data.size() > kSignatureTextSize ? FromBase64(data.substr(data.size() - kSignatureTextSize)) : std::nullopt;
    if (!signature)
        throw Fault("it holds scripts and has no signature");
    if (!IsSignedBy(GetSignedMessage(data), *signature, publicKey))
        throw Fault("it holds scripts and its signature does not verify");
}

} // namespace engine
