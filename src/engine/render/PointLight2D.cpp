/*
 * Draws the light as one square around the object, leaving the cone and the fade to a shared
 * material's shader.
 */
#include "engine/render/PointLight2D.h"

#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Quads.h"
#include "engine/scene/Transform.h"

namespace engine {

void PointLight2D::Draw(Painter& painter)
{
    // Written so that a NaN is refused too; a zero outer radius would divide by zero below.
    if (!(outerRadius > 0 && outerAngle > 0))
        return;
    ShaderValues values;
    values.SetColor(PropertyId::MainColor(), (color * intensity).WithAlpha(color.a));
    // The angles go over as half widths in radians: a cone of 90 degrees gives about 0.785.
    values.SetVector("_Reach", {innerRadius / outerRadius, glm::radians(Vector2(innerAngle, outerAngle) / 2.0f), 0});
    const Transform& transform = GetTransform();
    // Built without the object's scale, which would otherwise stretch the radii.
    const Matrix4 toWorld =
        glm::translate(Matrix4(1), transform.GetPosition()) * glm::mat4_cast(transform.GetRotation());
    // Texture coordinates run from -1 to 1, so their length is 1 at the outer radius.
    painter.DrawQuads({.material = &Material::GetShared("PointLight2D"), .values = &values},
                      MakeQuad(Rect::FromMinMax(Vector2(-outerRadius), Vector2(outerRadius)), {-1, -1, 2, 2}), toWorld);
}

void Describe(Type<PointLight2D>& type)
{
    type.Summary("Lights whatever is sorted behind it, in a cone about its object's +y.");
    type.Base<Drawable>();
    type.Field("color", &PointLight2D::color);
    type.Field("intensity", &PointLight2D::intensity);
    type.Field("innerRadius", &PointLight2D::innerRadius);
    type.Field("outerRadius", &PointLight2D::outerRadius);
    type.Field("innerAngle", &PointLight2D::innerAngle).Range(0, 360);
    type.Field("outerAngle", &PointLight2D::outerAngle).Range(0, 360);
}

} // namespace engine
