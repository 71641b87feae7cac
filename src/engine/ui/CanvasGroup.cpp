/*
 * Works out what the groups above an object and on it add up to, by recursing to the topmost
 * parent and folding in one object's group at a time on the way back down. Nothing is cached, so
 * each query climbs the whole parent chain.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/reflect/Type.h"
#include "engine/scene/SceneObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::Effect::On(const SceneObject& object)
{
    const SceneObject* parent = object.GetParentObject();
    return (parent ? On(*parent) : Effect()).Within(object);
}

CanvasGroup::Effect CanvasGroup::Effect::Within(const SceneObject& child) const
{
    const CanvasGroup* group = child.FindComponent<CanvasGroup>();
    // A disabled group counts as absent, so its ignoreParentGroups has no effect either.
    if (!group || !group->IsEnabled())
        return *this;
    // Alphas multiply: 0.5 above and 0.5 here make 0.25, or 0.5 if this group ignores its parents.
    const Effect outer = group->ignoreParentGroups ? Effect() : *this;
    return {outer.alpha * group->m_Alpha, outer.interactable && group->interactable,
            outer.blocksRaycasts && group->blocksRaycasts};
}

void CanvasGroup::SetAlpha(float alpha)
{
    m_Alpha = Clamp01(alpha);
}

void Describe(Type<CanvasGroup>& type)
{
    type.Summary("Fades, or takes out of use, everything on its object and below.");
    type.Base<Component>();
    type.OnePerObject();
    type.Property("alpha", &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha).Stored().Range(0, 1);
    type.Field("interactable", &CanvasGroup::interactable);
    type.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    type.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

} // namespace engine
