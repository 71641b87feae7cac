#include "engine/core/Utf8.h"

#include <algorithm>
#include <bit>

namespace engine {

namespace {

using namespace std::string_view_literals;

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kNoCharacter = 0xFFFFFFFF;
constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kSurrogatesOfAKind = 0x400;

bool IsCharacter(char32_t code)
{
    return code < kFirstHighSurrogate || (code >= kFirstLowSurrogate + kSurrogatesOfAKind && code <= 0x10FFFF);
}

void AppendUtf8(std::string& text, char32_t code)
{
    constexpr unsigned char kLeads[] = {0, 0xC0, 0xE0, 0xF0};
    const int following = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
    text += static_cast<char>(kLeads[following] | code >> 6 * following);
    for (int left = following - 1; left >= 0; --left)
        text += static_cast<char>(0x80 | (code >> 6 * left & 0x3F));
}

/// UTF-16 or UTF-32, known by its byte order mark, which is one unit long.
struct WideEncoding {
    /// Past the end, no character.
    char32_t ReadUnit(std::string_view bytes) const
    {
        if (bytes.size() < mark.size())
            return kNoCharacter;
        char32_t unit = 0;
        for (std::size_t i = 0; i < mark.size(); ++i)
            unit = unit << 8 | static_cast<unsigned char>(bytes[bigEndian ? i : mark.size() - 1 - i]);
        return unit;
    }

    std::string Decode(std::string_view bytes) const
    {
        std::string text;
        for (std::size_t at = mark.size(); at < bytes.size(); at += mark.size()) {
            char32_t code = ReadUnit(bytes.substr(at));
            if (const char32_t high = code - kFirstHighSurrogate; high < kSurrogatesOfAKind) {
                const char32_t low = ReadUnit(bytes.substr(at + mark.size())) - kFirstLowSurrogate;
                if (low < kSurrogatesOfAKind) {
                    code = 0x10000 + high * kSurrogatesOfAKind + low;
                    at += mark.size();
                }
            }
            if (IsCharacter(code))
                AppendUtf8(text, code);
            else
                text += '?';
        }
        return text;
    }

    std::string_view mark;
    bool bigEndian;
};

// The longer marks come first, since one of them begins with a shorter one.
constexpr WideEncoding kWideEncodings[]{
    {"\xFF\xFE\0\0"sv, false}, {"\0\0\xFE\xFF"sv, true}, {"\xFF\xFE", false}, {"\xFE\xFF", true}};

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

const WideEncoding* FindWideEncoding(std::string_view bytes)
{
    const auto found =
        std::ranges::find_if(kWideEncodings, [&](auto& encoding) { return bytes.starts_with(encoding.mark); });
    return found != std::end(kWideEncodings) ? found : nullptr;
}

} // namespace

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
    if (code < kSmallestOfLength[length] || !IsCharacter(code))
        return {kReplacement, 1};
    return {code, length};
}

void MakeValidUtf8(std::string& bytes)
{
    // The bytes that cannot begin a character are settled here, since a body may be hundreds of MiB of them.
    constexpr unsigned char kFirstLead = 0xC2, kLastLead = 0xF4;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        if (lead < 0x80) {
            ++at;
        } else if (lead < kFirstLead || lead > kLastLead) {
            bytes[at++] = '?';
        } else {
            const auto [code, length] = DecodeFirstUtf8(std::string_view(bytes).substr(at));
            if (code == kReplacement && length == 1)
                bytes[at] = '?';
            at += length;
        }
    }
}

std::string DecodeTextFile(std::string bytes)
{
    if (const WideEncoding* encoding = FindWideEncoding(bytes))
        return encoding->Decode(bytes);
    if (bytes.starts_with(kUtf8Mark))
        bytes.erase(0, kUtf8Mark.size());
    MakeValidUtf8(bytes);
    return bytes;
}

} // namespace engine
