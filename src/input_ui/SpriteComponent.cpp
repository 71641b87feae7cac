/*
 * Finds the level at which an object is drawn, so that overlapping sprites can be put in order.
 * FindDrawLevel looks it up, GetDrawLevel turns a miss into a Fault, and CompareTo weighs two
 * levels and keeps both in fields that reflection shows read-only.
 */
#include "input_ui/SpriteComponent.h"

#include "engine/reflect/Type.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace host {

std::optional<DrawLevel> SpriteComponent::FindDrawLevel() const
{
    const Sortable* drawn = GetSceneObject().FindComponent<SpriteRenderer>();
    if (!drawn)
        drawn = GetSceneObject().FindComponent<Canvas>();
    return drawn ? std::optional(drawn->GetDrawLevel()) : std::nullopt;
}

DrawLevel SpriteComponent::GetDrawLevel() const
{
    if (const std::optional<DrawLevel> level = FindDrawLevel())
        return *level;
    throw Fault("{} has neither a sprite renderer nor a canvas", GetName());
}

int SpriteComponent::CompareTo(const SpriteComponent& other)
{
    // Both levels are fetched before a field is written, so a Fault from either side leaves the
    // numbers of the previous comparison in place.
    const DrawLevel own = GetDrawLevel();
    const DrawLevel others = other.GetDrawLevel();
    selfSortingLayerID = own.layer;
    selfSortingOrder = own.order;
    otherSortingLayerID = others.layer;
    otherSortingOrder = others.order;
    // The two tests count as 0 or 1: above gives 1 - 0 = 1, below 0 - 1 = -1, and the same level 0
    // - 0 = 0.
    return (own > others) - (own < others);
}

Vector2 SpriteComponent::GetSpriteSize() const
{
    return Vector2(GetComponent<SpriteRenderer>()->sprite->GetBounds().size);
}

void Describe(Type<SpriteComponent>& type)
{
    type.Summary("A world sprite that takes part in the pointer's pick.");
    type.Base<Component>();
    type.Field("EventPropagation", &SpriteComponent::EventPropagation);
    type.Field("IsMask", &SpriteComponent::IsMask);
    type.Field("EventPropagationWithMask", &SpriteComponent::EventPropagationWithMask);
    // These four are results of a comparison, not settings, so they are not stored.
    type.Field("selfSortingLayerID", &SpriteComponent::selfSortingLayerID).NotStored().ReadOnly();
    type.Field("selfSortingOrder", &SpriteComponent::selfSortingOrder).NotStored().ReadOnly();
    type.Field("otherSortingLayerID", &SpriteComponent::otherSortingLayerID).NotStored().ReadOnly();
    type.Field("otherSortingOrder", &SpriteComponent::otherSortingOrder).NotStored().ReadOnly();
    type.Method("CompareTo", &SpriteComponent::CompareTo);
}

} // namespace host
