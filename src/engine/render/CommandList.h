#pragma once

#include "engine/render/ShaderValues.h"

namespace engine {

class Material;
class RenderTexture;

/// Drawing that is recorded now and run later, as often as wanted. What a list sets ends with it, so that a texture
/// bound here never shows up on an untextured thing in the scene.
class CommandList final : public Object {
public:
    /// For every later draw of the list, whatever its material has.
    void SetGlobalTexture(PropertyId id, Texture& texture);
    /// Empty stands for the screen, which is the target at first.
    void SetRenderTarget(const Ref<RenderTexture>& target);
    /// Four vertices over the whole target, which the material's shader may place otherwise.
    void DrawFullScreen(Material& material, int pass);

    int GetCount() const { return static_cast<int>(m_Commands.size()); }
    void Clear() { m_Commands.clear(); }
    /// Stops and raises at something that has been destroyed, or at a pass that the shader lacks.
    void Execute() const;

private:
    friend void Describe(Type<CommandList>&);

    struct State {
        Ref<RenderTexture> target;
        ShaderValues values;
    };

    std::vector<std::function<void(State&)>> m_Commands;
};

} // namespace engine
