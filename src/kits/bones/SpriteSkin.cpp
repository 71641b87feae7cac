/*
 * Bends a sprite by moving the points of a grid along with a set of bones. The skin keeps a rest
 * pose for each bone, taken when the bones are set or, failing that, on creation. Deform compares
 * those with the poses of the moment, lets Follow place each grid point as a weighted mean over
 * the bones, and hands back four vertices per cell. Poses and grid points are both in the space of
 * the skin's own object, so moving that object does not bend the sprite.
 */
#include "kits/bones/SpriteSkin.h"

#include "engine/reflect/Type.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

/// Falls off steeply, so that a point beside one bone all but ignores the others.
float GetPull(Vector2 point, Vector2 boneStart, Vector2 boneEnd)
{
    constexpr float kLeastDistance = 0.001f;
    const Vector2 along = boneEnd - boneStart;
    const Vector2 nearest = Lerp(boneStart, boneEnd, glm::dot(point - boneStart, along) / glm::dot(along, along));
    // The fourth power makes a bone at distance 1 pull 16 times as hard as one at distance 2. The
    // least distance keeps the pull finite for a point right on the bone.
    return std::pow(std::max(glm::distance(point, nearest), kLeastDistance), -4.0f);
}

/// By local values where it can, so that it also holds while the object is being scaled up from nothing.
Matrix4 GetMatrixInto(const Transform& space, const Transform& from)
{
    Matrix4 matrix(1);
    const Transform* step = &from;
    for (; step && step != &space; step = step->GetParent().Get())
        matrix = step->GetLocalToParent() * matrix;
    // If the walk ran past the root without meeting `space`, the product leads to the world and
    // still has to be taken from there into `space`.
    return step ? matrix : space.GetWorldToLocal() * matrix;
}

} // namespace

void SpriteSkin::SetBones(std::vector<Ref<Transform>> bones)
{
    // Checked before anything is assigned, so a fault leaves the old bones and rest poses in
    // place.
    if (bones.size() > kMostBones)
        throw Fault("a skin cannot have {} bones, only {}", bones.size(), kMostBones);
    m_Bones = std::move(bones);
    m_RestPoses = IsCreated() ? GetPoses() : std::vector<Pose>();
}

void SpriteSkin::OnCreate()
{
    // Rest poses that are already there are kept, because the bones may be bent by now.
    if (m_RestPoses.empty())
        m_RestPoses = GetPoses();
}

std::vector<Vertex> SpriteSkin::Deform(const Rect& area, const Rect& uv, Color32 color) const
{
    const std::vector<Pose> poses = GetPoses();
    const int cells = std::clamp(divisions, 1, kMostDivisions);
    const int side = cells + 1;
    std::vector<Vertex> grid;
    for (int point = 0; point < side * side; ++point) {
        const Vector2 share = Vector2(point % side, point / side) / static_cast<float>(cells);
        const Vector2 position = Follow(area.Min() + area.Size() * share, poses);
        grid.push_back({Vector3(position, 0), color, uv.Min() + uv.Size() * share});
    }

    std::vector<Vertex> quads;
    for (int cell = 0; cell < cells * cells; ++cell) {
        // Rows of points are one longer than rows of cells. With 12 divisions, cell 13 is row 1,
        // column 1, so its corner is point 1 * 13 + 1 = 14, and the others are 27, 28 and 15.
        const int corner = cell / cells * side + cell % cells;
        quads.insert(quads.end(), {grid[corner], grid[corner + side], grid[corner + side + 1], grid[corner + 1]});
    }
    return quads;
}

SpriteSkin::Pose SpriteSkin::GetPose(const Transform& bone) const
{
    const Matrix4 toSkin = GetMatrixInto(GetTransform(), bone);
    const Vector3 end = bone.GetChildCount() > 0 ? bone.GetChild(0).GetLocalPosition() : Vector3();
    return {toSkin[3], toSkin[0], toSkin[1], MultiplyPoint(toSkin, end)};
}

std::vector<SpriteSkin::Pose> SpriteSkin::GetPoses() const
{
    std::vector<Pose> poses;
    for (const Ref<Transform>& bone : m_Bones)
        poses.push_back(bone ? GetPose(*bone) : Pose());
    return poses;
}

Vector2 SpriteSkin::Follow(Vector2 point, const std::vector<Pose>& poses) const
{
    Vector2 sum;
    float totalPull = 0;
    for (std::size_t bone = 0; bone < std::min(poses.size(), m_RestPoses.size()); ++bone) {
        const Pose& rest = m_RestPoses[bone];
        const Pose& now = poses[bone];
        // The point in the bone's own axes at rest; the next line puts the same coordinates on the
        // axes of now.
        const Vector2 onBone = glm::inverse(glm::mat2(rest.xAxis, rest.yAxis)) * (point - rest.origin);
        const Vector2 carried = now.origin + glm::mat2(now.xAxis, now.yAxis) * onBone;
        // A missing bone has to be tested by itself, since its zero pose gives a finite position
        // at the origin. The other test drops a rest pose whose axes cannot be inverted.
        if (!m_Bones[bone] || !IsFinite(carried))
            continue;
        const float pull = GetPull(point, rest.origin, rest.end);
        sum += carried * pull;
        totalPull += pull;
    }
    // With no usable bone the point stays where it was.
    return totalPull > 0 ? sum / totalPull : point;
}

void Describe(Type<SpriteSkin>& type)
{
    type.Summary("Bends a sprite with the bones below its object.");
    using Pose = SpriteSkin::Pose;
    Type<Pose> pose = type.Nested<Pose>("Pose");
    pose.Summary("Where a bone lies in the skin's space.");
    pose.Field("origin", &Pose::origin);
    pose.Field("xAxis", &Pose::xAxis);
    pose.Field("yAxis", &Pose::yAxis);
    pose.Field("end", &Pose::end);

    type.Base<Component>();
    type.OnePerObject();
    type.Requires<SpriteRenderer>();
    type.Property("bones", &SpriteSkin::GetBones, &SpriteSkin::SetBones).Stored();
    type.Field("divisions", &SpriteSkin::divisions).Range(1, SpriteSkin::kMostDivisions);
    type.Field("m_RestPoses", &SpriteSkin::m_RestPoses).Private().HideInEditor();
}

} // namespace engine
