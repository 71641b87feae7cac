#include "engine/core/Pattern.h"

#include "engine/core/Fault.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace engine {
namespace {

// Far beyond what a name or a short text needs, and reached in well under a second.
constexpr std::uint32_t kSteps = 1'000'000;
constexpr std::uint32_t kDepth = 250'000;
constexpr std::uint32_t kHeapKiB = 64 * 1024;

// JavaScript's reading where the two differ: \u and \x take fixed hex digits, a reference to a group that has matched
// nothing matches the empty text, and $ is only the end.
constexpr std::uint32_t kOptions =
    PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_ALT_BSUX | PCRE2_MATCH_UNSET_BACKREF | PCRE2_DOLLAR_ENDONLY;

std::string GetErrorText(int code)
{
    PCRE2_UCHAR text[256];
    const int length = pcre2_get_error_message(code, text, sizeof text);
    return length < 0 ? fmt::format("error {}", code) : std::string(reinterpret_cast<const char*>(text), length);
}

/// Shared by every search, which only reads them.
class Bounds {
public:
    Bounds() : m_Context(pcre2_match_context_create(nullptr))
    {
        if (!m_Context)
            throw LimitFault("there is no memory to search with a pattern");
        pcre2_set_match_limit(m_Context, kSteps);
        pcre2_set_depth_limit(m_Context, kDepth);
        pcre2_set_heap_limit(m_Context, kHeapKiB);
    }
    ~Bounds() { pcre2_match_context_free(m_Context); }
    Bounds(const Bounds&) = delete;
    Bounds& operator=(const Bounds&) = delete;

    static pcre2_match_context* Get()
    {
        static const Bounds bounds;
        return bounds.m_Context;
    }

private:
    pcre2_match_context* m_Context;
};

PCRE2_SPTR ToSubject(std::string_view text)
{
    return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

} // namespace

void Pattern::Free::operator()(pcre2_code* code) const
{
    pcre2_code_free(code);
}

Pattern::Pattern(std::string_view expression) : m_Expression(expression)
{
    int error = 0;
    PCRE2_SIZE offset = 0;
    m_Code.reset(pcre2_compile(ToSubject(m_Expression), m_Expression.size(), kOptions, &error, &offset, nullptr));
    if (!m_Code)
        throw Fault("\"{}\" is no regular expression: {} at byte {}", m_Expression, GetErrorText(error), offset);
}

bool Pattern::Finds(std::string_view text) const
{
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> found(pcre2_match_data_create(1, nullptr),
                                                                                    pcre2_match_data_free);
    if (!found)
        throw LimitFault("there is no memory to search with the pattern \"{}\"", m_Expression);
    const int result = pcre2_match(m_Code.get(), ToSubject(text), text.size(), 0, 0, found.get(), Bounds::Get());
    switch (result) {
    case PCRE2_ERROR_NOMATCH:
    case PCRE2_ERROR_MATCHLIMIT:
    case PCRE2_ERROR_DEPTHLIMIT:
    case PCRE2_ERROR_HEAPLIMIT:
        return false;
    default:
        if (result < 0)
            throw Fault("cannot search with the pattern \"{}\": {}", m_Expression, GetErrorText(result));
        return true;
    }
}

} // namespace engine
