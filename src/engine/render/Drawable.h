#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sorting.h"

namespace engine {

class Camera;
class Painter;

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

/// Anything that is drawn: a sprite, a world text, a whole canvas. Each camera draws those that it sees by sorting
/// layer, then order, then from far to near, then in the order they were enabled. A class that overrides OnEnable or
/// OnDisable calls these too.
class Drawable : public Sortable {
public:
    /// Called once for each camera, and only when there is a window. So that a run is the same with and without one,
    /// it changes nothing that a script can see and calls no script. A fault in it is logged.
    virtual void Draw(Painter& painter) = 0;

    /// An overlay is seen by no camera. It is drawn after them all, by order alone, in screen pixels.
    virtual bool IsOverlay() const { return false; }
    /// By default, when the camera's mask has the object's layer.
    virtual bool IsSeenBy(const Camera& camera) const;
    /// Solid things write depth, and are drawn before all the rest.
    virtual bool IsSolid() const { return false; }
    /// How sprite masks act on it.
    virtual MaskInteraction GetMaskInteraction() const { return MaskInteraction::None; }

    /// Rises with every OnEnable. Of two that tie in all else, the higher is in front.
    std::uint64_t GetEnableOrder() const { return m_EnableOrder; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void Describe(Type<Drawable>&);

    std::uint64_t m_EnableOrder = 0;
};

} // namespace engine
