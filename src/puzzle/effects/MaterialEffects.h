#pragma once

#include "support/Host.h"

namespace engine {
class Material;
class Mesh;
class SpriteRenderer;
} // namespace engine

namespace host {

/// Gives the object's mesh renderer a sorting layer and an order, at edit time only.
class MeshSetting final : public Component {
public:
    void OnValidate() override;

    std::string SortingLayerName;
    int SortingOrder = 0;

private:
    friend void Describe(Type<MeshSetting>&);
};

/// A marker.
class MeshSettingEditor final : public Component {
    friend void Describe(Type<MeshSettingEditor>&);
};

/// Tells a sprite's material where the sprite lies in its atlas: its own instance in play, the shared one at edit time.
class DealAtlas final : public Component {
public:
    void NormalizeMaterialUV();

    void OnCreate() override;
    void OnStart() override { NormalizeMaterialUV(); }
    void OnValidate() override;

    Ref<SpriteRenderer> spr;

private:
    friend void Describe(Type<DealAtlas>&);
};

/// Feeds the shader "RadialFill", or another with its properties.
class RadialFillSprite final : public Component {
public:
    void OnCreate() override;
    void OnFrame() override;

    float arc1 = 0;
    float arc2 = 0;
    float angle = 0;
    Ref<Material> mat;

private:
    friend void Describe(Type<RadialFillSprite>&);
};

struct MeshUtil {
    /// A new triangle that covers the square from -1 to 1.
    static Ref<Mesh> GetFullScreenMesh();

    // These do nothing without a material.
    static void SetMaterialInt(const Ref<Material>& material, std::string_view property, int value);
    static void SetMaterialFloat(const Ref<Material>& material, std::string_view property, float value);
    static void SetMaterialColor(const Ref<Material>& material, std::string_view property, Color value);

    friend void Describe(Type<MeshUtil>&);
};

} // namespace host
