/*
 * Keeps a two-channel mask over a grid and opens it in steps, by single cells or with parts of
 * their neighbours. A step checks its cell, opens pixels, ages those of the step before, and then
 * records itself and hands the mask to the sprite's material. The methods that take a pixel list
 * apply the same blocks and rules to the caller's colours, and leave the mask and the recorded
 * step alone.
 */
#include "puzzle/masks/GridFog.h"

#include "engine/core/Strings.h"
#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace host {
namespace {

constexpr float kOpenedOfNeighbour = 0.55f;

// A block whose max is not above its min is visited nowhere, which is how cells outside the grid
// drop out.
void ForEachPixel(fog::Block block, const auto& visit)
{
    for (int y = block.min.y; y < block.max.y; ++y) {
        for (int x = block.min.x; x < block.max.x; ++x)
            visit(x, y);
    }
}

} // namespace

void GridFog::OnEnable()
{
    spr = GetComponent<SpriteRenderer>();
    if (spr->sprite)
        LogWarning("{}", ToText(spr->sprite->GetRect()));
    MakeMask();
}

void GridFog::SetSize(int& part, int value)
{
    // A script that writes back the size that it read must not fog the opened cells again.
    if (part == value)
        return;
    part = value;
    // While disabled only the number is kept, and OnEnable makes the mask from the final sizes.
    if (IsActiveAndEnabled())
        MakeMask();
}

void GridFog::MakeMask()
{
    // Dropped first, so that a size of 0, or one that Grid refuses, leaves no mask of the old size
    // behind. The last step goes too, since its index would mean another cell at another width.
    _maskTex = nullptr;
    lastOpenArea = kNone;
    if (width == 0 || height == 0 || gridSize == 0)
        return;
    const Vector2Int size = GetGrid().GetMaskSize();
    // Red and green are the only channels that the rules change.
    _maskTex = New<Texture2D>(size.x, size.y, TextureFormat::RG8);
}

void GridFog::OpenArea3x3(int i, int j)
{
    const fog::Cell cell{i, j};
    if (!CheckCell(cell))
        return;
    const fog::Grid grid = GetGrid();
    // Direction 0 is the cell itself and is opened whole; the other eight open only the strip that
    // faces it. At the border, missing neighbours yield empty blocks.
    for (int direction = 0; const fog::Cell step : fog::kDirections)
        ChangeMask(grid.GetStrip(cell + step, direction++, kOpenedOfNeighbour), fog::OpenedIfClosed);
    // Ageing follows opening, so a pixel that lies in both neighbourhoods ends with green at 0.
    if (lastOpenArea != kNone) {
        for (const fog::Cell step : fog::kDirections)
            ChangeMask(grid.GetBlock(grid.GetCell(lastOpenArea) + step), fog::Aged);
    }
    EndStep(cell);
}

// With a width of 5, index 7 is row 1, column 2. Index -1 becomes column -1, which the cell check
// turns away.
void GridFog::OpenArea3x3(int index)
{
    const fog::Cell cell = GetGrid().GetCell(index);
    OpenArea3x3(cell.row, cell.column);
}

void GridFog::OpenArea(int i, int j)
{
    const fog::Cell cell{i, j};
    if (!CheckCell(cell))
        return;
    const fog::Grid grid = GetGrid();
    // Unlike the 3x3 step, this also sets green again on pixels that were open already.
    ChangeMask(grid.GetBlock(cell), fog::Opened);
    if (lastOpenArea != kNone)
        ChangeMask(grid.GetBlock(grid.GetCell(lastOpenArea)), fog::Aged);
    EndStep(cell);
}

void GridFog::OpenArea(int index)
{
    const fog::Cell cell = GetGrid().GetCell(index);
    OpenArea(cell.row, cell.column);
}

void GridFog::OpenAllArea()
{
    // Treats the whole mask as one block and is not a step: lastOpenArea stays as it was.
    ChangeMask({{0, 0}, GetGrid().GetMaskSize()}, fog::OpenedIfClosed);
}

