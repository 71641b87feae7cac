#include "engine/core/Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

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

/// MakeValidUtf8's rule without a branch on the bytes, which a binary body would mispredict at almost every byte. A
/// byte is part of a well-formed character exactly when it is ASCII, or when one of two bytes or more starts at it or
/// at one of the three bytes before it and reaches it: a character's bytes after the first are all 10xxxxxx, so no
/// other can start among them, and each byte that is not 10xxxxxx is where a left-to-right reading tries one. So each
/// block is settled by two plain loops, which the compiler turns into vector instructions.
constexpr std::size_t kBlock = 64;
constexpr std::size_t kLookAhead = 3;

class ValidityWindow {
public:
    /// Settles `block[0, kBlock)`, reading up to `kLookAhead` bytes past it, which must be those of the next block or
    /// zeros at the end. Blocks come in their order.
    void Settle(unsigned char* __restrict block)
    {
        for (Starts& starts : m_Starts)
            std::memcpy(starts.data(), starts.data() + kBlock, kLookAhead);
        if (IsAscii(block)) {
            for (Starts& starts : m_Starts)
                std::memset(starts.data() + kBlock, 0, kLookAhead);
            return;
        }
        FindStarts(block);
        for (std::size_t at = 0; at < kBlock; ++at) {
            const std::size_t here = kLookAhead + at;
            const bool kept = (block[at] < 0x80) | m_Starts[0][here] | m_Starts[0][here - 1] | m_Starts[1][here - 2] |
                              m_Starts[2][here - 3];
            block[at] = kept ? block[at] : '?';
        }
    }

private:
    /// Whether a well-formed character of at least 2, 3 and 4 bytes starts at each byte of the block, after the
    /// same of the last kLookAhead bytes of the block before.
    using Starts = std::array<unsigned char, kLookAhead + kBlock>;

    static bool IsAscii(const unsigned char* block)
    {
        unsigned char any = 0;
        for (std::size_t at = 0; at < kBlock; ++at)
            any |= block[at];
        return any < 0x80;
    }

    // The comparisons are of unsigned char and joined by & and |, so that each is one vector instruction.
    void FindStarts(const unsigned char* __restrict block)
    {
        using Byte = unsigned char;
        for (std::size_t at = 0; at < kBlock; ++at) {
            const Byte lead = block[at], second = block[at + 1];
            const Byte follows1 = (second & 0xC0) == 0x80;
            const Byte follows2 = (block[at + 2] & 0xC0) == 0x80;
            const Byte follows3 = (block[at + 3] & 0xC0) == 0x80;
            const Byte leadsTwo = Byte(lead - 0xC2) < 0x1E;
            // After E0 and F0 the second byte rules out the overlong forms, after ED the surrogates, after F4 what
            // lies past U+10FFFF.
            const Byte leadsThree =
                (Byte(lead - 0xE0) < 0x10) & ((lead != 0xE0) | (second >= 0xA0)) & ((lead != 0xED) | (second < 0xA0));
            const Byte leadsFour =
                (Byte(lead - 0xF0) < 0x05) & ((lead != 0xF0) | (second >= 0x90)) & ((lead != 0xF4) | (second < 0x90));
            const Byte four = leadsFour & follows1 & follows2 & follows3;
            const Byte three = (leadsThree & follows1 & follows2) | four;
            m_Starts[0][kLookAhead + at] = (leadsTwo & follows1) | three;
            m_Starts[1][kLookAhead + at] = three;
            m_Starts[2][kLookAhead + at] = four;
        }
    }

    std::array<Starts, 3> m_Starts{};
};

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
    ValidityWindow window;
    auto* data = reinterpret_cast<unsigned char*>(bytes.data());
    std::size_t start = 0;
    for (; start + kBlock + kLookAhead <= bytes.size(); start += kBlock)
        window.Settle(data + start);
    // The last bytes go through a copy, padded with zeros, which no character takes as its own.
    for (; start < bytes.size(); start += kBlock) {
        unsigned char padded[kBlock + kLookAhead] = {};
        std::memcpy(padded, data + start, std::min(bytes.size() - start, sizeof padded));
        window.Settle(padded);
        std::memcpy(data + start, padded, std::min(bytes.size() - start, kBlock));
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
