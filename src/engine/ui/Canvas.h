#pragma once

#include "engine/render/Drawable.h"

#include <optional>

namespace engine {

class UIRect;

/// Draws the graphics on its object and below, each parent before its children, as one thing among the sprites.
/// Disabling it hides them all. A camera goes by the layer of the canvas, not of each graphic.
///
/// One inside another has the render mode, camera, plane distance and scale factor of the outermost, and is drawn in
/// its place within that unless it overrides sorting. The outermost, unless it is in world space, sets its own
/// rectangle and transform to cover the screen, and gives the old values back when that ends.
class Canvas final : public Drawable {
public:
    static constexpr bool kWakesFirst = true;

    enum class RenderMode {
        ScreenSpaceOverlay, ///< Over every camera. Its world units are screen pixels.
        ScreenSpaceCamera,  ///< In front of its camera; without one, an overlay.
        WorldSpace,
    };

    RenderMode GetRenderMode() const { return GetRootCanvas().m_RenderMode; }
    void SetRenderMode(RenderMode mode);
    const Ref<Camera>& GetWorldCamera() const { return GetRootCanvas().m_WorldCamera; }
    void SetWorldCamera(const Ref<Camera>& camera);
    float GetPlaneDistance() const { return GetRootCanvas().m_PlaneDistance; }
    void SetPlaneDistance(float distance);
    /// Screen pixels for each UI unit. An enabled CanvasScaler keeps setting it.
    float GetScaleFactor() const { return GetRootCanvas().m_ScaleFactor; }
    /// Raises unless it is above 0 and finite.
    void SetScaleFactor(float factor);

    /// The one to convert screen points with: none for an overlay, and the main one for a world canvas without its own.
    Ref<Camera> GetEventCamera() const;
    /// In its own rectangle's space; (0, 0) for a point that misses its plane.
    Vector2 ScreenToCanvasPoint(Vector2 screenPoint) const;

    /// Raises when the rectangle has been destroyed.
    UIRect& GetUIRect() const;
    Canvas& GetRootCanvas() const;
    bool IsRootCanvas() const { return &GetRootCanvas() == this; }
    /// Whether it has a place of its own in the order of drawing, and no disabled canvas above it.
    bool DrawsItself() const;
    /// Whether an object is drawn along with its parent.
    static bool IsDrawnWithParent(const SceneObject& object);

    /// It does this by itself before each frame's events and drawing.
    void FitToScreen();

    void Draw(Painter& painter) override;
    bool IsOverlay() const override;
    bool IsSeenBy(const Camera& camera) const override;

    void OnCreate() override { FitToScreen(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { FitToScreen(); }

    bool overrideSorting = false;

private:
    friend void Describe(Type<Canvas>&);

    /// What fitting to the screen sets.
    struct Placement {
        Vector2 pivot;
        Vector2 sizeDelta;
        Vector3 anchoredPosition;
        Quaternion localRotation;
        Vector3 localScale;
    };

    Canvas* GetParentCanvas() const;
    void CoverScreen();
    void RestorePlacement();

    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_WorldCamera;
    float m_PlaneDistance = 100;
    float m_ScaleFactor = 1;
    std::optional<Placement> m_OwnPlacement;
};

} // namespace engine
