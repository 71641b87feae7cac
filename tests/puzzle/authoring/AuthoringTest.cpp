/*
 * Tests the puzzle authoring components by writing small JSON assets and scenes into a package
 * folder, loading them through the engine and checking the objects, lines and pixels that result.
 * The base fixture registers the types and then offers the round trip that tests share:
 * LoadSceneFile turns JSON into a live component, and Store turns a component's object back into
 * JSON that can be loaded again. Fixtures derived from it add a stealth map, a tile map and a
 * wall. Editing lines are gathered through Gizmos, and expected messages are taken from the log.
 */
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/Types.h"
#include "engine/render/Gizmos.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PointLight2D.h"
#include "engine/render/Shader.h"
#include "engine/scene/Application.h"
#include "engine/scene/Instantiate.h"
#include "engine/script/LuaEnvironment.h"
#include "engine/script/Types.h"
#include "input_ui/Types.h"
#include "puzzle/authoring/BezierCurve.h"
#include "puzzle/authoring/CylindricalWallGrid.h"
#include "puzzle/authoring/Gears.h"
#include "puzzle/authoring/InfiltrateSchool.h"
#include "puzzle/authoring/MapData.h"
#include "puzzle/authoring/RectangleTileEditor.h"
#include "puzzle/authoring/Types.h"
#include "support/render/RenderTest.h"
#include "support/scene_text/SceneText.h"

#include <nlohmann/json.hpp>

namespace test {
namespace {

using namespace host;
using BlockType = InfiltrateManager::BlockType;

class Authoring : public CameraTest {
protected:
    // Scene files name components by type, so the registrations have to come before a test loads
    // anything. GameStageWindow becomes sorting layer 1, the layer in which the stealth map's
    // blocks are later expected.
    Authoring()
    {
        RegisterAssetsTypes(registry);
        RegisterInputUITypes(registry);
        RegisterPuzzleAuthoringTypes(registry);
        world.Get<Application>().SetGameSettings(ParseJson(R"({"sortingLayers": ["Default", "GameStageWindow"]})"));
        world.SetSceneSource(ReadPackagedScene);
    }

    // Takes the JSON of the objects without the surrounding list and writes over the same scene
    // file each time. Loading is additive, so components from earlier calls stay, and back()
    // relies on the newest being last.
    template<class T>
    T& LoadSceneFile(std::string_view objects)
    {
        folder.Write("package/Scenes/Puzzle.json", fmt::format(R"({{"objects": [{}]}})", objects));
        world.LoadSceneNow("Puzzle", LoadSceneMode::Additive);
        return *world.FindComponents<T>().back();
    }

    static Json Store(Component& component)
    {
        return WriteScene(std::array{Ref<SceneObject>(component.GetSceneObject())})["objects"][0];
    }

    std::vector<Vertex> GetAidLines()
    {
        world.Get<Gizmos>().Collect();
        return world.Get<Gizmos>().GetLines();
    }
};

class StealthMap : public Authoring {
protected:
    /// With two rows: wall, ground, none; ground, door, door.
    InfiltrateManager& LoadManager()
    {
        // In EnemyData, a pair with a negative first number begins an enemy, and the pairs after
        // it are its path. So [5, 5] belongs to nobody and is dropped, [-7, 9] begins an enemy
        // with the one point (0, 1) despite its 9, and [-1, 0] begins one with no path.
        WriteResource("Map.json", R"({"type": "MapData",
            "mapData": {"rowCount": 2, "colCount": 3, "serializedArray": [["Wall"], ["Ground"], ["None"], ["Ground"], ["Door"], ["Door"]]},
            "EnemyData": {"serializedArray": [[5, 5], [-7, 9], [0, 1], [-1, 0]]}})");
        auto& manager = LoadSceneFile<InfiltrateManager>(R"({"name": "Map",
            "components": [{"type": "InfiltrateManager", "mapData": "Map.json"}],
            "children": [
                {"name": "Layout", "components": [{"type": "SpriteGrid"}], "children": [{"name": "Old"}]},
                {"name": "Characher", "children": [{"name": "Enemys"}, {"name": "Player"}]},
                {"name": "Lines"}]})");
        manager.groundSprite = SolidSprite();
        manager.wallSprite = SolidSprite(kBlue, {1, 2});
        manager.doorSprite = SolidSprite(kGreen);
        manager.RebuildLayout();
        return manager;
    }
};

