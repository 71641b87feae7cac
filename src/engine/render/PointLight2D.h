#pragma once

#include "engine/render/Drawable.h"

namespace engine {

/// Adds its light to whatever is sorted behind it, in a cone about its object's +y. The light is full within the inner
/// radius and angle, and fades to nothing at the outer ones. Radii are in world units, whatever the object's scale.
class PointLight2D final : public Drawable {
public:
    void Draw(Painter& painter) override;

    Color color = Color::White();
    float intensity = 1;
    float innerRadius = 0;
    float outerRadius = 1;
    /// The whole width of the cone, in degrees.
    float innerAngle = 360;
    float outerAngle = 360;

private:
    friend void Describe(Type<PointLight2D>&);
};

} // namespace engine
