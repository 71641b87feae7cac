#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/text/Text.h"

namespace engine {

/// A text that wraps in its rectangle and is aligned to it.
class UIText final : public Graphic, public Text {
public:
    UIText() : Text({}) {}

    Ref<Material> GetFontMaterial() override;
    /// For an input field: shows a caret before the character at that index.
    void SetCaret(std::optional<int> index) { Change(m_Caret, index); }

private:
    friend void Describe(Type<UIText>&);

    Rect GetBox() const override;
    void OnTextChanged() override { SetVerticesDirty(); }
    void BuildMesh(UIMesh& mesh) override { mesh.AddQuads(BuildQuads(GetColor(), m_Caret)); }
    const Texture* GetMainTexture() const override { return GetGlyphTexture(); }
    Material& GetDefaultMaterial() const override { return GetSharedFontMaterial(); }

    Ref<Material> m_OwnMaterial;
    std::optional<int> m_Caret;
};

} // namespace engine