// A cell outside the grid changes nothing here and logs nothing, as its block is empty.
void GridFog::OpenAreaInternalAll(const List<Color>& pixels, int i, int j) const
{
    ChangePixels(pixels, GetGrid().GetBlock({i, j}), fog::OpenedIfClosed);
}

void GridFog::OpenInternalPecent(const List<Color>& pixels, int i, int j, int dir, float percent) const
{
    ChangePixels(pixels, GetGrid().GetStrip({i, j}, dir, percent), fog::OpenedIfClosed);
}

void GridFog::ResetAreaInternal(const List<Color>& pixels, int i, int j) const
{
    ChangePixels(pixels, GetGrid().GetBlock({i, j}), fog::Aged);
}

bool GridFog::CheckCell(fog::Cell cell) const
{
    const bool exists = GetGrid().Contains(cell);
    // The message says that the fog was asked for a position that does not exist.
    if (!exists)
        LogError("grid fog试图访问不存在的位置，请检查");
    return exists;
}

void GridFog::ChangeMask(fog::Block block, fog::Rule rule)
{
    const Vector2Int size = GetGrid().GetMaskSize();
    // A size that was set while the fog was disabled leaves the old mask in place until it is
    // enabled; writing to that one could miss its bounds.
    if (!_maskTex || _maskTex->GetSize() != size)
        throw Fault("the mask of {} does not fit its size: it gets a new one when it is enabled", GetName());
    Texture2D& mask = *_maskTex;
    ForEachPixel(block, [&](int x, int y) { mask.SetPixel(x, y, rule(mask.GetPixel(x, y))); });
}

// The list must hold the full mask, row by row from the bottom: at 100 pixels a row, x 3 and y 2
// is entry 203. The elements can be written through the const list, so the caller sees the
// changes.
void GridFog::ChangePixels(const List<Color>& pixels, fog::Block block, fog::Rule rule) const
{
    const int rowLength = GetGrid().GetMaskSize().x;
    ForEachPixel(block, [&](int x, int y) {
        Color& pixel = pixels[y * rowLength + x];
        pixel = rule(pixel);
    });
}

void GridFog::EndStep(fog::Cell cell)
{
    lastOpenArea = GetGrid().GetIndex(cell);
    // Set at each step, because MakeMask may have put a new texture in place since the last one.
    spr->GetMaterial()->SetTexture("_MaskTex", _maskTex);
}

void Describe(Type<GridFog>& type)
{
    type.Summary("A fog of war over a grid, which the game opens cell by cell.");
    type.Base<Component>();
    type.Requires<SpriteRenderer>();
    // Sizes are properties, so that writing one runs its setter and not a bare assignment.
    type.Property("width", &GridFog::GetWidth, &GridFog::SetWidth).Stored();
    type.Property("height", &GridFog::GetHeight, &GridFog::SetHeight).Stored();
    type.Property("gridSize", &GridFog::GetGridSize, &GridFog::SetGridSize).Stored();
    type.Field("_maskTex", &GridFog::_maskTex).NotStored().ReadOnly();
    type.Field("lastOpenArea", &GridFog::lastOpenArea).NotStored().ReadOnly();
    type.Field("isDirty", &GridFog::isDirty);
    type.Field("finalTex", &GridFog::finalTex);
    type.Method("OpenArea3x3", Taking<int, int>(&GridFog::OpenArea3x3));
    type.Method("OpenArea3x3", Taking<int>(&GridFog::OpenArea3x3));
    type.Method("OpenArea", Taking<int, int>(&GridFog::OpenArea));
    type.Method("OpenArea", Taking<int>(&GridFog::OpenArea));
    type.Method("OpenAllArea", &GridFog::OpenAllArea);
    type.Method("OpenAreaInternalAll", &GridFog::OpenAreaInternalAll);
    type.Method("OpenInternalPecent", &GridFog::OpenInternalPecent);
    type.Method("ResetAreaInternal", &GridFog::ResetAreaInternal);
}

} // namespace host
