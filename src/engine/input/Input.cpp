/*
 * Answers what the player is doing by reading what InputSystem has gathered for the current frame.
 * Nothing is stored here: the questions go through State() to the running system, and Describe
 * offers most of them to reflection. The answers change when InputSystem::RunFrame next runs, so
 * code that runs earlier in a frame still reads the frame before.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"
#include "engine/reflect/Type.h"

namespace engine {
namespace {

const InputSystem& State()
{
    return GetSystem<InputSystem>();
}

} // namespace

Vector3 Input::GetMousePosition()
{
    return {State().m_MousePosition, 0};
}

Vector2 Input::GetMouseDelta()
{
    // RunFrame sets the last position to the current one before it applies new events, so a
    // pointer that goes from x 10 to x 14 gives 4.
    return State().m_MousePosition - State().m_LastMousePosition;
}

bool Input::IsMouseHeld(MouseButton button)
{
    return State().GetButton(button).held;
}

bool Input::WasMousePressed(MouseButton button)
{
    return State().GetButton(button).pressed;
}

bool Input::WasMouseReleased(MouseButton button)
{
    return State().GetButton(button).released;
}

Vector2 Input::GetScroll()
{
    return State().m_Scroll;
}

bool Input::IsMouseEcho()
{
    return State().m_MouseIsEcho;
}

std::span<const Touch> Input::GetTouches()
{
    return State().m_Touches;
}

int Input::GetTouchCount()
{
    return static_cast<int>(GetTouches().size());
}

Touch Input::GetTouch(int index)
{
    // std::span does not check the index itself, so this must come first.
    CheckIndex(index, GetTouches().size());
    return GetTouches()[index];
}

bool Input::IsKeyHeld(Key key)
{
    return State().GetKey(key).held;
}

bool Input::WasKeyPressed(Key key)
{
    return State().GetKey(key).pressed;
}

bool Input::WasKeyReleased(Key key)
{
    return State().GetKey(key).released;
}

bool Input::WasKeyTyped(Key key)
{
    return State().GetKey(key).typed;
}

const std::string& Input::GetTypedText()
{
    return State().m_TypedText;
}

void Describe(Type<Input>& type)
{
    type.Summary("What the player is doing in this frame: keys, buttons, the pointer and the fingers.");
    type.StaticProperty("mousePosition", &Input::GetMousePosition);
    type.StaticProperty("mouseDelta", &Input::GetMouseDelta);
    // The defaults are given again because a function pointer does not carry default arguments.
    type.StaticMethod("IsMouseHeld", &Input::IsMouseHeld).Defaults(MouseButton::Left);
    type.StaticMethod("WasMousePressed", &Input::WasMousePressed).Defaults(MouseButton::Left);
    type.StaticMethod("WasMouseReleased", &Input::WasMouseReleased).Defaults(MouseButton::Left);
    type.StaticProperty("scroll", &Input::GetScroll);
    type.StaticProperty("isMouseEcho", &Input::IsMouseEcho);
    // GetTouches itself is not registered; the count and GetTouch reach the same fingers one by
    // one.
    type.StaticProperty("touchCount", &Input::GetTouchCount);
    type.StaticMethod("GetTouch", &Input::GetTouch);
    type.StaticMethod("IsKeyHeld", &Input::IsKeyHeld);
    type.StaticMethod("WasKeyPressed", &Input::WasKeyPressed);
    type.StaticMethod("WasKeyReleased", &Input::WasKeyReleased);
    type.StaticMethod("WasKeyTyped", &Input::WasKeyTyped);
    type.StaticProperty("typedText", &Input::GetTypedText);
}

} // namespace engine
