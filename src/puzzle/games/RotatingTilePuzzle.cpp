/*
 * Reads the direction of a tile from its angle, compares the board with successfulDirectionSet,
 * and can turn every tile to its answer. SkipGame starts ShowAnswer as a routine, which turns one
 * row at a time and then calls back. Child i of generatedGirdFather belongs to row i / mapWidth,
 * so the order of the children must agree with the direction sets.
 */
#include "puzzle/games/RotatingTilePuzzle.h"

#include "engine/reflect/Type.h"
#include "engine/render/Sprite.h"
#include "kits/tween/TransformTweens.h"

namespace host {
namespace {

using Direction = RotatingTileDirection;

// Exclusive: 91.5 degrees reads as Left, 92 as no direction.
constexpr float kToleranceDegrees = 2;
constexpr int kLongestSide = 1024;

// Degrees about z. The entries lie 90 apart, so with the tolerance above an angle matches at most
// one.
constexpr std::pair<Direction, float> kAngles[] = {
    {Direction::Up, 0}, {Direction::Down, 180}, {Direction::Left, 90}, {Direction::Right, 270}};

/// Nothing for a number that is no direction.
std::optional<Vector3> FindEulerAngles(Direction wanted)
{
    for (const auto& [direction, angle] : kAngles) {
        if (direction == wanted)
            return Vector3(0, 0, angle);
    }
    return std::nullopt;
}

void CheckSize(const RotatingTilePuzzle& puzzle)
{
    // Testing the shorter side against 0 and the longer against the limit covers both. A side of 0
    // passes and means an empty board; 5 by 1025 is refused.
    const auto [shorter, longer] = std::minmax(puzzle.mapWidth, puzzle.mapHeight);
    if (shorter < 0 || longer > kLongestSide)
        throw Fault("the sides of the board of \"{}\" must be from 0 to {}", puzzle.GetName(), kLongestSide);
}

} // namespace

Direction RotatingTilePuzzle::GetDirection(const Transform& tile)
{
    const float turned = tile.GetEulerAngles().z;
    for (const auto& [direction, angle] : kAngles) {
        if (std::abs(DeltaAngle(turned, angle)) < kToleranceDegrees)
            return direction;
    }
    LogError("RotatingTilePuzzle:非法角度");
    return Direction::Up;
}

void RotatingTilePuzzle::SetRotation(Transform& tile, Direction direction)
{
    // A number that is no direction leaves the tile as it is, while the two methods below treat it
    // as Up.
    if (const std::optional<Vector3> angles = FindEulerAngles(direction))
        tile.SetEulerAngles(*angles);
}

Quaternion RotatingTilePuzzle::GetQuaternionByDirection(Direction direction) const
{
    return FromEuler(FindEulerAngles(direction).value_or(Vector3()));
}

Tween& RotatingTilePuzzle::RotateToCorrectDirection(Transform& tile, Direction direction) const
{
    const Vector3 angles = FindEulerAngles(direction).value_or(Vector3());
    return TransformTweens::LocalRotate(tile, angles, rotationTimeInSkip).SetEase(Ease::Linear);
}

bool RotatingTilePuzzle::IsSuccessful() const
{
    // Goes by the children there are, not by mapWidth and mapHeight: a board with none counts as
    // solved, and a tile without an answer raises if the check gets that far.
    const Transform& board = GetBoard();
    for (int i = 0; i < board.GetChildCount(); ++i) {
        if (GetDirection(board.GetChild(i)) != GetAnswer(i))
            return false;
    }
    return true;
}

void RotatingTilePuzzle::SkipGame(Callback<void()> callback)
{
    StartRoutine(ShowAnswer(std::move(callback)));
}

// The callback is taken by value so that it lives on across the waits. With 5 rows at 0.3 seconds
// it is called after about 1.5 seconds, and with no rows without a wait.
Routine RotatingTilePuzzle::ShowAnswer(Callback<void()> callback)
{
    for (int row = 0; row < mapHeight; ++row) {
        const std::vector<Ref<Tween>> turns = TurnRowToAnswer(row);
        co_await Seconds{rotationTimeInSkip};
        // Tweens move later in the frame than routines, and the callback must not find a tile one step short.
        for (const Ref<Tween>& turn : turns)
            turn->Complete();
    }
    callback.CallOnce();
}

std::vector<Ref<Tween>> RotatingTilePuzzle::TurnRowToAnswer(int row) const
{
    // Repeated for each row, since the sizes can change while ShowAnswer waits.
    CheckSize(*this);
    std::vector<Ref<Tween>> turns;
    // Row 2 of a board 5 wide is children 10 to 14.
    for (int i = row * mapWidth; i < (row + 1) * mapWidth; ++i)
        turns.emplace_back(RotateToCorrectDirection(GetBoard().GetChild(i), GetAnswer(i)));
    return turns;
}

const Transform& RotatingTilePuzzle::GetBoard() const
{
    if (!generatedGirdFather)
        throw Fault("\"{}\" has no generatedGirdFather", GetName());
    return generatedGirdFather->GetTransform();
}

Direction RotatingTilePuzzle::GetAnswer(int tileIndex) const
{
    // Guards the division. Tile 7 on a board 5 wide is row 1, column 2.
    if (mapWidth > 0) {
        const auto [row, column] = std::div(tileIndex, mapWidth);
        if (row < successfulDirectionSet.Count() && column < successfulDirectionSet[row]->directions.Count())
            return successfulDirectionSet[row]->directions[column];
    }
    throw Fault("the successfulDirectionSet of \"{}\" has no entry for tile {}", GetName(), tileIndex);
}

void RotatingTilePuzzle::OnValidate()
{
    // Must come first: a negative side would turn into a huge size in resize.
    CheckSize(*this);
    FitToBoard(initialDirectionSet);
    FitToBoard(successfulDirectionSet);
}

// The const does not cover the rows, which are changed in place. Entries that fit are kept and
// missing ones become Up, so a row cut from 5 to 3 and widened again ends in two Ups.
void RotatingTilePuzzle::FitToBoard(const DirectionSet& rows) const
{
    rows.Items().resize(mapHeight);
    for (Ref<RotatingTileDirectionRow>& row : rows) {
        if (!row)
            row = New<RotatingTileDirectionRow>();
        row->directions.Items().resize(mapWidth, Direction::Up);
    }
}

void Describe(Type<RotatingTilePuzzle>& type)
{
    type.Summary("A board of tiles that must each point the right way.");
    using Puzzle = RotatingTilePuzzle;
    using Row = Puzzle::RotatingTileDirectionRow;

    Type<Row> row = type.Nested<Row>("RotatingTileDirectionRow");
    row.Summary("One row of a rotating-tile board's directions.");
    row.Constructor<>();
    row.Field("directions", &Row::directions);
    // Lets a row be used like a list itself; the indexer and the members below work on the same
    // directions as the field.
    row.Indexer([](Row& self, int index) { return self.directions[index]; },
                [](Row& self, int index, Direction value) { self.directions[index] = value; });
    row.Property("Count", [](Row& self) { return self.directions.Count(); });
    row.Method("Add", [](Row& self, Direction value) { self.directions.Add(value); });
    row.Method("RemoveAt", [](Row& self, int index) { self.directions.RemoveAt(index); });

    Type<Puzzle::SpriteRow> spriteRow = type.Nested<Puzzle::SpriteRow>("SpriteRow");
    spriteRow.Summary("One row of a rotating-tile board's sprites.");
    spriteRow.Constructor<>();
    spriteRow.Field("sprites", &Puzzle::SpriteRow::sprites);

    type.Base<Component>();
    type.Field("rotationTimeInSkip", &Puzzle::rotationTimeInSkip);
    type.Field("mapHeight", &Puzzle::mapHeight);
    type.Field("mapWidth", &Puzzle::mapWidth);
    type.Field("generatedGirdFather", &Puzzle::generatedGirdFather);
    type.Field("gridTemplate", &Puzzle::gridTemplate);
    type.Field("initialDirectionSet", &Puzzle::initialDirectionSet);
    type.Field("successfulDirectionSet", &Puzzle::successfulDirectionSet);
    type.Field("mapSprites", &Puzzle::mapSprites);
    type.StaticMethod("GetDirection", &Puzzle::GetDirection);
    type.StaticMethod("SetRotation", &Puzzle::SetRotation);
    type.Method("GetQuaternionByDirection", &Puzzle::GetQuaternionByDirection);
    type.Method("RotateToCorrectDirection", &Puzzle::RotateToCorrectDirection);
    type.Method("IsSuccessful", &Puzzle::IsSuccessful);
    type.Method("SkipGame", &Puzzle::SkipGame);
    type.Method("ShowAnswer", &Puzzle::ShowAnswer);
}

} // namespace host
