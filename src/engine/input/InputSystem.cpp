/*
 * Keeps the state of mouse, fingers, keys and typed text, and moves it on once a frame from a
 * queue of events. RunFrame clears what lasted one frame, polls the devices, which post to the
 * queue, and applies events from the front until one returns false. That event stays in front, so
 * the order of events is kept across frames. The first finger down may also drive the mouse
 * through DriveMouse.
 */
#include "engine/input/InputSystem.h"

#include "engine/scene/Application.h"

namespace engine {

void InputSystem::Switch::Set(bool down)
{
    // The edges are worked out from the old `held`, so `held` is set last. A repeated down sets
    // only `typed`.
    pressed |= down && !held;
    released |= held && !down;
    typed |= down;
    held = down;
}

InputSystem::InputSystem(World& world) : m_World(world)
{
    world.Schedule(Phase::Input, [this] { RunFrame(); });
}

void InputSystem::RunFrame()
{
    // After a paused frame nothing is cleared, so a release that came during the pause is still
    // there to be seen.
    if (m_LastFrameRan)
        ForgetLastFrame();
    for (const std::function<void()>& poll : m_Devices)
        poll();
    const auto apply = [this](const auto& event) { return Apply(event); };
    while (!m_Queue.empty() && std::visit(apply, m_Queue.front()))
        m_Queue.pop_front();
    m_LastFrameRan = IsRunning();
}

void InputSystem::ForgetLastFrame()
{
    for (Switch& button : m_Buttons)
        button = {.held = button.held};
    for (Switch& key : m_Keys)
        key = {.held = key.held};
    // Fingers that have left go first: the reset below would turn their phase to Stationary and
    // they would stay for good.
    std::erase_if(m_Touches, std::mem_fn(&Touch::IsOver));
    for (Touch& touch : m_Touches)
        touch = {.fingerId = touch.fingerId, .position = touch.position, .phase = TouchPhase::Stationary};
    m_LastMousePosition = m_MousePosition;
    m_Scroll = {};
    m_TypedText.clear();
}

bool InputSystem::Apply(const MouseEvent& event)
{
    if (m_EchoingFinger)
        return true;
    // The echoing finger's release is still to be seen in this frame, so the real mouse waits;
    // during a pause its event is dropped instead.
    if (m_MouseIsEcho && HasAnyButtonChanged())
        return !IsRunning();
    // Cleared before DriveMouse without breaking the rule for waiting events: if it was set, no
    // button has changed, and then DriveMouse makes nothing wait.
    m_MouseIsEcho = false;
    return DriveMouse(event);
}

bool InputSystem::DriveMouse(const MouseEvent& event)
{
    Switch& button = m_Buttons.at(static_cast<std::size_t>(event.button));
    const bool down = event.action == PointerAction::Down;
    if (!IsRunning()) {
        // Press, release and press at one spot: the third event waits, as `released` is set. A
        // move after a press waits too, or the press would seem to have happened elsewhere.
        if (down)
            return true;
    } else if ((down && button.released) || (event.position != m_MousePosition && HasAnyButtonChanged())) {
        return false;
    }
    m_MousePosition = event.position;
    if (event.action != PointerAction::Move)
        button.Set(down);
    return true;
}

bool InputSystem::Apply(const TouchEvent& event)
{
    const auto touch = std::ranges::find(m_Touches, event.fingerId, &Touch::fingerId);
    // A move or lift of an unknown finger is used up without effect, as when its landing was
    // dropped in a pause.
    if (touch == m_Touches.end() || touch->IsOver())
        return event.action != PointerAction::Down || Land(event);

    const bool leaves = event.action == PointerAction::Up || event.action == PointerAction::Cancel;
    if (!leaves && event.position == touch->position)
        return true;
    // The landing must be seen for a frame before a move or lift replaces its phase.
    if (touch->phase == TouchPhase::Began && IsRunning())
        return false;

    // Moves add up: x from 0 to 3 to 5 in one frame gives 5.
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
    touch->phase = !leaves                             ? TouchPhase::Moved
                   : event.action == PointerAction::Up ? TouchPhase::Ended
                                                       : TouchPhase::Canceled;
    if (m_EchoingFinger == event.fingerId) {
        DriveMouse({leaves ? PointerAction::Up : PointerAction::Move, event.position});
        if (leaves)
            m_EchoingFinger.reset();
    }
    return true;
}

bool InputSystem::Land(const TouchEvent& event)
{
    if (!IsRunning())
        return true;
    // A finger that has left keeps its last frame to itself, so no two entries share an id.
    if (std::ranges::any_of(m_Touches, &Touch::IsOver) || (m_Touches.empty() && HasAnyButtonChanged()))
        return false;
    if (m_Touches.empty() && std::ranges::none_of(m_Buttons, &Switch::held)) {
        m_EchoingFinger = event.fingerId;
        m_MouseIsEcho = true;
        DriveMouse({PointerAction::Down, event.position});
    }
    m_Touches.push_back({.fingerId = event.fingerId, .position = event.position});
    return true;
}

bool InputSystem::Apply(const ScrollEvent& event)
{
    if (IsRunning())
        m_Scroll += event.notches;
    return true;
}

bool InputSystem::Apply(const KeyEvent& event)
{
    Switch& key = m_Keys.at(static_cast<std::size_t>(event.key));
    if (event.down) {
        if (!IsRunning())
            return true;
        // Checked before any text is added, since a waiting event is applied again next frame.
        if (key.released)
            return false;
        if (event.key == Key::Backspace || event.key == Key::Return)
            m_TypedText += static_cast<char>(event.key);
    }
    key.Set(event.down);
    return true;
}

bool InputSystem::Apply(const TextEvent& event)
{
    if (IsRunning())
        m_TypedText += event.text;
    return true;
}

bool InputSystem::Apply(LifeEvent event)
{
    if (event == LifeEvent::Quit) {
        if (Application& application = m_World.Get<Application>(); !application.GetExitCode())
            application.Quit();
    } else {
        m_World.SetPaused(event == LifeEvent::Pause);
    }
    return true;
}

bool InputSystem::HasAnyButtonChanged() const
{
    return std::ranges::any_of(m_Buttons, &Switch::HasChanged);
}

InputSystem::Switch InputSystem::GetButton(MouseButton button) const
{
    const auto index = static_cast<std::size_t>(button);
    // An unknown value reads as a blank switch, whereas the Apply methods use at(), which throws.
    return index < m_Buttons.size() ? m_Buttons[index] : Switch();
}

InputSystem::Switch InputSystem::GetKey(Key key) const
{
    const auto index = static_cast<std::size_t>(key);
    return index < m_Keys.size() ? m_Keys[index] : Switch();
}

} // namespace engine
