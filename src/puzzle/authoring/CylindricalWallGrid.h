#pragma once

#include "support/Serializable2DArray.h"

namespace engine {
class Material;
class Texture;
} // namespace engine

namespace host {

/// A ring of columns round the object's y axis, each of four cells from the bottom up. A cell has the quad "BG" and the
/// inactive quad "FG", which both show the picture of its row and column.
class CylindricalWallGrid final : public Component {
public:
    static constexpr int Rows = 4;

    /// Replaces the children with the wall, if `rebuildNow` asks for it.
    void OnValidate() override;
    /// Gives the quads their pictures again: a renderer's property block is not stored.
    void OnStart() override;

    int sides = 12;
    float height = 10.8f;
    float colSpacing = 0.05f;
    float rowSpacing = 0.02f;
    // Each row's pictures repeat round the ring. The first of row 0 gives all the cells their shape.
    List<Ref<Texture>> row0;
    List<Ref<Texture>> row1;
    List<Ref<Texture>> row2;
    List<Ref<Texture>> row3;
    Ref<Material> bgMaterial;
    Ref<Material> fgMaterial;
    bool faceInward = true;
    bool rebuildNow = true;
    float fallbackCellAspect = 1024.0f / 1080;
    /// The cells by side and row. Only a build fills it.
    Ref<containers::Serializable2DArray<Ref<Transform>>> slots;

private:
    friend void Describe(Type<CylindricalWallGrid>&);

    void Build();
    Vector2 GetCellSize() const;
    Transform& BuildCell(Transform& column, int side, int row, Vector2 size) const;
    void ShowPicture(const Transform& cell, int side, int row) const;
};

} // namespace host
