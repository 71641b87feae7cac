#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

/// An object's place in the hierarchy and in space. Every object has exactly one. A setter raises for a value that
/// is not finite.
class Transform final : public Component {
public:
    /// No hierarchy is deeper, so that walking one can never exhaust the stack.
    static constexpr int kDeepest = 256;

    const Vector3& GetLocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vector3 position);
    const Quaternion& GetLocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion rotation);
    /// Angles come back as they were set, wrapped into 0 up to 360.
    const Vector3& GetLocalEulerAngles() const { return m_LocalEulerAngles; }
    void SetLocalEulerAngles(Vector3 degrees);
    const Vector3& GetLocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 GetPosition() const { return Vector3(GetLocalToWorld()[3]); }
    void SetPosition(Vector3 position);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 GetEulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    /// The world scale along its own axes, less any skew from a turn under an uneven scale.
    Vector3 GetLossyScale() const;

    /// Along, and about, its own axes.
    void Translate(Vector3 offset);
    void Rotate(Vector3 degrees);

    Matrix4 GetLocalToParent() const;
    const Matrix4& GetLocalToWorld() const
    {
        if (m_Stale)
            Refresh();
        return m_LocalToWorld;
    }
    /// An axis scaled to zero maps to zero.
    Matrix4 GetWorldToLocal() const;
    Vector3 TransformPoint(Vector3 local) const { return MultiplyPoint(GetLocalToWorld(), local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return MultiplyPoint(GetWorldToLocal(), world); }

    Ref<Transform> GetParent() const { return m_Parent; }
    /// Becomes the last child. Raises for a parent that is the object itself or below it, and between a template and
    /// the scene.
    void SetParent(const Ref<Transform>& parent, bool worldPositionStays = true);
    Transform& GetRoot();
    /// True for itself too.
    bool IsChildOf(const Transform& ancestor) const;

    int GetChildCount() const { return static_cast<int>(m_Children.size()); }
    Transform& GetChild(int index) const;
    /// The live list: copy it before doing anything that may add, move or remove a child.
    const std::vector<Transform*>& GetChildren() const { return m_Children; }
    /// A child, or with "a/b/c" one further down, active or not.
    Ref<Transform> Find(std::string_view path) const;

    int GetSiblingIndex() const;
    /// An index out of range means the last place.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    /// Raises: destroy the object instead.
    void DestroyNow() override;

private:
    friend class Component;
    friend class SceneObject;
    friend class World;
    friend void Describe(Type<Transform>&);

    void Refresh() const;
    void MarkStale();
    bool IsTurnedByParents() const;
    void CheckNewParent(const Transform* parent) const;
    int GetHeight() const;
    /// Null for the root of a template.
    std::vector<Transform*>* GetSiblings() const;
    void Unlink();
    void Link(Transform* parent);
    void MoveUnder(Transform* parent, bool worldPositionStays);
    void NotifyChildrenChanged();

    // What a move reads and writes comes first, together, and what is seldom read last: a scene of many moving
    // things is slowed more by the cache lines that each one touches than by the work.
    mutable bool m_Stale = true;
    int m_Listeners = 0; // The object's components that override OnTransformChanged.
    Vector3 m_LocalPosition;
    Quaternion m_LocalRotation;
    Vector3 m_LocalScale{1, 1, 1};
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    mutable Matrix4 m_LocalToWorld;
    Vector3 m_LocalEulerAngles;
};

} // namespace engine