TEST_F(StealthMap, ItsStoredFormIsFlat)
{
    MapData& map = *LoadManager().mapData;
    EXPECT_EQ(map.mapData->GetDoorCoordinate(), Vector2Int(1, 1));
    SerializableEnemyData& enemies = *map.EnemyData;
    EXPECT_EQ(enemies.EnemyCount, 2);
    EXPECT_THAT(enemies.EnemyData[0].Items(), ElementsAre(Vector2Int(0, 1)));

    enemies.AddEnemyPathPoint(0, 1, 2);
    // The resize doesn't keep the door at (1, 1), although that cell still exists; (-1, -1) stands
    // for no door. With two columns, cell (0, 1) is then entry 0 * 2 + 1 = 1 of the flat list.
    map.mapData->SetArrSize(2, 2);
    EXPECT_EQ(map.mapData->GetDoorCoordinate(), Vector2Int(-1, -1));
    map.mapData->SetType(0, 1, BlockType::Wall);
    Json stored = WriteAsset(map);
    EXPECT_EQ(stored["EnemyData"].dump(), R"({"EnemyCount":2,"serializedArray":[[-1,2],[0,1],[1,2],[-2,0]]})");
    EXPECT_EQ(stored["mapData"]["serializedArray"].size(), 4u);
    EXPECT_EQ(stored["mapData"]["serializedArray"][1]["blockType"], "Wall");
}

TEST_F(StealthMap, APointThatWouldLoadAsAnEnemyIsRefused)
{
    const Ref<MapData> map = New<MapData>();
    map->EnemyData->CreateNewEnemy();
    EXPECT_THAT([&] { map->EnemyData->AddEnemyPathPoint(0, -1, 2); }, Raises("negative row"));
    EXPECT_TRUE(map->EnemyData->EnemyData[0].IsEmpty());
    // Adding to the list directly goes round the check in AddEnemyPathPoint, so writing has to
    // check too: a stored (-1, 2) would be read back as the start of another enemy.
    map->EnemyData->EnemyData[0].Add({-1, 2});
    EXPECT_THAT([&] { WriteAsset(*map); }, Raises("negative row"));
}

TEST_F(StealthMap, AShortGridLoadsWithEmptyCells)
{
    WriteResource("Map.json",
                  R"({"type": "MapData", "mapData": {"rowCount": 2, "colCount": 2, "serializedArray": [["Wall"]]}})");
    const Ref<Serializable2DArray> grid = Resources::Load<MapData>("Map.json")->mapData;
    EXPECT_EQ(grid->GetValue(0, 0).blockType, BlockType::Wall);
    EXPECT_EQ(grid->GetValue(1, 1).blockType, BlockType::None);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("only 1 cells")));
}

TEST_F(StealthMap, EachCellGetsABlock)
{
    InfiltrateManager& manager = LoadManager();
    const auto block = [&](int index) {
        return manager.LayoutTransform->GetChild(index).GetComponent<SpriteRenderer>();
    };
    ASSERT_EQ(manager.LayoutTransform->GetChildCount(), 6);
    EXPECT_EQ(block(5)->GetName(), "MapBlock_1_2");
    // The blocks are centred on the map and rows go downwards: column 2 of three is at x = 2 - 1 =
    // 1, and row 1 of two at y = 0.5 - 1 = -0.5.
    EXPECT_THAT(block(5)->GetTransform().GetPosition(), Near(Vector3(1, -0.5f, 0)));
    EXPECT_EQ(block(5)->sprite, manager.doorSprite);
    EXPECT_EQ(block(5)->GetDrawLevel(), (DrawLevel{1, 2}));
    EXPECT_EQ(block(0)->GetSortingOrder(), 4);
    EXPECT_FALSE(block(2)->IsEnabled());

    manager.mapData->mapData->SetType(0, 2, BlockType::Wall);
    // Refreshing changes the sprite alone. Cell (0, 2) was built as empty, so its block stays
    // disabled and keeps order 2, though the wall built in the same row has 4.
    manager.RefreshGroundSprite();
    EXPECT_EQ(block(2)->sprite, manager.wallSprite);
    EXPECT_FALSE(block(2)->IsEnabled());
    EXPECT_EQ(block(2)->GetSortingOrder(), 2);
}

