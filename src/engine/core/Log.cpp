/*
 * Filters messages by level, splits them into lines and sends them to standard error and to the
 * registered listeners. One mutex covers the output and the list of listeners, so the lines of two
 * messages never mix. The lowest level is atomic instead, so a message that is dropped costs no
 * lock.
 */
#include "engine/core/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Log {
    Log() { output.set_pattern("[%l] %v"); }

    std::mutex mutex;
    // The sink is the kind without a lock of its own, so it may be used only under the mutex
    // above.
    spdlog::logger output{"", std::make_shared<spdlog::sinks::stderr_sink_st>()};
    std::vector<const LogListener::Receiver*> receivers;
};

std::atomic<LogLevel> lowestLevel = LogLevel::Info;

constexpr std::string_view kContinuation = "  ";

Log& TheLog()
{
    // Never destroyed: static destructors may still log.
    static Log& log = *new Log;
    return log;
}

/// The lines of a message, without carriage returns. A line break at its end ends its last line.
std::vector<std::string> SplitLines(std::string_view message)
{
    std::vector<std::string> lines(1);
    // "a\nb\n" gives "a" and "b"; an empty message still gives one empty line.
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '\n' && i + 1 < message.size())
            lines.emplace_back();
        else if (message[i] != '\n' && message[i] != '\r')
            lines.back() += message[i];
    }
    return lines;
}

} // namespace

void SetLogLevel(LogLevel lowest)
{
    lowestLevel = lowest;
}

bool IsLogged(LogLevel level)
{
    // Off is the highest level, so as the lowest one it drops even errors. No message may carry
    // it, since WriteLog's table has no entry for it.
    return level >= lowestLevel && level != LogLevel::Off;
}

void WriteLog(LogLevel level, std::string_view message)
{
    if (!IsLogged(level))
        return;
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    Log& log = TheLog();
    std::lock_guard lock(log.mutex);
    const std::vector<std::string> lines = SplitLines(message);
    for (std::size_t i = 0; i < lines.size(); ++i)
        log.output.log(kLevels[static_cast<int>(level)], "{}{}", i == 0 ? "" : kContinuation, lines[i]);
    for (const LogListener::Receiver* receiver : log.receivers)
        (*receiver)(level, message);
}

void detail::WriteFormattedLog(LogLevel level, fmt::string_view format, fmt::format_args args)
{
    if (IsLogged(level))
        WriteLog(level, fmt::vformat(format, args));
}

LogListener::LogListener(Receiver receiver) : m_Receiver(std::move(receiver))
{
    std::lock_guard lock(TheLog().mutex);
    TheLog().receivers.push_back(&m_Receiver);
}

LogListener::~LogListener()
{
    std::lock_guard lock(TheLog().mutex);
    // Taking the lock waits for a call in progress, so the receiver is not called once this
    // returns.
    std::erase(TheLog().receivers, &m_Receiver);
}

} // namespace engine
