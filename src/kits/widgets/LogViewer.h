#pragma once

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

#include <deque>
#include <mutex>
#include <optional>

namespace engine {

/// Shows the log's latest lines in the text on its object. Once created it collects them even while it is hidden.
class LogViewer final : public Component {
public:
    static constexpr int kMostLines = 100;

    void Clear();

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override { m_Listener.reset(); }

    int lineCount = 20;

private:
    friend void Describe(Type<LogViewer>&);

    /// On whichever thread logs.
    void Receive(LogLevel level, std::string_view message);
    std::string JoinLatest();

    std::mutex m_Mutex;
    std::deque<std::string> m_Lines;
    std::optional<LogListener> m_Listener; // Last, so that it ends before what it writes to.
};

} // namespace engine
