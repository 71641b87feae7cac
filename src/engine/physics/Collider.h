#pragma once

#include "engine/physics/ConvexPiece.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class Mesh;

/// A shape in three dimensions that rays hit and that reports contacts, while it is active and enabled.
class Collider : public Component {
public:
    static constexpr bool kWakesFirst = true;

    /// In the world.
    Bounds GetBounds() const;
    virtual std::vector<ConvexPiece> GetPieces() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void Describe(Type<Collider>&);

    virtual Bounds GetLocalBounds() const = 0;
};

class BoxCollider final : public Collider {
public:
    std::vector<ConvexPiece> GetPieces() const override;

    Vector3 center;
    Vector3 size{1, 1, 1};

private:
    friend void Describe(Type<BoxCollider>&);

    Bounds GetLocalBounds() const override { return {center, glm::abs(size)}; }
};

/// The mesh's triangles, from either side. It is hollow.
class MeshCollider final : public Collider {
public:
    std::vector<ConvexPiece> GetPieces() const override;

    Ref<Mesh> mesh;

private:
    friend void Describe(Type<MeshCollider>&);

    Bounds GetLocalBounds() const override;
};

} // namespace engine
