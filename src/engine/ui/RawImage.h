#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

/// Shows any texture, a render texture too, or a part of it.
class RawImage final : public Graphic {
public:
    const Ref<Texture>& GetTexture() const { return m_Texture; }
    void SetTexture(const Ref<Texture>& texture) { m_Texture = texture; }
    const Rect& GetUvRect() const { return m_UvRect; }
    void SetUvRect(Rect uv) { Change(m_UvRect, uv); }

    /// Ends any stretching between anchors, and takes a UI unit for each pixel shown.
    void SetNativeSize();

private:
    friend void Describe(Type<RawImage>&);

    void BuildMesh(UIMesh& mesh) override;
    const Texture* GetMainTexture() const override;

    Ref<Texture> m_Texture;
    Rect m_UvRect{0, 0, 1, 1};
};

} // namespace engine
