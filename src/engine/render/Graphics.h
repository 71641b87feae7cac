#pragma once

#include "engine/reflect/Object.h"
#include "engine/render/Painter.h"

namespace engine {

class Texture2D;

struct Graphics {
    /// Stretches `source` over `destination`, or over the screen when that is empty. It replaces what was there, or
    /// with a material is that material's "_MainTex" and is blended as its shader says. Raises when the two textures
    /// are one, and for a pass that the shader lacks. Draws nothing without a window.
    static void Blit(Texture& source, const Ref<RenderTexture>& destination, const Ref<Material>& material = nullptr,
                     int pass = Paint::kAllPasses);
    /// The same with any paint that has a material.
    static void Fill(const Ref<RenderTexture>& destination, const Paint& paint);

    /// The screen as it was last drawn, without alpha.
    static Ref<Texture2D> CaptureScreen();

    /// How many draw calls there have been since the last frame's drawing began.
    static int GetDrawCallCount();

    friend void Describe(Type<Graphics>&);
};

} // namespace engine
