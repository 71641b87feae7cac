/*
 * Simulates and draws ropes between two transforms, st and ed. While a rope has its config and
 * both ends, each fixed step goes to ProcessFixedUpdate and each frame to UpdateGen, which updates
 * the line before it draws it. RopeBasePoint holds the rope as pointList: a move of the ends
 * rebuilds the list, the physics shifts its points, and ProcessLineRender copies them to the line
 * renderer. RopeMgr makes ropes from a config and keeps a list of them.
 */
#include "puzzle/rope/Rope.h"

#include "engine/reflect/Type.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Material.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace host {
namespace {

// Compares squared lengths, so the limit is a distance of 0.00001. An end that is not finite never
// counts as the same place, not even as itself, because the difference is then not a number.
bool IsSamePlace(Vector2 a, Vector2 b)
{
    return glm::dot(a - b, a - b) < 1e-10f;
}

// Keeps the one RopeMgr as a system of the world. Shutdown lets go of it, so RopeMgr::Instance
// must not be used after that.
struct RopeMgrHolder : System {
    explicit RopeMgrHolder(World&) {}
    void Shutdown() override { _instance = nullptr; }

    Ref<RopeMgr> _instance = New<RopeMgr>();
};

} // namespace

// Reads config without a test. OnFrame makes sure of it through CheckComplete, and other callers
// have to do so themselves. Drawing comes last, so that the line shows the points of this frame.
void Rope::UpdateGen()
{
    if (config->shouldCheckError)
        CheckError();
    ProcessDrawDynamicLine();
    ProcessLineRender();
}

void Rope::OnFixedStep()
{
    if (CheckComplete())
        ProcessFixedUpdate(Time::FixedDelta());
}

void Rope::OnFrame()
{
    if (CheckComplete())
        UpdateGen();
}

bool Rope::CheckComplete()
{
    const bool complete = config && st && ed;
    // Logs only on the change from complete to incomplete, so a rope that stays incomplete does
    // not repeat the error on every frame and step.
    if (std::exchange(m_WasComplete, complete) && !complete)
        LogError("{}: a rope needs its config and both of its ends, st and ed", GetName());
    return complete;
}

void RopeBasePoint::GenerateRopeRoot()
{
    if (!root)
        root = SceneObject::Create("RopeBasePointRoot");
    GetTransform().SetParent(root->GetTransform());
    ropeRoot = GetSceneObject();
    lineRenderer = ropeRoot->GetOrAddComponent<LineRenderer>(); // The copy of a rope that has started has one.
    // Without a config the line keeps its own look until InitLineRenderer is called.
    if (config)
        InitLineRenderer();
}

// Needs both lineRenderer and config. It copies the look, so a later change to the config shows on
// the line only after another call, such as the one in RebuildBtn. The values for the physics and
// the spacing are read from the config each time instead.
void RopeBasePoint::InitLineRenderer()
{
    lineRenderer->SetSharedMaterial(config->lineMat);
    lineRenderer->startWidth = config->lineWidth;
    lineRenderer->textureMode = config->lineTextureMode;
    lineRenderer->SetSortingLayerName(config->sortingLayerName);
    lineRenderer->SetSortingOrder(config->sortingOrder);
    lineRenderer->GetSceneObject().SetLayer(World::Current().GetLayers().NameToLayer(config->layer));
}

void RopeBasePoint::RebuildBtn()
{
    pointList.Clear();
    // With the remembered ends back at the origin, ends that lie elsewhere count as moved, and the
    // next DrawDynamicLineByPointBasedPhy fills the list again.
    leftP = rightP = {};
    InitLineRenderer();
}

void RopeBasePoint::DrawDynamicLineByPointBasedPhy()
{
    const Vector2 left = st->GetPosition();
    const Vector2 right = ed->GetPosition();
    // While both ends rest, the chain is left to the physics. isChangeL is not reset here, so a
    // request to build from the left waits for the next move.
    if (IsSamePlace(leftP, left) && IsSamePlace(rightP, right))
        return;
    const std::optional<rope::Course> course = rope::Course::Between(left, right, config->pointGap);
    // Set after the comparison above, which needs the old places, and before KeepEndsOnly, which
    // builds its two points from the new ones.
    leftP = left;
    rightP = right;
    if (course)
        FollowCourse(*course);
    else
        KeepEndsOnly();
    // A request for the left holds for one rebuild; without a new one, the next is done from the
    // right.
    isChangeL = false;
}

