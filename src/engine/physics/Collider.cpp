/*
 * Ties 3D colliders to ColliderSpace while they are enabled and turns their shapes into convex
 * pieces in world space. Each kind supplies its local bounds and its pieces, and the base class
 * derives the world bounds from the former. Nothing is cached here, so a moved transform or a
 * changed field shows at the next call.
 */
#include "engine/physics/Collider.h"

#include "engine/assets/Mesh.h"
#include "engine/physics/ColliderSpace.h"
#include "engine/reflect/Type.h"

namespace engine {

Bounds Collider::GetBounds() const
{
    return GetLocalBounds().Transformed(GetTransform().GetLocalToWorld());
}

void Collider::OnEnable()
{
    GetSystem<ColliderSpace>().Add(*this);
}

void Collider::OnDisable()
{
    GetSystem<ColliderSpace>().Remove(*this);
}

std::vector<ConvexPiece> BoxCollider::GetPieces() const
{
    return {ConvexPiece::Box(GetLocalBounds(), GetTransform().GetLocalToWorld())};
}

std::vector<ConvexPiece> MeshCollider::GetPieces() const
{
    std::vector<ConvexPiece> pieces;
    if (!mesh)
        return pieces;
    const std::vector<int>& indices = mesh->GetTriangles();
    const auto corner = [&](std::size_t i) { return GetTransform().TransformPoint(mesh->GetVertices()[indices[i]]); };
    // Takes three indices for each triangle, so the list's length must be a multiple of three: six
    // indices give two pieces.
    for (std::size_t i = 0; i < indices.size(); i += 3)
        pieces.push_back(ConvexPiece::Triangle(corner(i), corner(i + 1), corner(i + 2)));
    return pieces;
}

Bounds MeshCollider::GetLocalBounds() const
{
    // Without a mesh GetPieces is empty too, so no contact can arise whatever these bounds are.
    return mesh ? mesh->GetBounds() : Bounds();
}

void Describe(Type<Collider>& type)
{
    type.Summary("A shape in three dimensions that rays hit and that reports contacts.");
    type.Base<Component>();
    type.Property("bounds", &Collider::GetBounds);
}

void Describe(Type<BoxCollider>& type)
{
    type.Summary("A box in three dimensions that rays hit.");
    type.Base<Collider>();
    type.Field("center", &BoxCollider::center);
    type.Field("size", &BoxCollider::size);
}

void Describe(Type<MeshCollider>& type)
{
    type.Summary("A collider made of a mesh's triangles, which rays hit from either side.");
    type.Base<Collider>();
    type.Field("mesh", &MeshCollider::mesh);
}

} // namespace engine
