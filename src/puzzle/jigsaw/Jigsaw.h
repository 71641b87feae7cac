#pragma once

#include "engine/physics/Physics2D.h"
#include "engine/reflect/Map.h"
#include "puzzle/games/MiniGame.h"
#include "support/Stack.h"

namespace engine {
class Sprite;
}

namespace host {

/// A free-form jigsaw of sprites with draggers. A piece dropped near its home glides there and locks, and neighbours
/// that are dropped side by side join into a group that moves as one.
///
/// It does nothing by itself: the scene or a script connects each dragger to the three handlers and calls
/// InitNearbyInfo on each record. Nor does it raise GamePassed: ask CheckIfFinish.
class Jigsaw final : public MiniGameComp {
public:
    class NearbyInfo final : public Object {
    public:
        /// Until this has run the piece has no neighbours. Running it again undoes no join.
        void InitNearbyInfo();
        /// Joins a neighbour. False for an object that is none.
        bool AddNewNearby(const Ref<SceneObject>& neighbour);

        Ref<SceneObject> pieceObject;
        /// The pieces that border it in the finished picture.
        List<Ref<SceneObject>> nearbyArr;
        /// Whether each of them is joined to it.
        Map<Ref<SceneObject>, bool> dicConnected;
    };

    // For the dragger's OnStartDrag, OnUpdateDragBeforeCheck and OnEndDrag.
    void StartDragHandler(SceneObject& piece);
    void UpdateBeforeCheckDragHandler(SceneObject& piece);
    void EndDragHandler(SceneObject& piece);

    /// Whether no piece is farther than AllowedDistance from its home.
    bool CheckIfFinish() const;
    /// Heaps the pieces round their parent's origin, unless `initialized`.
    void SetPiecePosRandom();

    Ref<NearbyInfo> GetNearbyInfoBySceneObject(const Ref<SceneObject>& piece) const;
    /// False when it is there already.
    bool AddToMoveGroup(NearbyInfo& record);
    std::vector<RaycastHit2D> GetCurrentRaycastHits(const SceneObject& piece) const;
    Vector3 GetScreenToWorldPoint() const { return GetPointerPosition(); }

    void EnterGame() override {}
    void ExitGame() override {}
    void ReloadGame() override {}

    /// How near a piece must be to its home to lock, and to its place beside a neighbour to join that.
    float AllowedDistance = 0;
    List<Ref<SceneObject>> lstPiecesGo;
    /// The home of each piece, as a local position.
    List<Vector3> lstPiecesPos;
    bool CanDragFromCorrectPos = true;
    /// How far the pointer must travel to pull a locked piece out.
    float DragFromCorrectPosDistance = 0.1f;
    /// Whether neighbours join.
    bool AutoMagnetize = false;
    /// Of a glide, in units a second.
    float MagSpeed = 0.2f;
    List<Ref<NearbyInfo>> nearbyInfo;
    /// Of a group while it is dragged.
    int topSortingOrder = 2;
    bool initialized = false;

    // Kept for the scene and its scripts; no rule reads them.
    Ref<Sprite> BackgroundSprite;
    List<Ref<Sprite>> JigsawPieces;
    List<Ref<SceneObject>> checkedPieces;
    float MagnetizeDistance = 0.1f;
    Ref<Transform> piecesParent;
    Ref<Transform> background;

private:
    friend void Describe(Type<Jigsaw>&);

    Vector3 GetHome(SceneObject& piece) const;
    /// From the piece's home to where it is.
    Vector3 GetDisplacement(SceneObject& piece) const;
    NearbyInfo& GetNeighbourRecord(SceneObject& neighbour) const;

    /// Fills lstMoveGroup with all that is joined to the piece, and lifts them to the highest order among them.
    void GetMoveGroup(SceneObject& piece);
    void SetGroupOrder(int order);
    void ShapeGroupAround(SceneObject& piece);
    void DragGroupAlong(const SceneObject& piece);

    void UpdateBottomPiecesSortingOrder(SceneObject& piece);
    void LockGroupAtHome();
    void CheckIfHasNearedPiece();
    Routine MoveToTargetPosCR(Ref<SceneObject> piece, Vector3 target);

    List<Ref<NearbyInfo>> lstMoveGroup;
    /// The records whose neighbours the walk of a group has yet to take.
    Stack<Ref<NearbyInfo>> checkStack;
    int moveGroupSortingOrder = 0; // From before the drag.
    Vector3 startDragPosition;
    Vector3 mouseLastFramePos;
    bool moveFromCorrectPos = false;
    float startMoveTime = 0; // One for all glides: a new glide sends those under way back to their start.
};

} // namespace host
