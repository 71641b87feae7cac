#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace engine {

class Camera;
class Material;
class RenderTexture;
class ShaderValues;
class Texture;

struct Vertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv;
};

/// What triangles are filled with. Nothing here need outlive the call that it is passed to.
struct Paint {
    static constexpr int kAllPasses = -1;

    const Material* material = nullptr;   ///< Null for the default one.
    const Texture* texture = nullptr;     ///< Stands in for the material's "_MainTex". Without either it is white.
    const ShaderValues* values = nullptr; ///< Hold over both of the above.
    int pass = kAllPasses;
};

enum class MaskSide { Inside, Outside };

/// Collects triangles in the order given. Neighbours with the same paint, space, clip and mask become one draw call.
/// Each Drawable is handed it with the world as its space and with no clip, and any mask that it leaves is popped.
class Painter {
public:
    /// Needs a window. `camera` is only passed on to those who draw.
    Painter(RenderTexture& target, const Matrix4& worldToClip, const Camera* camera = nullptr);
    ~Painter();

    /// Null for an overlay, whose world is the screen in pixels.
    const Camera* GetCamera() const { return m_Camera; }

    /// `toSpace` takes the positions into the present space. Raises for an index without a vertex.
    void DrawTriangles(const Paint& paint, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                       const Matrix4& toSpace = Matrix4(1));
    /// Four vertices for each, in order round it. Clockwise is the front.
    void DrawQuads(const Paint& paint, std::span<const Vertex> vertices, const Matrix4& toSpace = Matrix4(1));
    /// The quad that MakeQuad (Quads.h) makes of these, with the same vertices: what most sprites are.
    void DrawQuad(const Paint& paint, const Rect& area, const Rect& uv, Color32 color, const Matrix4& toSpace);
    /// Two vertices for each, one pixel wide.
    void DrawLines(const Paint& paint, std::span<const Vertex> vertices);

    /// The space of the clip rectangle and of a shader's v_Position. A canvas sets its own once for all that it draws.
    void SetSpace(const Matrix4& spaceToWorld);
    /// Nothing is drawn outside this rectangle of the space's x and y.
    void SetClip(const std::optional<Rect>& clip);

    /// What `drawShape` draws is not shown, but becomes a mask wherever its alpha reaches `cutoff`. Until PopMask, all
    /// that is drawn is confined to it and to the masks round it. No mask can be pushed within an Outside one.
    void PushMask(const std::function<void()>& drawShape, float cutoff = 0.004f, MaskSide side = MaskSide::Inside);
    void PopMask();
    int GetMaskDepth() const;
    /// Back to the world's space, no clip, and that many masks.
    void Reset(int maskDepth);

    /// Before anything is drawn. Depth and stencil are always cleared, and colour if one is given.
    void Clear(const std::optional<Color>& color);
    /// Hands the drawing to the graphics device. The last call.
    void Finish();

private:
    class Recorder;

    const Camera* m_Camera;
    std::unique_ptr<Recorder> m_Recorder;
};

} // namespace engine
