#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>

namespace engine {

/// An absent reference, an index out of range, a bad argument: whatever stops one call but never the process.
/// Under a script's call it becomes a script error; under an engine callback, Guard logs it.
class Fault : public std::runtime_error {
public:
    template<class... Args>
    explicit Fault(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::vformat(format, fmt::make_format_args(args...)))
    {
    }
};

/// A limit of the host's own was reached. Neither the input nor the caller was wrong, so a caller that owes an answer
/// gives one, as a failure, rather than leave the fault to be logged.
class LimitFault : public Fault {
public:
    using Fault::Fault;
};

/// An error raised in a script, or one that came up through a script. Its message begins with the script's file and
/// line, and a traceback follows on lines of its own.
class ScriptError : public Fault {
public:
    using Fault::Fault;
};

/// Logs "context: reason"; a script error comes first, as its author looks for it, and the context after it.
void LogFault(std::string_view context, const std::exception& fault);

/// Runs `action`, logs whatever it raises as LogFault does, and returns whether it ran to its end.
template<class Action>
bool Guard(std::string_view context, Action&& action)
{
    try {
        action();
        return true;
    } catch (const std::exception& fault) {
        LogFault(context, fault);
        return false;
    }
}

/// Raises unless 0 <= index < count.
void CheckIndex(long index, std::size_t count);

/// Counts one level of a recursion that outside data drives, and raises before the stack would run out.
class DepthLimit {
public:
    DepthLimit(int& depth, int limit, std::string_view what) : m_Depth(depth)
    {
        if (depth >= limit)
            throw Fault("{} nested more than {} deep", what, limit);
        ++m_Depth;
    }
    ~DepthLimit() { --m_Depth; }
    DepthLimit(const DepthLimit&) = delete;
    DepthLimit& operator=(const DepthLimit&) = delete;

private:
    int& m_Depth;
};

} // namespace engine
