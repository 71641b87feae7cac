/*
 * Implements helpers for placing objects, recording a full-screen draw, comparing rectangles and
 * checking the types of map values. The axis setters read a whole vector, change one component
 * through With and write the vector back. The functions keep no state between calls.
 */
#include "support/ExtensionMethod.h"

#include "engine/core/Strings.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/CommandList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace host {
namespace {

Vector3 With(Vector3 vector, float Vector3::*axis, float value)
{
    vector.*axis = value;
    return vector;
}

// The offset runs from the sprite's centre to the pivot point, scaled and rotated with the object,
// and is taken off `pos`. For an unrotated sprite of 2 by 4 with pivot (0, 0) it is (-1, -2), so
// `pos` (10, 10) puts the object at (11, 12). A pivot of (0.5, 0.5) gives no offset.
void PlaceByPivot(std::string_view label, Transform& transform, const Sprite& sprite, Vector2 pos, Vector2 pivot)
{
    const Vector3 size = sprite.GetBounds().size * transform.GetLossyScale();
    const Vector2 offset = transform.GetRotation() * Vector3((pivot - 0.5f) * Vector2(size), 0);
    transform.SetPosition({pos - offset, 0});
    LogWarning("{} {} size:{} pos:{}", label, transform.ToString(), ToText(size), ToText(pos - offset));
}

} // namespace

const int ExtensionMethod::MAIN_TEX = PropertyId::MainTexture().GetNumber();

void ExtensionMethod::SetPositionWithPivot(SpriteRenderer& renderer, Vector2 pos, Vector2 pivot)
{
    PlaceByPivot("spr render", renderer.GetTransform(), *renderer.sprite, pos, pivot);
}

void ExtensionMethod::SetPositionWithPivot(SpriteMask& mask, Vector2 pos, Vector2 pivot)
{
    PlaceByPivot("spr mask", mask.GetTransform(), *mask.sprite, pos, pivot);
}

void ExtensionMethod::BlitProcedural(CommandList& commands, Texture& source, const Ref<RenderTexture>& destination,
                                     Material& material, int passIndex)
{
    // The source is bound globally, so the material itself is not changed. Texture and target must
    // both be recorded before the draw that uses them.
    commands.SetGlobalTexture(PropertyId(MAIN_TEX), source);
    commands.SetRenderTarget(destination);
    commands.DrawFullScreen(material, passIndex);
}

void ExtensionMethod::SetPositionX(Transform& transform, float x)
{
    transform.SetPosition(With(transform.GetPosition(), &Vector3::x, x));
}

void ExtensionMethod::SetPositionY(Transform& transform, float y)
{
    transform.SetPosition(With(transform.GetPosition(), &Vector3::y, y));
}

void ExtensionMethod::SetPositionZ(Transform& transform, float z)
{
    transform.SetPosition(With(transform.GetPosition(), &Vector3::z, z));
}

void ExtensionMethod::SetLocalPositionX(Transform& transform, float x)
{
    transform.SetLocalPosition(With(transform.GetLocalPosition(), &Vector3::x, x));
}

void ExtensionMethod::SetLocalPositionY(Transform& transform, float y)
{
    transform.SetLocalPosition(With(transform.GetLocalPosition(), &Vector3::y, y));
}

void ExtensionMethod::SetLocalPositionZ(Transform& transform, float z)
{
    transform.SetLocalPosition(With(transform.GetLocalPosition(), &Vector3::z, z));
}

// Under a parent of scale 2, a local scale of (1, 1, 1) reads as (2, 2, 2), so setting x to 3
// stores (3, 2, 2).
void ExtensionMethod::SetScaleX(Transform& transform, float x)
{
    transform.SetLocalScale(With(transform.GetLossyScale(), &Vector3::x, x));
}

void ExtensionMethod::SetScaleY(Transform& transform, float y)
{
    transform.SetLocalScale(With(transform.GetLossyScale(), &Vector3::y, y));
}

void ExtensionMethod::SetScaleZ(Transform& transform, float z)
{
    transform.SetLocalScale(With(transform.GetLossyScale(), &Vector3::z, z));
}

void ExtensionMethod::ClearAllChild(Transform& transform)
{
    // Counting down keeps the remaining indexes valid even if a child leaves the list during the
    // loop.
    for (int index = transform.GetChildCount() - 1; index >= 0; --index)
        Destroy(transform.GetChild(index).GetSceneObject());
}

bool ExtensionMethod::IsOverlap(const Rect& rect, const Rect& other, bool /*allowInverse*/)
{
    return rect.Overlaps(other);
}

bool ExtensionMethod::QuickApproximate(float a, float b)
{
    // The bound is absolute and strict. Floats of magnitude 0.5 and up lie at least EPSILON apart,
    // so among those only equal values pass. NaN never does.
    return std::abs(b - a) < EPSILON;
}

bool ExtensionMethod::Approximately(const Rect& a, const Rect& b)
{
    return QuickApproximate(a.x, b.x) && QuickApproximate(a.y, b.y) && QuickApproximate(a.width, b.width) &&
           QuickApproximate(a.height, b.height);
}

// Decides for TryGetValue whether a map's value may be read as `wanted`; false makes it give the
// caller's default.
bool ExtensionMethod::IsInstance(const Value& value, const TypeInfo& declared, const TypeInfo& wanted)
{
    if (value.IsNil())
        return false;
    // An object is judged by its actual type, so one of a derived type passes where its base is
    // wanted.
    if (const TypeInfo* actual = value.GetInstanceType())
        return actual->IsA(wanted);
    // Only where the map may hold anything does a plain value have to tell its own type.
    if (declared.kind == TypeKind::Any && wanted.kind != TypeKind::Any)
        return HoldsPlainly(wanted, value) && (wanted.kind == TypeKind::Real) == (value.GetKind() == Value::Kind::Real);
    // Types are compared by address, with no conversion: an integer map asked for a float gives
    // the default.
    return &declared == &wanted;
}

} // namespace host
