/*
 * Keeps the tiles of a map in an ordered list and, beside it, an index from position and class
 * index to tile. Lookups by position read the index, while lookups by class and the resize walk
 * the list. Adding, moving and loading all end in Index, which also gives the tile its weak link
 * back, so that SetPosition can find the collection and keep the index right. List and Map act as
 * shared handles: one returned by value still refers to the same contents.
 */
#include "puzzle/authoring/TileCollection.h"

#include "engine/reflect/Type.h"

#include <ranges>

namespace host {

// The collection link stays unset, so moving the copy touches no index until it is added
// somewhere.
Ref<TileInfo> TileInfo::Clone() const
{
    const Ref<TileInfo> copy = New<TileInfo>();
    copy->sceneObject = sceneObject;
    copy->classIndex = classIndex;
    copy->position = position;
    return copy;
}

void TileInfo::SetPosition(Vector2Int newPosition)
{
    if (newPosition == position)
        return;
    // Null when the tile was never added or its collection is gone; then only the position
    // changes.
    const Ref<RectangleTileDataCollection> owner = collection.Lock();
    // Unindex searches at the tile's current position, so it must run before the assignment. After
    // a move from (1,2) to (4,2) it would search (4,2) and leave the old entry behind.
    if (owner)
        owner->Unindex(*this);
    position = newPosition;
    if (owner)
        owner->Index(*this);
}

void RectangleTileDataCollection::Index(TileInfo& tile)
{
    tile.SetCollection(this);
    GetTilePositionDictByPosition(tile.GetPosition()).Set(tile.GetClassIndex(), tile);
}

void RectangleTileDataCollection::Unindex(const TileInfo& tile)
{
    // A displaced tile has the same position and class index as the one that replaced it. With A
    // and then B added at (2,3) in class 1, unindexing A finds B and leaves the entry alone.
    if (GetTileInfoByPositionAndClassIndex(tile) == &tile)
        GetTilePositionDictByPosition(tile.GetPosition()).Remove(tile.GetClassIndex());
}

void RectangleTileDataCollection::AddTile(const Ref<TileInfo>& tile)
{
    if (!tile)
        return;
    // A tile added again keeps its place in the list but is indexed anew, so it retakes its slot
    // from a tile that had displaced it.
    if (!tilesInfo.Contains(tile))
        tilesInfo.Add(tile);
    Index(*tile);
}

// Taken by value so that the tile outlives its removal from the list; Unindex still reads it
// afterwards.
void RectangleTileDataCollection::RemoveTile(Ref<TileInfo> tile)
{
    if (!tile)
        return;
    tilesInfo.Remove(tile);
    Unindex(*tile);
}

// The tile must not be null, as it is dereferenced before AddTile checks it. An empty slot gives
// RemoveTile a null, which it ignores. A tile already in its slot is removed and added again, so
// it moves to the end of the list.
void RectangleTileDataCollection::SetTile(const Ref<TileInfo>& tile)
{
    RemoveTile(GetTileInfoByPositionAndClassIndex(*tile));
    AddTile(tile);
}

Ref<TileInfo> RectangleTileDataCollection::GetTileInfoByPositionAndClassIndex(Vector2Int position, int classIndex)
{
    // The pointer outlives the temporary map because that map shares its contents with the index.
    const Ref<TileInfo>* tile = GetTilePositionDictByPosition(position).Find(classIndex);
    return tile ? *tile : nullptr;
}

bool RectangleTileDataCollection::GetTileInfoByPositionAndClassIndex(Vector2Int position, int classIndex,
                                                                     Ref<TileInfo>& tileInfo)
{
    tileInfo = GetTileInfoByPositionAndClassIndex(position, classIndex);
    return static_cast<bool>(tileInfo);
}

Ref<TileInfo> RectangleTileDataCollection::GetTileInfoByPositionAndClassIndex(const TileInfo& tile)
{
    return GetTileInfoByPositionAndClassIndex(tile.GetPosition(), tile.GetClassIndex());
}

Map<int, Ref<TileInfo>> RectangleTileDataCollection::GetTilePositionDictByPosition(Vector2Int position)
{
    return tilePositionToInfo.GetOrAdd(position);
}

List<Ref<TileInfo>> RectangleTileDataCollection::GetTileInfoListByPosition(Vector2Int position)
{
    const List<Ref<TileInfo>> tiles;
    for (const auto& [classIndex, tile] : GetTilePositionDictByPosition(position))
        tiles.Add(tile);
    return tiles;
}

// Includes positions that were only looked up or have been emptied, so a position here does not
// prove that a tile is there.
List<Vector2Int> RectangleTileDataCollection::GetAllPosition() const
{
    const List<Vector2Int> positions;
    for (const auto& [position, tiles] : tilePositionToInfo)
        positions.Add(position);
    return positions;
}

Ref<TileInfo> RectangleTileDataCollection::GetFirstTileInfoByClassIndex(int classIndex) const
{
    const List<Ref<TileInfo>> tiles = GetTileInfoListByClassIndex(classIndex);
    return tiles.IsEmpty() ? nullptr : tiles[0];
}

// Scans the list and not the index, so it also finds displaced tiles and sees a class index
// changed after adding.
List<Ref<TileInfo>> RectangleTileDataCollection::GetTileInfoListByClassIndex(int classIndex) const
{
    const List<Ref<TileInfo>> tiles;
    for (const Ref<TileInfo>& tile : tilesInfo) {
        if (tile->GetClassIndex() == classIndex)
            tiles.Add(tile);
    }
    return tiles;
}

void RectangleTileDataCollection::LimitSizeAndDestroyImmediateSceneObject(Vector2Int size)
{
    // RemoveTile changes tilesInfo, so the loop runs over a copy, which also keeps each tile alive
    // until its scene object is destroyed.
    const std::vector<Ref<TileInfo>> tiles = tilesInfo.Items();
    for (const Ref<TileInfo>& tile : std::views::reverse(tiles)) {
        // The size is exclusive: with (4,3), a tile at (3,2) stays, while (4,0) and (0,3) go.
        if (tile->GetPosition().x >= size.x || tile->GetPosition().y >= size.y) {
            RemoveTile(tile);
            DestroyImmediate(tile->sceneObject);
        }
    }
}

void RectangleTileDataCollection::Clear()
{
    tilesInfo.Clear();
    tilePositionToInfo.Clear();
}

Ref<RectangleTileDataCollection> RectangleTileDataCollection::ShallowCopy() const
{
    const auto copy = New<RectangleTileDataCollection>();
    for (const Ref<TileInfo>& tile : tilesInfo)
        copy->AddTile(tile->Clone());
    return copy;
}

// The index is not stored, and a tile's collection is described as a property, not a field. Both
// are rebuilt from the list; where two tiles share a slot, the later one gets it.
void RectangleTileDataCollection::AfterLoad()
{
    tilePositionToInfo.Clear();
    for (const Ref<TileInfo>& tile : tilesInfo)
        Index(*tile);
}

void Describe(Type<TileInfo>& type)
{
    type.Summary("One placed tile of a tile map.");
    type.Constructor<>();
    type.Constructor([](TileInfo& other) { return other.Clone(); });
    type.Field("sceneObject", &TileInfo::sceneObject);
    type.Field("classIndex", &TileInfo::classIndex).Private();
    type.Field("position", &TileInfo::position).Private();
    type.Property(
        "collection", [](TileInfo& self) { return self.collection.Lock(); }, &TileInfo::SetCollection);
    type.Property("ClassIndex", &TileInfo::GetClassIndex, &TileInfo::SetClassIndex);
    type.Property("Position", &TileInfo::GetPosition, &TileInfo::SetPosition);
    type.Method("SetCollection", &TileInfo::SetCollection);
}

void Describe(Type<RectangleTileDataCollection>& type)
{
    type.Summary("The tiles of a tile map, with an index by position and class.");
    using Tiles = RectangleTileDataCollection;
    type.Constructor<>();
    type.Field("tilesInfo", &Tiles::tilesInfo);
    type.Field("tilePositionToInfo", &Tiles::tilePositionToInfo).NotStored();
    type.Method("AddTile", &Tiles::AddTile);
    type.Method("RemoveTile", &Tiles::RemoveTile);
    type.Method("SetTile", &Tiles::SetTile);
    // The three overloads share one script name; Taking picks each by its parameter types.
    type.Method("GetTileInfoByPositionAndClassIndex",
                Taking<Vector2Int, int>(&Tiles::GetTileInfoByPositionAndClassIndex));
    // A script chooses this one by passing nil for the tile, and gets the flag and the tile.
    type.Method("GetTileInfoByPositionAndClassIndex",
                Taking<Vector2Int, int, Ref<TileInfo>&>(&Tiles::GetTileInfoByPositionAndClassIndex));
    type.Method("GetTileInfoByPositionAndClassIndex",
                Taking<const TileInfo&>(&Tiles::GetTileInfoByPositionAndClassIndex));
    type.Method("GetTilePositionDictByPosition", &Tiles::GetTilePositionDictByPosition);
    type.Method("GetTileInfoListByPosition", &Tiles::GetTileInfoListByPosition);
    type.Method("GetAllPosition", &Tiles::GetAllPosition);
    type.Method("GetAllTiles", &Tiles::GetAllTiles);
    type.Method("GetFirstTileInfoByClassIndex", &Tiles::GetFirstTileInfoByClassIndex);
    type.Method("GetTileInfoListByClassIndex", &Tiles::GetTileInfoListByClassIndex);
    type.Method("LimitSizeAndDestroyImmediateSceneObject", &Tiles::LimitSizeAndDestroyImmediateSceneObject);
    type.Method("Clear", &Tiles::Clear);
    type.Method("ShallowCopy", &Tiles::ShallowCopy);
    type.AfterLoad(&Tiles::AfterLoad);
}

} // namespace host
