#include "engine/render/Window.h"

#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/Gpu.h"
#include "engine/render/ProgramBuilder.h"
#include "engine/render/Stage.h"
#include "engine/scene/Application.h"
#include "engine/scene/Screen.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cerrno>
#include <system_error>
#include <thread>

#ifdef __SANITIZE_ADDRESS__
// The graphics driver keeps a little memory in its globals. Unloaded with the window, it would leave that looking like
// a leak; left loaded, it needs no suppression, and whatever really leaks is still reported.
extern "C" int dlclose(void*) noexcept
{
    return 0;
}
#endif

namespace engine {
namespace {

template<class T>
T* Checked(T* made, std::string_view what)
{
    if (!made)
        throw Fault("cannot {}: {}", what, SDL_GetError());
    return made;
}

SDL_Window* OpenWindow(const std::string& title, Vector2Int size, bool offScreen)
{
    Texture::CheckSize(size.x, size.y);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // A picture that needs depth is drawn elsewhere, and copied.
    if (offScreen)
        size = {1, 1};
    // Hidden until it has its place.
    return Checked(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN),
                   "open a window");
}

const char* ToHint(ScreenOrientation orientation)
{
    switch (orientation) {
    case ScreenOrientation::Portrait:
        return "Portrait";
    case ScreenOrientation::PortraitUpsideDown:
        return "PortraitUpsideDown";
    case ScreenOrientation::LandscapeLeft:
        return "LandscapeLeft";
    case ScreenOrientation::LandscapeRight:
        return "LandscapeRight";
    default:
        return "";
    }
}

} // namespace

struct Window::SharedContext {
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, void (*)(void*)> context{nullptr, SDL_GL_DeleteContext};

    std::unique_ptr<ProgramBuilder> MakeBuilder() const
    {
        return std::make_unique<ProgramBuilder>(
            [window = window.get(), context = context.get()] { return SDL_GL_MakeCurrent(window, context) == 0; },
            [] {
                glUseProgram(0); // A program in use in any context outlives its deletion.
                glFinish();
            },
            [] {
                SDL_GL_MakeCurrent(nullptr, nullptr);
                SDL_TLSCleanup(); // SDL keeps what is current per thread, and frees it only for threads of its own.
            });
    }
};

DisplayArea FitWindow(Vector2Int shape, const DisplayArea& usable, const WindowFrame& frame)
{
    const Vector2Int framing(frame.left + frame.right, frame.top + frame.bottom);
    const glm::i64vec2 wanted(glm::max(shape, 1));
    // A display with room to spare shows the game at its own size, not blown up.
    const glm::i64vec2 room(glm::min(glm::clamp(usable.size - framing, 1, Texture::kLargestSide), glm::max(shape, 1)));
    // Whichever side is the tighter fit fills its room, and the other follows it, rounded down.
    const Vector2Int size = room.x * wanted.y <= room.y * wanted.x
                                ? Vector2Int(room.x, std::max<std::int64_t>(room.x * wanted.y / wanted.x, 1))
                                : Vector2Int(std::max<std::int64_t>(room.y * wanted.x / wanted.y, 1), room.y);
    const Vector2Int outside = usable.corner + (usable.size - size - framing) / 2;
    return {outside + Vector2Int(frame.left, frame.top), size};
}

void Window::LeaveACoreToTheMainThread()
{
    // It fails only for want of memory, which leaves the rasterizer its own count.
    if (setenv("LP_NUM_THREADS", std::to_string(CountUsableCores() - 1).c_str(), /*overwrite=*/0) != 0)
        LogWarning("the software rasterizer keeps a thread on every core: {}", std::generic_category().message(errno));
}

