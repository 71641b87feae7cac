#include "engine/core/Utf8.h"

#include "engine/core/Memory.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>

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
/// other can start among them, and each byte that is not 10xxxxxx is where a left-to-right reading tries one. So a
/// block is settled 16 bytes at a time, with the compiler's vectors, which are SIMD registers wherever there are any.
constexpr std::size_t kBlock = 256;
constexpr std::size_t kLookAhead = 3;

using Byte = unsigned char;
// Signed, so that one comparison tells a range of bytes from 80: as signed values, 80..BF are -128..-65, C0..DF are
// -64..-33, E0..EF are -32..-17 and F0..F4 are -16..-12. A comparison gives -1 in each lane where it holds.
using Vector = signed char __attribute__((vector_size(16)));
constexpr std::size_t kWidth = sizeof(Vector);

Vector Load(const Byte* at)
{
    Vector vector;
    std::memcpy(&vector, at, kWidth);
    return vector;
}

void Store(Byte* at, Vector vector)
{
    std::memcpy(at, &vector, kWidth);
}

constexpr signed char AsSigned(Byte byte)
{
    return static_cast<signed char>(byte);
}

class ValidityWindow {
public:
    /// The kBlock bytes from `block` made valid: `block` itself when they are ASCII, or else `m_Valid`. Reads up to
    /// kLookAhead bytes past them, which must be those that follow or zeros at the end. Blocks come in their order.
    const Byte* Settle(const Byte* block)
    {
        for (Starts& starts : m_Starts)
            std::memcpy(starts.data(), starts.data() + kBlock, kLookAhead);
        if (IsAscii(block)) {
            for (Starts& starts : m_Starts)
                std::memset(starts.data() + kBlock, 0, kLookAhead);
            return block;
        }
        FindStarts(block);
        Keep(block);
        return m_Valid.data();
    }

private:
    /// Whether a well-formed character of at least 2, 3 and 4 bytes starts at each byte of the block, after the
    /// same of the last kLookAhead bytes of the block before.
    using Starts = std::array<Byte, kLookAhead + kBlock>;

    static bool IsAscii(const Byte* block)
    {
        Vector any{};
        for (std::size_t at = 0; at < kBlock; at += kWidth)
            any |= Load(block + at);
        return std::ranges::all_of(std::span(reinterpret_cast<const signed char*>(&any), kWidth),
                                   [](signed char byte) { return byte >= 0; });
    }

    void FindStarts(const Byte* block)
    {
        for (std::size_t at = 0; at < kBlock; at += kWidth) {
            const Vector lead = Load(block + at), second = Load(block + at + 1);
            const Vector follows1 = second < -64;
            const Vector follows2 = Load(block + at + 2) < -64;
            const Vector follows3 = Load(block + at + 3) < -64;
            const Vector leadsTwo = (lead > -63) & (lead < -32);
            const Vector leadsThree = (lead > -33) & (lead < -16);
            const Vector leadsFour = (lead > -17) & (lead < -11);
            // After E0 and F0 the second byte rules out the overlong forms, after ED the surrogates, after F4 what
            // lies past U+10FFFF.
            const Vector below0xA0 = second < AsSigned(0xA0), below0x90 = second < AsSigned(0x90);
            const Vector badThree = ((lead == AsSigned(0xE0)) & below0xA0) | ((lead == AsSigned(0xED)) & ~below0xA0);
            const Vector badFour = ((lead == AsSigned(0xF0)) & below0x90) | ((lead == AsSigned(0xF4)) & ~below0x90);
            const Vector four = leadsFour & follows1 & follows2 & follows3 & ~badFour;
            const Vector three = (leadsThree & follows1 & follows2 & ~badThree) | four;
            Store(&m_Starts[0][kLookAhead + at], (leadsTwo & follows1) | three);
            Store(&m_Starts[1][kLookAhead + at], three);
            Store(&m_Starts[2][kLookAhead + at], four);
        }
    }

    void Keep(const Byte* block)
    {
        for (std::size_t at = 0; at < kBlock; at += kWidth) {
            const std::size_t here = kLookAhead + at;
            const Vector bytes = Load(block + at);
            const Vector kept = (bytes >= 0) | Load(&m_Starts[0][here]) | Load(&m_Starts[0][here - 1]) |
                                Load(&m_Starts[1][here - 2]) | Load(&m_Starts[2][here - 3]);
            Store(&m_Valid[at], (bytes & kept) | (AsSigned('?') & ~kept));
        }
    }

    std::array<Starts, 3> m_Starts{};
    std::array<Byte, kBlock> m_Valid{};
};

/// Calls `put(valid, count)` with the bytes made valid, a block at a time, each after the reads of its bytes.
template<class Put>
void SettleBlocks(std::string_view bytes, const Put& put)
{
    ValidityWindow window;
    const auto* data = reinterpret_cast<const Byte*>(bytes.data());
    std::size_t start = 0;
    for (; start + kBlock + kLookAhead <= bytes.size(); start += kBlock)
        put(window.Settle(data + start), kBlock);
    // The last bytes go through a copy, padded with zeros, which no character takes as its own.
    for (; start < bytes.size(); start += kBlock) {
        Byte padded[kBlock + kLookAhead] = {};
        std::memcpy(padded, data + start, std::min(bytes.size() - start, sizeof padded));
        put(window.Settle(padded), std::min(bytes.size() - start, kBlock));
    }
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
    char* to = bytes.data();
    SettleBlocks(bytes, [&](const Byte* valid, std::size_t count) {
        if (valid != reinterpret_cast<Byte*>(to))
            std::memcpy(to, valid, count);
        to += count;
    });
}

std::string CopyAsValidUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    FaultInLargeBlock(text.data(), text.capacity());
    SettleBlocks(
        bytes, [&](const Byte* valid, std::size_t count) { text.append(reinterpret_cast<const char*>(valid), count); });
    return text;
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
