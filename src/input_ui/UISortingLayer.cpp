/*
 * Keeps the sorting layer and order of a canvas and a list of renderers in step with a base order
 * plus an own order. RefreshSorting looks for the base on the direct parent object, first in its
 * UISortingLayer and then in its canvas, and may hand it down to the layers below. SetBaseOrder
 * accepts a base only once, which lets enabling, starting and handing down overlap without undoing
 * each other. Changes end in WriteOrder, which writes both values to each target. RenderDebug
 * stands apart and takes a snapshot of canvases and renderers.
 */
#include "input_ui/UISortingLayer.h"

#include "engine/reflect/Type.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

namespace host {

void UISortingLayer::SetBaseOrder(int order)
{
    // 0 stands for "no base yet". Of the calls 0, 100 and 200, only 100 takes effect; a base
    // cannot be replaced or cleared here.
    if (order == 0 || mBaseOrder != 0)
        return;
    mBaseOrder = order;
    WriteOrder();
}

int UISortingLayer::GetOrder() const
{
    return ToInt(static_cast<double>(mBaseOrder) + mOrder);
}

void UISortingLayer::SetOrder(int order)
{
    // The exchange stores the new order and returns the old one, so that setting the same order
    // again writes nothing.
    if (std::exchange(mOrder, order) != order)
        WriteOrder();
}

void UISortingLayer::SetSortingLayerID(ESortingLayer layer)
{
    if (std::exchange(mSortingLayerID, layer) != layer)
        WriteOrder();
}

std::string UISortingLayer::GetSortingLayerName() const
{
    return mSortingLayerID == ESortingLayer::UI ? "UI" : "Default";
}

void UISortingLayer::SetAutoRefreshSorting(bool automatic)
{
    // The flag is stored before the refresh, which reads it to decide on handing the base down.
    // Switching it off leaves the orders as they are.
    if (std::exchange(mAutoRefreshSorting, automatic) != automatic && automatic)
        RefreshSorting(false);
}

void UISortingLayer::SetAddCanvas(bool add)
{
    // Switching it off only clears the flag: canvas and raycaster stay.
    if (std::exchange(mAddCanvas, add) == add || !add || mCanvas)
        return;
    mCanvas = GetComponent<Canvas>();
    // A canvas that was there already keeps its override setting until WriteOrder sets it.
    if (!mCanvas) {
        mCanvas = GetSceneObject().AddComponent<Canvas>();
        mCanvas->overrideSorting = true;
    }
    GetSceneObject().GetOrAddComponent<GraphicRaycaster>();
}

void UISortingLayer::RefreshSorting(bool force)
{
    const SceneObject* above = GetSceneObject().GetParentObject();
    // Without a parent object nothing happens, even with force, so a root does not hand its base
    // down from here.
    if (!above || (!force && mBaseOrder != 0))
        return;
    const Ref<UISortingLayer> layer = above->GetComponent<UISortingLayer>();
    const Ref<Canvas> canvas = above->GetComponent<Canvas>();
    // Takes the parent's base without the parent's own order, so nested layers share one base and
    // their own orders do not add up. A layer that matches also keeps the canvas from being tried,
    // even if its base is still 0.
    if (layer && layer->mSortingLayerID == mSortingLayerID) {
        SetBaseOrder(layer->mBaseOrder);
    } else if (canvas && canvas->overrideSorting && canvas->GetSortingLayerName() == GetSortingLayerName()) {
        SetBaseOrder(canvas->GetSortingOrder());
        return; // A base that comes from a canvas is not handed down.
    }
    // Also reached when neither source matched. A base of 0 does no harm then, since SetBaseOrder
    // ignores it.
    if (mAutoRefreshSorting)
        HandBaseDown();
}

void UISortingLayer::HandBaseDown() const
{
    // SetBaseOrder does not hand anything on, so this has to reach every depth itself. A component
    // on another sorting layer is skipped, but those beneath it are still visited, and any that
    // has a base keeps it.
    for (const auto& below : GetSceneObject().GetComponentsInChildren<UISortingLayer>(Inactive::Include)) {
        if (below->mSortingLayerID == mSortingLayerID)
            below->SetBaseOrder(mBaseOrder);
    }
}

void UISortingLayer::WriteOrder() const
{
    if (mCanvas) {
        mCanvas->overrideSorting = true;
        WriteOrderTo(*mCanvas);
    }
    // Entries of the list may be empty and are passed over.
    for (const Ref<Renderer>& renderer : mRenders) {
        if (renderer)
            WriteOrderTo(*renderer);
    }
}

void UISortingLayer::WriteOrderTo(Sortable& sortable) const
{
    sortable.SetSortingOrder(GetOrder());
    sortable.SetSortingLayerName(GetSortingLayerName());
}

void UISortingLayer::OnEnable()
{
    // Does nothing more once there is a base. Until then, each enabling tries again, for instance
    // after a move to another parent.
    if (mAutoRefreshSorting)
        RefreshSorting(false);
}

void UISortingLayer::OnStart()
{
    // Forced, so that a base already taken when enabled is still handed to the layers below.
    if (mAutoRefreshSorting)
        RefreshSorting(true);
}

void Describe(Type<UISortingLayer>& type)
{
    type.Summary("Gives a canvas and renderers a sorting layer and an order.");
    using Layer = UISortingLayer;
    type.Base<Component>();
    // These entries reach the fields directly. The properties further down go through the setters,
    // so that a change made there is also written to the targets.
    type.Field("mBaseOrder", &Layer::mBaseOrder).Private();
    type.Field("mOrder", &Layer::mOrder).Private();
    type.Field("mAddCanvas", &Layer::mAddCanvas).Private();
    type.Field("mIgnoreChildren", &Layer::mIgnoreChildren).Private();
    type.Field("mAutoRefreshSorting", &Layer::mAutoRefreshSorting).Private();
    type.Field("mSortingLayerID", &Layer::mSortingLayerID).Private();
    type.Field("mCanvas", &Layer::mCanvas).Private();
    type.Field("mRenders", &Layer::mRenders).Private();
    type.Field("isOffsetRoot", &Layer::isOffsetRoot).Private();

    type.Property("BaseOrder", &Layer::GetBaseOrder, &Layer::SetBaseOrder);
    // Reading includes the base and writing does not: with a base of 100, writing 5 reads back as
    // 105.
    type.Property("Order", &Layer::GetOrder, &Layer::SetOrder);
    type.Property(
        "SortingLayerID", [](Layer& layer) { return layer.mSortingLayerID; }, &Layer::SetSortingLayerID);
    type.Property(
        "AutoRefreshSorting", [](Layer& layer) { return layer.mAutoRefreshSorting; }, &Layer::SetAutoRefreshSorting);
    type.Property(
        "AddCanvas", [](Layer& layer) { return layer.mAddCanvas; }, &Layer::SetAddCanvas);
    // A second, public name for a field listed above, hence not stored again.
    type.Field("IgnoreChildren", &Layer::mIgnoreChildren).NotStored().ReadOnly();
    type.Field("Canvas", &Layer::mCanvas).NotStored().ReadOnly();
    type.Field("Renderers", &Layer::mRenders).NotStored().ReadOnly();
    type.Property("SortingLayerName", &Layer::GetSortingLayerName);
    type.Property("Valid", &Layer::IsValid);
    type.Method("RefreshSorting", &Layer::RefreshSorting);
}

void RenderDebug::OnCreate()
{
    // Copied once, so that objects added or activated later do not appear.
    canvases = List(GetSceneObject().GetComponentsInChildren<Canvas>());
    renders = List(GetSceneObject().GetComponentsInChildren<Renderer>());
}

void Describe(Type<RenderDebug>& type)
{
    type.Summary("Collects, for inspection, what is active on its object and below.");
    type.Base<Component>();
    type.Field("parent", &RenderDebug::parent);
    type.Field("canvases", &RenderDebug::canvases);
    type.Field("renders", &RenderDebug::renders);
}

} // namespace host