TEST_F(StealthMap, FiguresStandOnlyInsideIt)
{
    InfiltrateManager& manager = LoadManager();
    const auto find = [&](const char* path) { return manager.GetTransform().Find(path); };
    manager.AddEnemy();
    manager.AddEnemy();
    manager.SetEnemyPosition(0);
    EXPECT_THAT(find("Characher/Enemys/Enemy1")->GetPosition(), Near(Vector3(0, 0.5f, 0)));

    manager.SetEnemyPosition(1);
    // The first cell is on the map; the others have row -1 and column 3, one past the last. In
    // those two rounds the player must stay where the first round put it.
    for (const Vector2Int& cell : {Vector2Int(1, 0), {-1, -1}, {0, 3}}) {
        manager.mapData->PlayerStartCoordinates = cell;
        manager.SetPlayerPosition();
        EXPECT_THAT(find("Characher/Player")->GetPosition(), Near(Vector3(-1, -0.5f, 0)));
    }
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("no path"), HasSubstr("outside"), HasSubstr("outside")));

    manager.RemoveEnemy(0);
    EXPECT_FALSE(find("Lines/line1") || find("Characher/Enemys/Enemy1"));
    manager.RemoveAllEnemies();
    EXPECT_EQ(find("Characher/Enemys")->GetChildCount(), 0);
    EXPECT_EQ(find("Lines/line2")->GetComponent<LineRenderer>()->GetEndWidth(), 0.3f);
}

TEST_F(Authoring, AnEnemysSightShapesItsLight)
{
    Spawn<InfiltrateSchoolEnemyData>("Unlit").SetStartAngle(90);
    EXPECT_EQ(SceneObject::Find("Unlit")->GetTransform().GetEulerAngles().z, 0);

    auto& enemy = LoadSceneFile<InfiltrateSchoolEnemyData>(R"({"components": [{"type": "InfiltrateSchoolEnemyData"}],
        "children": [{"name": "enemy_ctr", "children": [{"name": "light", "components": [{"type": "PointLight2D"}]}]}]})");
    enemy.SetSightFieldAngle(90);
    enemy.SetSightDistance(2);
    enemy.SetStartAngle(45);
    const auto& light = *enemy.GetSceneObject().GetComponentInChildren<PointLight2D>();
    EXPECT_EQ(Vector4(light.innerAngle, light.outerAngle, light.innerRadius, light.outerRadius), Vector4(70, 90, 0, 2));
    EXPECT_THAT(light.GetTransform().GetRotation() * Vector3(0, 1, 0), Near(glm::normalize(Vector3(1, 1, 0))));

    // A sight of 90 degrees about a direction of 45 covers 0 to 90 degrees at distance 2. Vertex 1
    // ends the first line at (2, 0, 0), and vertex 42 begins the last of the 22 lines at (0, 2,
    // 0).
    const std::vector<Vertex> cone = GetAidLines();
    ASSERT_EQ(cone.size(), 2u * 22);
    EXPECT_THAT(cone[1].position, Near(Vector3(2, 0, 0)));
    EXPECT_THAT(cone[42].position, Near(Vector3(0, 2, 0)));
}

