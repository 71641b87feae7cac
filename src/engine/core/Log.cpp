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
    spdlog::logger output{"", std::make_shared<spdlog::sinks::stderr_sink_st>()};
    std::vector<const LogListener::Receiver*> receivers;
};

std::atomic<LogLevel> lowestLevel = LogLevel::Info;

Log& TheLog()
{
    // Never destroyed: static destructors may still log.
    static Log& log = *new Log;
    return log;
}

std::string OnOneLine(std::string_view message)
{
    std::string line;
    for (char c : message) {
        if (c == '\n')
            line += "\\n";
        else if (c != '\r')
            line += c;
    }
    return line;
}

} // namespace

void SetLogLevel(LogLevel lowest)
{
    lowestLevel = lowest;
}

bool IsLogged(LogLevel level)
{
    return level >= lowestLevel && level != LogLevel::Off;
}

void WriteLog(LogLevel level, std::string_view message)
{
    if (!IsLogged(level))
        return;
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    Log& log = TheLog();
    std::lock_guard lock(log.mutex);
    log.output.log(kLevels[static_cast<int>(level)], spdlog::string_view_t(OnOneLine(message)));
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
    std::erase(TheLog().receivers, &m_Receiver);
}

} // namespace engine
