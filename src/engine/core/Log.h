#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Off };

/// Writes the message to standard error, each of its lines after the level, as in "[error] ...". Lines after the first
/// are indented by two spaces, so that a traceback stays with its message and the first line still tells where a
/// message begins. Any thread may log.
void WriteLog(LogLevel level, std::string_view message);

/// Messages below this level are dropped before they are formatted.
void SetLogLevel(LogLevel lowest);
bool IsLogged(LogLevel level);

namespace detail {
void WriteFormattedLog(LogLevel level, fmt::string_view format, fmt::format_args args);
}

template<class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args)
{
    detail::WriteFormattedLog(LogLevel::Info, format, fmt::make_format_args(args...));
}

template<class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args)
{
    detail::WriteFormattedLog(LogLevel::Warning, format, fmt::make_format_args(args...));
}

template<class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args)
{
    detail::WriteFormattedLog(LogLevel::Error, format, fmt::make_format_args(args...));
}

/// Sees every message for as long as it lives. It is called on the logging thread, under the log's lock, so it
/// must not log.
class LogListener {
public:
    using Receiver = std::function<void(LogLevel, std::string_view)>;

    explicit LogListener(Receiver receiver);
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

private:
    Receiver m_Receiver;
};

} // namespace engine
