/*
 * Edits one line of text held as UTF-32, so that caret positions are plain indices. Typed
 * characters and keys come in through OnUpdateSelected, and every change of the text goes through
 * Splice, which also moves the caret and marks the layout dirty. RebuildLayout then picks the part
 * that fits and hands it to the text component as UTF-8. m_FirstShown, set by that scrolling,
 * converts between positions in the whole text and in the shown part.
 */
#include "engine/ui/text/InputField.h"

#include "engine/reflect/Type.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/text/UIText.h"
#include "engine/ui/text/Utf8.h"

namespace engine {
namespace {

// A code point takes at most 4 bytes in UTF-8, so 65,536 / 4 = 16,384 of them always fit in the
// text component, whose SetText throws above its limit.
constexpr int kMostCharacters = Text::kMostBytes / 4;
constexpr double kBlinkSeconds = 1;

bool IsControl(char32_t character)
{
    return character < U' ' || character == U'\x7F';
}

// The layout ends with an entry for the end of the text, so a press beyond the last character
// gives the index after it. An empty layout gives 0.
int FindNearestCaret(const TextLayout& layout, float x)
{
    const auto distance = [x](const PlacedCharacter& character) { return std::abs(character.GetCaret().x - x); };
    return static_cast<int>(std::ranges::min_element(layout.characters, {}, distance) - layout.characters.begin());
}

} // namespace

std::string InputField::GetText() const
{
    return EncodeUtf8(m_Characters);
}

void InputField::SetText(std::string_view text)
{
    std::u32string characters = DecodeUtf8(text);
    std::erase_if(characters, IsControl);
    // Control characters are gone by now, so they use up none of the limit. The minimum keeps
    // resize from padding a shorter text.
    characters.resize(std::min<std::size_t>(characters.size(), GetLimit()));
    // The same text again neither moves the caret nor raises onValueChanged.
    if (characters != m_Characters)
        Splice(0, GetLength(), characters);
}

void InputField::SetTextComponent(const Ref<UIText>& text)
{
    // ShowCaret reaches only the present component, so the old one would go on showing its caret.
    if (m_TextComponent)
        m_TextComponent->SetCaret(std::nullopt);
    m_TextComponent = text;
    SetLayoutDirty();
}

void InputField::SetPlaceholder(const Ref<Graphic>& placeholder)
{
    m_Placeholder = placeholder;
    SetLayoutDirty();
}

void InputField::SetCaretPosition(int position)
{
    // Callers may pass a position one past either end, as the arrow keys do.
    m_Caret = std::clamp(position, 0, GetLength());
    // The blinking starts again with its lit half, so the caret can be seen right after each move.
    m_BlinkStart = World::Current().GetClock().GetUnscaledTime();
    SetLayoutDirty();
}

void InputField::Deselect()
{
    const Ref<EventSystem> events = EventSystem::GetCurrent();
    // A field that is disabled while something else is selected must leave that selection alone.
    if (events && events->GetSelected() == &GetSceneObject())
        events->SetSelected(nullptr);
}

void InputField::OnDisable()
{
    Selectable::OnDisable();
    // Cleared before Deselect, so that OnDeselect finds no editing to end and does not raise
    // onEndEdit.
    m_Focused = false;
    ShowCaret();
    Deselect();
}

void InputField::RebuildLayout()
{
    if (m_TextComponent) {
        m_TextComponent->SetWrapping(false);
        m_TextComponent->SetText(EncodeUtf8(ScrollToCaret()));
        // Comes after ScrollToCaret, which may have moved m_FirstShown.
        ShowCaret();
    }
    if (m_Placeholder)
        m_Placeholder->SetEnabled(m_Characters.empty());
}

void InputField::OnPointerDown(PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    if (!m_Focused || !m_TextComponent)
        return;
    // The component's layout holds only the shown part. With 5 characters scrolled off to the
    // left, a press nearest to its caret 2 means position 7.
    if (const auto point = m_TextComponent->GetUIRect().ScreenToLocalPoint(event.position, event.pressHit.camera))
        SetCaretPosition(m_FirstShown + FindNearestCaret(m_TextComponent->GetLayout(), point->x));
}

void InputField::OnSelect()
{
    m_Focused = true;
    SetCaretPosition(GetLength());
}

void InputField::OnUpdateSelected()
{
    if (!IsUsable()) {
        Deselect();
        return;
    }
    for (const char32_t character : DecodeUtf8(Input::GetTypedText())) {
        if (m_Focused) // Return ends the editing, and so may any listener.
            Enter(character);
    }
    if (m_Focused)
        FollowKeys();
    // Needed on each update for the blinking, which changes without a new layout.
    ShowCaret();
}

void InputField::OnDeselect()
{
    // Without focus the field shows its start again, so the text may have to scroll back.
    SetLayoutDirty();
    // The flag is cleared before the listeners run, so a second call raises nothing.
    if (std::exchange(m_Focused, false))
        onEndEdit.Invoke(GetText());
}

int InputField::GetLimit() const
{
    return characterLimit > 0 ? std::min(characterLimit, kMostCharacters) : kMostCharacters;
}

// Replaces `count` characters and leaves the caret after the inserted ones: in "abcd", from 1,
// count 2 and "x" give "axd" with the caret at 2. The event comes last, so listeners find text and
// caret already in step.
void InputField::Splice(int from, int count, std::u32string_view inserted)
{
    m_Characters.replace(from, count, inserted);
    SetCaretPosition(from + static_cast<int>(inserted.size()));
    // Loading and copying set the text too, and that is no change.
    if (IsCreated())
        onValueChanged.Invoke(GetText());
}

void InputField::Enter(char32_t character)
{
    // Return and backspace are control characters themselves, so they are tested first. A
    // backspace at position 0 falls through to the last test, which drops it.
    if (character == U'\n')
        Deselect();
    else if (character == U'\b' && m_Caret > 0)
        Splice(m_Caret - 1, 1, {});
    else if (!IsControl(character) && GetLength() < GetLimit())
        Splice(m_Caret, 0, {&character, 1});
}

void InputField::FollowKeys()
{
    if (Input::WasKeyTyped(Key::Left))
        SetCaretPosition(m_Caret - 1);
    if (Input::WasKeyTyped(Key::Right))
        SetCaretPosition(m_Caret + 1);
    if (Input::WasKeyTyped(Key::Home))
        SetCaretPosition(0);
    if (Input::WasKeyTyped(Key::End))
        SetCaretPosition(GetLength());
    if (Input::WasKeyTyped(Key::Delete) && m_Caret < GetLength())
        Splice(m_Caret, 1, {});
}

/// Moves the part that is shown as little as it can, and returns it. A field that is not being edited shows its start.
std::u32string_view InputField::ScrollToCaret()
{
    const std::vector<PlacedCharacter> placed = m_TextComponent->LayOutUnwrapped(m_Characters).characters;
    if (placed.empty())
        return m_Characters;

    float room = m_TextComponent->GetUIRect().GetRect().width;
    // Takes the character's width out of the room that is left, but only if it fits.
    const auto fits = [&](int index) {
        const bool enough = placed[index].advance <= room;
        room -= enough ? placed[index].advance : 0;
        return enough;
    };
    int first = m_Focused ? m_Caret : 0;
    int last = first;
    // Walks left from the caret to the old start. With room for 5 equal characters, the caret at 9
    // and the old start at 2, it stops at 4, and 4 to 8 are shown. A caret left of the old start
    // becomes the new start itself.
    while (first > m_FirstShown && fits(first - 1))
        --first;
    while (last < GetLength() && fits(last))
        ++last;
    // Once the end of the text is in view, room left over is filled from the left, as after a
    // deletion.
    while (last == GetLength() && first > 0 && fits(first - 1))
        --first;
    m_FirstShown = first;
    return std::u32string_view(m_Characters).substr(first, last - first);
}

void InputField::ShowCaret()
{
    const double elapsed = World::Current().GetClock().GetUnscaledTime() - m_BlinkStart;
    const bool lit = m_Focused && std::fmod(elapsed, kBlinkSeconds) < kBlinkSeconds / 2;
    // A caret that has just moved may lie outside the shown part until the next RebuildLayout;
    // Text::BuildQuads clamps the index.
    if (m_TextComponent)
        m_TextComponent->SetCaret(lit ? std::optional(m_Caret - m_FirstShown) : std::nullopt);
}

void Describe(Type<InputField>& type)
{
    type.Summary("One line that the player types while the field is selected.");
    type.Base<Selectable>();
    type.Field("characterLimit", &InputField::characterLimit);
    type.Property("text", &InputField::GetText, &InputField::SetText).Stored();
    type.Property("textComponent", &InputField::GetTextComponent, &InputField::SetTextComponent).Stored();
    type.Property("placeholder", &InputField::GetPlaceholder, &InputField::SetPlaceholder).Stored();
    type.Property("isFocused", &InputField::IsFocused);
    type.Property("caretPosition", &InputField::GetCaretPosition, &InputField::SetCaretPosition);
    type.Field("onValueChanged", &InputField::onValueChanged);
    type.Field("onEndEdit", &InputField::onEndEdit);
    type.Method("Deselect", &InputField::Deselect);
}

} // namespace engine
