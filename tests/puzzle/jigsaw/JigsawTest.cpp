/*
 * Plays three jigsaws with the pointer: one whose pieces glide home and join their neighbours, one
 * whose seven pieces merge into sets, and one whose tiles swap slots. After each drop the tests
 * compare positions, locks, sorting orders, sets and log lines with the expected ones. Piece
 * numbers start at 1 while the lists behind them start at 0, so the helpers subtract one. Many
 * tests build on the state that their earlier drops left, so the order of the calls is part of the
 * test.
 */
#include "puzzle/jigsaw/Jigsaw.h"

#include "engine/physics/Collider2D.h"
#include "puzzle/jigsaw/JigsawManager.h"
#include "puzzle/jigsaw/RectJigsaw.h"
#include "support/programs/Programs.h"
#include "support/sample/SampleSceneTest.h"

namespace test {
namespace {

using namespace host;

/// For the two scenes whose pieces are "Piece1" and so on.
class PiecesTest : public SampleSceneTest {
protected:
    static SceneObject& Piece(int number) { return Find(fmt::format("Piece{}", number)); }
    static Vector2 At(int number) { return Piece(number).GetTransform().GetPosition(); }
    static SpriteRenderer& Picture(int number) { return *Piece(number).GetComponent<SpriteRenderer>(); }

    // A small miss, about 0.22 long and within snapping reach. Dropping with it and then finding
    // the piece exactly in place proves that the game moved it, not the drag.
    static constexpr Vector2 kSlip{0.2f, -0.1f};
};

// Three pieces across and two down, with the sorting orders 0 to 5.
class JigsawTest : public PiecesTest {
protected:
    JigsawTest() { Open("Jigsaw"); }

    static Jigsaw& Game() { return Find<Jigsaw>("Jigsaw"); }
    // The stored places are local to the jigsaw's object, whereas the pointer and At work in world
    // positions.
    static Vector2 Home(int number) { return Game().GetTransform().TransformPoint(Game().lstPiecesPos[number - 1]); }
    static bool IsLocked(int number) { return !Piece(number).GetComponent<SpriteDragger>()->DraggerEnable(); }

    static std::vector<int> GetOrders()
    {
        std::vector<int> orders;
        for (int number = 1; number <= 6; ++number)
            orders.push_back(Picture(number).GetSortingOrder());
        return orders;
    }

    /// And lets it glide.
    void Put(int number, Vector2 to)
    {
        Drag(At(number), to);
        // A released piece needs time to reach its place; without the wait the next drag or check
        // would meet it on its way.
        StepSeconds(0.2);
    }

    void JoinTheTopRowAwayFromHome()
    {
        Put(1, Home(1) + kAway);
        Put(3, Home(3) + kAway);
        // Piece 2 goes last, into the gap between the other two, so one drop joins all three.
        // Pieces 1 and 3 were put down without a slip, and piece 2 is the one that gives way.
        Put(2, Home(2) + kAway + kSlip);
    }

