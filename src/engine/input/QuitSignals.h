#pragma once

namespace engine {

class World;

/// Makes SIGTERM and SIGINT ask the world to quit, at the next frame's input, as closing the window does: the frame
/// that runs ends first and the quit is orderly. A second of either ends the process at once, killed by that signal,
/// for a frame that never ends would never read the first. The handlers belong to the whole process and are installed
/// once; only a program that owns its process should call this.
void ListenToQuitSignals(World& world);

} // namespace engine
