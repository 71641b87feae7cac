#pragma once

#include "support/Host.h"

namespace engine {
class Material;
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace host {

class SpriteGrid;
struct MapData;

/// Turns the stealth game's map into scene objects; it never changes the map itself. The children of "Layout" are the
/// cells, row by row, and child i of "Characher/Enemys" and of "Lines" belong to enemy i. What it destroys goes at
/// once, so that those indices hold.
class InfiltrateManager final : public Component {
public:
    enum class BlockType { None, Wall, Ground, Door };

    void RebuildLayout();
    /// Hides the cells that have become empty, but shows none again and leaves the orders alone.
    void RefreshGroundSprite();
    void RefreshEnemySprite();
    void RefreshPlayerSprite();

    void AddEnemy();
    void RemoveEnemy(int index);
    /// Their lines stay.
    void RemoveAllEnemies();

    // For a place outside the map, these two log an error and move nothing.
    void SetPlayerPosition();
    void SetEnemyPosition(int enemyIndex);

    void CleanLinePoints(int index);
    /// Does nothing.
    void AddLinePoint(int /*index*/, Vector3 /*position*/) {}

    void OnEnable() override;

    Ref<Transform> LayoutTransform;
    Ref<SpriteGrid> layoutGrid;
    Ref<MapData> mapData;
    Ref<Sprite> groundSprite;
    Ref<Sprite> wallSprite;
    Ref<Sprite> doorSprite;
    Ref<Sprite> enemySprite;
    Ref<Sprite> playerSprite;
    int totalBlockCount = 0;
    int RowCount = 0;
    int ColCount = 0;
    Ref<Material> lineMat;

private:
    friend void Describe(Type<InfiltrateManager>&);

    template<class Visit>
    void ForEachBlock(Visit visit);
    void ShowAs(SpriteRenderer& block, BlockType type) const;
    void MoveToCell(Transform& figure, Vector2Int cell) const;

    Ref<Transform> EnemyParentTransform;
    Ref<Transform> PlayerTransform;
    Ref<Transform> LinesTransform;
};

} // namespace host
