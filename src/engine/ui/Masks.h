#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Handlers.h"
#include "engine/ui/UIElement.h"

namespace engine {

class Painter;

/// Confines the graphics below its object to a shape, and the pointer to its rectangle. Masks turn with their objects
/// and nest. A canvas that overrides sorting is outside the masks above it.
class UIMask : public UIElement, public RaycastFilter {
public:
    virtual bool IsMasking() const { return IsActiveAndEnabled(); }
    virtual bool HidesOwnGraphic() const { return false; }
    virtual void DrawShape(Painter& painter, const Matrix4& toCanvas) const = 0;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& camera) override;

private:
    friend void Describe(Type<UIMask>&);
};

/// Its shape is whatever of the graphic on its object is not wholly clear. It does nothing while that is disabled.
class ImageMask final : public UIMask {
public:
    bool IsMasking() const override;
    bool HidesOwnGraphic() const override { return !showMaskGraphic; }
    void DrawShape(Painter& painter, const Matrix4& toCanvas) const override;

    bool showMaskGraphic = true;

private:
    friend void Describe(Type<ImageMask>&);
};

/// Its shape is its rectangle, and it needs no graphic.
class RectMask : public UIMask {
public:
    void DrawShape(Painter& painter, const Matrix4& toCanvas) const override;

private:
    friend void Describe(Type<RectMask>&);
};

} // namespace engine
