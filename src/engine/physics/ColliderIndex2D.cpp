/*
 * Files enabled 2D colliders in a Box2D tree by the bounds of their outlines. Changed colliders
 * wait in a list until CatchUp retraces and places them, which happens in the physics phase and
 * ahead of each query.
 */
#include "engine/physics/ColliderIndex2D.h"

namespace engine {

ColliderIndex2D::ColliderIndex2D(World& world)
{
    // Keeps the notes from piling up in a game that asks nothing.
    world.Schedule(Phase::Physics, [this] { CatchUp(); });
}

long ColliderIndex2D::Add(Collider2D& collider)
{
    m_All.Add(collider);
    // The first serial is 1, which leaves 0 to mean disabled.
    return ++m_LastSerial;
}

void ColliderIndex2D::Remove(Collider2D& collider)
{
    m_All.Remove(collider);
    RemoveLeaf(collider);
}

void ColliderIndex2D::CatchUp()
{
    for (const Ref<Collider2D>& collider : m_Changed) {
        if (!collider)
            continue;
        // Cleared even for a collider that has been disabled since, so that it can be noted again
        // once it is enabled.
        collider->m_Changed = false;
        if (collider->GetSerial() != 0) {
            collider->Retrace();
            Place(*collider);
        }
    }
    m_Changed.clear();
}

void ColliderIndex2D::Place(Collider2D& collider)
{
    // An outline emptied by Retrace must also leave the tree, or queries would find it at its old
    // place.
    if (collider.m_Outline.points.empty())
        return RemoveLeaf(collider);
    const Bounds bounds = collider.m_Outline.GetBounds();
    const b2AABB box{{bounds.Min().x, bounds.Min().y}, {bounds.Max().x, bounds.Max().y}};
    if (collider.m_Leaf)
        m_Tree.MoveProxy(*collider.m_Leaf, box, {0, 0});
    else
        collider.m_Leaf = m_Tree.CreateProxy(box, &collider);
}

void ColliderIndex2D::RemoveLeaf(Collider2D& collider)
{
    if (const std::optional<int> leaf = std::exchange(collider.m_Leaf, std::nullopt))
        m_Tree.DestroyProxy(*leaf);
}

} // namespace engine
