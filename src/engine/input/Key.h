#pragma once

#include "engine/reflect/Object.h"

#include <optional>
#include <string_view>

namespace engine {

// clang-format off
/// A key that types an ASCII character has that character's code, a letter the lower-case one.
/// A phone's back key is Escape.
enum class Key {
    None = 0, Backspace = '\b', Tab = '\t', Return = '\n', Escape = 27, Space = ' ',
    Digit0 = '0', Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Delete = 127,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    Left, Right, Up, Down, Home, End, Shift, Control, Alt,
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::Alt) + 1;

/// By its enumerator's name, in any letter case; "7" also names Digit7, and "Enter" Return.
std::optional<Key> FindKey(std::string_view name);

void Describe(Type<Key>& type);

} // namespace engine
