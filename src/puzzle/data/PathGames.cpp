/*
 * Draws the links of the one-stroke game as gizmos, logs the data of a path-planning puzzle, and
 * describes the components and assets of these games to the reflection system. The components
 * mostly carry references and settings that are read elsewhere, and some have no fields at all.
 * Links between points are stored on each point separately, which is why the drawing has to
 * compare both ends.
 */
#include "puzzle/data/PathGames.h"

#include "engine/core/Strings.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Type.h"
#include "engine/render/Gizmos.h"
#include "engine/render/LineRenderer.h"
#include "input_ui/SpriteButton.h"
#include "puzzle/data/GizmoColors.h"

namespace host {

void PointInOneLineDrawGame::OnDrawGizmos()
{
    for (const Ref<PointInOneLineDrawGame>& point : connectedPoints) {
        // An empty slot in the list is passed over, as the lines below read the other point.
        if (!point)
            continue;
        // Green when the other point also lists this one, yellow when the link goes one way. If A
        // lists B but B does not list A, A draws the line in yellow and B draws none; once both
        // list each other, each draws the same line in green.
        Gizmos::SetColor(point->IsLinkFromSelf(this) ? kGizmoGreen : kGizmoYellow);
        Gizmos::DrawLine(GetTransform().GetPosition(), point->GetTransform().GetPosition());
    }
}

void PathPlanSO::DebugLog() const
{
    // Reads through the edges reference, which has to be set; a new asset starts with an empty
    // list there.
    LogWarning("pointCnt {0}, edgeCnt {1}", points.Count(), edges->Count());
    for (const Vector2& point : points)
        LogWarning("point {0}", ToText(point));
    // One entry for each row, with its indices joined by commas: a row of 0 and 1 gives "edge 0,
    // 1". The correct path is not logged.
    for (const List<int>& edge : edges->data)
        LogWarning("edge {0}", fmt::join(edge.Items(), ", "));
}

void Describe(Type<keypadLocker>& type)
{
    type.Summary("Marks the keypad of a keypad lock.");
    type.Base<Component>();
}

void Describe(Type<BlockInLightRefraction>& type)
{
    type.Summary("Marks a block of the light-refraction game.");
    type.Base<Component>();
    // Declares the button as a companion that a block needs on its object; mirrors and one-stroke
    // points do the same.
    type.Requires<SpriteButton>();
}

void Describe(Type<MirrorInLightRefraction>& type)
{
    type.Summary("Marks a mirror of the light-refraction game.");
    type.Base<Component>();
    type.Requires<SpriteButton>();
}

void Describe(Type<LightRefractionPuzzleGame>& type)
{
    type.Summary("The board, blocks and mirrors of the light-refraction game.");
    type.Base<Component>();
    type.Field("lineRenderer", &LightRefractionPuzzleGame::lineRenderer);
    type.Field("gridWidth", &LightRefractionPuzzleGame::gridWidth);
    type.Field("gridHeight", &LightRefractionPuzzleGame::gridHeight);
    type.Field("blocks", &LightRefractionPuzzleGame::blocks);
    type.Field("mirrors", &LightRefractionPuzzleGame::mirrors);
}

void Describe(Type<PointInOneLineDrawGame>& type)
{
    type.Summary("One point of the one-stroke drawing game, with those it links to.");
    type.Base<Component>();
    type.Requires<SpriteButton>();
    type.Field("connectedPoints", &PointInOneLineDrawGame::connectedPoints);
    type.Method("IsLinkFromSelf", &PointInOneLineDrawGame::IsLinkFromSelf);
}

void Describe(Type<OneLineDrawGame>& type)
{
    type.Summary("The points of the one-stroke drawing game.");
    type.Base<Component>();
    type.Field("lineRendererTemplate", &OneLineDrawGame::lineRendererTemplate);
    type.Field("allPoints", &OneLineDrawGame::allPoints);
    type.Field("boxCollider2D", &OneLineDrawGame::boxCollider2D);
}

void Describe(Type<PathPlanSO>& type)
{
    type.Summary("The points, edges and right path of a path-planning puzzle.");
    type.Base<Asset>();
    type.AssetMenu({}, "PathPlan Data");
    type.Constructor<>();
    type.Field("points", &PathPlanSO::points).HideInEditor();
    type.Field("edges", &PathPlanSO::edges);
    type.Field("correctPath", &PathPlanSO::correctPath);
    type.Method("DebugLog", &PathPlanSO::DebugLog);
}

void Describe(Type<PathPlan>& type)
{
    type.Summary("Gives a scene the data of a path-planning puzzle.");
    type.Base<Component>();
    type.Field("so", &PathPlan::so);
}

} // namespace host
