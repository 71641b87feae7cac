#pragma once

#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"

#include <box2d/b2_dynamic_tree.h>

namespace engine {

/// The enabled 2D colliders by place. A change is only noted, and dealt with when somebody next asks, so queries are
/// never out of date and colliders at rest cost nothing.
class ColliderIndex2D : public System {
public:
    explicit ColliderIndex2D(World& world);

    /// Returns the collider's serial.
    long Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void NoteChange(Collider2D& collider) { m_Changed.emplace_back(collider); }
    void CatchUp();

    Roster<Collider2D>& GetAll() { return m_All; }

    /// Visits at least those that overlap the rectangle, in no useful order. `visit` must change nothing.
    template<class Visit>
    void ForEachNear(Vector2 min, Vector2 max, Visit visit)
    {
        struct Visitor {
            bool QueryCallback(int leaf)
            {
                visit(*static_cast<Collider2D*>(tree.GetUserData(leaf)));
                return true;
            }
            const b2DynamicTree& tree;
            Visit& visit;
        } visitor{m_Tree, visit};
        CatchUp();
        m_Tree.Query(&visitor, {{min.x, min.y}, {max.x, max.y}});
    }

    void Shutdown() override { m_Changed.clear(); }

private:
    void Place(Collider2D& collider);
    void RemoveLeaf(Collider2D& collider);

    Roster<Collider2D> m_All;
    std::vector<Ref<Collider2D>> m_Changed;
    b2DynamicTree m_Tree;
    long m_LastSerial = 0;
};

} // namespace engine
