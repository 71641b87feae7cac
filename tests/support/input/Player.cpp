/*
 * Turns a person's gestures into device events for the current world's input system. Larger
 * gestures are built from smaller ones, and these come down to posting an event and then running a
 * frame to have it handled. The pointer remembers its last position, from which a glide starts and
 * at which a release happens.
 */
#include "support/input/Player.h"

#include "engine/input/InputSystem.h"

using namespace engine;

namespace test {
namespace {

void RunFrame()
{
    World::Current().Step(1.0 / 60);
}

} // namespace

void Pointer::Press(Vector2 at)
{
    Post(PointerAction::Down, at);
    RunFrame();
}

void Pointer::Move(Vector2 to)
{
    Post(PointerAction::Move, to);
    RunFrame();
}

void Pointer::Release()
{
    Post(PointerAction::Up, m_Position);
    RunFrame();
}

void Pointer::Tap(Vector2 at)
{
    Press(at);
    Release();
}

void Pointer::Glide(Vector2 to, int steps)
{
    // Copied, because each Move changes the position.
    const Vector2 from = m_Position;
    // Starts at 1, as the pointer is already at the start. From 0 to 100 in 4 steps it visits 25,
    // 50, 75 and 100.
    for (int step = 1; step <= steps; ++step)
        Move(Lerp(from, to, static_cast<float>(step) / static_cast<float>(steps)));
}

void Pointer::Drag(Vector2 from, Vector2 to, int steps)
{
    Press(from);
    Glide(to, steps);
    Release();
}

void Pointer::Post(PointerAction action, Vector2 at)
{
    m_Position = at;
    if (m_Finger)
        GetSystem<InputSystem>().Post(TouchEvent{*m_Finger, action, at});
    else
        GetSystem<InputSystem>().Post(MouseEvent{action, at});
}

std::ostream& operator<<(std::ostream& out, const Pointer& pointer)
{
    return pointer.m_Finger ? out << "Finger" << *pointer.m_Finger : out << "Mouse";
}

void Send(DeviceEvent event)
{
    GetSystem<InputSystem>().Post(std::move(event));
    RunFrame();
}

void PressKey(Key key)
{
    // Separate frames, so that the game sees the key held before it goes up.
    Send(KeyEvent{key, true});
    Send(KeyEvent{key, false});
}

} // namespace test
