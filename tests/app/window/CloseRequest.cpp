// Apart from the tests, whose names X11's header would take.
#include "engine/core/Strings.h"
#include "support/programs/Programs.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <memory>

namespace test {

// Finds the windows with xdotool, which prints one id per line, and writes to them over a
// connection of its own.
void AskToClose(std::string_view title)
{
    const ProgramResult found = RunProgram({"xdotool", "search", "--name", std::string(title)});
    ASSERT_EQ(found.exitCode, 0) << found.log;
    // Closed on every way out; a null display skips the deleter.
    const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(display);
    for (const std::string& id : engine::Split(engine::Trim(found.log), '\n')) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = std::stoul(id);
        event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
        // Format 32 makes the receiver read the data as longs, the l member.
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display.get(), event.xclient.window, False, NoEventMask, &event);
    }
    // XSendEvent only queues the message; the flush hands it to the server.
    XFlush(display.get());
}

} // namespace test
