/*
 * Converts between UTF-8 and UTF-32, with one element for each code point.
 */
#include "engine/ui/text/Utf8.h"

#include "engine/core/Utf8.h"

#include <fribidi.h>

#include <vector>

namespace engine {

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string decoded;
    while (!text.empty()) {
        const auto [code, length] = DecodeFirstUtf8(text);
        decoded += code;
        text.remove_prefix(length);
    }
    return decoded;
}

std::string EncodeUtf8(std::u32string_view text)
{
    const std::vector<FriBidiChar> codes(text.begin(), text.end());
    // Room for the longest case, then cut to the length FriBidi returns: "abc" gets 12 bytes and
    // keeps 3.
    std::string encoded(4 * codes.size(), '\0');
    encoded.resize(fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, codes.data(),
                                              static_cast<FriBidiStrIndex>(codes.size()), encoded.data()));
    return encoded;
}

} // namespace engine
