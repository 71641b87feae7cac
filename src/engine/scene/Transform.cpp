/*
 * Keeps an object's local position, rotation and scale and its place in the tree, and derives
 * world values by way of the parents. The local-to-world matrix is cached: setters store a value
 * and call MarkStale, which flags the transform and those below it, and Refresh rebuilds the
 * matrix from the parent's. Rotation is held twice, as a quaternion and as Euler angles, and both
 * setters write both. SetParent checks the move first, relinks through MoveUnder and then sends
 * the hooks. A root is listed with the world, among either the scene's roots or the dormant ones.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Strings.h"
#include "engine/reflect/Type.h"
#include "engine/scene/World.h"

#include <cstring>

namespace engine {
namespace {

[[noreturn, gnu::noinline]] void RaiseNotFinite(Vector3 value, std::string_view what)
{
    throw Fault("{} is no {}", ToText(value), what);
}

/// One value that is no number would spread to everything that is measured against it.
Vector3 Finite(Vector3 value, std::string_view what)
{
    if (!IsFinite(value)) [[unlikely]]
        RaiseNotFinite(value, what); // Apart, so that the check itself is inlined where a script moves things.
    return value;
}

// An axis scaled to zero has no inverse: 1/0 gives infinity and 0/0 gives NaN, and both become 0
// here so that they do not reach a matrix.
Vector3 DivideOrZero(Vector3 dividend, Vector3 divisor)
{
    Vector3 quotient = dividend / divisor;
    for (int axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(quotient[axis]))
            quotient[axis] = 0;
    }
    return quotient;
}

// Needs at least one name. A child that matches but lacks the rest of the path does not end the
// search: for "a/b" with two children named a, the second is tried when the first has no b.
Ref<Transform> FindBelow(const Transform& parent, std::span<const std::string> names)
{
    for (Transform* child : parent.GetChildren()) {
        if (child->GetName() != names.front())
            continue;
        if (names.size() == 1)
            return child;
        if (Ref<Transform> found = FindBelow(*child, names.subspan(1)))
            return found;
    }
    return nullptr;
}

} // namespace

void Transform::SetLocalPosition(Vector3 position)
{
    // Finite runs before the exchange, so a value that it rejects leaves the old position in
    // place.
    if (std::exchange(m_LocalPosition, Finite(position, "position")) != position)
        MarkStale();
}

void Transform::SetLocalRotation(Quaternion rotation)
{
    // An equal rotation returns early and leaves the Euler angles as they were last written. A NaN
    // equals nothing, so it gets past this test and meets the next one.
    if (rotation == m_LocalRotation)
        return;
    if (!std::isfinite(glm::length(rotation)))
        throw Fault("{} is no rotation", ToText(rotation));
    m_LocalRotation = glm::normalize(rotation);
    m_LocalEulerAngles = ToEuler(m_LocalRotation);
    MarkStale();
}

void Transform::SetLocalEulerAngles(Vector3 degrees)
{
    Finite(degrees, "rotation");
    // The angles are stored even if the quaternion comes out equal, since different angles can
    // describe one turn and a reader should get back those that were set.
    m_LocalEulerAngles = {Repeat(degrees.x, 360), Repeat(degrees.y, 360), Repeat(degrees.z, 360)};
    const Quaternion rotation = FromEuler(m_LocalEulerAngles);
    if (std::exchange(m_LocalRotation, rotation) != rotation)
        MarkStale();
}

void Transform::SetLocalScale(Vector3 scale)
{
    if (std::exchange(m_LocalScale, Finite(scale, "scale")) != scale)
        MarkStale();
}

void Transform::SetPosition(Vector3 position)
{
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::GetRotation() const
{
    return m_Parent ? m_Parent->GetRotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(Quaternion rotation)
{
    // World rotation is the parent's times the local one, so the parent's is undone from the left.
    // The conjugate is the inverse only for quaternions of length 1.
    SetLocalRotation(m_Parent ? glm::conjugate(m_Parent->GetRotation()) * rotation : rotation);
}

bool Transform::IsTurnedByParents() const
{
    // An exact comparison. When the parents turn nothing, world and local angles agree, and
    // callers use the stored angles instead of a trip through the quaternion that may return
    // different ones.
    return m_Parent && m_Parent->GetRotation() != Quaternion();
}

Vector3 Transform::GetEulerAngles() const
{
    return IsTurnedByParents() ? ToEuler(GetRotation()) : m_LocalEulerAngles;
}

void Transform::SetEulerAngles(Vector3 degrees)
{
    if (IsTurnedByParents())
        SetRotation(FromEuler(degrees));
    else
        SetLocalEulerAngles(degrees);
}

Vector3 Transform::GetLossyScale() const
{
    if (!m_Parent)
        return m_LocalScale;
    // Undoing the turn leaves the scale on the diagonal: under an unturned parent scaled by 2, a
    // local scale of 3 reads 6. Uneven scales above a turned child also leave skew beside the
    // diagonal, which three numbers cannot express.
    const glm::mat3 unturned = glm::mat3_cast(glm::conjugate(GetRotation())) * glm::mat3(GetLocalToWorld());
    return {unturned[0].x, unturned[1].y, unturned[2].z};
}

void Transform::Translate(Vector3 offset)
{
    // The offset follows the object's own axes but is not scaled by it.
    SetPosition(GetPosition() + GetRotation() * offset);
}

void Transform::Rotate(Vector3 degrees)
{
    // Multiplied on the right, so the turn is about the object's own axes and not the parent's.
    SetLocalRotation(m_LocalRotation * FromEuler(degrees));
}

Matrix4 Transform::GetWorldToLocal() const
{
    // The inverse of move, turn and scale is each one undone in reverse order, then applied after
    // the parent's own inverse. An axis with scale 0 maps to 0.
    const Matrix4 unscale = glm::scale(Matrix4(), DivideOrZero(Vector3(1), m_LocalScale));
    const Matrix4 fromParent =
        glm::translate(unscale * glm::mat4_cast(glm::conjugate(m_LocalRotation)), -m_LocalPosition);
    return m_Parent ? fromParent * m_Parent->GetWorldToLocal() : fromParent;
}

Matrix4 Transform::GetLocalToParent() const
{
    // What glm::scale(glm::mat4_cast(rotation), scale) gives, without the products of the row and column of zeros,
    // nor those of a rotation that turns nothing: most things that move are not turned. Only the very bits of no turn
    // take the short way, since a zero's sign in the quaternion can reach a zero's sign in the matrix.
    const Vector3 scale = m_LocalScale;
    const Vector3 zero = 0.0f * scale; // Signed as the matrix's zeros are, once scaled.
    if (static const Quaternion kUnturned; std::memcmp(&m_LocalRotation, &kUnturned, sizeof kUnturned) == 0) {
        return {Vector4(scale.x, zero.x, zero.x, zero.x), Vector4(zero.y, scale.y, zero.y, zero.y),
                Vector4(zero.z, zero.z, scale.z, zero.z), Vector4(m_LocalPosition, 1)};
    }
    // Scaling the columns applies the scale before the turn, along the object's own axes.
    const glm::mat3 turn = glm::mat3_cast(m_LocalRotation);
    return {Vector4(turn[0] * scale.x, zero.x), Vector4(turn[1] * scale.y, zero.y), Vector4(turn[2] * scale.z, zero.z),
            Vector4(m_LocalPosition, 1)};
}

void Transform::Refresh() const
{
    m_LocalToWorld = m_Parent ? m_Parent->GetLocalToWorld() * GetLocalToParent() : GetLocalToParent();
    m_Stale = false;
}

void Transform::MarkStale()
{
    // Refreshing goes through the parents, so everything below a stale transform is stale already.
    if (std::exchange(m_Stale, true))
        return;
    // Few objects have a component that listens, and each component looked at costs a cache miss or two.
    if (m_Listeners > 0) {
        // The flag is already up when the hooks run, and further moves return above until the
        // matrix is refreshed, so several moves in a row send one hook.
        for (const Ref<Component>& component : GetSceneObject().m_Components) {
            if (component->m_HasTransformChanged && component->IsCreated())
                component->Guarded("OnTransformChanged", [&] { component->OnTransformChanged(); });
        }
    }
    for (Transform* child : m_Children)
        child->MarkStale();
}

int Transform::GetHeight() const
{
    int below = 0;
    for (const Transform* child : m_Children)
        below = std::max(below, child->GetHeight());
    return below + 1;
}

void Transform::CheckNewParent(const Transform* parent) const
{
    GetSceneObject().CheckAlive();
    if (!parent)
        return;
    parent->GetSceneObject().CheckAlive();
    // The new parent and each transform above it add one to the height of the moved tree: a leaf,
    // height 1, put under a child of a root makes 3. The same climb catches a move below itself,
    // which would close a loop that GetRoot and GetHeight could not leave.
    int depth = GetHeight();
    for (const Transform* above = parent; above; above = above->m_Parent, ++depth) {
        if (above == this)
            throw Fault("{} cannot be put below itself", GetName());
    }
    if (depth > kDeepest)
        throw Fault("{} would be more than {} objects deep", GetName(), kDeepest);
}

// Null for a dormant root, which the world keeps in a separate list. The answer depends on
// m_Parent, so Unlink asks before clearing it and Link after setting it.
std::vector<Transform*>* Transform::GetSiblings() const
{
    if (m_Parent)
        return &m_Parent->m_Children;
    return GetSceneObject().IsDormant() ? nullptr : &World::Current().m_Roots;
}

void Transform::Unlink()
{
    if (std::vector<Transform*>* siblings = GetSiblings())
        std::erase(*siblings, this);
    else
        World::Current().m_DormantRoots.Remove(GetSceneObject());
    m_Parent = nullptr;
}

void Transform::Link(Transform* parent)
{
    m_Parent = parent;
    if (std::vector<Transform*>* siblings = GetSiblings())
        siblings->push_back(this);
    else
        World::Current().m_DormantRoots.Add(GetSceneObject());
    MarkStale();
}

void Transform::MoveUnder(Transform* parent, bool worldPositionStays)
{
    // World values are read before the relinking, as they come from the old parents.
    const Vector3 position = GetPosition();
    const Quaternion rotation = GetRotation();
    const Vector3 scale = GetLossyScale();
    const bool wasTurned = IsTurnedByParents();
    Unlink();
    Link(parent);
    if (!worldPositionStays)
        return;
    SetPosition(position);
    // Skipped when neither the old nor the new parents turn it: the local rotation is right
    // already, and setting it again could replace the stored Euler angles.
    if (wasTurned || IsTurnedByParents())
        SetRotation(rotation);
    // With a local scale of 1, the lossy scale is what the parents contribute. A world scale of 6
    // under a parent scaled by 2 then gives 6 / 2 = 3. The rotation has to be final by now, since
    // the lossy scale depends on it.
    SetLocalScale(Vector3(1));
    SetLocalScale(DivideOrZero(scale, GetLossyScale()));
}

void Transform::SetParent(const Ref<Transform>& parent, bool worldPositionStays)
{
    // A parent that was destroyed is a mistake, not a wish to become a root.
    Transform* const newParent = parent.GetIdentity() ? &*parent : nullptr;
    Transform* const oldParent = m_Parent;
    if (newParent == oldParent)
        return;
    SceneObject& object = GetSceneObject();
    CheckNewParent(newParent);
    if (newParent && newParent->GetSceneObject().IsDormant() != object.IsDormant())
        throw Fault("{} cannot move between a template and the scene", GetName());

    // Read while GetRoot still climbs the old tree, so an object taken out of a kept tree stays
    // kept.
    object.m_Kept = GetRoot().GetSceneObject().m_Kept;
    // Out of range, the world position cannot be kept; the hooks are due all the same.
    Guarded("SetParent", [&] { MoveUnder(newParent, worldPositionStays); });
    object.NotifyReparented(worldPositionStays);
    // The subtree is listed before the first of these hooks runs, so a hook that moves objects
    // does not change who is told.
    for (SceneObject* moved : object.GetSubtree(Inactive::Include))
        moved->Notify("OnParentChanged", &Component::OnParentChanged);
    // The new parent may be active where the old one was not, or the reverse.
    object.UpdateActive();
    for (Transform* changed : {oldParent, newParent}) {
        if (changed)
            changed->NotifyChildrenChanged();
    }
}

void Transform::NotifyChildrenChanged()
{
    GetSceneObject().Notify("OnChildrenChanged", &Component::OnChildrenChanged);
}

Transform& Transform::GetRoot()
{
    return m_Parent ? m_Parent->GetRoot() : *this;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    return this == &ancestor || (m_Parent && m_Parent->IsChildOf(ancestor));
}

Transform& Transform::GetChild(int index) const
{
    CheckIndex(index, m_Children.size());
    return *m_Children[index];
}

Ref<Transform> Transform::Find(std::string_view path) const
{
    return FindBelow(*this, Split(path, '/'));
}

int Transform::GetSiblingIndex() const
{
    const std::vector<Transform*>* siblings = GetSiblings();
    return siblings ? static_cast<int>(std::find(siblings->begin(), siblings->end(), this) - siblings->begin()) : 0;
}

void Transform::SetSiblingIndex(int index)
{
    GetSceneObject().CheckAlive();
    std::vector<Transform*>* siblings = GetSiblings();
    if (!siblings)
        return;
    const int last = static_cast<int>(siblings->size()) - 1;
    const int from = GetSiblingIndex();
    // Any index out of range, negative ones included, means the last place.
    const int to = index < 0 || index > last ? last : index;
    if (from == to)
        return;
    siblings->erase(siblings->begin() + from);
    // The index is the final place, counted without this transform: moving B to 2 in A B C D
    // leaves A C D after the erase and A C B D after the insert.
    siblings->insert(siblings->begin() + to, this);
    if (m_Parent)
        m_Parent->NotifyChildrenChanged();
}

void Transform::DestroyNow()
{
    // The object hands out its transform by reference without a null check, so the transform has
    // to last as long as the object.
    throw Fault("the transform of {} cannot be destroyed without its object", GetName());
}

void Describe(Type<Transform>& type)
{
    type.Summary("An object's place in the hierarchy and in space.");
    type.Base<Component>();
    type.OnePerObject();
    type.Property("localPosition", &Transform::GetLocalPosition, &Transform::SetLocalPosition).Stored();
    // The angles are marked Stored and localRotation is not, since setting the angles sets the
    // quaternion too.
    type.Property("localEulerAngles", &Transform::GetLocalEulerAngles, &Transform::SetLocalEulerAngles).Stored();
    type.Property("localScale", &Transform::GetLocalScale, &Transform::SetLocalScale).Stored();
    type.Property("localRotation", &Transform::GetLocalRotation, &Transform::SetLocalRotation);
    type.Property("position", &Transform::GetPosition, &Transform::SetPosition);
    type.Property("rotation", &Transform::GetRotation, &Transform::SetRotation);
    type.Property("eulerAngles", &Transform::GetEulerAngles, &Transform::SetEulerAngles);
    type.Property("lossyScale", &Transform::GetLossyScale);
    type.Method("Translate", &Transform::Translate);
    type.Method("Rotate", &Transform::Rotate);
    type.Method("TransformPoint", &Transform::TransformPoint);
    type.Method("InverseTransformPoint", &Transform::InverseTransformPoint);

    type.Property("parent", &Transform::GetParent, [](Transform& self, Ref<Transform> to) { self.SetParent(to); });
    type.Property("root", &Transform::GetRoot);
    type.Property("childCount", &Transform::GetChildCount);
    // Leaving out the second argument keeps the world position.
    type.Method("SetParent", &Transform::SetParent).Defaults(true);
    type.Method("IsChildOf", &Transform::IsChildOf);
    type.Method("GetChild", &Transform::GetChild);
    type.Method("Find", &Transform::Find);
    type.Method("GetSiblingIndex", &Transform::GetSiblingIndex);
    type.Method("SetSiblingIndex", &Transform::SetSiblingIndex);
    type.Method("SetAsFirstSibling", &Transform::SetAsFirstSibling);
    type.Method("SetAsLastSibling", &Transform::SetAsLastSibling);
}

} // namespace engine
