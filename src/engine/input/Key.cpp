/*
 * Ties each key to its name, in one table that serves two uses. FindKey searches it to turn a
 * written name, such as one in a replay, into a Key, and Describe hands the whole of it to the
 * reflection type as the enumerators. The table is constant and neither function keeps any state,
 * so they can be called in any order.
 */
#include "engine/input/Key.h"

#include "engine/core/Strings.h"
#include "engine/reflect/Type.h"

namespace engine {
namespace {

// A key added to the enum needs a row here as well: without one FindKey cannot find it and
// Describe does not pass it on. Each row carries its own value, so the rows need not follow the
// numbers of the enum. The spelling is what reflection receives; FindKey ignores letter case, so
// two names that differ only in case would clash, and the earlier row would win.
const std::initializer_list<std::pair<const char*, Key>> kNames = {{"None", Key::None},
                                                                   {"Backspace", Key::Backspace},
                                                                   {"Tab", Key::Tab},
                                                                   {"Return", Key::Return},
                                                                   {"Escape", Key::Escape},
                                                                   {"Space", Key::Space},
                                                                   {"Digit0", Key::Digit0},
                                                                   {"Digit1", Key::Digit1},
                                                                   {"Digit2", Key::Digit2},
                                                                   {"Digit3", Key::Digit3},
                                                                   {"Digit4", Key::Digit4},
                                                                   {"Digit5", Key::Digit5},
                                                                   {"Digit6", Key::Digit6},
                                                                   {"Digit7", Key::Digit7},
                                                                   {"Digit8", Key::Digit8},
                                                                   {"Digit9", Key::Digit9},
                                                                   {"A", Key::A},
                                                                   {"B", Key::B},
                                                                   {"C", Key::C},
                                                                   {"D", Key::D},
                                                                   {"E", Key::E},
                                                                   {"F", Key::F},
                                                                   {"G", Key::G},
                                                                   {"H", Key::H},
                                                                   {"I", Key::I},
                                                                   {"J", Key::J},
                                                                   {"K", Key::K},
                                                                   {"L", Key::L},
                                                                   {"M", Key::M},
                                                                   {"N", Key::N},
                                                                   {"O", Key::O},
                                                                   {"P", Key::P},
                                                                   {"Q", Key::Q},
                                                                   {"R", Key::R},
                                                                   {"S", Key::S},
                                                                   {"T", Key::T},
                                                                   {"U", Key::U},
                                                                   {"V", Key::V},
                                                                   {"W", Key::W},
                                                                   {"X", Key::X},
                                                                   {"Y", Key::Y},
                                                                   {"Z", Key::Z},
                                                                   {"Delete", Key::Delete},
                                                                   {"Keypad0", Key::Keypad0},
                                                                   {"Keypad1", Key::Keypad1},
                                                                   {"Keypad2", Key::Keypad2},
                                                                   {"Keypad3", Key::Keypad3},
                                                                   {"Keypad4", Key::Keypad4},
                                                                   {"Keypad5", Key::Keypad5},
                                                                   {"Keypad6", Key::Keypad6},
                                                                   {"Keypad7", Key::Keypad7},
                                                                   {"Keypad8", Key::Keypad8},
                                                                   {"Keypad9", Key::Keypad9},
                                                                   {"Left", Key::Left},
                                                                   {"Right", Key::Right},
                                                                   {"Up", Key::Up},
                                                                   {"Down", Key::Down},
                                                                   {"Home", Key::Home},
                                                                   {"End", Key::End},
                                                                   {"Shift", Key::Shift},
                                                                   {"Control", Key::Control},
                                                                   {"Alt", Key::Alt}};

} // namespace

// Goes through the table from the top and returns the first match, after lowering both sides. Only
// whole names match, so an empty name or a part of one gives nothing. The caller decides whether
// that is an error: Replay raises a Fault for it.
std::optional<Key> FindKey(std::string_view name)
{
    const std::string wanted = ToLower(name);
    // Handled apart from the table, because a second row for Return would also reach reflection as
    // another enumerator.
    if (wanted == "enter")
        return Key::Return;
    for (const auto& [keyName, key] : kNames) {
        // Lowered here rather than in the table, which has to keep the spelling for Describe.
        const std::string known = ToLower(keyName);
        // None is in the table for reflection but is not a key to look up, so "none" finds
        // nothing. For "7" the second comparison builds "digit7", which matches the row of Digit7;
        // the keypad's key needs its full name, "Keypad7". A letter matches by the first
        // comparison: "A" and "a" both give Key::A. No other names start with "digit", so the
        // short form cannot reach another key.
        if (key != Key::None && (known == wanted || known == "digit" + wanted))
            return key;
    }
    return std::nullopt;
}

void Describe(Type<Key>& type)
{
    type.Summary("The keys of the keyboard, by the character that each types where it types one.");
    // The same rows that FindKey searches, with None among them, so a name shown by reflection and
    // a name accepted in a replay stay alike.
    type.Enumerators(kNames);
}

} // namespace engine
