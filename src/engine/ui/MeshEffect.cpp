/*
 * Passes an effect's request for new vertices on to the graphic on the same object, and does
 * nothing where there is none.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/reflect/Type.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

void MeshEffect::SetGraphicDirty() const
{
    if (const Ref<Graphic> graphic = GetComponent<Graphic>())
        graphic->SetVerticesDirty();
}

void Describe(Type<MeshEffect>& type)
{
    type.Summary("The base of the components that change the look of the graphic on their object.");
    type.Base<UIElement>();
}

} // namespace engine
