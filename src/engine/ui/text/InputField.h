#pragma once

#include "engine/reflect/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class UIText;

/// One line that the player types while the field is selected. It shows in its text component as much as fits there,
/// always with the caret. A press needs a graphic to hit, on the field's object or below it.
class InputField final : public Selectable {
public:
    std::string GetText() const;
    /// Drops control characters and whatever is over the limit, and puts the caret at the end.
    void SetText(std::string_view text);

    /// 0 for none. It holds from the next change on.
    int characterLimit = 0;

    const Ref<UIText>& GetTextComponent() const { return m_TextComponent; }
    void SetTextComponent(const Ref<UIText>& text);
    /// Enabled while the field is empty.
    const Ref<Graphic>& GetPlaceholder() const { return m_Placeholder; }
    void SetPlaceholder(const Ref<Graphic>& placeholder);

    bool IsFocused() const { return m_Focused; }
    /// The number of characters before it.
    int GetCaretPosition() const { return m_Caret; }
    void SetCaretPosition(int position);
    /// Ends the editing, as Return or a press elsewhere does. Select begins it.
    void Deselect();

    /// Whether the player or SetText changed it.
    Event<std::string> onValueChanged;
    /// Not raised when the editing ends because the field is disabled.
    Event<std::string> onEndEdit;

    void OnEnable() override { SetLayoutDirty(); }
    void OnDisable() override;
    void OnRectChanged() override { SetLayoutDirty(); }
    void RebuildLayout() override;
    void OnPointerDown(PointerEvent& event) override;
    void OnSelect() override;
    void OnUpdateSelected() override;
    void OnDeselect() override;

private:
    friend void Describe(Type<InputField>&);

    int GetLength() const { return static_cast<int>(m_Characters.size()); }
    int GetLimit() const;
    void Splice(int from, int count, std::u32string_view inserted);
    void Enter(char32_t character);
    void FollowKeys();
    std::u32string_view ScrollToCaret();
    void ShowCaret();

    std::u32string m_Characters;
    Ref<UIText> m_TextComponent;
    Ref<Graphic> m_Placeholder;
    int m_Caret = 0;
    int m_FirstShown = 0;
    double m_BlinkStart = 0;
    bool m_Focused = false;
};

} // namespace engine
