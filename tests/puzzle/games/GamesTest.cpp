/*
 * Plays two mini games, one of tapping in order and one of turning tiles, and checks how they are
 * won, skipped, scaled and validated. The fixtures open a sample scene in their constructors, so a
 * test body starts with the game in place. Taps go to the positions objects have in the world, and
 * results are read from IsSolved, the components and the log. Taking log lines also checks that
 * nothing else was logged.
 */
#include "input_ui/ScreenBG.h"
#include "puzzle/games/OrderGame.h"
#include "puzzle/games/RotatingTilePuzzle.h"
#include "support/sample/SampleSceneTest.h"
#include "support/scene_text/SceneText.h"

namespace test {
namespace {

using namespace host;
using enum RotatingTileDirection;

using MiniGameTest = SampleSceneTest;

TEST_F(MiniGameTest, TakesItsScaleFromABackgroundAtMostElevenObjectsUp)
{
    // The depth is how many parents lie between the game and the background. At 0 both sit on the
    // same object, which does not count as a background above the game; 11 is the last depth that
    // is still searched.
    for (const auto& [depth, scale] : {std::pair(0, 1.0f), {1, 3.0f}, {11, 3.0f}, {12, 1.0f}}) {
        SceneObject* object = &SceneObject::Create("Background");
        object->SetActive(false); // Or it would fit itself to the screen.
        object->AddComponent<ScreenBG>();
        object->GetTransform().SetLocalScale(Vector3(3));
        for (int level = 0; level < depth; ++level)
            object = &SceneObject::Create("Child", object->GetTransform());

        OrderGame& game = object->AddComponent<OrderGame>();
        game.InitGameScale();
        EXPECT_EQ(game.localScale, Vector3(scale)) << depth;
    }
}

class OrderTapsTest : public SampleSceneTest {
protected:
    OrderTapsTest() { Open("OrderTaps"); }

    void TapLanterns(std::initializer_list<int> numbers)
    {
        for (const int number : numbers)
            Tap(Where(fmt::format("Lantern{}", number)));
    }
};

TEST_F(OrderTapsTest, IsWonOnceByTappingInOrder)
{
    int wins = 0;
    Find<OrderGame>("Lanterns").GamePassed.AddListener([&] { ++wins; });
    // Being enabled again must not make each tap count twice.
    Find<OrderGame>("Lanterns").SetEnabled(false);
    Find<OrderGame>("Lanterns").SetEnabled(true);

    TapLanterns({1, 2, 3, 4});
    EXPECT_FALSE(IsSolved());
    TapLanterns({5});
    EXPECT_TRUE(IsSolved());
    // One line for each of the five taps: a listener left over from before the re-enabling would
    // have added more.
    EXPECT_THAT(log.TakeInfos(), ElementsAre("0 0", "1 1", "2 2", "3 3", "4 4"));

    TapLanterns({5});
    EXPECT_EQ(wins, 1);
    // Winning sets the index back to 0, and the further tap on lantern 5 neither moves it nor wins
    // again.
    EXPECT_EQ(Find<OrderGame>("Lanterns").currentIndex, 0);
}

TEST_F(OrderTapsTest, AWrongTapStartsOver)
{
    // A reference, so it follows the lantern's colour through the taps, while lit keeps a copy of
    // the colour at the start.
    const Color& color = Find<SpriteRenderer>("Lantern1").color;
    const Color lit = color;
    TapLanterns({1});
    EXPECT_EQ(color, kBlack);
    TapLanterns({3});
    EXPECT_EQ(color, lit);
    // The wrong tap also threw away lantern 1, so going on from 2 cannot win although each lantern
    // has been tapped by the end.
    TapLanterns({2, 3, 4, 5});
    EXPECT_FALSE(IsSolved());
}

TEST_F(OrderTapsTest, NamesAChildThatIsNoButton)
{
    LoadObjectText(R"({"components": [{"type": "OrderGame"}],
                       "children": [{"name": "Plain", "components": [{"type": "SpriteRenderer"}]}]})");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("\"Plain\" has no Host.SpriteButton")));
}

class RotatingTilesTest : public SampleSceneTest {
protected:
    RotatingTilesTest() { Open("RotatingTiles"); }

    static RotatingTilePuzzle& Puzzle() { return Find<RotatingTilePuzzle>("Puzzle"); }
    static Transform& Tile(int index) { return Find("Tiles").GetTransform().GetChild(index); }
};