Window::Video::Video(bool offScreen)
{
    LeaveACoreToTheMainThread();
    if (offScreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // SDL's own handlers would turn every SIGTERM and SIGINT into one more quit event, and a frame that never ends
    // reads none of them: the program decides what signals do (ListenToQuitSignals).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw Fault("cannot open a window: {}", SDL_GetError());
    // Without a display SDL falls back on a driver that shows nothing, and the game would run unseen for ever.
    if (!offScreen && !SDL_GetHint(SDL_HINT_VIDEODRIVER) && SDL_GetCurrentVideoDriver() == std::string("offscreen")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Fault("cannot open a window: there is no display");
    }
}

Window::Video::~Video()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::Window(World& world, bool fitDisplay)
    : m_World(world),
      m_OffScreen(world.Get<Application>().GetInfo().headless),
      m_Video(m_OffScreen),
      m_Window(OpenWindow(world.Get<Application>().GetInfo().productName, world.Get<Screen>().size, m_OffScreen),
               SDL_DestroyWindow),
      m_Context(Checked(SDL_GL_CreateContext(m_Window.get()), "start OpenGL ES 3"), SDL_GL_DeleteContext),
      m_SharedContext(ShareContext()),
      m_Gpu(std::make_unique<Gpu>(world.Get<Screen>().size, m_SharedContext ? m_SharedContext->MakeBuilder() : nullptr))
{
    world.Get<Stage>();
    if (m_OffScreen)
        return;
    const Vector2Int shape = world.Get<Screen>().size;
    if (fitDisplay)
        FitDisplay(shape);
    SDL_ShowWindow(m_Window.get());
    // Only a window that is shown has a frame, on most systems.
    if (fitDisplay)
        FitDisplay(shape);
    SDL_GL_SetSwapInterval(1);
    if (float dpi = 0;
        SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(m_Window.get()), &dpi, nullptr, nullptr) == 0 && dpi > 0)
        world.Get<Screen>().dpi = dpi;
    FollowWindow();
    world.Schedule(Phase::Input, [this] { FollowWindow(); });
    world.Schedule(Phase::Present, [this] { Present(); });
}

Window::~Window() = default;

void Window::Shutdown()
{
    m_Gpu = nullptr;
    m_SharedContext = nullptr;
}

std::unique_ptr<Window::SharedContext> Window::ShareContext()
{
    auto shared = std::make_unique<SharedContext>();
    shared->window.reset(SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
    if (shared->window) {
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
        shared->context.reset(SDL_GL_CreateContext(shared->window.get()));
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    }
    // Making a context makes it current.
    SDL_GL_MakeCurrent(m_Window.get(), m_Context.get());
    return shared->context ? std::move(shared) : nullptr;
}

void Window::FitDisplay(Vector2Int shape)
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(m_Window.get()), 0), &usable) != 0)
        return;
    WindowFrame frame; // Left at zero where the frame is not known.
    SDL_GetWindowBordersSize(m_Window.get(), &frame.top, &frame.left, &frame.bottom, &frame.right);
    const DisplayArea place = FitWindow(shape, {{usable.x, usable.y}, {usable.w, usable.h}}, frame);
    SDL_SetWindowSize(m_Window.get(), place.size.x, place.size.y);
    SDL_SetWindowPosition(m_Window.get(), place.corner.x, place.corner.y);
}

void Window::FollowWindow()
{
    Screen& screen = m_World.Get<Screen>();
    Vector2Int size;
    SDL_GetWindowSize(m_Window.get(), &size.x, &size.y);
    screen.size = glm::clamp(size, 1, Texture::kLargestSide);
    SDL_SetHint(SDL_HINT_ORIENTATIONS, ToHint(screen.orientation));
    screen.sleepTimeout == Screen::kNeverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void Window::Present()
{
    m_Gpu->ShowScreen();
    SDL_GL_SwapWindow(m_Window.get());
}

int Window::GetFrameRate() const
{
    if (const int wanted = m_World.Get<Application>().targetFrameRate; wanted > 0)
        return wanted;
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(m_Window.get()), &mode);
    return mode.refresh_rate > 0 ? mode.refresh_rate : 60;
}

double Window::WaitForNextFrame()
{
    // Counted from when the last frame was due, so that oversleeping does not add up; but a late one is not made up
    // for.
    m_NextFrame = std::max(m_NextFrame + std::chrono::nanoseconds(std::nano::den / GetFrameRate()), SteadyClock::now());
    std::this_thread::sleep_until(m_NextFrame);
    const SteadyClock::time_point now = SteadyClock::now();
    return std::chrono::duration<double>(now - std::exchange(m_LastFrame, now)).count();
}

} // namespace engine
