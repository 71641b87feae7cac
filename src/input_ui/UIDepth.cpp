/*
 * Sorts canvases and renderers by adding a component's own order to the real order of the nearest
 * UIDepth above it. OnStart, UpdateParent and the two-argument SetParent run one chain: store the
 * parent, cache its order, write the sum and, with recursion, repeat this for the nodes below.
 * Because the parent's share is a cached copy, a change above reaches a node only when that chain
 * runs again. Started dialogs share one map of orders, from which each new dialog takes a place
 * above the rest.
 */
#include "input_ui/UIDepth.h"

#include "engine/reflect/Map.h"
#include "engine/reflect/Type.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace host {
namespace {

// Keyed by the dialog's scene object, and kept outside the components so that the static functions
// need no instance.
struct OpenDialogs : System {
    explicit OpenDialogs(World&) {}

    Map<Ref<SceneObject>, int> m_DialogOrderLayerDic;
};

// The const covers the handle only: OnStart and OnDestroy change the map's contents through it.
const Map<Ref<SceneObject>, int>& GetDialogOrders()
{
    return GetSystem<OpenDialogs>().m_DialogOrderLayerDic;
}

} // namespace

int UIDepth::GetMaxDialogOrderLayer()
{
    int highest = kBaseDialogOrder;
    for (const auto& [dialog, dialogOrder] : GetDialogOrders())
        highest = std::max(highest, dialogOrder);
    return highest;
}

std::string UIDepth::Dump()
{
    std::string orders;
    for (const auto& [dialog, dialogOrder] : GetDialogOrders())
        orders += fmt::format("{},", dialogOrder);
    return fmt::format("({}{})", orders, GetMaxDialogOrderLayer());
}

int UIDepth::GetRealOrder() const
{
    // Added as doubles, so that two large orders cannot overflow an int before ToInt gets the sum.
    // An order of 100 with a parent share of 2000 gives 2100.
    return ToInt(static_cast<double>(order) + m_ParentOrder);
}

void UIDepth::UpdateParent(bool recursion)
{
    // The search starts at the parent object, so that the component cannot find itself. A root
    // object gets no parent and thus a share of 0.
    const SceneObject* above = GetSceneObject().GetParentObject();
    SetParent(above ? above->GetComponentInParent<UIDepth>() : nullptr, recursion);
}

void UIDepth::SetParent(const Ref<UIDepth>& above, bool recursion)
{
    SetParent(above);
    ApplyOrder(recursion);
}

void UIDepth::SetParent(const Ref<UIDepth>& above)
{
    parent = above;
    UpdateParentOrder();
}

void UIDepth::UpdateParentOrder()
{
    // Without isRecieveParent the parent is still remembered, but adds nothing.
    m_ParentOrder = parent && isRecieveParent ? parent->GetRealOrder() : 0;
}

void UIDepth::ApplyOrder(bool recursion)
{
    // Goes first: with isIncludeChild it also overwrites renderers that belong to a UIDepth
    // further down, and the loop below then lets those write their own order again.
    WriteOrder();
    if (!recursion)
        return;
    // The list covers every depth, hence the false. Each node reads the cached share of its
    // parent, so parents have to come before their children here.
    for (const Ref<UIDepth>& node : GetSceneObject().GetComponentsInChildren<UIDepth>(Inactive::Include))
        node->UpdateParent(false);
}

void UIDepth::WriteOrder()
{
    // isUI wins over isIncludeChild. An object with neither flag and no renderer is left alone.
    if (isUI) {
        Canvas& canvas = GetSceneObject().GetOrAddComponent<Canvas>();
        canvas.overrideSorting = true;
        canvas.SetSortingOrder(GetRealOrder());
    } else if (isIncludeChild) {
        for (const Ref<Renderer>& renderer : GetSceneObject().GetComponentsInChildren<Renderer>(Inactive::Include))
            renderer->SetSortingOrder(GetRealOrder());
    } else if (const Ref<Renderer> renderer = GetComponent<Renderer>()) {
        renderer->SetSortingOrder(GetRealOrder());
    }
}

void UIDepth::OnStart()
{
    if (isDialog) {
        // With no dialog open and no extOrder this gives 1000 + 0 + 1000 = 2000, and the next
        // dialog gets 3000. If the one at 3000 is destroyed, 3000 is given out again. It must
        // precede UpdateParent, which writes the order.
        order = ToInt(static_cast<double>(GetMaxDialogOrderLayer()) + extOrder + kDialogOrderDelta);
        GetDialogOrders().Set(GetSceneObject(), order);
    }
    UpdateParent(true);
}

void UIDepth::OnDestroy()
{
    GetDialogOrders().Remove(GetSceneObject());
}

void Describe(Type<UIDepth>& type)
{
    type.Summary("Gives a canvas or renderers a sorting order above that of the nearest UIDepth above.");
    type.Base<Component>();
    type.StaticField("kBaseDialogOrder", &UIDepth::kBaseDialogOrder);
    type.StaticField("kDialogOrderDelta", &UIDepth::kDialogOrderDelta);
    type.Field("order", &UIDepth::order);
    type.Field("isUI", &UIDepth::isUI);
    type.Field("isDialog", &UIDepth::isDialog);
    type.Field("isIncludeChild", &UIDepth::isIncludeChild);
    type.Field("isRecieveParent", &UIDepth::isRecieveParent);
    type.Field("extOrder", &UIDepth::extOrder);
    type.Field("parent", &UIDepth::parent);
    type.Property("m_RealOrder", &UIDepth::GetRealOrder);
    type.StaticMethod("GetMaxDialogOrderLayer", &UIDepth::GetMaxDialogOrderLayer);
    type.StaticMethod("Dump", &UIDepth::Dump);
    type.Method("UpdateParent", &UIDepth::UpdateParent);
    // SetParent is overloaded, so Taking names the parameters of the one that is meant.
    type.Method("SetParent", Taking<const Ref<UIDepth>&>(&UIDepth::SetParent));
    type.Method("SetParent", Taking<const Ref<UIDepth>&, bool>(&UIDepth::SetParent));
    type.Method("UpdateParentOrder", &UIDepth::UpdateParentOrder);
    type.Method("ApplyOrder", &UIDepth::ApplyOrder);
}

} // namespace host
