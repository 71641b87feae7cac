#pragma once

#include "engine/core/AppendList.h"
#include "engine/render/Painter.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

enum class Primitive { Triangles, Lines };

/// A pixel's stencil value is the number of masks that it is inside. A batch touches only the pixels at `level`.
struct Stencil {
    enum class Use { Ignore, Test, Raise, Lower };

    bool IsShape() const { return use == Use::Raise || use == Use::Lower; }

    Use use = Use::Ignore;
    int level = 0;
};

struct BoundTexture {
    const Texture* source = nullptr; ///< Until the list is finished.
    std::shared_ptr<GpuTexture> onGpu;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
};

/// One draw call.
struct Batch {
    std::shared_ptr<GpuProgram> program;
    bool colored; ///< Whether its program takes the colours, or only white.
    BlendMode blend;
    DepthMode depth;
    CullMode cull;
    Primitive primitive;
    Stencil stencil;
    float cutoff;
    std::optional<Rect> clip;
    Matrix4 spaceToWorld;
    std::size_t firstIndex;
    std::size_t indexCount;
    std::vector<Vector4> numbers;       ///< One for each of the program's `numbers`.
    std::vector<BoundTexture> textures; ///< One for each of its `samplers`.
};

/// A finished drawing. It holds all that it needs, so it gives the same picture whenever it is run.
struct DrawList {
    bool Reads(const GpuTexture& texture) const;

    std::shared_ptr<GpuTexture> target;
    bool clearsDepth = false;
    std::optional<Color> clearColor;
    Matrix4 worldToClip;
    float time = 0;
    AppendList<Vertex> vertices;
    AppendList<std::uint32_t> indices;
    std::vector<Batch> batches;
};

} // namespace engine