    static constexpr Vector2 kAway{0, 2};
};

TEST_F(JigsawTest, IsFinishedWithEveryPieceHomeButReportsNothing)
{
    // Solving this jigsaw shows in IsSolved alone; the event must stay silent, so the listener
    // fails the test if it is called.
    Game().GamePassed.AddListener([] { ADD_FAILURE(); });
    pointer = Pointer::Finger();
    for (int number = 1; number <= 6; ++number) {
        EXPECT_FALSE(IsSolved());
        Put(number, Home(number) + kSlip);
        EXPECT_THAT(At(number), Near(Home(number)));
        EXPECT_TRUE(IsLocked(number));
    }
    EXPECT_TRUE(IsSolved());
}

TEST_F(JigsawTest, LocksOnlyInsideTheAllowedDistance)
{
    Game().AllowedDistance = 0.5f;
    // The limit itself is outside: 0.5 away does not lock, 0.49 does.
    for (const auto& [away, locks] : {std::pair(0.5f, false), {0.49f, true}}) {
        Piece(2).GetTransform().SetLocalPosition(Game().lstPiecesPos[1] + Vector3(away, 0, 0));
        // A press and release without any movement is enough to make the game check the piece.
        Tap(At(2));
        EXPECT_EQ(IsLocked(2), locks);
    }
}

TEST_F(JigsawTest, AGlideKeepsItsSpeedAndStartsAgainWithANewerOne)
{
    Game().MagSpeed = 0.2f;
    Drag(At(1), Home(1) + Vector2(0.3f, 0));
    StepSeconds(1);
    // At a constant 0.2 units a second, 0.1 of the 0.3 is left after one second.
    EXPECT_NEAR(At(1).x - Home(1).x, 0.1f, 0.01f);
    Tap(At(6));
    // The tap starts a newer glide, which sends piece 1 back to 0.3 away to begin again. The 0.03
    // it has covered is what it glides during the tap.
    EXPECT_NEAR(At(1).x - Home(1).x, 0.27f, 0.01f);
}

TEST_F(JigsawTest, JoinedNeighboursMoveAndLockAsOne)
{
    JoinTheTopRowAwayFromHome();
    EXPECT_THAT(At(2), Near(Home(2) + kAway));

    // Dragging one member takes the whole group, and all three lock together.
    Put(3, Home(3) + kSlip);
    for (const int number : {1, 2, 3}) {
        EXPECT_THAT(At(number), Near(Home(number)));
        EXPECT_TRUE(IsLocked(number));
    }
    // The joined pieces share one sorting order, the highest of their former 0, 1 and 2.
    EXPECT_THAT(GetOrders(), ElementsAre(2, 2, 2, 3, 4, 5));
}

TEST_F(JigsawTest, ScriptsReachTheStackOfTheGroupWalk)
{
    JoinTheTopRowAwayFromHome();
    // Popping or peeking at an empty stack, pushing something that is no record and replacing the
    // stack must all raise errors. The game keeps one stack object throughout, so a script's
    // reference to it stays good.
    RunScript(R"(
        game = Engine.SceneObject.Find("Jigsaw"):GetComponent(Host.Jigsaw)
        local stack, first, second = game.checkStack, game.nearbyInfo[0], game.nearbyInfo[1]
        assert(stack.Count == 0 and not pcall(stack.Pop, stack) and not pcall(stack.Peek, stack))
        stack:Push(second)
        stack:Push(first)
        assert(stack.Count == 2 and stack:Peek() == first and stack:Pop() == first and stack:Pop() == second)
        stack:Push(second)
        stack:Clear()
        assert(stack.Count == 0 and not pcall(stack.Push, stack, 5))
        assert(not pcall(function() game.checkStack = nil end) and game.checkStack == stack)
        -- The walk takes what is left on it too.
        stack:Push(first)
    )");
    // The record left on the stack is that of piece 1, which belongs to the group anyway. The walk
    // empties the stack and still counts three pieces, not four.
    Put(3, Home(3) + kSlip);
    EXPECT_TRUE(RunScript("return game.checkStack.Count == 0 and game.lstMoveGroup.Count == 3").AsBool());
}

TEST_F(JigsawTest, AGroupKeepsItsShapeThroughStepsTooSmallToDragIt)
{
    JoinTheTopRowAwayFromHome();
    const Vector2 grip = At(1);
    pointer.Press(ToScreen(grip));
    // Forty steps of 0.005 each. If the held piece and its group treated such steps differently,
    // the gap between them would have changed by the end of the long glide.
    pointer.Glide(ToScreen(grip + Vector2(0.2f, 0)), 40);
    pointer.Glide(ToScreen(grip + Vector2(2, 0)));
    pointer.Release();
    EXPECT_THAT(At(2) - At(1), Near(Home(2) - Home(1)));
}

TEST_F(JigsawTest, NothingJoinsWithoutAutoMagnetize)
{
    Game().AutoMagnetize = false;
    JoinTheTopRowAwayFromHome();
    // Had they joined, piece 1 would have taken piece 2 two units down with it.
    Put(1, Home(1));
    EXPECT_THAT(At(2), Near(Home(2) + kAway + kSlip));
}

TEST_F(JigsawTest, ALockedGroupComesOutInShapeOnceThePointerHasPulledFarEnough)
{
    Put(1, Home(1));
    Put(2, Home(2));
    // A pull of 0.08 is too short to bring a locked piece out.
    Drag(At(1), At(1) + Vector2(0.08f, 0));
    EXPECT_THAT(At(1), Near(Home(1)));

    // With this off, even a long pull leaves the group locked. With it on again below, the same
    // pull brings out both pieces, still in shape.
    Game().CanDragFromCorrectPos = false;
    Put(1, Home(1) + kAway);
    EXPECT_THAT(At(1), Near(Home(1)));

    Game().CanDragFromCorrectPos = true;
    Put(1, Home(1) + kAway);
    EXPECT_THAT(At(1), Near(Home(1) + kAway));
    EXPECT_THAT(At(2), Near(Home(2) + kAway));
}

TEST_F(JigsawTest, ADroppedPieceChangesPlacesWithThoseThatWereAboveIt)
{
    pointer.Press(ToScreen(At(2)));
    // The piece in hand is raised to 10, above the 0 to 5 of the others.
    EXPECT_THAT(GetOrders(), ElementsAre(0, 10, 2, 3, 4, 5));
    pointer.Glide(ToScreen(At(1)));
    pointer.Release();
    // Piece 1 was already below piece 2, so the drop changes nothing and piece 2 gets its own 1
    // back.
    EXPECT_THAT(GetOrders(), ElementsAre(0, 1, 2, 3, 4, 5));

    Put(6, At(4));
    Put(2, At(4));
    // Piece 2, with order 1, lands on piece 4 with 3 and piece 6 with 5. It takes the top order 5,
    // and the two below each move down one place: piece 6 to 3 and piece 4 to 1. The same numbers
    // stay in use, so no two pieces end up level.
    EXPECT_THAT(GetOrders(), ElementsAre(0, 5, 2, 1, 4, 3));
}

TEST_F(JigsawTest, AGroupThatIsHitTwiceSinksOnce)
{
    Put(4, Home(4));
    Put(5, Home(5));
    // The box of piece 4 now reaches across piece 5, so the next drop hits two members of one
    // group. Piece 2 takes order 4 and the pair gets its 1; handling the pair once for each hit
    // would spoil the exchange.
    Piece(4).AddComponent<BoxCollider2D>().SetSize({5, 1});
    Put(2, At(5));
    EXPECT_THAT(GetOrders(), ElementsAre(0, 4, 2, 1, 1, 5));
}

TEST_F(JigsawTest, APieceWithoutARecordNeverLocks)
{
    Game().nearbyInfo.RemoveAt(0);
    Put(1, Home(1) + kSlip);
    EXPECT_THAT(At(1), Near(Home(1) + kSlip));
    EXPECT_FALSE(IsLocked(1));

    Put(2, Home(2));
    // Both drops together log one error, although piece 1 was dropped itself and is a neighbour of
    // piece 2.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("\"Piece1\" has no NearbyInfo in the jigsaw \"Jigsaw\"")));
    Game().lstPiecesPos.Clear();
    EXPECT_THAT([&] { Game().EndDragHandler(Piece(3)); }, Raises("\"Piece3\" has no home"));
}

TEST_F(JigsawTest, ScattersThePiecesOverTwoRowsUnlessInitialized)
{
    Game().SetPiecePosRandom();
    for (int number = 1; number <= 6; ++number) {
        const Vector3 position = Piece(number).GetTransform().GetLocalPosition();
        EXPECT_LE(std::abs(position.x), 1);
        EXPECT_THAT(position.y, testing::AnyOf(-1, 0));
    }

    const Vector2 before = At(1);
    // The flag marks pieces that already have their places, so the second call must not scatter
    // them again.
    Game().initialized = true;
    Game().SetPiecePosRandom();
    EXPECT_EQ(At(1), before);
}

class SevenPiecesTest : public PiecesTest {
protected:
    SevenPiecesTest() { Open("SevenPieces"); }

