/*
 * Keeps the child objects of the stealth map in step with its data. OnEnable finds the parents
 * that the other methods work under, so it has to run first. A rebuild makes one block per cell,
 * row by row, and later calls find a cell's block by that child index alone. Enemies and their
 * lines are paired in the same way, by equal index under two parents. The refresh methods swap
 * sprites on objects that exist already and create none.
 */
#include "puzzle/authoring/InfiltrateManager.h"

#include "engine/core/Strings.h"
#include "engine/reflect/Type.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "input_ui/SpriteGrid.h"
#include "puzzle/authoring/Children.h"
#include "puzzle/authoring/MapData.h"
#include "puzzle/data/GridSize.h"

namespace host {
namespace {

constexpr int kWindowLayer = 8;
// Higher orders are drawn on top within the sorting layer: enemies cover the floor, walls cover
// enemies, and lines cover all of these.
constexpr int kFloorOrder = 2;
constexpr int kEnemyOrder = 3;
constexpr int kWallOrder = 4;
constexpr int kLineOrder = 6;
constexpr Color kRed{1, 0, 0, 1};

// Gives the new renderer the layer, sorting layer and order that blocks, enemies and lines all
// need, so that one does not miss a setting.
template<class T>
T& CreateInWindow(std::string name, Transform& parent, int order)
{
    SceneObject& object = SceneObject::Create(std::move(name), parent);
    object.SetLayer(kWindowLayer);
    T& renderer = object.AddComponent<T>();
    renderer.SetSortingLayerName("GameStageWindow");
    renderer.SetSortingOrder(order);
    return renderer;
}

} // namespace

void InfiltrateManager::OnEnable()
{
    // These paths must match the scene's object names letter for letter, including the spelling
    // "Characher".
    LayoutTransform = GetTransform().Find("Layout");
    EnemyParentTransform = GetTransform().Find("Characher/Enemys");
    PlayerTransform = GetTransform().Find("Characher/Player");
    LinesTransform = GetTransform().Find("Lines");
    if (!LayoutTransform)
        return;
    layoutGrid = LayoutTransform->GetComponent<SpriteGrid>();
    // With automatic layout off, the blocks are placed by the explicit UpdateLayout call in
    // RebuildLayout, while they all still have the floor sprite.
    layoutGrid->AutoLayout = false;
}

template<class Visit>
void InfiltrateManager::ForEachBlock(Visit visit)
{
    // RowCount and ColCount date from the last rebuild, so the blocks visited are those it made,
    // while the types are read from the map as it is now.
    CheckGridSize(RowCount, ColCount);
    for (int row = 0; row < RowCount; ++row) {
        for (int col = 0; col < ColCount; ++col) {
            // Children lie row by row: with five columns, row 2 and column 3 is child 13. The
            // rebuild has to create them in this order.
            visit(*LayoutTransform->GetChild(row * ColCount + col).GetComponent<SpriteRenderer>(),
                  mapData->mapData->GetValue(row, col).blockType);
        }
    }
}

void InfiltrateManager::ShowAs(SpriteRenderer& block, BlockType type) const
{
    // An empty cell only has its renderer switched off. Its object must stay, or the index of each
    // later cell would shift.
    if (type == BlockType::None)
        block.SetEnabled(false);
    else if (type == BlockType::Wall)
        block.sprite = wallSprite;
    else if (type == BlockType::Ground)
        block.sprite = groundSprite;
    else if (type == BlockType::Door)
        block.sprite = doorSprite;
}

void InfiltrateManager::RebuildLayout()
{
    if (!mapData)
        return;
    RowCount = mapData->mapData->GetRowCount();
    ColCount = mapData->mapData->GetColCount();
    // The old blocks have to be gone before new ones are added, since cells are found by child
    // index from 0.
    DestroyChildrenNow(*LayoutTransform);

    // All are floor while they are laid out, so that a taller wall does not widen its row.
    for (int row = 0; row < RowCount; ++row) {
        for (int col = 0; col < ColCount; ++col) {
            const std::string name = fmt::format("MapBlock_{}_{}", row, col);
            CreateInWindow<SpriteRenderer>(name, *LayoutTransform, kFloorOrder).sprite = groundSprite;
        }
    }
    // The grid needs the new column count before it places the blocks. The real sprites follow in
    // the pass below.
    layoutGrid->ColumnCount = ColCount;
    layoutGrid->UpdateLayout();

    ForEachBlock([this](SpriteRenderer& block, BlockType type) {
        ShowAs(block, type);
        if (type == BlockType::None)
            block.color = kRed;
        // A wall moves above the enemies' order, so one that rises over its own cell hides a
        // figure behind it.
        if (type == BlockType::Wall)
            block.SetSortingOrder(kWallOrder);
    });
}

void InfiltrateManager::RefreshGroundSprite()
{
    // Only the sprites, and the switching off of empty cells, are applied again. Positions,
    // colours and sorting orders stay as the rebuild left them.
    if (mapData)
        ForEachBlock([this](SpriteRenderer& block, BlockType type) { ShowAs(block, type); });
}

void InfiltrateManager::RefreshEnemySprite()
{
    if (!EnemyParentTransform)
        return;
    // Each child here is expected to carry a sprite renderer, as those made by AddEnemy do.
    for (const Transform* enemy : EnemyParentTransform->GetChildren())
        enemy->GetComponent<SpriteRenderer>()->sprite = enemySprite;
}

void InfiltrateManager::RefreshPlayerSprite()
{
    if (PlayerTransform)
        PlayerTransform->GetComponent<SpriteRenderer>()->sprite = playerSprite;
}

void InfiltrateManager::AddEnemy()
{
    Transform& lines = *LinesTransform;
    // The number is only for the names: with two enemies present, the next pair is Enemy3 and
    // line3. Other methods go by child index, so an enemy and its line must be added together. The
    // new enemy has no sprite until RefreshEnemySprite runs.
    const int number = EnemyParentTransform->GetChildCount() + 1;
    CreateInWindow<SpriteRenderer>(fmt::format("Enemy{}", number), *EnemyParentTransform, kEnemyOrder);

    auto& line = CreateInWindow<LineRenderer>(fmt::format("line{}", number), lines, kLineOrder);
    line.startWidth = 0.3f;
    line.SetEndWidth(line.startWidth);
    line.startColor = line.endColor = kRed;
    line.SetSharedMaterial(lineMat);
}

void InfiltrateManager::RemoveEnemy(int index)
{
    // The line with the enemy's index goes too, so that later pairs move down together: after
    // index 1 is removed, the old pair 2 is pair 1 under both parents.
    const Ref<SceneObject> line = LinesTransform->GetChild(index).GetSceneObject();
    DestroyImmediate(EnemyParentTransform->GetChild(index).GetSceneObject());
    DestroyImmediate(line);
}

void InfiltrateManager::RemoveAllEnemies()
{
    DestroyChildrenNow(*EnemyParentTransform);
}

void InfiltrateManager::MoveToCell(Transform& figure, Vector2Int cell) const
{
    const Serializable2DArray& map = *mapData->mapData;
    // A cell holds its row in x and its column in y. Being on the map is not enough, because the
    // layout may have been built for a smaller map or not at all. In either case the figure stays
    // where it is and an error is logged.
    if (!map.Contains(cell) || cell.x * map.GetColCount() + cell.y >= LayoutTransform->GetChildCount())
        return LogError("{} cannot stand on {}, which is outside the map", figure.GetName(), ToText(cell));
    // The world position is copied, since figures and blocks have different parents.
    figure.SetPosition(LayoutTransform->GetChild(cell.x * map.GetColCount() + cell.y).GetPosition());
}

void InfiltrateManager::SetPlayerPosition()
{
    MoveToCell(*PlayerTransform, mapData->PlayerStartCoordinates);
}

void InfiltrateManager::SetEnemyPosition(int enemyIndex)
{
    Transform& enemy = EnemyParentTransform->GetChild(enemyIndex);
    // Paths are matched to enemies by index as well, and an enemy stands on the first cell of its
    // path.
    const List<Vector2Int> path = mapData->EnemyData->EnemyData[enemyIndex];
    if (path.IsEmpty())
        return LogError("{} has no path to stand on", enemy.GetName());
    MoveToCell(enemy, path[0]);
}

void InfiltrateManager::CleanLinePoints(int index)
{
    // Only the points go. The line object stays, which keeps the lines' indexes equal to those of
    // the enemies.
    LinesTransform->GetChild(index).GetComponent<LineRenderer>()->SetPositionCount(0);
}

void Describe(Type<InfiltrateManager>& type)
{
    type.Summary("Turns the stealth game's map into scene objects.");
    type.Base<Component>();
    using enum InfiltrateManager::BlockType;
    type.Enum<InfiltrateManager::BlockType>("BlockType",
                                            {{"None", None}, {"Wall", Wall}, {"Ground", Ground}, {"Door", Door}},
                                            "What a cell of the stealth game's map is.");
    type.Field("LayoutTransform", &InfiltrateManager::LayoutTransform);
    type.Field("EnemyParentTransform", &InfiltrateManager::EnemyParentTransform).Private();
    type.Field("PlayerTransform", &InfiltrateManager::PlayerTransform).Private();
    type.Field("LinesTransform", &InfiltrateManager::LinesTransform).Private();
    type.Field("layoutGrid", &InfiltrateManager::layoutGrid);
    type.Field("mapData", &InfiltrateManager::mapData);
    type.Field("groundSprite", &InfiltrateManager::groundSprite);
    type.Field("wallSprite", &InfiltrateManager::wallSprite);
    type.Field("doorSprite", &InfiltrateManager::doorSprite);
    type.Field("enemySprite", &InfiltrateManager::enemySprite);
    type.Field("playerSprite", &InfiltrateManager::playerSprite);
    type.Field("totalBlockCount", &InfiltrateManager::totalBlockCount);
    type.Field("RowCount", &InfiltrateManager::RowCount);
    type.Field("ColCount", &InfiltrateManager::ColCount);
    type.Field("lineMat", &InfiltrateManager::lineMat);
    type.Method("RebuildLayout", &InfiltrateManager::RebuildLayout);
    type.Method("RefreshGroundSprite", &InfiltrateManager::RefreshGroundSprite);
    type.Method("RefreshEnemySprite", &InfiltrateManager::RefreshEnemySprite);
    type.Method("RefreshPlayerSprite", &InfiltrateManager::RefreshPlayerSprite);
    type.Method("AddEnemy", &InfiltrateManager::AddEnemy);
    type.Method("RemoveEnemy", &InfiltrateManager::RemoveEnemy);
    type.Method("RemoveAllEnemies", &InfiltrateManager::RemoveAllEnemies);
    type.Method("SetPlayerPosition", &InfiltrateManager::SetPlayerPosition);
    type.Method("SetEnemyPosition", &InfiltrateManager::SetEnemyPosition);
    type.Method("CleanLinePoints", &InfiltrateManager::CleanLinePoints);
    type.Method("AddLinePoint", &InfiltrateManager::AddLinePoint);
}

} // namespace host
