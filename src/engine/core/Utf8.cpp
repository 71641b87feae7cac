#include "engine/core/Utf8.h"

#include <bit>

namespace engine {

constexpr char32_t kReplacement = 0xFFFD;

std::pair<char32_t, std::size_t> DecodeFirstUtf8(std::string_view text)
{
    constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text[0]);
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    if (length == 0)
        return {lead, 1};
    if (length == 1 || length > 4 || length > text.size())
        return {kReplacement, 1};

    char32_t code = lead & (0x7F >> length);
    for (const char byte : text.substr(1, length - 1)) {
        if ((byte & 0xC0) != 0x80)
            return {kReplacement, 1};
        code = code << 6 | (byte & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < kSmallestOfLength[length] || code > 0x10FFFF || surrogate)
        return {kReplacement, 1};
    return {code, length};
}

std::string ToValidUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        const auto [code, length] = DecodeFirstUtf8(bytes);
        text += code == kReplacement ? "\uFFFD" : bytes.substr(0, length);
        bytes.remove_prefix(length);
    }
    return text;
}

} // namespace engine
