#pragma once

#include "engine/render/Texture.h"

namespace engine {

/// A texture to draw into: 8 bits for each of four channels, transparent black at first. It gets a depth and stencil
/// buffer when a drawing first needs one. Its pixels live on the graphics device; Texture2D::ReadPixels fetches them.
class RenderTexture final : public Texture {
public:
    /// Raises for a size that CheckSize refuses.
    explicit RenderTexture(int width = 256, int height = 256);

    /// One from a pool, still holding whatever was last drawn into it.
    static Ref<RenderTexture> GetTemporary(int width, int height);
    /// Does nothing for any other texture, and nothing the second time.
    static void ReleaseTemporary(const Ref<RenderTexture>& texture);

    /// What Texture2D::ReadPixels reads. Empty stands for the screen.
    static Ref<RenderTexture> GetActive();
    static void SetActive(const Ref<RenderTexture>& texture);

    /// A new size loses the picture.
    void Resize(Vector2Int size);
    /// Colour, depth and stencil. Does nothing without a window.
    void Clear(Color color);

    const std::shared_ptr<GpuTexture>& Upload() const override;

private:
    friend void Describe(Type<RenderTexture>&);

    bool m_OnLoan = false;
};

} // namespace engine
