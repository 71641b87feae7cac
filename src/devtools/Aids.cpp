/*
 * Holds small debugging components, and a menu action that builds a ready-made sprite button. The
 * components work from their own engine callbacks: one logs a sprite's size when enabled, one
 * lists the pending UI rebuilds in every frame, and one applies a sorting order on creation. They
 * share no state. The last three descriptions belong to components that only hold data for an
 * editor.
 */
#include "devtools/Aids.h"

#include "engine/core/Strings.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Type.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RebuildQueues.h"
#include "input_ui/SpriteButton.h"

namespace host {
namespace {

// The message says that the named element in the queue causes the canvas's mesh to be rebuilt.
void LogRebuild(std::string_view queue, const Ref<UIElement>& element)
{
    // A queue may hold empty references, which have no name to log.
    if (!element)
        return;
    const Ref<Graphic> graphic = element->GetComponent<Graphic>();
    // An element without a Graphic, or a graphic outside a canvas, is still logged, with an empty
    // canvas name.
    const Ref<Canvas> canvas = graphic ? graphic->GetCanvas() : nullptr;
    LogInfo("{}中{}引起{}网格重建", queue, element->GetName(), canvas ? canvas->GetName() : "");
}

} // namespace

void CustomHierarchyMenu::CreateSpriteButton()
{
    SceneObject& object = SceneObject::Create("SpriteButton");
    object.AddComponent<SpriteRenderer>();
    // The collider is added after the renderer and before the button, so both are in place when
    // SpriteButton is added.
    object.AddComponent<BoxCollider2D>();
    object.AddComponent<SpriteButton>();
}

void DebugSpriteSize::OnEnable()
{
    // The two lines differ by the sprite's pixels per unit: 200 pixels at 100 per unit are logged
    // as 2 and then 200. The sprite must be set before the component is enabled.
    LogInfo("{}", ToText(m_sprite->GetBounds().size));
    LogInfo("{}", ToText(m_sprite->GetRect().Size()));
}

void CanvasRebuildCheck::OnFrame()
{
    // The queues are only read, so logging does not change what gets rebuilt. An element that
    // waits in both queues is logged twice, once under each name.
    const RebuildQueues& queues = GetSystem<RebuildQueues>();
    for (const Ref<UIElement>& element : queues.GetLayoutQueue())
        LogRebuild("m_LayoutRebuildQueue", element);
    for (const Ref<Graphic>& graphic : queues.GetGraphicQueue())
        LogRebuild("m_GraphicRebuildQueue", graphic);
}

void SortingOP::OnCreate()
{
    // A renderer wins: on an object that has both, the canvas keeps its order. The field is read
    // only at creation, so a later change to it is not applied here.
    if (const Ref<Renderer> renderer = GetComponent<Renderer>()) {
        renderer->SetSortingOrder(sortingOrder);
        LogInfo("There renderer name = {} sortingOrder = {}", GetName(), sortingOrder);
    } else if (const Ref<Canvas> canvas = GetComponent<Canvas>()) {
        LogInfo("There canvas name = {} sortingOrder = {}", GetName(), sortingOrder);
        canvas->SetSortingOrder(sortingOrder);
    } else {
        LogInfo("There no renderer & canvas name = {}", GetName());
    }
}

void Describe(Type<CustomHierarchyMenu>& type)
{
    type.Summary("What an editor's menu would offer.");
    type.StaticMethod("CreateSpriteButton", &CustomHierarchyMenu::CreateSpriteButton);
}

void Describe(Type<DebugSpriteSize>& type)
{
    type.Summary("Logs the sprite's size in the world and in pixels.");
    type.Base<Component>();
    type.Field("m_sprite", &DebugSpriteSize::m_sprite);
}

void Describe(Type<CanvasRebuildCheck>& type)
{
    type.Summary("Logs the UI elements that are waiting to be rebuilt.");
    type.Base<Component>();
}

void Describe(Type<SortingOP>& type)
{
    type.Summary("Gives its order to the object's renderer, or else to its canvas.");
    type.Base<Component>();
    type.Field("sortingOrder", &SortingOP::sortingOrder);
}

void Describe(Type<CursorSimulator>& type)
{
    type.Summary("Holds a cursor for an editor; it does nothing in the game.");
    type.Base<Component>();
}

void Describe(Type<ShowCollider>& type)
{
    type.Summary("Draws its collider for an editor; it does nothing in the game.");
    type.Base<Component>();
    type.Field("drawColor", &ShowCollider::drawColor);
}

void Describe(Type<UpdateInspectorValue>& type)
{
    type.Summary("Names a property for an editor to refresh; it does nothing in the game.");
    type.Base<Component>();
    type.Field("script", &UpdateInspectorValue::script);
    type.Field("property", &UpdateInspectorValue::property);
}

} // namespace host
