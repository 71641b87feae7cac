#include "engine/input/QuitSignals.h"

#include "engine/input/InputSystem.h"

#include <atomic>
#include <csignal>
#include <optional>

namespace engine {
namespace {

constexpr int kQuitSignals[]{SIGTERM, SIGINT};

std::atomic<bool> g_QuitAsked = false;
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may touch only lock-free atomics");

void SetDisposition(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    // A call that the signal interrupts on some thread goes on, as it would have without the handler.
    action.sa_flags = SA_RESTART;
    // Both are held back while the handler runs, so that two sent together still end the process.
    sigemptyset(&action.sa_mask);
    for (const int number : kQuitSignals)
        sigaddset(&action.sa_mask, number);
    for (const int number : kQuitSignals)
        sigaction(number, &action, nullptr);
}

/// Runs on whichever thread the signal finds, so it calls only what is safe in a handler.
void AskToQuit(int)
{
    g_QuitAsked.store(true);
    SetDisposition(SIG_DFL);
}

class QuitDevice {
public:
    explicit QuitDevice(InputSystem& input) : m_Input(input) {}

    void operator()()
    {
        if (m_Quit && g_QuitAsked.load())
            m_Input.Post(*std::exchange(m_Quit, std::nullopt));
    }

private:
    InputSystem& m_Input;
    std::optional<DeviceEvent> m_Quit = LifeEvent::Quit; // Until it is posted.
};

} // namespace

void ListenToQuitSignals(World& world)
{
    [[maybe_unused]] static const bool installed = (SetDisposition(AskToQuit), true);
    InputSystem& input = world.Get<InputSystem>();
    input.AddDevice(QuitDevice(input));
}

} // namespace engine
