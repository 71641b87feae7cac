/*
 * Supports the layout of gear puzzles in three ways. The manager collects the gears' distinct
 * radii, hands them to the sockets as one shared list, and links sockets that lie close enough
 * together. Each socket draws its circles and links as gizmos from that data, so these show the
 * state of the last update and not later changes to the gears. Apart from this, a validation step
 * copies a template round a circle to make teeth.
 */
#include "puzzle/authoring/Gears.h"

#include "engine/reflect/Type.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/Instantiate.h"
#include "puzzle/authoring/Children.h"
#include "puzzle/data/GizmoColors.h"

namespace host {
namespace {

// A gear radius of 150 is drawn as 1.5 world units.
constexpr float kRadiusPerUnit = 100;

List<float> GetDistinctRadii(const SceneObject& puzzle)
{
    const List<float> radii;
    for (const Ref<Gear>& gear : puzzle.GetComponentsInChildren<Gear>()) {
        const float radius = gear->GetStarndardRad();
        // Radii come from float arithmetic, so those closer than 0.001 count as one. The first one
        // found is kept.
        if (std::ranges::none_of(radii.Items(), [&](float listed) { return std::abs(listed - radius) < 0.001f; }))
            radii.Add(radius);
    }
    return radii;
}

void DrawCircles(const GearBase& socket)
{
    constexpr std::array kColors{kGizmoRed, kGizmoYellow, kGizmoBlue, kGizmoGreen};
    const Transform& transform = socket.GetTransform();
    // An occupied socket shows just the circle of its gear, which has to be the first child. Any
    // other first child means no circle at all.
    if (transform.GetChildCount() > 0) {
        if (const Ref<Gear> gear = transform.GetChild(0).GetComponent<Gear>())
            Gizmos::DrawCircle(transform.GetPosition(), gear->GetStarndardRad() / kRadiusPerUnit);
        return;
    }
    // strong_order also ranks NaN, which a plain less-than cannot, and std::sort needs a
    // consistent order. The flags in LstShowCircle go by position in the sorted list, so index 0
    // is the smallest radius.
    std::ranges::sort(socket.lstGearRads.Items(), [](float a, float b) { return std::strong_order(a, b) < 0; });
    // The two lists can differ in length, so the shorter one sets the end.
    for (int index = 0; index < std::min(socket.lstGearRads.Count(), socket.LstShowCircle.Count()); ++index) {
        // Colours repeat after four: the fifth radius is red again.
        Gizmos::SetColor(kColors[index % kColors.size()]);
        if (socket.LstShowCircle[index])
            Gizmos::DrawCircle(transform.GetPosition(), socket.lstGearRads[index] / kRadiusPerUnit);
    }
}

void DrawLinks(const GearBase& socket)
{
    Gizmos::SetColor({0.8f, 0.3f, 0.3f, 1});
    for (const Ref<Transform>& other : socket.LstLinkedBases) {
        if (other)
            Gizmos::DrawLine(socket.GetTransform().GetPosition(), other->GetPosition());
    }
}

} // namespace

float Gear::GetStarndardRad() const
{
    // This is the arc that one tooth and one gap take up. The defaults give 25 / pi + 5, about
    // 12.96; ten of these make a circumference of 129.6 and so a radius of about 20.6.
    const float pitch = ToothSpaceFactor * ToothHeight / glm::pi<float>() + ToothHeight * ToothThicknessFactor;
    return pitch * ToothCount / glm::two_pi<float>();
}

void GearBase::UpdateGearData(const List<float>& gearRads)
{
    lstGearRads = gearRads;
    // Flags already there keep their values, and extra ones stay when the list of radii gets
    // shorter. Going from two radii to four adds two flags that are on.
    while (LstShowCircle.Count() < lstGearRads.Count())
        LstShowCircle.Add(true);
}

void GearBase::OnDrawGizmos()
{
    if (ShowCircle)
        DrawCircles(*this);
    if (ShowNets)
        DrawLinks(*this);
}

void GearManager::UpdateGearData()
{
    const List<float> radii = GetDistinctRadii(GetSceneObject());
    for (const Ref<GearBase>& socket : GetSceneObject().GetComponentsInChildren<GearBase>())
        socket->UpdateGearData(radii);
}

void GearManager::UpdateGearNets()
{
    const std::vector<Ref<GearBase>> sockets = GetSceneObject().GetComponentsInChildren<GearBase>();
    // The links are cleared before the check for gears, so a puzzle without gears ends up with
    // none.
    for (const Ref<GearBase>& socket : sockets)
        socket->LstLinkedBases.Clear();
    const List<float> radii = GetDistinctRadii(GetSceneObject());
    if (radii.IsEmpty())
        return;
    // Two gears of the largest radius touch at twice that radius, and 0.1 is slack. A largest
    // radius of 150 gives a reach of 3.1 units.
    const float reach = 2 * std::ranges::max(radii.Items()) / kRadiusPerUnit + 0.1f;
    for (const Ref<GearBase>& socket : sockets) {
        const Vector3 position = socket->GetTransform().GetPosition();
        for (const Ref<GearBase>& other : sockets) {
            // Each pair is met from both sides, so a link is entered on both sockets.
            if (other != socket && glm::distance(position, other->GetTransform().GetPosition()) <= reach)
                socket->LstLinkedBases.Add(other->GetTransform());
        }
    }
}

void GearManager::SetAllBaseCircleVisible(bool visible)
{
    // Sockets draw by their own flag, so setting the manager's field alone would change nothing on
    // screen.
    ShowAllCircle = visible;
    for (const Ref<GearBase>& socket : GetSceneObject().GetComponentsInChildren<GearBase>())
        socket->ShowCircle = visible;
}

void GearManager::SetAllBaseNetsVisible(bool visible)
{
    ShowAllNets = visible;
    for (const Ref<GearBase>& socket : GetSceneObject().GetComponentsInChildren<GearBase>())
        socket->ShowNets = visible;
}

void GearTeeth::OnValidate()
{
    constexpr int kMostTeeth = 1024;
    // Without a template the present children stay as they are.
    if (!toothTemplate)
        return;
    if (teethCnt > kMostTeeth)
        throw Fault("a gear has at most {} teeth", kMostTeeth);
    // Each tooth would copy all those before it, or the template would go with the old teeth.
    if (GetTransform().IsChildOf(toothTemplate->GetTransform()) ||
        toothTemplate->GetTransform().IsChildOf(GetTransform()))
        throw Fault("the template of a tooth must be outside the gear");

    DestroyChildrenNow(GetTransform());
    // A count of zero or less leaves the gear without teeth, as the old ones are already gone.
    const int count = teethCnt;
    for (int index = 0; index < count; ++index) {
        // Sine gives x and cosine gives y, so tooth 0 is at the top. Of four teeth, number 1 is at
        // 90 degrees, on the right.
        const float angle = index * glm::two_pi<float>() / count;
        const Vector3 outward = Vector3(std::sin(angle), std::cos(angle), 0) * rad;
        Transform& tooth = Instantiate(*toothTemplate, GetTransform()).GetTransform();
        tooth.SetLocalPosition(outward);
        tooth.SetLocalScale({teethScale, teethScale, 1});
        // This turns the tooth's own up axis outward: for the tooth on the right, atan2(-rad, 0)
        // is -90 degrees.
        tooth.SetEulerAngles({0, 0, glm::degrees(std::atan2(-outward.x, outward.y))});
    }
}

void Describe(Type<Gear>& type)
{
    type.Summary("A gear of a gear-chain puzzle, which knows its radius from its teeth.");
    type.Base<Component>();
    type.Field("RotateSpeed", &Gear::RotateSpeed).Header("齿轮初始转速(deg/s)");
    type.Field("ToothHeight", &Gear::ToothHeight).Header("齿轮大小设置");
    type.Field("ToothCount", &Gear::ToothCount);
    type.Field("ToothSpaceFactor", &Gear::ToothSpaceFactor);
    type.Field("ToothThicknessFactor", &Gear::ToothThicknessFactor);
    type.Field("scaleFactor", &Gear::scaleFactor).HideInEditor();
    type.Field("answerBase", &Gear::answerBase);
    // There is no setter: the radius follows from the four tooth fields and is worked out at each
    // read.
    type.Property("StarndardRad", &Gear::GetStarndardRad);
}

void Describe(Type<GearBase>& type)
{
    type.Summary("A socket that a gear can sit on.");
    type.Base<Component>();
    type.Field("lstGearRads", &GearBase::lstGearRads);
    type.Field("ShowCircle", &GearBase::ShowCircle).Header("线框设置");
    type.Field("ShowNets", &GearBase::ShowNets);
    type.Field("LstShowCircle", &GearBase::LstShowCircle).Header("线框显示");
    type.Field("LstLinkedBases", &GearBase::LstLinkedBases).Header("连接信息");
    type.Field("GearRad", &GearBase::GearRad).HideInEditor();
    type.Method("UpdateGearData", &GearBase::UpdateGearData);
}

void Describe(Type<GearManager>& type)
{
    type.Summary("Works on the active gears and sockets on its object and below.");
    type.Base<Component>();
    type.Field("ShowAllCircle", &GearManager::ShowAllCircle);
    type.Field("ShowAllNets", &GearManager::ShowAllNets);
    type.Method("UpdateGearData", &GearManager::UpdateGearData);
    type.Method("UpdateGearNets", &GearManager::UpdateGearNets);
    type.Method("SetAllBaseCircleVisible", &GearManager::SetAllBaseCircleVisible);
    type.Method("SetAllBaseNetsVisible", &GearManager::SetAllBaseNetsVisible);
}

void Describe(Type<GearTeeth>& type)
{
    type.Summary("Lays out tooth objects round a circle.");
    type.Base<Component>();
    type.Field("teethCnt", &GearTeeth::teethCnt);
    type.Field("rad", &GearTeeth::rad);
    type.Field("teethScale", &GearTeeth::teethScale);
    type.Field("toothTemplate", &GearTeeth::toothTemplate);
}

} // namespace host