class TileMap : public Authoring {
protected:
    // The order of these members matters, since the later ones read from the editor loaded here.
    // Masks 3 and 6 hold classes 0 and 1, and 1 and 2. The third tile, a Floor without an object,
    // shares A's cell.
    RectangleTileEditor& editor = LoadSceneFile<RectangleTileEditor>(R"({"name": "Map", "position": [10, 0],
        "components": [{"type": "RectangleTileEditor", "size": [2, 1], "cellSize": [2, 3],
            "rectangleTileClassList": [{"name": "Floor"}, {"name": "Box"}],
            "mapTileSpawnTypesRows": [[[3], [6]]],
            "mapTiles": [{"sceneObject": "A", "classIndex": 1, "position": [0, 0]},
                         {"sceneObject": "B", "classIndex": 1, "position": [1, 0]},
                         {"classIndex": 0, "position": [0, 0]}]}],
        "children": [{"name": "A"}, {"name": "B"}]})");
    RectangleTileDataCollection& tiles = *editor.mapTiles;
    const Ref<TileInfo> a = tiles.GetAllTiles()[0];
    const Ref<TileInfo> b = tiles.GetAllTiles()[1];
    const Ref<TileInfo> floor = tiles.GetAllTiles()[2];
};

TEST_F(TileMap, TheIndexIsRebuiltFromTheStoredList)
{
    b->SetPosition({2, 3});
    const Json stored = Store(editor);
    EXPECT_EQ(stored["components"][0]["mapTiles"].size(), 1u);
    // Both ways of copying, through a file and through Instantiate, have to give the copy its own
    // tiles, bound to its own child B. Moving a copy's Floor to (1, 0) must leave that cell of the
    // original empty.
    for (const Ref<RectangleTileEditor>& copy :
         {Ref<RectangleTileEditor>(LoadSceneFile<RectangleTileEditor>(stored.dump())),
          Instantiate(editor.GetSceneObject()).GetComponent<RectangleTileEditor>()}) {
        EXPECT_EQ(copy->GetSceneObjectByClassName({2, 3}, "Box"), &copy->GetTransform().Find("B")->GetSceneObject());
        EXPECT_TRUE(copy->IsOnlyOneClassOfTile({2, 3}, "Box"));
        EXPECT_FALSE(copy->IsOnlyOneClassOfTile({0, 0}, "Box"));
        copy->GetFirstTileByClassName("Floor")->SetPosition({1, 0});
        EXPECT_FALSE(copy->IsEmpty({1, 0}));
    }
    EXPECT_TRUE(editor.IsEmpty({1, 0}));
    EXPECT_FALSE(editor.GetTileListByClassName("Wall"));
    EXPECT_THAT(log.TakeInfos(), Contains("className:Wall is not found"));
}

TEST_F(TileMap, TheIndexHoldsOneTileOfAClassInACell)
{
    // The twin has the cell and class of a. The list takes both, but the lookup holds one, so
    // removing a must leave the twin to be found. SetTile then replaces the twin and puts a at the
    // end of the list.
    const Ref<TileInfo> twin = a->Clone();
    tiles.AddTile(twin);
    EXPECT_EQ(tiles.GetAllTiles().Count(), 4);
    tiles.RemoveTile(a);
    EXPECT_EQ(tiles.GetTileInfoByPositionAndClassIndex({0, 0}, 1), twin);
    tiles.SetTile(a);
    EXPECT_THAT(tiles.GetAllTiles().Items(), ElementsAre(b, floor, a));

    // Asking about an unknown cell adds it to the known positions, after (0, 0) and (1, 0).
    EXPECT_TRUE(editor.IsEmpty({7, 7}));
    EXPECT_EQ(tiles.GetAllPosition()[2], Vector2Int(7, 7));

    // The copy has its own list but shares the tiles. Limiting it to one cell drops b from the
    // copy alone, while b's destroyed object is gone for both.
    const Ref<RectangleTileDataCollection> copy = tiles.ShallowCopy();
    copy->LimitSizeAndDestroyImmediateSceneObject({1, 1});
    EXPECT_EQ(copy->GetAllTiles().Count(), 2);
    EXPECT_EQ(tiles.GetAllTiles().Count(), 3);
    EXPECT_TRUE(a->sceneObject && !b->sceneObject);
}

