/*
 * Declares the components and assets that carry the data of four kinds of puzzle. Marker
 * components have no fields and are told apart by their type, while the others hold references to
 * them, to points or to an asset.
 */
#pragma once

#include "engine/assets/Asset.h"
#include "support/Serializable2DList.h"

// What the scripts read of the keypad, light-refraction, one-stroke and path-planning games.

namespace engine {
// Only references to these two are held here, so the names are enough and the header need not
// include their definitions.
class BoxCollider2D;
class LineRenderer;
} // namespace engine

namespace host {

struct keypadLocker final : Component {
    friend void Describe(Type<keypadLocker>&);
};

struct BlockInLightRefraction final : Component {
    friend void Describe(Type<BlockInLightRefraction>&);
};

struct MirrorInLightRefraction final : Component {
    friend void Describe(Type<MirrorInLightRefraction>&);
};

struct LightRefractionPuzzleGame final : Component {
    Ref<LineRenderer> lineRenderer;
    float gridWidth = 1;
    float gridHeight = 1;
    List<Ref<BlockInLightRefraction>> blocks;
    List<Ref<MirrorInLightRefraction>> mirrors;

    friend void Describe(Type<LightRefractionPuzzleGame>&);
};

struct PointInOneLineDrawGame final : Component {
    // Looks in this point's own list only, so the answer can differ when the two points are
    // swapped.
    bool IsLinkFromSelf(const Ref<PointInOneLineDrawGame>& point) const { return connectedPoints.Contains(point); }

    void OnDrawGizmos() override;

    // Links are one way; a link in both directions needs an entry on each point.
    List<Ref<PointInOneLineDrawGame>> connectedPoints;

    friend void Describe(Type<PointInOneLineDrawGame>&);
};

struct OneLineDrawGame final : Component {
    Ref<SceneObject> lineRendererTemplate;
    List<Ref<PointInOneLineDrawGame>> allPoints;
    Ref<BoxCollider2D> boxCollider2D;

    friend void Describe(Type<OneLineDrawGame>&);
};

struct PathPlanSO final : Asset {
    void DebugLog() const;

    // The order counts, because edges refer to points by index: removing one shifts those after
    // it.
    List<Vector2> points;
    // Rows of indices into the points.
    Ref<Serializable2DList<int>> edges = New<Serializable2DList<int>>();
    // Like the edges, starts as an empty list object and not as null.
    Ref<Serializable2DList<int>> correctPath = New<Serializable2DList<int>>();

    friend void Describe(Type<PathPlanSO>&);
};

struct PathPlan final : Component {
    Ref<PathPlanSO> so;

    friend void Describe(Type<PathPlan>&);
};

} // namespace host