    static JigsawManager& Game() { return Find<JigsawManager>("Pieces"); }
    /// In a square that lies round the world's origin.
    static Vector2 Place(int number) { return Game().values[number - 1]; }

    // Copies the sets with their order kept. The tests rely on it: the piece or set that was moved
    // comes first, and what it joined follows.
    static std::vector<std::vector<int>> GetSets()
    {
        std::vector<std::vector<int>> sets;
        for (const auto& set : Game().sets)
            sets.push_back(set->pieces.Items());
        return sets;
    }

    // There is no wait here, because in this scene a piece snaps as soon as it is released.
    void Put(int number, Vector2 offset = {}) { Drag(At(number), Place(number) + offset); }
};

TEST_F(SevenPiecesTest, TheSeventhSnapFadesThePiecesIntoTheAnswer)
{
    // The first piece has nothing to snap to, so it is put down exactly; each later one takes its
    // place from those already there.
    Put(1);
    Vector2 sum = At(1);
    for (int number = 2; number <= 7; ++number) {
        EXPECT_FALSE(IsSolved());
        Put(number, kSlip);
        EXPECT_THAT(At(number), Near(Place(number)));
        sum += At(number);
    }
    EXPECT_TRUE(IsSolved());
    // The answer is centred on the average of the seven positions, not on the scene's origin.
    EXPECT_THAT(Where("Answer"), Near(sum / 7.0f));

    // Another check after the end must not finish the game again, hence the single log line.
    Game().CheckNearbyPieces(*Game().jigsawPieces[0]);
    EXPECT_THAT(log.TakeInfos(), ElementsAre("Finished!"));

    const SpriteRenderer& piece = Picture(7);
    const SpriteRenderer& answer = Find<SpriteRenderer>("Answer");
    StepSeconds(0.2);
    // The two fades do not mirror each other: the answer is at 0.44 while the pieces still have
    // 0.725, more than 1 together.
    EXPECT_NEAR(answer.color.a, 0.44f, 0.05f);
    EXPECT_NEAR(piece.color.a, 0.725f, 0.03f);
    StepSeconds(0.7);
    EXPECT_EQ(answer.color, kWhite);
    EXPECT_EQ(piece.color, kWhite.WithAlpha(0));
    EXPECT_FALSE(piece.GetSceneObject().IsActiveSelf());

    // Enabling the component again starts a new round, with the finished flag cleared and the
    // answer hidden.
    Game().SetEnabled(false);
    Game().SetEnabled(true);
    EXPECT_FALSE(Game().isFinished);
    EXPECT_FALSE(answer.GetSceneObject().IsActiveSelf());
}

TEST_F(SevenPiecesTest, IsPlayedInTheRealProgramOnceTheStartUpHasRunItsScript)
{
    constexpr float kSmaller = 5; // Than this test's own screen.
    // The input waits until the start-up is over and then sends one event a frame: 21 events in
    // frames 181 to 201. The program gets 202 frames, one more than the last event needs.
    int frame = 180;
    std::string replay;
    for (int number = 1; number <= 7; ++number) {
        // The scene opened by the fixture supplies just the coordinates; no piece is moved in it,
        // so At still gives the starting positions.
        for (const auto& [action, point] :
             {std::pair("down", At(number)), {"move", Place(number)}, {"up", Place(number)}}) {
            const Vector2 pixel = ToScreen(point) / kSmaller;
            replay += fmt::format("{} touch0 {} {} {}\n", ++frame, action, pixel.x, pixel.y);
        }
    }

    TestGame game;
    game.source = SourceFolder() / "game";
    ASSERT_THAT(game.Pack(), Succeeded());
    const ProgramResult result = game.Play({"--scene", "SevenPieces", "--screen", "320x200", "--frames",
                                            std::to_string(frame + 1), "--input", folder.Write("replay", replay)});
    EXPECT_THAT(result, Succeeded());
    EXPECT_THAT(result.log, HasSubstr("Finished!"));
}

TEST_F(SevenPiecesTest, SetsMoveSnapAndMergeWhole)
{
    const Vector2 apart{1, -1};
    Put(1);
    Put(2, kSlip);
    Put(7, apart);
    Put(4, apart + kSlip);
    EXPECT_THAT(GetSets(), ElementsAre(ElementsAre(2, 1), ElementsAre(4, 7)));

    // Piece 4 brings piece 7 along, and the two sets become one with the moved set in front.
    Put(4, kSlip);
    EXPECT_THAT(GetSets(), ElementsAre(ElementsAre(4, 7, 2, 1)));
    EXPECT_THAT(At(7), Near(Place(7)));

    // The set takes a loose neighbour in, and it is the set that moves.
    Put(3, apart * 2.0f);
    Put(1, apart * 2.0f + kSlip);
    EXPECT_THAT(GetSets(), ElementsAre(ElementsAre(4, 7, 2, 1, 3)));
    for (const int number : {1, 2, 3, 4, 7})
        EXPECT_THAT(At(number), Near(Place(number) + apart * 2.0f));
}

TEST_F(SevenPiecesTest, SnapsOnlyInsideTheAllowedDistanceAndToOneNeighbour)
{
    // Numbers that a float holds exactly.
    Game().values[0] = Vector3(0, 1.25f, 0);
    Game().values[1] = Vector3(-1.25f, 0, 0);
    for (const int number : {2, 3})
        Piece(number).GetTransform().SetPosition(Game().values[number - 1]);

    // Exactly 0.5 away from where it would fit piece 2, which is too far. kSlip, about 0.22, is
    // near enough.
    Piece(1).GetTransform().SetPosition({-0.5f, 1.25f, 0});
    Game().jigsawPieces[0]->nearbyIndex = {2};
    Game().CheckNearbyPieces(*Game().jigsawPieces[0]);
    EXPECT_THAT(GetSets(), IsEmpty());

    Game().jigsawPieces[0]->nearbyIndex = {3, 2};
    Put(1, kSlip);
    // Pieces 2 and 3 both fit, but the search stops at the first match in nearbyIndex, which is 3.
    EXPECT_THAT(GetSets(), ElementsAre(ElementsAre(1, 3)));
}

TEST_F(SevenPiecesTest, ScriptsReadAndWriteWhereTheLatestMoveAndCheckFoundSets)
{
    RunScript(R"(
        pieces = Engine.SceneObject.Find("Pieces"):GetComponent(Host.JigsawManager)
        assert(not pieces.checkPieceInSet and not pieces.choosePieceInSet)
        pieces.checkPieceInSet, pieces.choosePieceInSet = true, true
        assert(pieces.checkPieceInSet and pieces.choosePieceInSet)
        pieces:MoveSets(1, Engine.Vector3.zero)
        assert(not pieces.choosePieceInSet and pieces.checkPieceInSet)
    )");
    Put(1);
    Put(2, kSlip);
    // Piece 2 made a set with this drop, but neither it nor piece 1 was in one when the game
    // looked.
    EXPECT_TRUE(RunScript("return not pieces.choosePieceInSet and not pieces.checkPieceInSet").AsBool());
    Put(3, kSlip);
    // Piece 3 was loose when it was moved, but the neighbour it found was already in a set.
    EXPECT_TRUE(RunScript("return not pieces.choosePieceInSet and pieces.checkPieceInSet").AsBool());
    EXPECT_TRUE(RunScript("pieces:MoveSets(2, Engine.Vector3.zero) return pieces.choosePieceInSet").AsBool());
}

TEST_F(SevenPiecesTest, ReportsBadNumbers)
{
    JigsawPieces& piece = *Game().jigsawPieces[0];
    piece.nearbyIndex = {};
    Put(1);
    // A piece without neighbours gives a warning and play goes on, whereas the wrong numbers below
    // raise errors.
    EXPECT_THAT(log.TakeWarnings(), ElementsAre("Not correctly set piece's nearby index!"));

    piece.nearbyIndex = {8};
    EXPECT_THAT([&] { Game().CheckNearbyPieces(piece); }, Raises("\"Pieces\" has no piece 8"));
    EXPECT_THAT([&] { Game().MoveSets(0, {}); }, Raises("\"Pieces\" has no piece 0"));
    piece.nearbyIndex = {7};
    // Piece 7 itself still exists, but the list of places now ends at 6.
    Game().values.RemoveAt(6);
    EXPECT_THAT([&] { Game().CheckNearbyPieces(piece); }, Raises("\"Pieces\" have no entry for piece 7"));
}

class SwapJigsawTest : public SampleSceneTest {
protected:
    /// Two rows of three tiles, each 2 wide and 1 high, round the world's origin in place of the scene's own board.
    RectJigsaw& Deal(const std::function<void(RectJigsaw&)>& change)
    {
        // Opens the scene anew on each call, so a loop can deal again and again. A board from an
        // earlier call must not be used after that.
        Open("SwapJigsaw");
        Find("Board").DestroyNow();
        RectJigsaw& board = Spawn<RectJigsaw>("Board", [&](RectJigsaw& made) {
            made.rowCount = 2;
            made.jigsawBoard = {1, 2, 3, 4, 5, 6};
            made.localScale = {2, 1, 1};
            for (int number = 1; number <= 6; ++number)
                made.pictures.Add(Named(std::to_string(number)));
            // Comes last, so that a test can override or spoil any value set above before the
            // board lays out its tiles in the Step below.
            change(made);
        });
        Step();
        return board;
    }