TEST_F(TileMap, AScriptGetsTheFlagAndTheTileWhenItHoldsTheTilesPlace)
{
    RegisterScriptTypes(registry);
    // A nil passed in the tile's place makes the call return the flag and the tile. Without it the
    // script gets one result, the tile or nil, which select counts.
    New<LuaEnvironment>()->Run(R"(
        local tiles = Engine.SceneObject.Find("Map"):GetComponent(Host.RectangleTileEditor).mapTiles
        local cell = Engine.Vector2Int(1, 0)
        local found, tile = tiles:GetTileInfoByPositionAndClassIndex(cell, 1, nil)
        assert(found == true and tile.sceneObject.name == "B")
        found, tile = tiles:GetTileInfoByPositionAndClassIndex(cell, 0, nil)
        assert(found == false and tile == nil)
        assert(tiles:GetTileInfoByPositionAndClassIndex(cell, 1).sceneObject.name == "B")
        assert(select("#", tiles:GetTileInfoByPositionAndClassIndex(cell, 0)) == 1)
    )",
                               "test");
}

TEST_F(TileMap, AResetSurvivesTilesThatTookEachOthersPlaces)
{
    a->SetPosition({5, 5});
    b->SetPosition({0, 0});
    // At this point b stands in a's old cell. If tiles were put back one at a time, b leaving (0,
    // 0) could take away the entry that a had just got there.
    editor.ResetAllPosition();
    EXPECT_EQ(tiles.GetTileInfoByPositionAndClassIndex({0, 0}, 1), a);
    EXPECT_EQ(tiles.GetTileInfoByPositionAndClassIndex({1, 0}, 1), b);
    EXPECT_THAT(b->sceneObject->GetTransform().GetPosition(), Near(Vector3(12, 0, 0)));

    const std::vector<Vertex> grid = GetAidLines();
    // Two cells by one need three upright lines and two level ones. Cells are centred on their
    // positions, so the far corner is at 12 + 2 / 2 = 13 and 3 / 2 = 1.5.
    ASSERT_EQ(grid.size(), 2u * 5);
    EXPECT_THAT(grid.back().position, Near(Vector3(13, 1.5f, 0)));
}

TEST_F(TileMap, EachCellHasAMaskOfClasses)
{
    MapTileSpawnTypes& cell = *editor.mapTileSpawnTypesRows[0]->Get(1);
    // Index 31 is the sign bit, which turns 6 into INT_MIN + 6, while -1 and 32 are ignored. If
    // the shift wrapped, 33 would hit bit 1, which is set.
    for (const int index : {-1, 31, 32})
        cell.SetClassIndex(index, true);
    EXPECT_EQ(cell.rectangleTileClassIndices, INT_MIN + 6);
    EXPECT_FALSE(cell.HasClassIndex(33));
    EXPECT_THAT(editor.GetTileClassIndicesByTileSpawnTypes(cell).Items(), ElementsAre(1));
    // The rank is the number of set bits below the index; bits 1, 2 and 31 are set here.
    for (const auto& [index, rank] : {std::pair(-1, 0), {2, 1}, {31, 2}, {99, 3}})
        EXPECT_EQ(cell.GetRelativePositionOfClassIndex(index), rank);

    // The new size asks for a second row that isn't there yet, which logs the one error. The reset
    // cuts the first row to one cell, and clearing bit 1 in its mask 3 leaves 1.
    editor.size = {1, 2};
    EXPECT_TRUE(editor.HasRectangleTileClassFilled(1));
    editor.ResetBlockRowsSize();
    EXPECT_FALSE(editor.HasRectangleTileClassFilled(1));
    editor.FillRectangleTileClassIndicesByIndex(1, false);
    EXPECT_EQ(editor.mapTileSpawnTypesRows[0]->Get(0)->rectangleTileClassIndices, 1);
    EXPECT_FALSE(editor.mapTileSpawnTypesRows[0]->Get(1));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("index out of range:请检查是否同步格子数量"));
}

