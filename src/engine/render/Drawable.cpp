/*
 * Enabling puts a drawable on the Stage's list and stamps it from a counter shared by them all, so
 * one that is disabled and enabled again gets a new, higher number.
 */
#include "engine/render/Drawable.h"

#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Stage.h"

namespace engine {

bool Drawable::IsSeenBy(const Camera& camera) const
{
    return HasLayer(camera.cullingMask, GetSceneObject().GetLayer());
}

void Drawable::OnEnable()
{
    Stage& stage = GetSystem<Stage>();
    stage.drawables.Add(*this);
    m_EnableOrder = ++stage.lastEnableOrder;
}

void Drawable::OnDisable()
{
    GetSystem<Stage>().drawables.Remove(*this);
}

void Describe(Type<Drawable>& type)
{
    type.Summary("Anything that is drawn: a sprite, a world text, a whole canvas.");
    type.Base<Sortable>();
}

} // namespace engine
