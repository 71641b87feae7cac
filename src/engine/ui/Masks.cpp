/*
 * Answers for two kinds of mask whether they are in force, which points they let the pointer
 * reach, and what shape they draw through a Painter. The pointer test is shared and uses the
 * rectangle alone.
 */
#include "engine/ui/Masks.h"

#include "engine/reflect/Type.h"
#include "engine/render/Quads.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"

namespace engine {

bool UIMask::IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& camera)
{
    // A mask that is not masking lets every point through.
    return !IsMasking() || GetUIRect().ContainsScreenPoint(screenPoint, camera);
}

bool ImageMask::IsMasking() const
{
    const Ref<Graphic> graphic = GetComponent<Graphic>();
    return UIMask::IsMasking() && graphic && graphic->IsActiveAndEnabled();
}

void ImageMask::DrawShape(Painter& painter, const Matrix4& toCanvas) const
{
    // The graphic is used unchecked, so call this only while IsMasking holds, which makes sure
    // that there is one.
    GetComponent<Graphic>()->DrawShape(painter, toCanvas);
}

void RectMask::DrawShape(Painter& painter, const Matrix4& toCanvas) const
{
    painter.DrawQuads({}, MakeQuad(GetUIRect().GetRect()), toCanvas);
}

void Describe(Type<UIMask>& type)
{
    type.Summary("Confines the graphics below its object to a shape, and the pointer to its rectangle.");
    type.Base<UIElement>();
    type.OnePerObject();
}

void Describe(Type<ImageMask>& type)
{
    type.Summary("A UI mask whose shape is the graphic on its object.");
    type.Base<UIMask>();
    type.Field("showMaskGraphic", &ImageMask::showMaskGraphic);
}

void Describe(Type<RectMask>& type)
{
    type.Summary("A UI mask whose shape is its rectangle.");
    type.Base<UIMask>();
}

} // namespace engine