TEST_F(Authoring, SocketsShareTheRadiiAndLinkWithinReach)
{
    auto& manager = Spawn<GearManager>();
    std::vector<Ref<GearBase>> sockets;
    for (const float x : {0.0f, 0.55f, 1.2f}) {
        sockets.push_back(Spawn<GearBase>("Socket", manager.GetTransform()));
        sockets.back()->GetTransform().SetPosition({x, 0, 0});
    }
    sockets[0]->LstLinkedBases.Add(manager.GetTransform());
    manager.UpdateGearData();
    manager.UpdateGearNets();
    EXPECT_TRUE(sockets[0]->lstGearRads.IsEmpty() && sockets[0]->LstLinkedBases.IsEmpty());

    // The default gear's radius is 20.62, and 12.12 gives 25.
    for (const float height : {10.0f, 10.0002f, 12.12f, 3.0f, 2.0f, 1.0f})
        Spawn<Gear>("Gear", manager.GetTransform()).ToothHeight = height;
    // Six gears give five radii, as heights 10 and 10.0002 count as the same. Socket 1 links to
    // socket 0 at a distance of 0.55 but not to socket 2 at 0.65.
    manager.UpdateGearData();
    manager.UpdateGearNets();
    ASSERT_EQ(sockets[0]->lstGearRads.Count(), 5);
    EXPECT_NEAR(sockets[0]->lstGearRads[0], 20.62f, 0.01f);
    EXPECT_THAT(sockets[1]->LstLinkedBases.Items(), ElementsAre(&sockets[0]->GetTransform()));

    manager.SetAllBaseCircleVisible(false);
    sockets[0]->ShowCircle = true;
    const std::vector<Vertex> circles = GetAidLines();
    EXPECT_EQ(circles.front().color, ToColor32(kRed));
    EXPECT_EQ(circles.back().color, ToColor32(kRed));
    // Socket 0 is at the origin, so the length is the circle's radius: the largest, 25, comes last
    // and is drawn as 0.25.
    EXPECT_NEAR(glm::length(circles.back().position), 0.25f, 0.001f);
    EXPECT_TRUE(std::ranges::is_sorted(sockets[2]->lstGearRads.Items()));
}

TEST_F(Authoring, TeethGoClockwiseFromTheTop)
{
    // Has to be on before the load, which then builds the teeth without a call from the test and
    // replaces the child Old.
    world.SetEditAids(true);
    WriteResource("Tooth.json", "{}");
    auto& gear = LoadSceneFile<GearTeeth>(R"({"children": [{"name": "Old"}],
        "components": [{"type": "GearTeeth", "teethCnt": 4, "rad": 2, "toothTemplate": "Tooth.json"}]})");
    ASSERT_EQ(gear.GetTransform().GetChildCount(), 4);
    const Transform& second = gear.GetTransform().GetChild(1);
    EXPECT_TRUE(second.GetSceneObject().IsActiveInHierarchy());
    EXPECT_THAT(second.GetLocalPosition(), Near(Vector3(2, 0, 0)));
    EXPECT_THAT(second.GetRotation() * Vector3(0, 1, 0), Near(Vector3(1, 0, 0)));

    gear.toothTemplate = gear.GetSceneObject();
    EXPECT_THAT([&] { gear.OnValidate(); }, Raises("outside the gear"));
}

TEST_F(Authoring, AnOpenCurveClampsAndAClosedOneWraps)
{
    const Ref<BezierCurve> curve = New<BezierCurve>();
    // Each point has a position and a handle, added on the way out and subtracted on the way in.
    // At 0.5 the controls are (0, 0) and (4, -8), so y = 3 * -8 / 8 = -3. A closed curve has a
    // third segment, back to the start, so -0.5 wraps to 2.5 and 3 to 0.
    curve->points = {{{0, 0, 0}, {}}, {{4, 0, 0}, {0, 8, 0}}, {{4, 4, 0}, {}}};
    const std::tuple<bool, float, Vector2> cases[]{{false, 0.5f, {2, -3}}, {false, 1.5f, {4, 5}}, {false, 7, {4, 4}},
                                                   {false, -1, {0, 0}},    {true, 3, {0, 0}},     {true, 2.5f, {2, 2}},
                                                   {true, -0.5f, {2, 2}}};
    for (const auto& [loop, t, expected] : cases) {
        curve->loop = loop;
        EXPECT_THAT(curve->EvaluatePosition(t), Near(Vector3(expected, 0))) << t;
    }

    const auto& path = LoadSceneFile<SimpleBezierCurvePath>(R"({"components": [{"type": "SimpleBezierCurvePath",
        "curve": {"points": [[[0, 0]], [[3, 4]], [[9, 9]]]}}]})");
    EXPECT_NEAR(path.Length(), 5, 1e-4f);
}

