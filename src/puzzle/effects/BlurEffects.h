#pragma once

#include "engine/render/RenderPipeline.h"
#include "support/Host.h"

namespace host {

/// A marker.
class BlurImage final : public Component {
    friend void Describe(Type<BlurImage>&);
};

/// Each time it is enabled, it shows in its object's sprite what the camera on the second child of "Env" last drew
/// into its target texture. It does no blurring itself.
class SpriteGaussBlur final : public Component {
public:
    void OnEnable() override;

    Ref<Camera> renderCamera;
    /// Nothing is captured without one, though it is not used.
    Ref<Material> myMaterial;
    Ref<RenderTexture> renderTexture;

private:
    friend void Describe(Type<SpriteGaussBlur>&);
};

/// Blurs the picture of its object's camera.
class ScreenBlurEffect final : public Component, public ImageEffect {
public:
    /// A larger blur_iteration stops here, with a warning.
    static constexpr int kMostIterations = 64;

    void OnCreate() override { is_support = true; }
    void ApplyImageEffect(RenderTexture& source, RenderTexture& destination) override;
    bool IsIdle() const override { return !is_support || !blur_mat || !render_blur_effect; }

    bool is_support = false;
    /// Pass 0 blurs across and pass 1 up and down, as in the shader "Blur".
    Ref<Material> blur_mat;
    float blur_size = 1;
    int blur_iteration = 4;
    float blur_spread = 1;
    /// Below 1 it counts as 1.
    int blur_down_sample = 4;
    bool render_blur_effect = false;

private:
    friend void Describe(Type<ScreenBlurEffect>&);

    void BlurOnce();

    int cur_iterate_num = 1;
    int m_CutIteration = 0; // A count above the most, once it has been said to be cut.
    Ref<RenderTexture> final_blur_rt;
    Ref<RenderTexture> temp_rt;
};

/// Steers a renderer feature that has the shader "Blur".
class CustomVolumeComponent final : public VolumeComponent {
public:
    void Override(ShaderValues& values) const override;

    BoolParameter isActive{true};
    ClampedFloatParameter horizontalBlur{0.05f, 0, 0.5f};
    ClampedFloatParameter verticalBlur{0.05f, 0, 0.5f};

private:
    friend void Describe(Type<CustomVolumeComponent>&);
};

} // namespace host
