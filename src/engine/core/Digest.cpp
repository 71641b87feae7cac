/*
 * Wraps OpenSSL's one-shot digests and Base64 block calls, and writes hex itself. Result strings
 * get their size before OpenSSL writes straight into them. Base64 text is checked before it is
 * decoded, so a bad one gives nothing rather than a fault.
 */
#include "engine/core/Digest.h"

#include "engine/core/Fault.h"

#include <openssl/evp.h>

#include <climits>

namespace engine {
namespace {

/// OpenSSL counts Base64 in an int.
constexpr std::size_t kLongestForBase64 = INT_MAX / 2;

unsigned char* AsBytes(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

std::string Digest(const EVP_MD* algorithm, std::string_view bytes)
{
    std::string digest(EVP_MD_get_size(algorithm), '\0');
    if (!EVP_Digest(bytes.data(), bytes.size(), AsBytes(digest), nullptr, algorithm, nullptr))
        throw Fault("{} is not available", EVP_MD_get0_name(algorithm));
    return digest;
}

} // namespace

std::string Sha256(std::string_view bytes)
{
    return Digest(EVP_sha256(), bytes);
}

std::string Md5(std::string_view bytes)
{
    return Digest(EVP_md5(), bytes);
}

std::string ToHex(std::string_view bytes)
{
    std::string hex;
    for (const unsigned char byte : bytes)
        hex += fmt::format("{:02x}", byte);
    return hex;
}

std::string ToBase64(std::string_view bytes)
{
    if (bytes.size() > kLongestForBase64)
        throw Fault("{} bytes are too many for Base64", bytes.size());
    // Three bytes, or a last part of three, become four characters: 4 bytes give 6 / 3 * 4 = 8.
    // The closing zero that OpenSSL adds lands on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(AsBytes(text), reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text)
{
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    // OpenSSL forgives padding in the middle, and stray characters at the end.
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // All from the first character outside the alphabet on counts as padding, so "=A" or a third =
    // fails the test below.
    const std::string padding = digits.substr(std::min(digits.find_first_not_of(kAlphabet), digits.size()));
    if (digits.size() % 4 != 0 || digits.size() > kLongestForBase64 || !std::string_view("==").starts_with(padding))
        return std::nullopt;
    std::string bytes(digits.size() / 4 * 3, '\0');
    EVP_DecodeBlock(AsBytes(bytes), AsBytes(digits), static_cast<int>(digits.size()));
    // Each = was decoded as a zero byte: "TQ==" gives 3 bytes, of which 1 stays.
    bytes.resize(bytes.size() - padding.size());
    return bytes;
}

} // namespace engine