TEST_F(RotatingTilesTest, IsSolvedByTurningEveryTile)
{
    int tile = 0;
    // Entry n is the number of taps for tile n, 18 in all. The last two belong to tile 11, so the
    // board must stay unsolved up to the very last tap.
    for (const int taps : {1, 0, 2, 3, 2, 3, 1, 0, 0, 1, 3, 2}) {
        for (int tap = 0; tap < taps; ++tap) {
            EXPECT_FALSE(IsSolved());
            Tap(Tile(tile).GetPosition());
        }
        ++tile;
    }
    EXPECT_TRUE(IsSolved());
}

TEST_F(RotatingTilesTest, SkippingTurnsRowAfterRowAndCallsBackWithEveryTileInPlace)
{
    // The board is four wide and three high, so this is tile 6.
    RunScript("Engine.SceneObject.Find('Puzzle'):GetComponent(Host.RotatingTilePuzzle).successfulDirectionSet[1][2] = "
              "Host.RotatingTileDirection.Down");
    pointer.Tap(ToScreen(Where("Skip")));

    // The times fit 0.3 seconds a row. At 0.15 the first row is halfway through its quarter turns
    // (45 and 315 degrees) and tile 4, the first of the second row, has not started. At 0.85 the
    // third row is still turning, and at 1.0 it is done.
    StepSeconds(0.15);
    EXPECT_NEAR(Tile(0).GetEulerAngles().z, 45, 6);
    EXPECT_NEAR(Tile(3).GetEulerAngles().z, 315, 6);
    EXPECT_EQ(Tile(4).GetEulerAngles().z, 180);
    StepSeconds(0.7);
    EXPECT_FALSE(IsSolved());
    StepSeconds(0.15);
    EXPECT_TRUE(IsSolved());
    // The target was changed by the script after the scene had opened, so skipping must read the
    // set when it is called, not a copy made earlier.
    EXPECT_EQ(RotatingTilePuzzle::GetDirection(Tile(6)), Down);
}

TEST_F(RotatingTilesTest, SkipsWithoutACallback)
{
    Puzzle().SkipGame(nullptr);
    StepSeconds(1);
    EXPECT_TRUE(Puzzle().IsSuccessful());
}

TEST_F(RotatingTilesTest, ReadsADirectionWithinTwoDegrees)
{
    // Angles are compared round the circle: 358.5 is 1.5 degrees from 0 and therefore Up. A
    // positive angle turns to the left, so 91 is Left and -90 is Right.
    for (const auto& [angle, direction] :
         {std::pair(1.9f, Up), {358.5f, Up}, {-90.0f, Right}, {91.0f, Left}, {179.0f, Down}}) {
        Tile(0).SetEulerAngles({0, 0, angle});
        EXPECT_EQ(RotatingTilePuzzle::GetDirection(Tile(0)), direction) << angle;
    }
    EXPECT_THAT(log.TakeErrors(), IsEmpty());

    // 92 is exactly two degrees off, and 7 is none of the four directions. After both, the tile
    // reads as Up and a single error has been logged.
    Tile(0).SetEulerAngles({0, 0, 92});
    RotatingTilePuzzle::SetRotation(Tile(0), RotatingTileDirection{7});
    EXPECT_EQ(RotatingTilePuzzle::GetDirection(Tile(0)), Up);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("RotatingTilePuzzle:非法角度"));
}

TEST_F(RotatingTilesTest, EditingKeepsTheSetsInShape)
{
    RotatingTilePuzzle& puzzle = Puzzle();
    puzzle.mapWidth = 2;
    puzzle.mapHeight = 4;
    // The board was four wide and three high. Validation makes four rows of two, and row 3, which
    // did not exist before, is filled with Up.
    puzzle.OnValidate();
    EXPECT_EQ(puzzle.successfulDirectionSet.Count(), 4);
    EXPECT_THAT(puzzle.initialDirectionSet[1]->directions.Items(), ElementsAre(Down, Right));
    EXPECT_THAT(puzzle.initialDirectionSet[3]->directions.Items(), ElementsAre(Up, Up));

    // The width changes without a validation here, so the sets no longer fit it and the check must
    // raise an error instead of passing an empty board.
    puzzle.mapWidth = 0;
    EXPECT_THAT([&] { puzzle.IsSuccessful(); }, Raises("\"Puzzle\" has no entry for tile 0"));
    // The size is refused before sets of that length are made.
    puzzle.mapWidth = 2'000'000'000;
    EXPECT_THAT([&] { puzzle.OnValidate(); }, Raises("\"Puzzle\" must be from 0 to"));
}

} // namespace
} // namespace test
