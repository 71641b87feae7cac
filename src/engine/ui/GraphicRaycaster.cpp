/*
 * Finds the graphics under a screen point, the frontmost first. It ranks the canvases, walks each
 * one's objects in the reverse of drawing order to collect hits, and only then asks the raycast
 * filters. Raycast narrows the full result down to the hits of one raycaster.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/reflect/List.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Handlers.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

/// The higher of two is drawn in front.
struct CanvasRank {
    // The defaulted comparison goes through the fields from top to bottom, so their order is the
    // order of precedence. An overlay canvas beats one with a camera whatever their depths, and
    // enableOrder only settles what is otherwise a tie.
    bool overlay;
    float cameraDepth;
    DrawLevel level;
    float nearness;
    std::uint64_t enableOrder;

    auto operator<=>(const CanvasRank&) const = default;
};

struct RankedCanvas {
    CanvasRank rank;
    Ref<Canvas> canvas;
    Ref<Camera> camera;
};

/// Kept between rays, as one is cast in every frame.
struct RankingBuffer : System {
    explicit RankingBuffer(World&) {}
    void Shutdown() override { canvases.clear(); }

    std::vector<RankedCanvas> canvases;
};

float Comparable(float value)
{
    // NaN compares as neither less than, equal to nor greater than a number, which would break the
    // consistent ordering that the sort requires.
    return std::isnan(value) ? 0 : value;
}

CanvasRank GetRank(const Canvas& canvas, const Ref<Camera>& camera)
{
    // With depth and nearness equal for all such canvases, the sorting order decides between them,
    // then the enable order.
    if (!camera)
        return {true, 0, {0, canvas.GetSortingOrder()}, 0, canvas.GetEnableOrder()};
    const float distance = MultiplyPoint(camera->GetWorldToView(), canvas.GetTransform().GetPosition()).z;
    // Negated so that nearer ranks higher: a distance of 5 becomes -5, which beats the -10 of a
    // canvas at 10.
    return {false, Comparable(camera->depth), canvas.GetDrawLevel(), Comparable(-distance), canvas.GetEnableOrder()};
}

/// Good until the next call.
const std::vector<RankedCanvas>& GetCanvasesFromTheFront()
{
    std::vector<RankedCanvas>& ranked = GetSystem<RankingBuffer>().canvases;
    // Clearing a vector keeps its capacity, so later rays allocate only when there are more
    // canvases than before.
    ranked.clear();
    GetSystem<CanvasSystem>().canvases.ForEach([&](Canvas& canvas) {
        if (!canvas.DrawsItself())
            return;
        const Ref<Camera> camera = canvas.GetEventCamera();
        if (canvas.IsOverlay() || (camera && camera->IsActiveAndEnabled()))
            ranked.push_back({GetRank(canvas, camera), canvas, camera});
    });
    std::ranges::sort(ranked, std::greater(), &RankedCanvas::rank);
    return ranked;
}

bool IsTargetAt(const SceneObject& object, Vector2 screenPoint, const Ref<Camera>& camera)
{
    const Graphic* graphic = object.FindComponent<Graphic>();
    if (!graphic || !graphic->raycastTarget || !graphic->IsActiveAndEnabled())
        return false;
    const UIRect* rect = object.FindComponent<UIRect>();
    if (!rect || !rect->ContainsScreenPoint(screenPoint, camera))
        return false;
    // Only the nearest raycaster counts. If that one is disabled, another further up does not
    // stand in for it.
    const Ref<GraphicRaycaster> raycaster = object.GetComponentInParent<GraphicRaycaster>();
    return raycaster && raycaster->IsEnabled() && CanvasGroup::Effect::On(object).blocksRaycasts;
}

void CollectHits(SceneObject& object, Vector2 screenPoint, const Ref<Camera>& camera, std::vector<UIHit>& hits)
{
    const std::vector<Transform*>& children = object.GetTransform().GetChildren();
    // Last child first, and children before their parent: a panel with the children A and B gives
    // B, A, panel.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        // A child that is not drawn with its parent is left out along with everything below it.
        // PassesFilters ends its climb on the same test.
        if (Canvas::IsDrawnWithParent((*child)->GetSceneObject()))
            CollectHits((*child)->GetSceneObject(), screenPoint, camera, hits);
    }
    // IsTargetAt has already found the UIRect and the point inside it, which both dereferences
    // rely on.
    if (IsTargetAt(object, screenPoint, camera))
        hits.push_back({object, camera, *object.FindComponent<UIRect>()->ScreenToWorldPoint(screenPoint, camera)});
}

/// A filter that raises lets the hit stand.
bool PassesOwnFilters(const SceneObject& object, Vector2 screenPoint, const Ref<Camera>& camera)
{
    bool valid = true;
    // A copy, since a filter may add or remove components. After the first refusal the remaining
    // filters are not asked.
    for (const Ref<Component>& component : std::vector(object.GetAllComponents())) {
        auto* filter = dynamic_cast<RaycastFilter*>(component.Get());
        if (valid && filter && component->IsActiveAndEnabled())
            component->Guarded("IsRaycastLocationValid",
                               [&] { valid = filter->IsRaycastLocationValid(screenPoint, camera); });
    }
    return valid;
}

bool PassesFilters(const UIHit& hit, Vector2 screenPoint)
{
    for (Ref<SceneObject> object = hit.sceneObject; object; object = object->GetParentObject()) {
        // The object is tested again because its own filters may have destroyed it, in which case
        // the hit is dropped.
        if (!PassesOwnFilters(*object, screenPoint, hit.camera) || !object)
            return false;
        // Checked after the object's filters, so those on the canvas's own object still have their
        // say.
        if (!Canvas::IsDrawnWithParent(*object))
            break;
    }
    // A filter further up may have destroyed the object that was hit.
    return static_cast<bool>(hit.sceneObject);
}

} // namespace

std::vector<UIHit> GraphicRaycaster::RaycastAll(Vector2 screenPoint)
{
    std::vector<UIHit> hits;
    for (const RankedCanvas& entry : GetCanvasesFromTheFront())
        CollectHits(entry.canvas->GetSceneObject(), screenPoint, entry.camera, hits);
    // Only now that the walk is over, since a filter may change the tree.
    std::erase_if(hits, [&](const UIHit& hit) { return !PassesFilters(hit, screenPoint); });
    return hits;
}

std::vector<UIHit> GraphicRaycaster::Raycast(Vector2 screenPoint) const
{
    // Hits on a nested canvas with a raycaster of its own belong to that one and are removed. If
    // this raycaster is disabled, nothing is left.
    std::vector<UIHit> hits = RaycastAll(screenPoint);
    std::erase_if(hits,
                  [&](const UIHit& hit) { return hit.sceneObject->GetComponentInParent<GraphicRaycaster>() != this; });
    return hits;
}

void Describe(Type<GraphicRaycaster>& type)
{
    type.Summary("Lets pointers hit the graphics of its canvas.");
    type.Base<Component>();
    type.OnePerObject();
    type.Requires<Canvas>();
    type.Method("Raycast", &GraphicRaycaster::Raycast);
}

} // namespace engine
