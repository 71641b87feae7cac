#pragma once

#include "engine/scene/World.h"

#include <chrono>

struct SDL_Window;

namespace engine {

class Gpu;

/// A rectangle of the display, in its coordinates: from the top-left corner, downwards.
struct DisplayArea {
    Vector2Int corner;
    Vector2Int size;

    bool operator==(const DisplayArea&) const = default;
};

/// What the window manager puts round a window, in pixels.
struct WindowFrame {
    int top = 0, left = 0, bottom = 0, right = 0;
};

/// Where a window of the shape of `shape` goes to be as large as it can be, frame and all, within `usable`, but no
/// larger than `shape`: centred on it, and with no side longer than a texture's.
DisplayArea FitWindow(Vector2Int shape, const DisplayArea& usable, const WindowFrame& frame = {});

/// Makes the world draw: in a resizable window, or off screen when the application is headless. It starts at the
/// Screen's size, or fits the display at the Screen's shape. A window then keeps that up to date, whereas off screen
/// the picture follows it.
class Window : public System {
public:
    /// Raises with the reason when there is no display or no OpenGL ES 3.
    explicit Window(World& world, bool fitDisplay = false);
    ~Window() override;
    void Shutdown() override;

    /// Sleeps until the next frame is due, and gives the real seconds since the last call.
    double WaitForNextFrame();

    /// Null once the world is ending.
    Gpu* GetGpu() const { return m_Gpu.get(); }

    /// Without a graphics device the picture is drawn in software, by default on a thread for every core. While the
    /// main thread waits for a frame's pixels those threads take its core as well, and push its data out of the cache:
    /// its next frame begins by fetching the scene again, at about three times the cost of a frame that finds it
    /// cached. So the rasterizer is asked for one thread fewer than the cores, as the worker pool has, unless the
    /// user has set the count (LP_NUM_THREADS). Every window asks before it starts the video.
    ///
    /// The trap: it sets the environment, which no other thread may be reading, so a program calls it first in main,
    /// and then the windows' own calls change nothing.
    static void LeaveACoreToTheMainThread();

private:
    using SteadyClock = std::chrono::steady_clock;

    /// SDL's video subsystem, for as long as it lives.
    struct Video {
        explicit Video(bool offScreen);
        ~Video();
    };

    /// The context of the thread that builds programs ahead, which shares objects with the window's. It is current on a
    /// hidden window of its own, so that it never takes the window's surface from the main thread.
    struct SharedContext;

    std::unique_ptr<SharedContext> ShareContext();
    void FitDisplay(Vector2Int shape);
    void FollowWindow();
    void Present();
    int GetFrameRate() const;

    World& m_World;
    const bool m_OffScreen;
    Video m_Video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> m_Window;
    std::unique_ptr<void, void (*)(void*)> m_Context;
    std::unique_ptr<SharedContext> m_SharedContext; // Null where no second context can be made.
    std::unique_ptr<Gpu> m_Gpu;                     // After it, so that the builder stops before its context ends.
    SteadyClock::time_point m_LastFrame = SteadyClock::now();
    SteadyClock::time_point m_NextFrame; // Long past at first, so that the first frame does not wait.
};

} // namespace engine
