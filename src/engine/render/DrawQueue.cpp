/*
 * Gather sorts one camera's drawables and masks into scopes, one for each sorting group and one
 * for the scene, and Draw then walks that tree from the scene down. A group stands in its parent's
 * list as a single item, so nothing from outside can come between its members. The scopes hold
 * plain pointers into the stage, so Draw has to follow its Gather while those objects still live.
 */
#include "engine/render/DrawQueue.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Stage.h"

namespace engine {

void DrawGuarded(Drawable& drawable, Painter& painter)
{
    // A drawable that faults halfway may leave masks pushed, and going back to this depth takes
    // them off before the next one draws.
    const int maskDepth = painter.GetMaskDepth();
    drawable.Guarded("Draw", [&] { drawable.Draw(painter); });
    painter.Reset(maskDepth);
}

bool DrawQueue::Item::operator<(const Item& other) const
{
    // Solid and distance are compared with their sides swapped, which puts solid things first and
    // far ones before near. At equal levels, 4 < 10 makes the item at distance 10 come before the
    // one at 4.
    return std::tie(other.solid, level, other.distance) < std::tie(solid, other.level, distance);
}

void DrawQueue::Gather(Stage& stage, const Camera& camera)
{
    // Matrices are stored by column, so the third row is had as column 2 of the transpose. Its dot
    // product with a position gives the view z alone.
    m_DistanceRow = glm::transpose(camera.GetWorldToView())[2];
    m_Scene.items.clear();
    m_Scene.masks.clear();
    m_Groups.clear();
    m_Masking = {};
    stage.groups.ForEach([&](SortingGroup& group) { m_Groups[&group.GetSceneObject()].group = &group; });
    // Parents are sought once all groups are in the map, as a parent may be listed after its
    // child. Nothing is inserted from here on, so the pointers to scopes hold. The search starts
    // one object up, or a group would find itself.
    for (auto& [object, scope] : m_Groups)
        scope.parent = &FindScope(object->GetParentObject());
    stage.masks.ForEach([&](SpriteMask& mask) {
        if (HasLayer(camera.cullingMask, mask.GetSceneObject().GetLayer()))
            FindScope(&mask.GetSceneObject()).masks.push_back(&mask);
    });
    m_Scene.items.reserve(stage.drawables.Count());
    stage.drawables.ForEach([&](Drawable& drawable) {
        if (!drawable.IsOverlay() && drawable.IsSeenBy(camera))
            Add(FindScope(&drawable.GetSceneObject()),
                {drawable.IsSolid(), drawable.GetDrawLevel(), GetDistance(drawable), &drawable});
    });
}

DrawQueue::Scope& DrawQueue::FindScope(const SceneObject* object)
{
    for (; object && !m_Groups.empty(); object = object->GetParentObject()) {
        if (const auto found = m_Groups.find(object); found != m_Groups.end())
            return found->second;
    }
    return m_Scene;
}

float DrawQueue::GetDistance(const Component& component) const
{
    const float distance = glm::dot(m_DistanceRow, component.GetTransform().GetLocalToWorld()[3]);
    // NaN compares false with everything, which would break the strict ordering that sorting
    // relies on.
    return std::isnan(distance) ? 0 : distance;
}

void DrawQueue::Add(Scope& scope, const Item& item)
{
    // A group joins its parent along with its first member, which settles its ties.
    if (scope.group && scope.items.empty())
        Add(*scope.parent, {false, scope.group->GetDrawLevel(), GetDistance(*scope.group), nullptr, &scope});
    scope.items.push_back(item);
}

void DrawQueue::Draw(Painter& painter)
{
    Draw(m_Scene, painter);
    SetMasking({}, painter);
}

void DrawQueue::Draw(Scope& scope, Painter& painter)
{
    // Stable, so full ties keep the order in which they were gathered.
    if (!std::is_sorted(scope.items.begin(), scope.items.end()))
        std::stable_sort(scope.items.begin(), scope.items.end());
    for (const Item& item : scope.items) {
        if (item.group) {
            Draw(*item.group, painter);
        } else {
            SetMasking(GetMasking(*item.drawable, scope), painter);
            DrawGuarded(*item.drawable, painter);
        }
    }
}

DrawQueue::Masking DrawQueue::GetMasking(const Drawable& drawable, const Scope& scope) const
{
    const MaskInteraction interaction = drawable.GetMaskInteraction();
    if (interaction != MaskInteraction::VisibleInsideMask && interaction != MaskInteraction::VisibleOutsideMask)
        return {};
    // The nearest enclosing scope with masks counts, and the search ends at the scene even if that
    // has none.
    const Scope* masked = &scope;
    while (masked->masks.empty() && masked->parent)
        masked = masked->parent;
    return {masked, interaction == MaskInteraction::VisibleInsideMask ? MaskSide::Inside : MaskSide::Outside};
}

void DrawQueue::SetMasking(Masking masking, Painter& painter)
{
    // Neighbours in the order that obey the same masks share one pushed mask, and the shapes are
    // drawn again only when the masking changes.
    if (std::exchange(m_Masking, masking) == masking)
        return;
    painter.Reset(0);
    if (!masking.scope)
        return;
    const auto drawShapes = [&] {
        for (const SpriteMask* mask : masking.scope->masks)
            mask->DrawShape(painter);
    };
    painter.PushMask(drawShapes, 0.5f, masking.side); // Each mask has applied its own cut-off, and gives 0 or 1.
}

} // namespace engine
