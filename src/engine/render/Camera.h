#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace engine {

class RenderTexture;

/// A component on a camera's object that changes the camera's picture. Enabled ones run in the order they were added.
class ImageEffect {
public:
    virtual ~ImageEffect() = default;
    /// Must fill `destination`, usually with Graphics::Blit. After a fault the picture goes on unchanged.
    virtual void ApplyImageEffect(RenderTexture& source, RenderTexture& destination) = 0;
    /// An idle one is passed over, which saves a copy of the picture.
    virtual bool IsIdle() const { return false; }
};

/// Looks along its object's +z, whatever its scale. Enabled cameras draw every frame: those with a target texture
/// first, and each kind from the lowest `depth` up.
///
/// Screen points are pixels of its target from the bottom-left corner, and viewport points run from 0 to 1. The z of
/// both is the distance in front of the camera, in world units.
class Camera final : public Component {
public:
    static constexpr bool kWakesFirst = true;

    /// What is cleared before it draws. Color clears the depth too.
    enum class ClearMode { Color, Depth };

    /// The first enabled camera that `isMain`, or else the first that draws to the screen. Empty when there is none.
    static Ref<Camera> GetMain();

    /// Of the target texture, or else of the screen.
    Vector2Int GetPixelSize() const;
    float GetAspect() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
    /// From the near plane, with a direction of length 1. The point's z is not used.
    Ray ScreenPointToRay(Vector3 screen) const;

    /// Half the width and height of what it sees at that distance, in world units.
    Vector2 GetHalfViewSize(float distance) const;
    Matrix4 GetWorldToView() const;
    Matrix4 GetWorldToClip() const;

    void OnEnable() override;
    void OnDisable() override;

    bool isMain = false;
    bool orthographic = true;
    /// Half the height of what it sees.
    float orthographicSize = 5;
    /// From bottom to top, in degrees.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    ClearMode clearMode = ClearMode::Color;
    Color backgroundColor = Color::Black();
    LayerMask cullingMask = kAllLayers;
    Ref<RenderTexture> targetTexture;

private:
    friend void Describe(Type<Camera>&);
};

} // namespace engine
