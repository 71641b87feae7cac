#pragma once

#include "engine/render/Painter.h"
#include "engine/scene/World.h"

namespace engine {

/// Edit aids. While the world has them on, every enabled component's OnDrawGizmos runs each frame, starting with white
/// and the identity matrix, and the main camera shows what it draws in front of everything else.
/// Anywhere else the drawing functions do nothing.
class Gizmos : public System {
public:
    explicit Gizmos(World&) {}

    static void SetColor(Color color);
    /// Takes what is drawn from now on into the world.
    static void SetMatrix(const Matrix4& matrix);

    static void DrawLine(Vector3 from, Vector3 to);
    /// In the plane of x and y.
    static void DrawCircle(Vector3 center, float radius);
    static void DrawWireSphere(Vector3 center, float radius);
    static void DrawSphere(Vector3 center, float radius);
    static void DrawWireBox(Vector3 center, Vector3 size);

    /// Runs the hooks, in place of what they drew before.
    void Collect();
    void Draw(Painter& painter) const;
    /// In the world, two vertices for each line.
    const std::vector<Vertex>& GetLines() const { return m_Lines; }

private:
    void Add(std::vector<Vertex>& to, Vector3 point) const;

    std::vector<Vertex> m_Lines;
    std::vector<Vertex> m_Quads;
    Color m_Color;
    Matrix4 m_Matrix;
    bool m_Collecting = false;
};

} // namespace engine
