/*
 * Builds a grid of draggable tiles from numbered pictures and swaps them until each lies in its
 * own slot. OnCreate measures a picture and sizes the lists; OnStart then checks the board and
 * makes the tiles as children of the jigsaw. A dropped tile asks the jigsaw for a swap, which
 * depends on where the pointer is and not on the tile's own position, and goes back if it is
 * refused. After a swap all tiles are compared with their slots, and a win locks the draggers
 * through GamePassed.
 */
#include "puzzle/jigsaw/RectJigsaw.h"

#include "engine/core/Strings.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Type.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <ranges>

namespace host {
namespace {

// Checked before the sides are multiplied, so a board has at most 64 x 64 = 4096 slots and the
// product cannot overflow.
constexpr int kLongestSide = 64;
constexpr int kTileLayer = 7;
constexpr std::string_view kTileSortingLayer = "GameStage";
constexpr int kTileSortingOrder = 2;

} // namespace

void RectPiece::InitPiece(int piece, int position, RectJigsaw& manager)
{
    pieceIndex = piece;
    positionIndex = position;
    jigsawManager = manager;
    const SpriteDragger& dragger = Required<SpriteDragger>(GetSceneObject());
    dragger.OnStartDrag.AddListener(*this, &RectPiece::StartDragHandler);
    dragger.OnEndDrag.AddListener(*this, &RectPiece::CheckIfCanPutDown);
}

void RectPiece::SetWorldPosition(Vector3 worldPosition, int position)
{
    GetTransform().SetPosition(worldPosition);
    positionIndex = position;
}

void RectPiece::StartDragHandler(const SpriteDragger::DragEvent&)
{
    startMovePosition = GetTransform().GetPosition();
    ChangeSortingOrder(+1);
}

void RectPiece::CheckIfCanPutDown(const SpriteDragger::DragEvent&)
{
    // Takes back the +1 of StartDragHandler, which put the dragged tile at order 3 over the others
    // at 2.
    ChangeSortingOrder(-1);
    // On success IfCanPutDown has already moved both tiles, so only a refusal has to set a
    // position here.
    if (jigsawManager->IfCanPutDown(*this))
        jigsawManager->CheckIfFinished();
    else
        GetTransform().SetPosition(startMovePosition);
    startMovePosition = Vector3(-1);
}

void RectPiece::ChangeSortingOrder(int change) const
{
    SpriteRenderer& renderer = Required<SpriteRenderer>(GetSceneObject());
    // The sum is made in double, where one more than the largest int is still exact and does not
    // overflow.
    renderer.SetSortingOrder(ToInt(static_cast<double>(renderer.GetSortingOrder()) + change));
}

void RectJigsaw::OnCreate()
{
    GamePassed.AddListener(*this, &RectJigsaw::GameFished);
    const Vector3 size = GetPicture(0).GetBounds().size;
    pieceWidth = size.x;
    pieceHeight = size.y;
    // GetSlotCount gives at least 1 or raises, so a list that is still empty in OnStart means that
    // OnCreate did not get this far. The entries stay null until InitJigsaw replaces them.
    pieces.Items().resize(GetSlotCount());
    canPlacePosition.Items().resize(GetSlotCount());
}

void RectJigsaw::OnStart()
{
    if (pieces.IsEmpty()) // OnCreate has said why.
        return;
    InitGameScale();
    InitJigsaw();
}

// Goes through the pictures in list order, so numbered ones must come before the finished picture.
// With "1", "2" and "whole", index 2 gives "2", while 3 gives "whole" with ifAnswer set. Without
// "whole", 3 gives null and ifAnswer stays false.
Ref<Sprite> RectJigsaw::FindSprite(int index, bool& ifAnswer) const
{
    ifAnswer = false;
    for (const Ref<Sprite>& picture : pictures) {
        const std::optional<int> number = ParseInt(picture->GetName());
        ifAnswer = !number;
        if (ifAnswer || number == index)
            return picture;
    }
    return nullptr;
}

void RectJigsaw::InitJigsaw()
{
    // Comes first, so that a bad board raises before any size is scaled or any tile exists.
    CheckBoard();
    // OnCreate left the size unscaled, but the slots and the pointer tests need it as MakeTile
    // shows the tiles.
    pieceWidth *= localScale.x;
    pieceHeight *= localScale.y;

    // Centres the grid on the jigsaw. With 3 x 3 the middle cell is (1, 1), so slot 0 lies one
    // width to the left and, as rows count downwards while y goes up, one height above. With 4
    // columns the middle is 1.5, between two slots.
    const Vector2 middleCell = Vector2(columnCount - 1, rowCount - 1) / 2.0f;
    canPlacePosition.Clear();
    for (int slot = 0; slot < GetSlotCount(); ++slot)
        canPlacePosition.Add(Vector3((Vector2(GetCell(slot)) - middleCell) * Vector2(pieceWidth, -pieceHeight), 0));

    pieces.Clear();
    for (int tile = 0; tile < GetSlotCount(); ++tile) {
        RectPiece& piece = MakeTile(tile);
        pieces.Add(piece);
        PutInSlot(piece, piece.positionIndex);
    }
}

int RectJigsaw::GetSlotCount() const
{
    if (std::min(rowCount, columnCount) < 1 || std::max(rowCount, columnCount) > kLongestSide)
        throw Fault("the jigsaw \"{}\" must have from 1 to {} rows and columns", GetName(), kLongestSide);
    return rowCount * columnCount;
}

Sprite& RectJigsaw::GetPicture(int tile) const
{
    bool isAnswer = false;
    const Ref<Sprite> picture = FindSprite(tile + 1, isAnswer);
    if (!picture)
        throw Fault("the jigsaw \"{}\" has no picture named \"{}\"", GetName(), tile + 1);
    return *picture;
}

void RectJigsaw::CheckBoard() const
{
    const int count = GetSlotCount();
    // Compares length and contents in any order: 2 x 2 accepts 3, 1, 4, 2 but neither 1, 1, 2, 3
    // nor a list of five. The swaps rely on this start with one tile in each slot.
    if (!std::ranges::is_permutation(jigsawBoard.Items(), std::views::iota(1, count + 1)))
        throw Fault("the jigsawBoard of \"{}\" must hold each number from 1 to {} once", GetName(), count);
    // Called only to raise for a missing picture while there are no tiles yet.
    for (int tile = 0; tile < count; ++tile)
        GetPicture(tile);
}

RectPiece& RectJigsaw::MakeTile(int tile)
{
    Sprite& picture = GetPicture(tile);
    SceneObject& object = SceneObject::Create(picture.GetName());
    object.SetLayer(kTileLayer);
    object.GetTransform().SetLocalScale(localScale);
    object.GetTransform().SetParent(GetTransform());

    RectPiece& piece = object.AddComponent<RectPiece>();
    // The board counts from 1 and slots from 0: a first entry of 5 starts tile 0 in slot 4, the
    // middle of 3 x 3.
    piece.InitPiece(tile, jigsawBoard[tile] - 1, *this);

    // Describe lists the renderer and the dragger as required by RectPiece, which is why neither
    // is added here.
    SpriteRenderer& renderer = Required<SpriteRenderer>(object);
    renderer.sprite = picture;
    renderer.SetSortingLayerName(kTileSortingLayer);
    renderer.SetSortingOrder(kTileSortingOrder);
    object.AddComponent<BoxCollider2D>();
    // Stays last, when the sprite is set and the collider exists.
    Required<SpriteDragger>(object).MatchColliderAndSprite();
    return piece;
}

bool RectJigsaw::IfCanPutDown(RectPiece& piece)
{
    if (m_Finished || !CheckIfInArea())
        return false;
    const int target = GetMousePositionIndex();
    // A drop on the tile's own slot is no neighbour and is refused under mustNearby. Otherwise it
    // counts as a swap with itself, which centres the tile again.
    if (target < 0 || (mustNearby && !AreAdjacent(piece.positionIndex, target)))
        return false;
    // The other tile moves first, while piece.positionIndex still names the slot being vacated. In
    // the reverse order that slot would be lost, and two tiles would claim the target during the
    // search.
    PutInSlot(*FindPiecesAtPosition(target), piece.positionIndex);
    PutInSlot(piece, target);
    return true;
}

bool RectJigsaw::CheckIfInArea() const
{
    const Vector3 away = glm::abs(GetPointerPosition() - GetTransform().GetPosition());
    // Half the board on each side of its centre: with 3 columns of width 2, a pointer up to 3 away
    // is inside.
    return away.x <= pieceWidth * columnCount / 2 && away.y <= pieceHeight * rowCount / 2;
}

int RectJigsaw::GetMousePositionIndex() const
{
    const Vector3 pointer = GetPointerPosition();
    for (int slot = 0; slot < canPlacePosition.Count(); ++slot) {
        const Vector3 away = glm::abs(pointer - GetSlotCentre(slot));
        if (away.x < pieceWidth / 2 && away.y < pieceHeight / 2)
            return slot;
    }
    return -1;
}

Ref<RectPiece> RectJigsaw::FindPiecesAtPosition(int positionIndex) const
{
    for (const Ref<RectPiece>& piece : pieces) {
        // Null entries are possible between OnCreate and InitJigsaw.
        if (piece && piece->positionIndex == positionIndex)
            return piece;
    }
    return nullptr;
}

// With 3 columns, slot 5 is column 2 of row 1. The index check keeps a slot beyond the board from
// yielding a plausible cell.
Vector2Int RectJigsaw::GetCell(int slot) const
{
    CheckIndex(slot, GetSlotCount());
    return {slot % columnCount, slot / columnCount};
}

// Works on cells because neighbouring numbers may be far apart: with 3 columns, slots 2 and 3 are
// (2, 0) and (0, 1), a distance of 3. Slots 1 and 4 are at distance 1, and diagonal ones at 2.
bool RectJigsaw::AreAdjacent(int slot, int otherSlot) const
{
    const Vector2Int apart = glm::abs(GetCell(slot) - GetCell(otherSlot));
    return apart.x + apart.y == 1;
}

void RectJigsaw::CheckIfFinished()
{
    const auto isHome = [](const Ref<RectPiece>& piece) { return piece->CheckIfAtRightPosition(); };
    if (std::ranges::all_of(pieces.Items(), isHome))
        GameWin();
}

void RectJigsaw::GameWin()
{
    // Set before the event, so that swaps are already refused while the listeners run.
    m_Finished = true;
    GamePassed.Invoke();
}

void RectJigsaw::GameFished()
{
    LogInfo("Finished!");
    for (const Ref<SpriteDragger>& dragger : GetSceneObject().GetComponentsInChildren<SpriteDragger>())
        dragger->DisableDragger();
}

void Describe(Type<RectPiece>& type)
{
    type.Summary("One tile of a grid jigsaw.");
    type.Base<Component>();
    type.Requires<SpriteRenderer>();
    type.Requires<SpriteDragger>();
    type.Field("pieceIndex", &RectPiece::pieceIndex);
    type.Field("positionIndex", &RectPiece::positionIndex);
    type.Field("jigsawManager", &RectPiece::jigsawManager);
    // Has a meaning only during a drag.
    type.Field("startMovePosition", &RectPiece::startMovePosition).NotStored();
    type.Property("PieceIndex", [](RectPiece& piece) { return piece.pieceIndex; });
    type.Property("PositionIndex", [](RectPiece& piece) { return piece.positionIndex; });
    type.Method("InitPiece", &RectPiece::InitPiece);
    type.Method("SetWorldPosition", &RectPiece::SetWorldPosition);
    type.Method("CheckIfAtRightPosition", &RectPiece::CheckIfAtRightPosition);
    type.Method("StartDragHandler", &RectPiece::StartDragHandler);
    type.Method("CheckIfCanPutDown", &RectPiece::CheckIfCanPutDown);
}

void Describe(Type<RectJigsaw>& type)
{
    type.Summary("A picture cut into a grid of tiles, which change places when one is dropped on another.");
    type.Base<MiniGameComp>();
    type.Field("rowCount", &RectJigsaw::rowCount);
    type.Field("columnCount", &RectJigsaw::columnCount);
    type.Field("pictures", &RectJigsaw::pictures);
    type.Field("pieces", &RectJigsaw::pieces).NotStored();
    type.Field("pieceWidth", &RectJigsaw::pieceWidth);
    type.Field("pieceHeight", &RectJigsaw::pieceHeight);
    type.Field("canPlacePosition", &RectJigsaw::canPlacePosition).NotStored();
    type.Field("jigsawBoard", &RectJigsaw::jigsawBoard);
    type.Field("mustNearby", &RectJigsaw::mustNearby);
    type.Method("FindSprite", &RectJigsaw::FindSprite);
    type.Method("InitJigsaw", &RectJigsaw::InitJigsaw);
    type.Method("IfCanPutDown", &RectJigsaw::IfCanPutDown);
    type.Method("CheckIfInArea", &RectJigsaw::CheckIfInArea);
    type.Method("GetMousePositionIndex", &RectJigsaw::GetMousePositionIndex);
    type.Method("FindPiecesAtPosition", &RectJigsaw::FindPiecesAtPosition);
    type.Method("CheckIfFinished", &RectJigsaw::CheckIfFinished);
    type.Method("GameFished", &RectJigsaw::GameFished);
}

} // namespace host
