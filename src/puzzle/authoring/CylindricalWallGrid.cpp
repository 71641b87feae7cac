/*
 * Builds a ring of columns of textured quads as child objects, and gives the quads their pictures.
 * Validation starts a build when the flag asks for it: the old children go, the cell size and
 * radius are worked out, and then each column gets its cells from the bottom up. At start only the
 * pictures are set again, on the children already there. This finds columns and cells by child
 * index and quads by name, so the order and names used in the build must stay as they are.
 */
#include "puzzle/authoring/CylindricalWallGrid.h"

#include "engine/assets/Mesh.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "puzzle/authoring/Children.h"
#include "support/ContainerDescriptions.h"

namespace host {
namespace {

using Slots = containers::Serializable2DArray<Ref<Transform>>;

constexpr int kMostSides = 1024;

SceneObject& CreateChild(Transform& parent, std::string name)
{
    SceneObject& child = SceneObject::Create(std::move(name), parent);
    // Each object takes its parent's layer, so the whole wall ends up on the layer of the grid's
    // own object.
    child.SetLayer(parent.GetSceneObject().GetLayer());
    return child;
}

SceneObject& CreateQuad(Transform& cell, std::string name, const Ref<Material>& material, Vector2 size)
{
    SceneObject& quad = CreateChild(cell, std::move(name));
    quad.GetTransform().SetLocalScale({size, 1});
    auto& renderer = quad.AddComponent<MeshRenderer>();
    // Its front is toward +z, where the column looks. It comes from a file so that a built wall can be stored.
    renderer.mesh = Resources::Load<Mesh>("Meshes/WallQuad.json");
    renderer.SetSharedMaterial(material);
    return quad;
}

} // namespace

void CylindricalWallGrid::OnValidate()
{
    // The flag is cleared before the build, so one that throws is not tried again at each
    // validation.
    if (std::exchange(rebuildNow, false))
        Build();
}

void CylindricalWallGrid::OnStart()
{
    // There may be fewer columns than sides, when no wall was built or `sides` was raised since.
    for (int side = 0; side < std::min(sides, GetTransform().GetChildCount()); ++side) {
        for (int row = 0; row < Rows; ++row)
            ShowPicture(GetTransform().GetChild(side).GetChild(row), side, row);
    }
}

void CylindricalWallGrid::Build()
{
    DestroyChildrenNow(GetTransform());
    if (sides > kMostSides)
        throw Fault("a wall has at most {} sides", kMostSides);
    // The radius below needs a real polygon: with one side the sine would be that of half a turn,
    // about 0. The old children are already gone by now, so the wall is then empty.
    if (sides < 3 || !bgMaterial || !fgMaterial)
        return;
    Shader::GetGlobals().SetVector("_CW_RingCenter", {GetTransform().GetPosition(), 1});

    const Vector2 cellSize = GetCellSize();
    const float step = glm::two_pi<float>() / sides;
    // The columns stand on a circle whose chord between neighbours is the cell width plus the gap.
    // With the defaults the cell is 2.54 wide, the chord 2.59 and the half step 15 degrees, so the
    // radius is about 5.01.
    const float radius = (cellSize.x + colSpacing) / 2 / std::sin(step / 2);
    slots = New<Slots>(sides, Rows);
    for (int side = 0; side < sides; ++side) {
        const float angle = step * side;
        Transform& column = CreateChild(GetTransform(), fmt::format("Col_{:02}", side)).GetTransform();
        column.SetLocalPosition({radius * std::sin(angle), 0, radius * std::cos(angle)});
        // Column 0 stands on +z and the angle grows toward +x. A turn by the angle alone faces
        // away from the axis, and the added 180 degrees face it.
        column.SetLocalEulerAngles({0, glm::degrees(angle) + (faceInward ? 180 : 0), 0});
        for (int row = 0; row < Rows; ++row) {
            Transform& cell = BuildCell(column, side, row, cellSize);
            slots->At(side, row) = cell;
        }
    }
}

Vector2 CylindricalWallGrid::GetCellSize() const
{
    // An empty first entry counts as no picture, too, and gives the fallback shape.
    const Ref<Texture> first = row0.IsEmpty() ? nullptr : row0[0];
    const float aspect = first ? static_cast<float>(first->GetWidth()) / first->GetHeight() : fallbackCellAspect;
    // The lower limit keeps the size above zero when the spacing uses up the row's height.
    return Vector2(aspect, 1) * std::max(0.001f, height / Rows - rowSpacing);
}

Transform& CylindricalWallGrid::BuildCell(Transform& column, int side, int row, Vector2 size) const
{
    Transform& cell = CreateChild(column, fmt::format("Cell_{:02}_{}", side, row)).GetTransform();
    // Rows are centred on the column's origin: at the default pitch of 2.7 they sit at -4.05,
    // -1.35, 1.35 and 4.05.
    cell.SetLocalPosition({0, (row - (Rows - 1) / 2.0f) * (size.y + rowSpacing), 0});
    CreateQuad(cell, "BG", bgMaterial, size);
    CreateQuad(cell, "FG", fgMaterial, size).SetActive(false);
    // Both quads must exist by now, since they are looked up by name.
    ShowPicture(cell, side, row);
    return cell;
}

void CylindricalWallGrid::ShowPicture(const Transform& cell, int side, int row) const
{
    const List<Ref<Texture>> pictures = std::array{row0, row1, row2, row3}[row];
    // With five pictures in a row, side 7 shows picture 2. A row without pictures shows plain
    // white.
    const Ref<Texture> picture =
        pictures.IsEmpty() ? Ref<Texture>(Texture2D::GetWhite()) : pictures[side % pictures.Count()];
    const Ref<PropertyBlock> block = New<PropertyBlock>();
    for (const char* quad : {"BG", "FG"}) {
        Renderer& renderer = *cell.Find(quad)->GetComponent<Renderer>();
        renderer.GetPropertyBlock(*block);
        block->SetTexture("_MainTex", picture);
        block->SetVector("_MainTex_ST", {1, 1, 0, 0});
        renderer.SetPropertyBlock(block);
    }
}

void Describe(Type<CylindricalWallGrid>& type)
{
    type.Summary("A ring of columns of cells round the object's y axis.");
    type.Base<Component>();
    auto slots = type.Nested<Slots>("Slots");
    slots.Summary("The cells of a cylindrical wall, row by row.");
    Describe(slots);

    type.StaticField("Rows", &CylindricalWallGrid::Rows);
    type.Field("sides", &CylindricalWallGrid::sides);
    type.Field("height", &CylindricalWallGrid::height);
    type.Field("colSpacing", &CylindricalWallGrid::colSpacing);
    type.Field("rowSpacing", &CylindricalWallGrid::rowSpacing);
    type.Field("row0", &CylindricalWallGrid::row0);
    type.Field("row1", &CylindricalWallGrid::row1);
    type.Field("row2", &CylindricalWallGrid::row2);
    type.Field("row3", &CylindricalWallGrid::row3);
    type.Field("bgMaterial", &CylindricalWallGrid::bgMaterial);
    type.Field("fgMaterial", &CylindricalWallGrid::fgMaterial);
    type.Field("faceInward", &CylindricalWallGrid::faceInward);
    type.Field("rebuildNow", &CylindricalWallGrid::rebuildNow);
    type.Field("fallbackCellAspect", &CylindricalWallGrid::fallbackCellAspect);
    type.Field("slots", &CylindricalWallGrid::slots).NotStored();
}

} // namespace host
