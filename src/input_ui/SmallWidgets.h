#pragma once

#include "engine/animation/AnimationCurve.h"
#include "support/Host.h"

namespace engine {
class Image;
class Material;
class Slider;
class Sprite;
class UIRect;
class UIText;
} // namespace engine

namespace host {

/// Writes a slider's value as "Loading...(50%)".
class SliderTextUpdate final : public Component {
public:
    void OnFixedStep() override;

    bool UpdateText = false;
    Ref<engine::Slider> Slider;
    Ref<UIText> ProcessText;
    /// Not used.
    std::string Format;

    friend void Describe(Type<SliderTextUpdate>&);
};

/// Keeps the outline of the UI text on its object at `thickness`, which an animation can then drive.
class ModifyText final : public Component {
public:
    void OnCreate() override;
    void OnFrame() override;

    float thickness = 0;
    float epsilon = 0.00001f;

private:
    friend void Describe(Type<ModifyText>&);

    float currentThickness = 0;
    Ref<UIText> textUI;
};

/// Lets an animation drive the shader "UI/Fade" on the UI image of its object. The fields start from the material's
/// values, and are written to the material itself: images that share one fade together.
class SpriteFxShaderAnimation final : public Component {
public:
    void OnCreate() override;
    void OnFrame() override { WriteToMaterial(); }
    void OnValidate() override { WriteToMaterial(); }

    float fadeAmount = 0;
    float fadeBurnWidth = 0;
    float fadeBurnTransition = 0;
    float fadeBurnGlow = 0;

private:
    friend void Describe(Type<SpriteFxShaderAnimation>&);

    void WriteToMaterial() const;

    Ref<Material> mat;
};

/// Shows the sprite for its direction on the image of its child "img".
class MapVehicle final : public Component {
public:
    enum class Dir { None, RightDown, RightUp, LeftUp, LeftDown };

    void OnStart() override;
    void OnFrame() override;

    /// From RightDown on. A direction without one leaves the image as it is.
    List<Ref<Sprite>> vehicleSprites;
    Dir dir = Dir::None;

private:
    friend void Describe(Type<MapVehicle>&);

    Dir m_Dir = Dir::None;
    Ref<Image> m_ImgCar;
};

// The rest only hold values for the scripts.

struct BackPackUI final : Component {
    float ShowCollectedItemDuration = 0.2f;
    float MoveItemIntoBagDuration = 0.2f;
    float PutItemIntoBlockDuration = 0.2f;
    float ExpandBagTimeDuration = 0.2f;
    Ref<AnimationCurve> ShowCollectedItemCurve = New<AnimationCurve>();
    Ref<AnimationCurve> MoveItemIntoBagSpeedCurve = New<AnimationCurve>();
    Ref<AnimationCurve> PutItemIntoBlockCurve = New<AnimationCurve>();
    Ref<AnimationCurve> ExpandBagLocalPositionXCurve = New<AnimationCurve>();

    friend void Describe(Type<BackPackUI>&);
};

struct LuaFingerScrollRect final : Component {
    Ref<UIRect> rootContent;
    float speed = 100;

    friend void Describe(Type<LuaFingerScrollRect>&);
};

struct TweenHelper final : Component {
    std::string method;

    friend void Describe(Type<TweenHelper>&);
};

} // namespace host
