#pragma once

#include "engine/assets/Asset.h"
#include "engine/reflect/List.h"
#include "engine/render/Camera.h"

namespace engine {

class Material;
class ShaderValues;

/// Puts a camera's finished picture through each pass of a material in turn.
class RendererFeature final : public Object {
public:
    std::string name;
    bool active = true;
    Ref<Material> material;

private:
    friend void Describe(Type<RendererFeature>&);
};

/// One way to finish a camera's picture.
class PipelineRenderer final : public Object {
public:
    List<Ref<RendererFeature>> rendererFeatures;

private:
    friend void Describe(Type<PipelineRenderer>&);
};

/// The renderers that cameras choose among.
class RenderPipeline final : public Asset {
public:
    /// At first the one among Resources that "renderPipeline" in game.json names. There may be none.
    static Ref<RenderPipeline> GetCurrent();
    static void SetCurrent(const Ref<RenderPipeline>& pipeline);

    List<Ref<PipelineRenderer>> renderers;

private:
    friend void Describe(Type<RenderPipeline>&);
};

/// Gives its object's camera the features of one of the current pipeline's renderers.
class CameraPipelineData final : public Component, public ImageEffect {
public:
    /// Empty when the pipeline has none at that index; the picture then stays as it is.
    Ref<PipelineRenderer> GetRenderer() const;

    void ApplyImageEffect(RenderTexture& source, RenderTexture& destination) override;
    bool IsIdle() const override { return FindPasses().empty(); }

    int rendererIndex = 0;

private:
    friend void Describe(Type<CameraPipelineData>&);

    std::vector<std::pair<const Material*, int>> FindPasses() const;
};

// A volume parameter counts only while its `overrideState` is set.

struct BoolParameter {
    bool value = false;
    bool overrideState = false;

    friend void Describe(Type<BoolParameter>&);
};

class ClampedFloatParameter {
public:
    explicit ClampedFloatParameter(float value = 0, float min = 0, float max = 1) : m_Min(min), m_Max(max)
    {
        SetValue(value);
    }

    float GetValue() const { return m_Value; }
    void SetValue(float value) { m_Value = value > m_Min ? std::min(value, m_Max) : m_Min; }

    bool overrideState = false;

private:
    friend void Describe(Type<ClampedFloatParameter>&);

    float m_Value;
    float m_Min;
    float m_Max;
};

/// A group of parameters for the shaders of renderer features.
class VolumeComponent : public Object {
public:
    /// Sets the shader properties of those parameters that count.
    virtual void Override(ShaderValues& values) const = 0;

private:
    friend void Describe(Type<VolumeComponent>&);
};

/// While it is enabled, its components hold over the materials of all renderer features, and over volumes of a lower
/// priority.
class Volume final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    int priority = 0;
    List<Ref<VolumeComponent>> components;

private:
    friend void Describe(Type<Volume>&);
};

} // namespace engine
