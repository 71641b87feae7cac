#pragma once

#include <memory>
#include <string>
#include <string_view>

struct pcre2_real_code_8;

namespace engine {

/// A regular expression as scripts write them, in the syntax of JavaScript's, over UTF-8 text. It is compiled once.
///
/// A search keeps its state on the heap, within fixed bounds of steps, depth and memory, so that no text however long
/// and no pattern however it backtracks can exhaust the stack or hold a frame for long. The trap: a search that reaches
/// a bound counts as finding nothing, silently, even where a match lies beyond it.
class Pattern {
public:
    /// Raises for an expression that is none, saying what is wrong and where.
    explicit Pattern(std::string_view expression);

    const std::string& GetExpression() const { return m_Expression; }
    /// Whether it matches anywhere in the text; ^ and $ anchor it at the ends of the text, never at a line break. Bytes
    /// that are no UTF-8 match nothing, not even ".". Any thread may search at once.
    bool Finds(std::string_view text) const;

private:
    struct Free {
        void operator()(pcre2_real_code_8* code) const;
    };

    std::string m_Expression;
    std::unique_ptr<pcre2_real_code_8, Free> m_Code;
};

} // namespace engine