    static Ref<Sprite> Named(std::string name)
    {
        const Ref<Sprite> sprite = SolidSprite();
        // The board finds the picture for a tile by this name, not by its place in the list.
        sprite->SetName(std::move(name));
        return sprite;
    }
};

TEST_F(SwapJigsawTest, IsWonBySwappingAndThenIgnoresDrops)
{
    Open("SwapJigsaw");
    RectJigsaw& board = Find<RectJigsaw>("Board");
    for (int tile = 0; tile < 9; ++tile) {
        if (!board.pieces[tile]->CheckIfAtRightPosition()) {
            EXPECT_FALSE(IsSolved());
            // Each swap puts one tile right for good, since later swaps touch only slots whose
            // tile is still wrong. The 0.3 shows that a drop need not hit the centre.
            Drag(Where(std::to_string(tile + 1)), Vector2(board.canPlacePosition[tile]) + 0.3f);
        }
    }
    EXPECT_TRUE(IsSolved());

    pointer.Press(ToScreen(Where("1")));
    pointer.Glide(ToScreen(Where("9")));
    // Checked before the release: after the win a tile does not even follow the pointer.
    EXPECT_THAT(Where("1"), Near(Vector2(-200 / 70.0f, 2)));
    pointer.Release();
    EXPECT_EQ(board.pieces[0]->positionIndex, 0);
    EXPECT_THAT(log.TakeInfos(), ElementsAre("Finished!"));
}

TEST_F(SwapJigsawTest, LaysOutScaledTilesAndLiftsTheOneInHand)
{
    Deal([](RectJigsaw& board) {
        // Entry n is the slot, counted from 1, in which tile n starts. Tile 2 goes to slot 6 at
        // the bottom right and tile 3 to slot 1 at the top left.
        board.jigsawBoard = {2, 6, 1, 3, 4, 5};
        board.GetTransform().SetPosition({1, 1, 0});
        board.GetTransform().SetLocalScale(Vector3(3));
    });
    // Slot 6 lies at (2, -0.5) from the board's centre, which is at (1, 1). The board's own scale
    // of 3 must not stretch the distances or the tiles.
    EXPECT_THAT(Where("2"), Near(Vector2(3, 0.5f)));
    EXPECT_THAT(Where("3"), Near(Vector2(-1, 1.5f)));
    EXPECT_THAT(Find<BoxCollider2D>("3").GetBounds().size.x, testing::FloatNear(2, 0.05f));

    const SpriteRenderer& tile = Find<SpriteRenderer>("3");
    EXPECT_EQ(tile.GetSortingLayerName(), "GameStage");
    pointer.Press(ToScreen(Where("3")));
    EXPECT_EQ(tile.GetSortingOrder(), 3);
    pointer.Release();
    EXPECT_EQ(tile.GetSortingOrder(), 2);
}

TEST_F(SwapJigsawTest, JudgesADrop)
{
    struct Case {
        const char* what;
        bool mustNearby;
        Vector2 drop;
        // Where tile 3 should end, counted from 0.
        int slot;
        bool wins = false;
    };
    // The tile starts in slot 2, at the end of the top row, and the board starts solved.
    for (const Case& c : {Case{"far", false, {-2, -0.5f}, 3},
                          {"outside", false, {3.1f, 0.5f}, 2},
                          {"between the rows", false, {0, 0}, 2},
                          {"its own slot", false, {2.4f, 0.6f}, 2, true},
                          {"its own slot", true, {2.4f, 0.6f}, 2},
                          {"beside", true, {0, 0.5f}, 1},
                          {"below", true, {2, -0.5f}, 5},
                          {"diagonal", true, {0, -0.5f}, 2},
                          {"the start of the next row", true, {-2, -0.5f}, 2}}) {
        SCOPED_TRACE(c.what);
        const RectJigsaw& board = Deal([&](RectJigsaw& made) { made.mustNearby = c.mustNearby; });
        Drag(Where("3"), c.drop);
        EXPECT_THAT(Where("3"), Near(Vector2(board.canPlacePosition[c.slot])));
        // On a solved board tile slot + 1 sat in the target slot, so after a swap it must be in
        // slot 2. If the drop was refused, this is tile 3 itself.
        EXPECT_THAT(Where(std::to_string(c.slot + 1)), Near(Vector2(2, 0.5f)));
        // Putting a tile back into its own slot counts as a move and wins at once on a solved
        // board, but not under mustNearby.
        EXPECT_EQ(log.TakeInfos().size(), c.wins);
    }
}

TEST_F(SwapJigsawTest, APictureWithoutANumberEndsTheSearch)
{
    // "whole" now stands before "6". The search for 6 reaches it first, takes it as the answer
    // picture and never gets to "6".
    const RectJigsaw& board = Deal([](RectJigsaw& made) { made.pictures.Insert(5, Named("whole")); });
    EXPECT_EQ(board.pieces[4]->GetName(), "5");
    EXPECT_EQ(board.pieces[5]->GetName(), "whole");
    EXPECT_TRUE(
        RunScript("local _, ifAnswer = Engine.SceneObject.Find('Board'):GetComponent(Host.RectJigsaw):FindSprite(6) "
                  "return ifAnswer")
            .AsBool());
}

TEST_F(SwapJigsawTest, BadDataGivesOneErrorAndNoTiles)
{
    // A double 2 leaves out 1, and a seventh entry has no slot. Missing pictures are tried at the
    // start and in the middle, and sizes at zero and far too large.
    const std::pair<void (*)(RectJigsaw&), const char*> cases[] = {
        {[](RectJigsaw& board) { board.jigsawBoard[0] = 2; }, "each number from 1 to 6 once"},
        {[](RectJigsaw& board) { board.jigsawBoard.Add(7); }, "each number from 1 to 6 once"},
        {[](RectJigsaw& board) { board.pictures.RemoveAt(0); }, "no picture named \"1\""},
        {[](RectJigsaw& board) { board.pictures.RemoveAt(3); }, "no picture named \"4\""},
        {[](RectJigsaw& board) { board.columnCount = 0; }, "rows and columns"},
        {[](RectJigsaw& board) { board.rowCount = 2'000'000'000; }, "rows and columns"},
    };
    for (const auto& [spoil, message] : cases) {
        // Even when picture 4 is the one missing, the tiles before it must not be left behind.
        EXPECT_EQ(Deal(spoil).GetTransform().GetChildCount(), 0);
        EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr("\"Board\""), HasSubstr(message))));
    }
}

} // namespace
} // namespace test