void RopeBasePoint::FollowCourse(const rope::Course& course)
{
    if (std::exchange(m_HasEndsOnly, false))
        pointList.Clear(); // An end that is not finite would spread to every point.
    if (isChangeL) {
        LogWarning("左端生成");
        rope::RebuildLeft(pointList.Items(), course, config->shouldDecrease);
    } else {
        rope::RebuildRight(pointList.Items(), course, config->shouldDecrease);
    }
}

void RopeBasePoint::KeepEndsOnly()
{
    // The flag limits the error to one for each run of failures. An end that is not finite counts
    // as moved on every call, so this method is then reached each time. FollowCourse clears the
    // flag, and a later failure is logged again.
    if (!std::exchange(m_HasEndsOnly, true)) {
        LogError("{}: a rope needs finite ends and a pointGap above 0 that gives at most {} points", GetName(),
                 rope::kMostPoints);
    }
    pointList.Items() = {RopePoint::AtRest(leftP), RopePoint::AtRest(rightP)};
}

// The order matters: the first step moves the points without regard to their spacing, and the
// second corrects it. The other way round, the stretch of the latest move would stay in the points
// that are drawn.
void RopeBasePoint::ProcessPhyPointsUpdate(float deltaTime)
{
    VerletIntegrationUpdate(deltaTime);
    HookeLawUpdate(deltaTime);
}

void RopeBasePoint::VerletIntegrationUpdate(float deltaTime)
{
    std::vector<RopePoint>& points = pointList.Items();
    // The list is empty after RebuildBtn until the ends are next followed, and a fixed step can
    // come in between. front() and back() need at least one point.
    if (points.empty())
        return;
    // A pinned end is put on its transform before the points are moved, so the chain follows where
    // the transform is now. An end that is not pinned keeps its simulated place.
    const rope::Pins pins = GetPins();
    if (pins.left)
        points.front().pos = st->GetPosition();
    if (pins.right)
        points.back().pos = ed->GetPosition();
    // Times the step once, not squared: authored ropes are tuned to it.
    rope::Integrate(points, pins, config->dampingFactor, (config->gravity - config->buoyancy) * deltaTime);
}

// The time plays no part: the correction depends on the points, the pins, baseLen and updateCnt,
// whatever the length of the step.
void RopeBasePoint::HookeLawUpdate(float /*deltaTime*/)
{
    rope::KeepSpacing(pointList.Items(), GetPins(), config->baseLen, config->updateCnt);
}

void RopeBasePoint::ProcessLineRender()
{
    // The count is set first, so that every index below exists and a chain that became shorter
    // leaves no old points on the line. The rope is flat, with z at 0.
    lineRenderer->SetPositionCount(pointList.Count());
    for (int i = 0; i < pointList.Count(); ++i)
        lineRenderer->SetPosition(i, {pointList[i].pos, 0});
}

void RopeBasePoint::OnDestroy()
{
    LogWarning("on destroy");
}

void RopeBasePoint::OnDrawGizmos()
{
    constexpr Color kYellow{1, 1, 0, 1};
    constexpr float kEdge = 0.2f;
    Gizmos::SetColor(kYellow);
    for (const RopePoint& point : pointList)
        Gizmos::DrawWireBox({point.pos, 0}, Vector3(kEdge));
}

RopeMgr& RopeMgr::Instance()
{
    return *GetSystem<RopeMgrHolder>()._instance;
}

// Init gets only the config, so the caller still has to set st and ed. Until both are there,
// CheckComplete keeps the rope idle.
Ref<Rope> RopeMgr::CreatRope(RopeConfig& config)
{
    // Tested before an object is made, so a refusal leaves nothing in the scene or in ropeList.
    // Callers have to expect the null.
    if (config.drawType != LineDrawType::BasedPointLineRender) {
        LogError("{}: there is no kind of rope for the draw type {}", config.GetName(),
                 static_cast<int>(config.drawType));
        return nullptr;
    }
    Rope& rope = SceneObject::Create("Rope").AddComponent<RopeBasePoint>();
    rope.Init(config);
    ropeList.Add(rope);
    return rope;
}