class Wall : public Authoring {
protected:
    CylindricalWallGrid& LoadWall()
    {
        const Ref<Texture2D> halves = New<Texture2D>(2, 1);
        halves->SetPixels({kRed, kGreen});
        WriteResource("Halves.png", halves->EncodeToPNG());
        halves->SetPixels({kBlue, kBlue});
        WriteResource("Blue.png", halves->EncodeToPNG());
        // Back faces are culled, so that a cell shows from one side only, which the last check of
        // the stored wall depends on.
        WriteResource("Wall.glsl", "#pragma name Wall\n#pragma pass Show cull=back\nuniform sampler2D _MainTex;\n"
                                   "vec4 Show() { return texture(_MainTex, v_Uv); }");
        WriteResource("Wall.json", R"({"type": "Material", "shader": "Wall.glsl"})");
        world.SetEditAids(true);
        return LoadSceneFile<CylindricalWallGrid>(R"({"layer": 7, "position": [0, 0, -10],
            "components": [{"type": "CylindricalWallGrid", "bgMaterial": "Wall.json", "fgMaterial": "Wall.json",
                "row0": [{"type": "Texture2D", "path": "Halves.png"}],
                "row2": [{"type": "Texture2D", "path": "Blue.png"}, {"type": "Texture2D", "path": "Halves.png"}]}]})");
    }
};

TEST_F(Wall, ItIsRebuiltOnlyOnRequest)
{
    CylindricalWallGrid& wall = LoadWall();
    ASSERT_EQ(wall.GetTransform().GetChildCount(), 12);
    const Transform& front = *wall.GetTransform().Find("Col_03/Cell_03_0/FG");
    EXPECT_EQ(wall.slots->At(3, 0), front.GetParent());
    // Column 3 of 12 is a quarter of the way round, straight along +x from the centre at z = -10.
    EXPECT_THAT(front.GetPosition(), Near(Vector3(10.4513f, -4.05f, -10), 0.001f));
    EXPECT_THAT(front.GetLocalScale(), Near(Vector3(5.36f, 2.68f, 1)));
    EXPECT_EQ(front.GetSceneObject().GetLayer(), 7);
    EXPECT_FALSE(front.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Shader::GetGlobals().GetVector("_CW_RingCenter"), Vector4(0, 0, -10, 1));

    wall.sides = 2;
    wall.OnValidate();
    EXPECT_EQ(wall.GetTransform().GetChildCount(), 12);
    wall.rebuildNow = true;
    // Two sides can't enclose a ring, so the old cells go and none are made.
    wall.OnValidate();
    EXPECT_EQ(wall.GetTransform().GetChildCount(), 0);
}

TEST_F(Wall, AStoredWallShowsItsPicturesToTheCentre)
{
    OpenWindow();
    CylindricalWallGrid& built = LoadWall();
    const Json stored = Store(built);
    built.GetSceneObject().DestroyNow();
    // With edit aids off and the first wall destroyed, the picture has to come from the stored
    // cells, not from a rebuild.
    world.SetEditAids(false);
    auto& wall = LoadSceneFile<CylindricalWallGrid>(stored.dump());
    camera->orthographic = false;
    camera->fieldOfView = 90;
    Step();
    // Column 0 is straight ahead. Its row 0 shows Halves, row 1 has no pictures and stays white,
    // and row 2 shows Blue, with the left half of Halves beside it in column 1.
    EXPECT_THAT(Pixel(40, 30), IsColor(kRed));
    EXPECT_THAT(Pixel(60, 30), IsColor(kGreen));
    EXPECT_THAT(Pixel(50, 44), IsColor(kWhite));
    EXPECT_THAT(Pixel(50, 56), IsColor(kBlue));
    EXPECT_THAT(Pixel(67, 56), IsColor(kRed));

    wall.faceInward = false;
    wall.rebuildNow = true;
    wall.OnValidate();
    Step();
    EXPECT_THAT(Pixel(50, 44), IsColor(kBlack));
}

} // namespace
} // namespace test
