#pragma once

#include "support/Host.h"

namespace engine {
class SpriteRenderer;
}

namespace host {

/// One piece of a JigsawManager.
class JigsawPieces final : public Component {
public:
    /// Fades the piece out and then deactivates it.
    void Finished();
    Routine HideRoutine();

    float hideTimeDuration = 0;
    /// From 1.
    int pieceIndex = 0;
    /// The numbers of the pieces that border it in the finished picture.
    List<int> nearbyIndex;

private:
    friend void Describe(Type<JigsawPieces>&);

    float startHideTime = 0;
    Ref<SpriteRenderer> sprite;
};

/// A jigsaw of seven pieces that have no home: they snap to each other wherever they lie, and once they are one set
/// they give way to the finished picture. Its children are the pieces in the order of their numbers, and then that
/// picture.
///
/// The scene or a script does the dragging, through MoveSets and CheckNearbyPieces, and reads `isFinished`.
class JigsawManager final : public Component {
public:
    static constexpr int kPieceCount = 7;

    /// The numbers of pieces that have snapped together.
    class JigsawSet final : public Object {
    public:
        JigsawSet() = default;
        JigsawSet(int first, int second) : pieces{first, second} {}

        int Count() const { return pieces.Count(); }
        int GetPiese(int index) const { return pieces[index]; }
        bool CheckIfContained(int number) const { return pieces.Contains(number); }
        void PushNewPiece(int number) { pieces.Add(number); }
        void CombinedAnotherSet(const JigsawSet& other);

        List<int> pieces;
    };

    /// Moves the piece of that number, and all of its set, in the world.
    void MoveSets(int index, Vector3 deltaPos);
    /// For a piece that was released: snaps it to the first neighbour that is in reach, and finishes if that was all.
    void CheckNearbyPieces(const JigsawPieces& piece);
    void JigsawFinished();
    Routine ShowRoutine();

    /// Hides the picture and clears `isFinished`. The sets stay, and `jigsawPieces` gains the children once more.
    void OnEnable() override;

    List<Ref<JigsawPieces>> jigsawPieces;
    Ref<Transform> answer;
    Ref<SpriteRenderer> answerRender;
    /// Where each piece lies in the finished picture. Only the differences matter.
    List<Vector3> values;
    List<Ref<JigsawSet>> sets;
    float allowedDistance = 0.5f;
    bool isFinished = false;
    float showTimeDuration = 0;

private:
    friend void Describe(Type<JigsawManager>&);

    /// Where the piece of that number is in the lists. Raises when there is no such piece.
    int GetEntry(int number) const;
    Transform& GetPiece(int number) const { return jigsawPieces[GetEntry(number)]->GetTransform(); }
    Vector3 GetValue(int number) const;
    /// -1 for a piece that is in none.
    int FindSet(int number) const;
    // Record the set of the piece in hand and of the neighbour it snaps to, -1 for none.
    void Choose(int setIndex);
    void Check(int setIndex);
    /// The chosen piece's set, or that piece alone.
    List<int> GetChosenPieces(int number) const;
    bool TrySnap(const JigsawPieces& piece, int neighbour);
    void Join(int number, int neighbour);

    float startShowTime = 0;
    // What the latest move or check found, for the piece in hand and for the neighbour that it snapped to.
    bool checkPieceInSet = false;
    int checkPieceSetIndex = -1;
    bool choosePieceInSet = false;
    int choosePieceSetIndex = -1;
    bool adsorption = false;
};

} // namespace host
