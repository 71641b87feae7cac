#pragma once

#include "engine/render/SpriteRenderer.h"

namespace engine {

/// Cuts the sprite into a grid whose points follow the bones that were nearest to them in the rest pose.
/// A bone reaches from its origin to its first child; without a child it is a point.
class SpriteSkin final : public SpriteDeformer {
public:
    static constexpr std::size_t kMostBones = 64;
    static constexpr int kMostDivisions = 32;

    const std::vector<Ref<Transform>>& GetBones() const { return m_Bones; }
    /// The rest pose is the one that they have now, or else when the skin is created.
    void SetBones(std::vector<Ref<Transform>> bones);

    std::vector<Vertex> Deform(const Rect& area, const Rect& uv, Color32 color) const override;

    void OnCreate() override;

    /// Cells along each side.
    int divisions = 12;

private:
    friend void Describe(Type<SpriteSkin>&);

    /// Of a bone, in the skin's space. One that is missing has axes of no length.
    struct Pose {
        Vector2 origin;
        Vector2 xAxis;
        Vector2 yAxis;
        Vector2 end;
    };

    Pose GetPose(const Transform& bone) const;
    std::vector<Pose> GetPoses() const;
    Vector2 Follow(Vector2 point, const std::vector<Pose>& poses) const;

    std::vector<Ref<Transform>> m_Bones;
    std::vector<Pose> m_RestPoses; // Stored, so that the copy of a bent skin is bent too.
};

} // namespace engine
