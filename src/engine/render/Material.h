#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/ShaderValues.h"

namespace engine {

class Shader;

/// A shader with values for its properties. What it has not set reads as the shader's default.
class Material final : public Asset, public ShaderValues {
public:
    Material() = default;
    explicit Material(Shader& shader);

    /// The one that everybody shares for a shader among Resources. Raises when no shader has that name.
    static Material& GetShared(std::string_view shaderName);
    /// The texture times the vertex colour times "_Color", blended by alpha. That of "Sprite".
    static Material& GetDefault();

    Ref<Material> Clone() const;

    /// A material without one draws nothing.
    const Ref<Shader>& GetShader() const { return m_Shader; }

    Color GetMainColor() const { return GetColor(PropertyId::MainColor()); }
    void SetMainColor(Color color) { SetColor(PropertyId::MainColor(), color); }

    const Entry* Find(PropertyId id) const override;

private:
    friend void Describe(Type<Material>&);

    void SetShaderName(std::string_view name);

    Ref<Shader> m_Shader;
};

} // namespace engine
