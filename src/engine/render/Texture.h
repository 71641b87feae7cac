#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine {

struct GpuTexture;

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat, Mirror };

/// A picture that a shader can read. Pixel (0, 0) and texture coordinate (0, 0) are its bottom-left corner.
class Texture : public Asset {
public:
    static constexpr int kLargestSide = 8192;

    /// Raises unless both sides are from 1 to kLargestSide.
    static void CheckSize(int width, int height);

    int GetWidth() const { return m_Size.x; }
    int GetHeight() const { return m_Size.y; }
    Vector2Int GetSize() const { return m_Size; }

    /// The copy on the graphics device, made or brought up to date. Needs a window.
    virtual const std::shared_ptr<GpuTexture>& Upload() const = 0;
    /// The same for a drawing of the screen, which may be put off: a texture may then wait to be written until that
    /// drawing runs, and a frame that nobody sees never writes it.
    virtual const std::shared_ptr<GpuTexture>& UploadForScreen() const { return Upload(); }

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

protected:
    Texture(int width, int height);

    Vector2Int m_Size;
    mutable std::shared_ptr<GpuTexture> m_OnGpu;

private:
    friend void Describe(Type<Texture>&);
};

} // namespace engine
