#pragma once

#include "engine/reflect/Object.h"
#include "engine/ui/text/TextLayout.h"

#include <optional>

namespace engine {

class Font;
class Material;
class Texture;
struct Vertex;

/// What UIText and WorldText share. `FindComponent<Text>()` finds either. Its measures are right at once after any
/// change, and in the object's own units.
class Text {
public:
    static constexpr std::size_t kMostBytes = 65'536;

    virtual ~Text() = default;

    /// UTF-8. Raises for more than kMostBytes.
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text);

    /// Without one, the game's default font is used.
    const Ref<Font>& GetFont() const { return m_Font; }
    void SetFont(const Ref<Font>& font);
    /// The text's own material, on which "_OutlineWidth" and "_OutlineColor" can be set: the first call replaces the
    /// shared one with a copy of it.
    virtual Ref<Material> GetFontMaterial() = 0;

    // See TextStyle. The two numbers raise unless they are from 0 to 100,000.
    float GetFontSize() const { return m_Style.fontSize; }
    void SetFontSize(float size);
    float GetLineSpacing() const { return m_Style.lineSpacing; }
    void SetLineSpacing(float spacing);
    TextAlignment GetAlignment() const { return m_Style.alignment; }
    void SetAlignment(TextAlignment alignment);
    bool IsWrapping() const { return m_Style.wrap; }
    void SetWrapping(bool wrap);

    /// In characters, not bytes, and with the spaces and line feeds.
    int GetCharacterCount() const { return static_cast<int>(m_Characters.size()); }
    /// Only so many are drawn, each where it stands in the whole text. Negative for no limit.
    int GetMaxVisibleCharacters() const { return m_MaxVisible; }
    void SetMaxVisibleCharacters(int count);

    /// Good until the next change. Without a font it has no characters at all.
    const TextLayout& GetLayout() const;
    /// Another string as this text would lay it out on lines of any length.
    TextLayout LayOutUnwrapped(std::u32string_view characters) const;
    Bounds GetTextBounds() const;
    /// The width with no wrapping, and the height at the present width.
    float GetPreferredWidth() const { return LayOutUnwrapped(m_Characters).bounds.width; }
    float GetPreferredHeight() const { return GetLayout().bounds.height; }

protected:
    explicit Text(TextStyle style) : m_Style(style) {}

    static Material& GetSharedFontMaterial();

    /// What the text wraps in and is aligned to.
    virtual Rect GetBox() const = 0;
    virtual TextStyle GetEffectiveStyle() const { return m_Style; }
    /// BuildQuads would now give something else.
    virtual void OnTextChanged() = 0;

    /// Four vertices for each visible character, and for a caret before the character at that index.
    std::vector<Vertex> BuildQuads(Color color, std::optional<int> caret = std::nullopt);
    /// The one that the last quads were built for.
    const Texture* GetGlyphTexture() const;

private:
    Ref<Font> FindFont() const;

    template<class T>
    void Update(T& field, const T& value);

    std::string m_Text;
    std::u32string m_Characters;
    Ref<Font> m_Font;
    TextStyle m_Style;
    int m_MaxVisible = -1;
    Ref<Texture> m_GlyphTexture;

    struct Cache {
        Ref<Font> font;
        TextStyle style;
        Rect box;
        TextLayout layout;
    };
    mutable std::optional<Cache> m_Cache;
};

} // namespace engine
