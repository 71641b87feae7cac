/*
 * Draws the stone-road graph as gizmos, gathers its points from two parent objects, and describes
 * the types to the reflection system. Plain points and switches share one base, and drawing asks
 * each for its connections through a virtual call, so a switch shows only the links of its present
 * position. The graph container has to be initialised before its two lists reflect the children in
 * the scene.
 */
#include "puzzle/data/StoneRoad.h"

#include "engine/reflect/Type.h"
#include "engine/render/Gizmos.h"
#include "input_ui/SpriteButton.h"
#include "puzzle/data/GizmoColors.h"

namespace host::StoneRoad {

void BasePoint::OnDrawGizmos()
{
    const Vector3 position = GetTransform().GetPosition();
    Gizmos::SetColor(kGizmoBlue);
    Gizmos::DrawWireSphere(position, 0.5f);
    for (const Ref<BasePoint>& other : GetConnectedPoints()) {
        if (!other) {
            LogWarning("{0},has Null point", GetName());
            continue;
        }
        // Keeps the two directions of a link apart.
        const bool backward = other->GetName() <= GetName();
        // Links are compared by name. For points A and B, A draws its link in red, lowered by
        // 0.05, and B draws the way back in green, raised by 0.05, so both stay visible. Equal
        // names count as backward from both ends, and the two lines then coincide.
        const Vector3 shift(0, backward ? 0.05f : -0.05f, 0);
        Gizmos::SetColor(backward ? kGizmoGreen : kGizmoRed);
        Gizmos::DrawLine(position + shift, other->GetTransform().GetPosition() + shift);
    }
}

void GraphDataContainer::InitData()
{
    // Each child has to carry a SwitchPoint, a child named "spriteButton", and a "sprites" child
    // that holds "bridge". The results are used at once, so these names are part of the scene's
    // contract.
    for (const Transform* child : switchPointsFather->GetTransform().GetChildren()) {
        const Ref<SwitchPoint> point = child->GetComponent<SwitchPoint>();
        point->spriteButton = child->Find("spriteButton")->GetComponent<SpriteButton>();
        point->rotatedTransform = child->Find("sprites")->Find("bridge");
        // Appended without clearing the list or looking for duplicates, so a second call lists
        // each switch twice. The plain points below behave the same.
        switchPoints.Add(point);
    }
    for (const Transform* child : pointsFather->GetTransform().GetChildren())
        points.Add(child->GetComponent<Point>());
}

void Describe(Type<BasePoint>& type)
{
    type.Summary("A point of the stone-road graph, with the points that it joins.");
    type.Base<Component>();
    type.Field("connected", &BasePoint::connected);
    type.Method("GetConnectedPoints", &BasePoint::GetConnectedPoints);
}

void Describe(Type<Point>& type)
{
    type.Summary("A plain point of the stone-road graph.");
    type.Base<BasePoint>();
}

// A switch also inherits the connected list, but its GetConnectedPoints reads only horizontal or
// vertical, as isHorizontal says. Links entered in the inherited list have no effect on it.
void Describe(Type<SwitchPoint>& type)
{
    type.Summary("A point of the stone-road graph that turns between two ways.");
    type.Base<BasePoint>();
    type.Field("spriteButton", &SwitchPoint::spriteButton);
    type.Field("rotatedTransform", &SwitchPoint::rotatedTransform);
    type.Field("isHorizontal", &SwitchPoint::isHorizontal);
    type.Field("horizontal", &SwitchPoint::horizontal);
    type.Field("vertical", &SwitchPoint::vertical);
}

void Describe(Type<GraphDataContainer>& type)
{
    type.Summary("The graph of the stone-road game: its points, switches, start and end.");
    type.Base<Component>();
    type.Field("switchPointsFather", &GraphDataContainer::switchPointsFather);
    type.Field("pointsFather", &GraphDataContainer::pointsFather);
    type.Field("startPoint", &GraphDataContainer::startPoint);
    type.Field("endPoint", &GraphDataContainer::endPoint);
    type.Field("points", &GraphDataContainer::points).Private();
    type.Field("switchPoints", &GraphDataContainer::switchPoints).Private();
    type.Method("InitData", &GraphDataContainer::InitData);
}

} // namespace host::StoneRoad
