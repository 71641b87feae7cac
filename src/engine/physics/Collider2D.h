#pragma once

#include "engine/physics/Shape2D.h"
#include "engine/scene/Component.h"

namespace engine {

/// A shape in the world's xy plane that queries find and rigid bodies run into, while it is active and enabled.
/// It moves with the nearest Rigidbody2D on its object or above.
class Collider2D : public Component {
public:
    static constexpr bool kWakesFirst = true;

    Vector2 GetOffset() const { return m_Offset; }
    void SetOffset(Vector2 offset);

    /// The edge counts as inside. False while disabled.
    bool OverlapPoint(Vector2 worldPoint) const;
    /// Empty while disabled.
    Bounds GetBounds() const;
    /// In the world. Without points while disabled or out of reach.
    const Shape2D& GetOutline() const;

    /// Larger for one that was enabled later, and 0 while disabled. It settles every question of order.
    long GetSerial() const { return m_Serial; }
    /// Differs after every change of its outline or its parents.
    unsigned GetRevision() const { return m_Revision; }

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { MarkChanged(); }
    void OnTransformChanged() override { MarkChanged(); }

    /// Reports overlaps and stops nothing.
    bool isTrigger = false;

protected:
    void MarkChanged();

private:
    friend class ColliderIndex2D;
    friend void Describe(Type<Collider2D>&);

    /// Fills an empty outline, in local space and without the offset.
    virtual void Trace(Shape2D& outline) const = 0;
    void Retrace();

    Vector2 m_Offset;
    Shape2D m_Outline;
    long m_Serial = 0;
    unsigned m_Revision = 0;
    std::optional<int> m_Leaf; // In the index's tree.
    bool m_Changed = false;
};

class BoxCollider2D final : public Collider2D {
public:
    Vector2 GetSize() const { return m_Size; }
    void SetSize(Vector2 size);

private:
    friend void Describe(Type<BoxCollider2D>&);

    void Trace(Shape2D& outline) const override;

    Vector2 m_Size{1, 1};
};

/// Under an uneven scale it stays a circle, of the larger radius.
class CircleCollider2D final : public Collider2D {
public:
    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);

private:
    friend void Describe(Type<CircleCollider2D>&);

    void Trace(Shape2D& outline) const override;

    float m_Radius = 0.5f;
};

class PolygonCollider2D final : public Collider2D {
public:
    static constexpr std::size_t kMostPoints = 1024;

    /// In local space, without the offset. They may run either way round, and the shape may be concave.
    const std::vector<Vector2>& GetPoints() const { return m_Points; }
    void SetPoints(std::vector<Vector2> points);

private:
    friend void Describe(Type<PolygonCollider2D>&);

    void Trace(Shape2D& outline) const override;

    std::vector<Vector2> m_Points;
};

} // namespace engine
