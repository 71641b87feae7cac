/*
 * Parses, checks and escapes web addresses by way of libcurl. NormaliseHttpUrl and FileUrlToPath
 * parse the whole address into a ParsedUrl and then read parts back from it, while the two
 * encoders work on bare text without parsing. Text that libcurl allocates passes through Adopt,
 * which leaves an ordinary string and nothing to free.
 */
#include "engine/net/Url.h"

#include "engine/core/Fault.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>

namespace engine {
namespace {

/// Copies and frees a text that libcurl made.
std::string Adopt(char* text)
{
    const std::unique_ptr<char, void (*)(void*)> owner(text, curl_free);
    return text ? text : "";
}

class ParsedUrl {
public:
    explicit ParsedUrl(const std::string& url)
    {
        // c_str() would end at an embedded zero byte and only the front would be parsed, so such
        // an address keeps the initial malformed error.
        if (url.find('\0') == std::string::npos)
            m_Error = curl_url_set(m_Url.get(), CURLUPART_URL, url.c_str(), CURLU_ALLOW_SPACE | CURLU_URLENCODE);
    }

    CURLUcode GetError() const { return m_Error; }

    /// Empty when it has no such part.
    std::string Get(CURLUPart part, unsigned flags = 0) const
    {
        char* text = nullptr;
        curl_url_get(m_Url.get(), part, &text, flags);
        return Adopt(text);
    }

private:
    std::unique_ptr<CURLU, void (*)(CURLU*)> m_Url{curl_url(), curl_url_cleanup};
    CURLUcode m_Error = CURLUE_MALFORMED_INPUT;
};

bool StartsWithEscape(std::string_view text)
{
    const auto isHex = [](unsigned char digit) { return std::isxdigit(digit) != 0; };
    return text.size() >= 3 && text[0] == '%' && isHex(text[1]) && isHex(text[2]);
}

} // namespace

std::string NormaliseHttpUrl(const std::string& url)
{
    const ParsedUrl parsed(url);
    if (parsed.GetError() != CURLUE_OK)
        throw Fault("malformed address: {}", curl_url_strerror(parsed.GetError()));
    const std::string scheme = parsed.Get(CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https")
        throw Fault("the address is {}, not HTTP or HTTPS", scheme);
    return parsed.Get(CURLUPART_URL);
}

std::optional<std::filesystem::path> FileUrlToPath(const std::string& url)
{
    const ParsedUrl parsed(url);
    // An address that failed to parse has no scheme either, so it ends here without a look at the
    // error.
    if (parsed.Get(CURLUPART_SCHEME) != "file")
        return std::nullopt;
    return parsed.Get(CURLUPART_PATH, CURLU_URLDECODE);
}

std::string PercentEncode(std::string_view text)
{
    // libcurl takes a length of 0 to mean that it should measure the text itself.
    if (text.empty())
        return {};
    char* encoded = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!encoded)
        throw Fault("a text of {} bytes is too long to encode", text.size());
    return Adopt(encoded);
}

std::string PercentEncodeOnce(std::string_view text)
{
    std::string encoded;
    while (!text.empty()) {
        const bool isEscape = StartsWithEscape(text);
        // Takes a whole escape or the run up to the next '%'. The search starts at 1 so that a
        // stray '%' is taken along and the text shrinks on each turn: "a%20b%" goes as "a", "%20",
        // "b" and "%", giving "a%20b%25".
        const std::string_view piece = text.substr(0, isEscape ? 3 : text.find('%', 1));
        encoded += isEscape ? std::string(piece) : PercentEncode(piece);
        text.remove_prefix(piece.size());
    }
    return encoded;
}

} // namespace engine
