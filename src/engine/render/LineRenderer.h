#pragma once

#include "engine/render/Renderer.h"

#include <deque>

namespace engine {

/// Stretch lays the texture once over the whole line; Tile repeats it for every world unit, if its wrap mode allows.
enum class LineTextureMode { Stretch, Tile };

/// A band through points that faces the camera. Its width, in world units whatever the object's scale, and its colour
/// change evenly along its length.
class BandRenderer : public Renderer {
public:
    /// The start width until one is set.
    float GetEndWidth() const { return m_EndWidth.value_or(startWidth); }
    void SetEndWidth(float width) { m_EndWidth = width; }

    Bounds GetLocalBounds() const override;
    void Draw(Painter& painter) override;

    float startWidth = 1;
    Color startColor = Color::White();
    Color endColor = Color::White();
    LineTextureMode textureMode = LineTextureMode::Stretch;

protected:
    /// From start to end, in the world.
    virtual std::vector<Vector3> GetPath() const = 0;
    virtual bool IsClosed() const { return false; }

private:
    friend void Describe(Type<BandRenderer>&);

    std::optional<float> m_EndWidth;
};

/// It has no points at first.
class LineRenderer final : public BandRenderer {
public:
    static constexpr int kMostPoints = 100'000;

    int GetPositionCount() const { return static_cast<int>(m_Positions.size()); }
    /// New points are at the origin. Raises outside 0 to kMostPoints.
    void SetPositionCount(int count);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    const std::vector<Vector3>& GetPositions() const { return m_Positions; }
    /// Sets the count too.
    void SetPositions(std::vector<Vector3> positions);

    /// Otherwise the points are in the object's own space.
    bool useWorldSpace = true;
    bool loop = false;

private:
    friend void Describe(Type<LineRenderer>&);

    std::vector<Vector3> GetPath() const override;
    bool IsClosed() const override { return loop; }

    std::vector<Vector3> m_Positions;
};

/// The way that its object has lately come. It starts at the object, and is gone once the component is disabled.
class TrailRenderer final : public BandRenderer {
public:
    int GetPositionCount() const { return static_cast<int>(m_Marks.size()); }
    void Clear() { m_Marks.clear(); }

    void OnEnable() override;
    void OnDisable() override;

    /// Seconds that a point lasts.
    float time = 5;
    float minVertexDistance = 0.1f;
    bool emitting = true;

private:
    friend void Describe(Type<TrailRenderer>&);

    class Trails;

    struct Mark {
        Vector3 position;
        float age;
    };

    void Advance(float seconds);
    std::vector<Vector3> GetPath() const override;

    std::deque<Mark> m_Marks; // The newest first.
};

} // namespace engine
