#pragma once

namespace engine {

class World;

/// Makes the platform's event queue one of the world's devices: mouse, fingers, keys and text; a pause while the window
/// is minimised or the application is in the background; a quit when the window is closed. It reads nothing until a
/// window has been opened. Signals are ListenToQuitSignals's.
void ListenToWindow(World& world);

} // namespace engine
