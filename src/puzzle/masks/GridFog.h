#pragma once

#include "puzzle/masks/FogGrid.h"
#include "support/Host.h"

namespace engine {
class SpriteRenderer;
class Texture2D;
} // namespace engine

namespace host {

/// A fog of war over a grid, kept as a mask for the material of the object's sprite. Cell (i, j) is in row i from the
/// bottom and column j, and its index is i * width + j. Each time it is enabled, and each time its size changes while
/// it is, it makes a new mask, all fog, which the material gets as "_MaskTex" with the next OpenArea or OpenArea3x3.
/// While a part of its size is 0 it has no mask: that is a fog whose size is still to come.
class GridFog final : public Component {
public:
    // These four log an error for a cell outside the grid.

    /// The cell, and a strip of each of its eight neighbours.
    void OpenArea3x3(int i, int j);
    void OpenArea3x3(int index);
    /// That cell alone.
    void OpenArea(int i, int j);
    void OpenArea(int index);

    void OpenAllArea();

    // The steps of those, on a list of the mask's pixels. They pass over a cell outside the grid.
    void OpenAreaInternalAll(const List<Color>& pixels, int i, int j) const;
    void OpenInternalPecent(const List<Color>& pixels, int i, int j, int dir, float percent) const;
    void ResetAreaInternal(const List<Color>& pixels, int i, int j) const;

    void OnEnable() override;

    int GetWidth() const { return width; }
    void SetWidth(int cells) { SetSize(width, cells); }
    int GetHeight() const { return height; }
    void SetHeight(int cells) { SetSize(height, cells); }
    /// Pixels of the mask along a cell's side.
    int GetGridSize() const { return gridSize; }
    void SetGridSize(int pixels) { SetSize(gridSize, pixels); }

    // These two are only kept for scripts.
    bool isDirty = false;
    Ref<Texture2D> finalTex;

private:
    friend void Describe(Type<GridFog>&);

    static constexpr int kNone = -1;

    fog::Grid GetGrid() const { return {width, height, gridSize}; }
    void SetSize(int& part, int value);
    /// Raises for a size that makes no mask.
    void MakeMask();
    bool CheckCell(fog::Cell cell) const;
    void ChangeMask(fog::Block block, fog::Rule rule);
    void ChangePixels(const List<Color>& pixels, fog::Block block, fog::Rule rule) const;
    void EndStep(fog::Cell cell);

    int width = 0;
    int height = 0;
    int gridSize = 0;
    Ref<Texture2D> _maskTex;
    int lastOpenArea = kNone;
    Ref<SpriteRenderer> spr;
};

} // namespace host
