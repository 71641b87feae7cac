/*
 * Ties a shader to values for its properties, hands out shared materials by shader name, and tells
 * the reflection system how a material is stored and copied. Shared ones are kept in a system of
 * the world and made on first request, and whoever asks for the same name gets the same object, so
 * a change to it shows wherever it is used. A value is looked for in the material first and in its
 * shader's defaults after that.
 */
#include "engine/render/Material.h"

#include "engine/reflect/Map.h"
#include "engine/render/DescribeValues.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

struct SharedMaterials : System {
    explicit SharedMaterials(World&) {}
    void Shutdown() override
    {
        byShaderName.clear();
        fallback = nullptr;
    }

    // The transparent comparison lets GetShared search with a string_view, without building a
    // string for it.
    std::map<std::string, Ref<Material>, std::less<>> byShaderName;
    Ref<Material> fallback; // Asked for by every renderer without a material of its own, in every frame.
};

Shader& FindShader(std::string_view name)
{
    if (const Ref<Shader> shader = Shader::Find(name))
        return *shader;
    throw Fault("no shader is named \"{}\"", name);
}

// A file lists its values by kind, but a material does not remember which kind a number was given as. So a copy
// carries them all as vectors, and finds the other two lists empty.

template<class T>
Map<std::string, T> GetNone(const Material&)
{
    return {};
}

Map<std::string, Vector4> GetVectors(const Material& material)
{
    Map<std::string, Vector4> vectors;
    for (const ShaderValues::Entry& entry : material.GetEntries()) {
        if (!entry.texture)
            vectors.Set(entry.id.GetName(), entry.numbers);
    }
    return vectors;
}

Map<std::string, Ref<Texture>> GetTextures(const Material& material)
{
    Map<std::string, Ref<Texture>> textures;
    for (const ShaderValues::Entry& entry : material.GetEntries()) {
        if (entry.texture)
            textures.Set(entry.id.GetName(), entry.texture);
    }
    return textures;
}

// Sets the names that the map holds and removes none, so the empty maps from GetNone leave the
// material as it was.
template<class T, auto Set>
void SetAll(Material& material, Map<std::string, T> values)
{
    for (const auto& [name, value] : values)
        (material.*Set)(name, value);
}

} // namespace

Material::Material(Shader& shader) : m_Shader(shader) {}

Material& Material::GetShared(std::string_view shaderName)
{
    auto& materials = GetSystem<SharedMaterials>().byShaderName;
    if (const auto found = materials.find(shaderName); found != materials.end() && found->second)
        return *found->second;
    // FindShader raises before the map is touched, so an unknown name leaves no empty entry
    // behind.
    const Ref<Material> material = New<Material>(FindShader(shaderName));
    material->SetName(std::string(shaderName));
    return *(materials[std::string(shaderName)] = material);
}

Material& Material::GetDefault()
{
    Ref<Material>& fallback = GetSystem<SharedMaterials>().fallback;
    // Asks by name only while the Ref is empty, which spares later calls the search in the map.
    if (!fallback)
        fallback = GetShared("Sprite");
    return *fallback;
}

Ref<Material> Material::Clone() const
{
    const Ref<Material> copy = New<Material>();
    copy->SetName(GetName());
    // Taken over directly and not by name, since a shader from a bundle is found by none. A null
    // one stays null.
    copy->m_Shader = m_Shader;
    copy->CopyValuesFrom(*this);
    return copy;
}

const ShaderValues::Entry* Material::Find(PropertyId id) const
{
    // The qualified call reads the material's own entries alone. Unqualified, it would call this
    // method again without end.
    const Entry* own = ShaderValues::Find(id);
    return own || !m_Shader ? own : m_Shader->GetDefaults().Find(id);
}

void Material::SetShaderName(std::string_view name)
{
    // A copy has its shader by now, and that may be one from a bundle, which no name finds.
    if (!name.empty() && !(m_Shader && m_Shader->GetName() == name))
        m_Shader = FindShader(name);
}

void Describe(Type<Material>& type)
{
    type.Summary("A shader with values for its properties.");
    type.Base<Asset>();
    type.Constructor([](Shader& shader) { return New<Material>(shader); });
    type.Constructor([](Material& original) { return original.Clone(); });
    // Must stay ahead of "shaderName", whose setter compares the name with the shader that is
    // already there and searches only if they differ.
    type.Field("shader", &Material::m_Shader);
    type.Property(
            "shaderName", [](const Material& self) { return self.m_Shader ? self.m_Shader->GetName() : std::string(); },
            &Material::SetShaderName)
        .Stored();
    type.Property("floats", &GetNone<float>, &SetAll<float, &Material::SetFloat>).Stored().Private();
    type.Property("colors", &GetNone<Color>, &SetAll<Color, &Material::SetColor>).Stored().Private();
    type.Property("vectors", &GetVectors, &SetAll<Vector4, &Material::SetVector>).Stored().Private();
    type.Property("textures", &GetTextures, &SetAll<Ref<Texture>, &Material::SetTexture>).Stored().Private();
    type.Property("color", &Material::GetMainColor, &Material::SetMainColor);
    type.Property(
        "mainTexture", [](const Material& self) { return self.GetTexture(PropertyId::MainTexture()); },
        [](Material& self, const Ref<Texture>& texture) { self.SetTexture(PropertyId::MainTexture(), texture); });
    Material::DescribeValues(type);
}

} // namespace engine
