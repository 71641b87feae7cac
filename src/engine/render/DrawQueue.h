#pragma once

#include "engine/render/Drawable.h"
#include "engine/render/Painter.h"

#include <unordered_map>
#include <vector>

namespace engine {

class SpriteMask;
class Stage;

/// Logs a fault, and leaves the painter as it was.
void DrawGuarded(Drawable& drawable, Painter& painter);

/// What one camera sees in one frame, sorted, with the sprite masks that each thing obeys. One queue serves all the
/// cameras in turn, frame after frame, so that its lists keep their room.
class DrawQueue {
public:
    /// Forgets what it held before.
    void Gather(Stage& stage, const Camera& camera);
    void Draw(Painter& painter);

private:
    struct Scope;

    /// A drawable or a group.
    struct Item {
        bool operator<(const Item& other) const;

        bool solid;
        DrawLevel level;
        float distance;
        Drawable* drawable;
        Scope* group;
    };

    /// A sorting group, or the scene outside them all.
    struct Scope {
        const SortingGroup* group = nullptr;
        Scope* parent = nullptr;
        std::vector<Item> items;
        std::vector<const SpriteMask*> masks;
    };

    struct Masking {
        const Scope* scope = nullptr;
        MaskSide side = MaskSide::Inside;

        bool operator==(const Masking&) const = default;
    };

    Scope& FindScope(const SceneObject* object);
    float GetDistance(const Component& component) const;
    void Add(Scope& scope, const Item& item);
    void Draw(Scope& scope, Painter& painter);
    Masking GetMasking(const Drawable& drawable, const Scope& scope) const;
    void SetMasking(Masking masking, Painter& painter);

    Vector4 m_DistanceRow; // The row of the view matrix that gives z.
    Scope m_Scene;
    std::unordered_map<const SceneObject*, Scope> m_Groups;
    Masking m_Masking;
};

} // namespace engine
