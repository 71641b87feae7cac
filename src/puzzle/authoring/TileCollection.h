#pragma once

#include "engine/reflect/Map.h"
#include "support/Host.h"

namespace host {

class RectangleTileDataCollection;

/// One placed tile. Its position is (column from the left, row from the bottom).
class TileInfo final : public Object {
public:
    /// The copy belongs to no collection.
    Ref<TileInfo> Clone() const;

    int GetClassIndex() const { return classIndex; }
    /// The collection's index does not follow.
    void SetClassIndex(int index) { classIndex = index; }
    Vector2Int GetPosition() const { return position; }
    /// The collection's index follows.
    void SetPosition(Vector2Int newPosition);
    void SetCollection(const Ref<RectangleTileDataCollection>& owner) { collection = owner; }

    Ref<SceneObject> sceneObject;

private:
    friend void Describe(Type<TileInfo>&);

    WeakRef<RectangleTileDataCollection> collection;
    int classIndex = 0;
    Vector2Int position;
};

/// Tiles in the order they were added, with an index that holds at most one for each position and class.
/// A position's entry is made by the first lookup there and stays, perhaps empty, until Clear.
class RectangleTileDataCollection final : public Object {
public:
    /// A tile that it displaces from the index stays in the list.
    void AddTile(const Ref<TileInfo>& tile);
    void RemoveTile(Ref<TileInfo> tile);
    /// Removes the tile that it displaces.
    void SetTile(const Ref<TileInfo>& tile);

    Ref<TileInfo> GetTileInfoByPositionAndClassIndex(Vector2Int position, int classIndex);
    bool GetTileInfoByPositionAndClassIndex(Vector2Int position, int classIndex, Ref<TileInfo>& tileInfo);
    Ref<TileInfo> GetTileInfoByPositionAndClassIndex(const TileInfo& tile);
    /// The index's own map, by class.
    Map<int, Ref<TileInfo>> GetTilePositionDictByPosition(Vector2Int position);
    List<Ref<TileInfo>> GetTileInfoListByPosition(Vector2Int position);
    List<Vector2Int> GetAllPosition() const;

    /// The list itself.
    List<Ref<TileInfo>> GetAllTiles() const { return tilesInfo; }
    Ref<TileInfo> GetFirstTileInfoByClassIndex(int classIndex) const;
    List<Ref<TileInfo>> GetTileInfoListByClassIndex(int classIndex) const;

    void LimitSizeAndDestroyImmediateSceneObject(Vector2Int size);
    void Clear();
    /// New tiles that share the scene objects.
    Ref<RectangleTileDataCollection> ShallowCopy() const;

private:
    friend class TileInfo;
    friend void Describe(Type<RectangleTileDataCollection>&);

    void Index(TileInfo& tile);
    void Unindex(const TileInfo& tile);
    void AfterLoad();

    List<Ref<TileInfo>> tilesInfo;
    Map<Vector2Int, Map<int, Ref<TileInfo>>> tilePositionToInfo;
};

} // namespace host
