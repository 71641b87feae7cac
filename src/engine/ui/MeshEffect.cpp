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
    type.Base<UIElement>();
}

} // namespace engine
