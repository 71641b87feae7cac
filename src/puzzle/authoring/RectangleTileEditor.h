#pragma once

#include "puzzle/authoring/TileCollection.h"

namespace host {

/// Stored data knows a class by its place in the editor's list, not by its name.
struct RectangleTileClass final : Object {
    std::string name;
    /// "template" in files and scripts.
    Ref<SceneObject> tileTemplate;
    Ref<Transform> parent;

    friend void Describe(Type<RectangleTileClass>&);
};

/// The classes that one cell spawns. An index outside 0 to 31 is never set, and setting it does nothing.
struct MapTileSpawnTypes final : Object {
    static constexpr int kMostClasses = 32;

    bool HasClassIndex(int classIndex) const;
    void SetClassIndex(int classindex, bool flag);
    /// How many of the classes before it are set.
    int GetRelativePositionOfClassIndex(int classIndex) const;

    int rectangleTileClassIndices = 0;

    friend void Describe(Type<MapTileSpawnTypes>&);
};

struct MapTileSpawnTypesRow final : Object {
    /// Out of range, it logs an error and gives nothing.
    Ref<MapTileSpawnTypes> Get(int index) const;
    /// Whether every cell spawns that class.
    bool HasFilled(int index) const;

    List<Ref<MapTileSpawnTypes>> blocks;

    friend void Describe(Type<MapTileSpawnTypesRow>&);
};

/// A map of tiles on a grid whose bottom-left cell, (0, 0), is centred on the anchor.
class RectangleTileEditor final : public Component {
public:
    Transform& GetAnchor() const { return bottomLeftAnchor ? *bottomLeftAnchor : GetTransform(); }

    // For a name that no class has, these three log it and give nothing.
    Ref<TileInfo> GetFirstTileByClassName(const std::string& className) const;
    std::optional<List<Ref<TileInfo>>> GetTileListByClassName(const std::string& className) const;
    Ref<SceneObject> GetSceneObjectByClassName(Vector2Int position, const std::string& className) const;

    bool GetTileByPositionAndClassName(Vector2Int position, const std::string& className, Ref<TileInfo>& tile) const;
    bool IsEmpty(Vector2Int position) const;
    bool IsOnlyOneClassOfTile(Vector2Int position, const std::string& className) const;

    /// Leaves out the bits that have no class.
    List<int> GetTileClassIndicesByTileSpawnTypes(const MapTileSpawnTypes& block) const;
    void FillRectangleTileClassIndicesByIndex(int index, bool flag);
    bool HasRectangleTileClassFilled(int index) const;
    /// Brings the rows to `size`, keeping the cells that still fit.
    void ResetBlockRowsSize();

    void SetTransformPosition(SceneObject& object, Vector2Int position) const;
    /// From the anchor's local position; unlike SetTransformPosition it ignores the anchor's turn and scale.
    Vector3 GetTransformPosition(Vector2Int position) const;
    /// Puts the tiles that were there at creation back where they were.
    void ResetAllPosition();

    void OnCreate() override;
    void OnDrawGizmos() override;

    List<Ref<RectangleTileClass>> rectangleTileClassList;
    /// Columns and rows.
    Vector2Int size;
    List<Ref<MapTileSpawnTypesRow>> mapTileSpawnTypesRows;
    Ref<RectangleTileDataCollection> mapTiles = New<RectangleTileDataCollection>();
    Vector2 cellSize{1, 1};
    Ref<Transform> bottomLeftAnchor;
    Map<Ref<TileInfo>, Vector2Int> positionForReset;
    bool isShowGrid = true;
    Color gridColor{0, 1, 0, 1};

private:
    friend void Describe(Type<RectangleTileEditor>&);

    // Both give -1 when there is none.
    int FindClass(const std::string& className) const;
    int FindClassOrLog(const std::string& className) const;
    Vector3 GetOffset(Vector2 cell) const { return {cellSize * cell, 0}; }
};

/// Settings for whoever makes a box-pushing puzzle out of the tile map on its object.
class PushBoxGameSolver final : public Component {
public:
    /// Finds the tile map again if it is missing.
    void Validate();

    void OnCreate() override { editor = GetComponent<RectangleTileEditor>(); }

    int width = 5;
    int height = 5;
    List<Ref<MapTileSpawnTypesRow>> mapTileSpawnTypesRows;
    int seed = 0;

private:
    friend void Describe(Type<PushBoxGameSolver>&);

    Ref<RectangleTileEditor> editor;
};

} // namespace host
