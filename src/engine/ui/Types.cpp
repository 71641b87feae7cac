/*
 * Enters the UI's types in a reflection registry, each under a text name, and then has the text
 * types add themselves to the same one. The headers above are needed because Add is given each
 * type as a template argument.
 */
#include "engine/ui/Types.h"

#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Masks.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/Outline.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/text/Types.h"

namespace engine {

// The names are strings of their own, so renaming a class does not rename its entry. Bases come
// ahead of the types that build on them here: UIElement before Selectable, and Selectable before
// Button and Slider.
void RegisterUITypes(Registry& registry)
{
    registry.Add<UIRect>("Engine.UIRect");
    registry.Add<UIElement>("Engine.UIElement");
    registry.Add<Canvas>("Engine.Canvas");
    registry.Add<CanvasScaler>("Engine.CanvasScaler");
    registry.Add<CanvasGroup>("Engine.CanvasGroup");
    registry.Add<Graphic>("Engine.Graphic");
    registry.Add<Image>("Engine.Image");
    registry.Add<RawImage>("Engine.RawImage");
    registry.Add<MeshEffect>("Engine.MeshEffect");
    registry.Add<Outline>("Engine.Outline");
    registry.Add<UIMask>("Engine.UIMask");
    registry.Add<ImageMask>("Engine.ImageMask");
    registry.Add<RectMask>("Engine.RectMask");
    registry.Add<UIHit>("Engine.UIHit");
    registry.Add<PointerEvent>("Engine.PointerEvent");
    registry.Add<EventSystem>("Engine.EventSystem");
    registry.Add<GraphicRaycaster>("Engine.GraphicRaycaster");
    registry.Add<EventTrigger>("Engine.EventTrigger");
    registry.Add<Selectable>("Engine.Selectable");
    registry.Add<Button>("Engine.Button");
    registry.Add<Slider>("Engine.Slider");
    registry.Add<ScrollView>("Engine.ScrollView");
    // Text types keep a separate list, so a new one does not belong above.
    RegisterTextTypes(registry);
}

} // namespace engine
