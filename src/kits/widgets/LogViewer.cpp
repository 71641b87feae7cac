/*
 * Collects the log's messages as lines and shows the latest of them in the UIText on its object.
 * OnCreate connects Receive, which marks, cuts and splits each message, and OnFrame sets the text
 * from JoinLatest. Receive, JoinLatest and Clear share m_Lines, and each holds m_Mutex while using
 * it.
 */
#include "kits/widgets/LogViewer.h"

#include "engine/core/Strings.h"
#include "engine/reflect/Type.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/text/UIText.h"

namespace engine {
namespace {

constexpr std::size_t kLongestMessage = 600;

std::string_view GetMark(LogLevel level)
{
    return level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warning] " : "";
}

} // namespace

void LogViewer::Clear()
{
    std::lock_guard lock(m_Mutex);
    m_Lines.clear();
}

void LogViewer::OnCreate()
{
    m_Listener.emplace(std::bind_front(&LogViewer::Receive, this));
}

void LogViewer::OnFrame()
{
    if (const Ref<UIText> text = GetComponent<UIText>())
        text->SetText(JoinLatest());
}

void LogViewer::Receive(LogLevel level, std::string_view message)
{
    // A kept line has at most kLongestMessage bytes, plus one for the line break, so even a full
    // set joined together fits in a Text.
    static_assert(kMostLines * (kLongestMessage + 1) <= Text::kMostBytes);
    std::string marked(GetMark(level));
    // The mark counts towards the limit: "[error] " takes 8 of the 600 bytes and leaves 592 for
    // the message.
    marked += message.substr(0, kLongestMessage - marked.size());

    std::lock_guard lock(m_Mutex);
    for (std::string& line : Split(marked, '\n'))
        m_Lines.push_back(std::move(line));
    while (std::ssize(m_Lines) > kMostLines)
        m_Lines.pop_front();
}

std::string LogViewer::JoinLatest()
{
    std::lock_guard lock(m_Mutex);
    // With 3 lines held, a lineCount of 10 gives 3 and a negative one gives 0, so the iterator
    // below stays within m_Lines.
    const int count = std::clamp(lineCount, 0, static_cast<int>(m_Lines.size()));
    return fmt::to_string(fmt::join(m_Lines.end() - count, m_Lines.end(), "\n"));
}

void Describe(Type<LogViewer>& type)
{
    type.Summary("Shows the log's latest lines in the text on its object.");
    type.Base<Component>();
    type.OnePerObject();
    type.Requires<UIText>();
    type.Field("lineCount", &LogViewer::lineCount).Range(0, LogViewer::kMostLines);
    type.Method("Clear", &LogViewer::Clear);
}

} // namespace engine