void Describe(Type<RopeConfig>& type)
{
    type.Summary("How a rope looks and hangs.");
    type.Base<Asset>();
    type.AssetMenu("RopeConfig", "RopeConfig");
    type.Constructor<>();
    type.Field("drawType", &RopeConfig::drawType);
    type.Field("lineMat", &RopeConfig::lineMat);
    type.Field("sortingLayerName", &RopeConfig::sortingLayerName);
    type.Field("sortingOrder", &RopeConfig::sortingOrder);
    type.Field("layer", &RopeConfig::layer);
    type.Field("lineTextureMode", &RopeConfig::lineTextureMode);
    type.Field("lineWidth", &RopeConfig::lineWidth);
    type.Field("isFixedL", &RopeConfig::isFixedL);
    type.Field("isFixedR", &RopeConfig::isFixedR);
    type.Field("shouldDecrease", &RopeConfig::shouldDecrease);
    type.Field("shouldCheckError", &RopeConfig::shouldCheckError);
    type.Field("errorMax", &RopeConfig::errorMax);
    type.Field("segmentSize", &RopeConfig::segmentSize);
    type.Field("buoyancy", &RopeConfig::buoyancy);
    type.Field("gravity", &RopeConfig::gravity);
    type.Field("dampingFactor", &RopeConfig::dampingFactor);
    type.Field("pointGap", &RopeConfig::pointGap);
    type.Field("updateCnt", &RopeConfig::updateCnt);
    type.Field("baseLen", &RopeConfig::baseLen);
}

void Describe(Type<Rope>& type)
{
    type.Summary("The base of the kinds of rope between two transforms.");
    type.Base<Component>();
    type.Field("isChangeL", &Rope::isChangeL).HideInEditor();
    type.Field("config", &Rope::config);
    type.Field("st", &Rope::st);
    type.Field("ed", &Rope::ed);
    type.Field("ropeRoot", &Rope::ropeRoot);
    type.Field("speed", &Rope::speed).HideInEditor();
    type.Field("leftP", &Rope::leftP);
    type.Field("rightP", &Rope::rightP);
    type.Field("couldCreateNew", &Rope::couldCreateNew);
    type.Method("Init", &Rope::Init);
    type.Method("UpdateGen", &Rope::UpdateGen);
    type.Method("GenerateRopeRoot", &Rope::GenerateRopeRoot);
    type.Method("ProcessLineRender", &Rope::ProcessLineRender);
    type.Method("ProcessDrawDynamicLine", &Rope::ProcessDrawDynamicLine);
    type.Method("ProcessFixedUpdate", &Rope::ProcessFixedUpdate);
    type.Method("CheckError", &Rope::CheckError);
}

void Describe(Type<RopeBasePoint>& type)
{
    type.Summary("A rope that is a chain of points, drawn as one line.");
    using RopePoint = RopeBasePoint::RopePoint;

    Type<RopePoint> point = type.Nested<RopePoint>("RopePoint");
    point.Summary("One point of a rope, where it is and where it was.");
    point.Constructor(&RopePoint::AtRest);
    point.Field("prevPos", &RopePoint::prevPos);
    point.Field("pos", &RopePoint::pos);

    type.Base<Rope>();
    type.Field("root", &RopeBasePoint::root);
    type.Field("baseLenL", &RopeBasePoint::baseLenL);
    type.Field("baseLenR", &RopeBasePoint::baseLenR);
    type.Field("pointList", &RopeBasePoint::pointList);
    type.Field("lineRenderer", &RopeBasePoint::lineRenderer);
    type.Method("RebuildBtn", &RopeBasePoint::RebuildBtn);
    type.Method("GetClosePoint", &RopeBasePoint::GetClosePoint);
    type.Method("InitLineRenderer", &RopeBasePoint::InitLineRenderer);
    type.Method("DrawDynamicLineByPointBasedPhy", &RopeBasePoint::DrawDynamicLineByPointBasedPhy);
    type.Method("ProcessPhyPointsUpdate", &RopeBasePoint::ProcessPhyPointsUpdate);
    type.Method("VerletIntegrationUpdate", &RopeBasePoint::VerletIntegrationUpdate);
    type.Method("HookeLawUpdate", &RopeBasePoint::HookeLawUpdate);
}

void Describe(Type<RopeMgr>& type)
{
    type.Summary("The ropes that are made from configurations.");
    type.StaticProperty("Instance", &RopeMgr::Instance);
    type.Field("ropeList", &RopeMgr::ropeList);
    type.Method("CreatRope", &RopeMgr::CreatRope);
    type.Method("RemoveRope", &RopeMgr::RemoveRope);
}

} // namespace host
