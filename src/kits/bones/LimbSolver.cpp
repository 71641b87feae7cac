#include "kits/bones/LimbSolver.h"

#include "engine/reflect/Type.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

struct LimbSystem final : System {
    explicit LimbSystem(World& world)
    {
        world.Schedule(Phase::Particles, [this] { managers.ForEach([](LimbManager& manager) { manager.Solve(); }); });
    }

    Roster<LimbManager> managers;
};

float GetDirection(Vector2 vector)
{
    return std::atan2(vector.y, vector.x);
}

/// The angle at the root of a limb between its upper bone and the line to a target that far away, in radians.
float GetSpread(float upper, float lower, float distance)
{
    const float cosine = (upper * upper + distance * distance - lower * lower) / (2 * upper * distance);
    return std::isnan(cosine) ? 0 : std::acos(std::clamp(cosine, -1.0f, 1.0f));
}

/// From the bone to the point, in the space that the bone turns in. So a mirrored figure bends as its mirror image.
Vector2 GetOffset(const Transform& bone, const Transform& point)
{
    const Ref<Transform> parent = bone.GetParent();
    const Vector3 position = parent ? parent->InverseTransformPoint(point.GetPosition()) : point.GetPosition();
    return position - bone.GetLocalPosition();
}

/// Until `end`, which the bone carries, lies in that direction.
void Turn(Transform& bone, const Transform& end, float direction)
{
    const float turn = direction - GetDirection(GetOffset(bone, end));
    bone.SetLocalRotation(glm::angleAxis(turn, Vector3(0, 0, 1)) * bone.GetLocalRotation());
}

} // namespace

void LimbSolver::Solve()
{
    if (!tip || !target)
        return;
    const Ref<Transform> lower = tip->GetParent();
    const Ref<Transform> upper = lower ? lower->GetParent() : nullptr;
    if (!upper)
        throw Fault("the tip {} needs two bones above it", tip->GetName());

    const Vector2 toJoint = GetOffset(*upper, *lower);
    const Vector2 toTarget = GetOffset(*upper, *target);
    const float spread =
        GetSpread(glm::length(toJoint), glm::distance(toJoint, GetOffset(*upper, *tip)), glm::length(toTarget));
    Turn(*upper, *lower, GetDirection(toTarget) + (flip ? -spread : spread));
    Turn(*lower, *tip, GetDirection(GetOffset(*lower, *target)));
}

void LimbManager::Solve()
{
    for (const Ref<LimbSolver>& solver : solvers) {
        if (solver && solver->IsActiveAndEnabled())
            solver->Guarded("Solve", [&] { solver->Solve(); });
    }
}

void LimbManager::OnEnable()
{
    GetSystem<LimbSystem>().managers.Add(*this);
}

void LimbManager::OnDisable()
{
    GetSystem<LimbSystem>().managers.Remove(*this);
}

void Describe(Type<LimbSolver>& type)
{
    type.Summary("Turns two bones so that the tip reaches the target, or comes as near as it can.");
    type.Base<Component>();
    type.Field("tip", &LimbSolver::tip);
    type.Field("target", &LimbSolver::target);
    type.Field("flip", &LimbSolver::flip);
    type.Method("Solve", &LimbSolver::Solve);
}

void Describe(Type<LimbManager>& type)
{
    type.Summary("Runs its limb solvers in every frame once the animators have posed the bones.");
    type.Base<Component>();
    type.Field("solvers", &LimbManager::solvers);
    type.Method("Solve", &LimbManager::Solve);
}

} // namespace engine
