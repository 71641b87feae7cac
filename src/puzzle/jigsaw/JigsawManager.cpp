/*
 * Snaps numbered pieces together wherever they lie, and replaces them with the answer picture once
 * all are joined. MoveSets shifts a piece with its set, and CheckNearbyPieces tries the piece's
 * listed neighbours and merges sets. An entry of sets holds the numbers of pieces that have
 * snapped together; a piece in none stands alone. The choose and check indices carry the two sides
 * of a join between methods, with -1 for no set. At the end the pieces fade out while the answer
 * fades in.
 */
#include "puzzle/jigsaw/JigsawManager.h"

#include "engine/reflect/Type.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Time.h"
#include "puzzle/games/MiniGame.h"

namespace host {
namespace {

enum class Fading { In, Out };

/// By one fixed step's share of the whole way at a time.
Routine Fade(Ref<SpriteRenderer> renderer, Fading fading, float startTime, float duration)
{
    // With a fixed step of 0.02 seconds and a duration of 1 second, alpha changes by 0.02 each
    // time, up or down.
    const float step = (fading == Fading::In ? 1 : -1) * Time::FixedDelta() / duration;
    while (Time::Now() - startTime <= duration) {
        renderer->color.a = Clamp01(renderer->color.a + step);
        co_await FixedStep{};
    }
    // The steps need not add up to a whole fade, so the end value is set outright.
    renderer->color.a = fading == Fading::In ? 1 : 0;
}

} // namespace

void JigsawPieces::Finished()
{
    sprite = Required<SpriteRenderer>(GetSceneObject());
    StartRoutine(HideRoutine());
}

Routine JigsawPieces::HideRoutine()
{
    startHideTime = Time::Now();
    co_await Fade(sprite, Fading::Out, startHideTime, hideTimeDuration);
    // Comes after the awaited fade, since switching the object off sooner would hide it before it
    // had faded.
    GetSceneObject().SetActive(false);
}

void JigsawManager::JigsawSet::CombinedAnotherSet(const JigsawSet& other)
{
    // A copy, since it may be this very set.
    for (const int number : other.pieces.Clone())
        pieces.Add(number);
}

void JigsawManager::OnEnable()
{
    const std::vector<Transform*>& children = GetTransform().GetChildren();
    // Tested first, because on an empty list size() - 1 would wrap round and back() would have no
    // element to give.
    if (children.empty())
        throw Fault("there is no last child to be the answer");
    // The order of the children matters: the last is the answer and those before it are the
    // pieces, with piece 1 first.
    for (const Transform* child : std::span(children).first(children.size() - 1))
        jigsawPieces.Add(Required<JigsawPieces>(child->GetSceneObject()));

    answer = children.back();
    answerRender = Required<SpriteRenderer>(answer->GetSceneObject());
    answerRender->color.a = 0;
    answer->GetSceneObject().SetActive(false);
    isFinished = false;
}

void JigsawManager::MoveSets(int index, Vector3 deltaPos)
{
    // GetChosenPieces reads the index set here, so this call must precede it.
    Choose(FindSet(index));
    for (const int number : GetChosenPieces(index))
        GetPiece(number).SetPosition(GetPiece(number).GetPosition() + deltaPos);
}

void JigsawManager::CheckNearbyPieces(const JigsawPieces& piece)
{
    if (isFinished)
        return;
    Choose(-1);
    Check(-1);
    adsorption = false;
    if (piece.nearbyIndex.IsEmpty()) {
        LogWarning("Not correctly set piece's nearby index!");
        return;
    }
    // The search stops at the first neighbour that snaps, so one call makes at most one join.
    adsorption = std::ranges::any_of(piece.nearbyIndex.Clone().Items(),
                                     [&](int neighbour) { return TrySnap(piece, neighbour); });
    if (sets.Count() == 1 && sets[0]->Count() == kPieceCount)
        JigsawFinished();
}

bool JigsawManager::TrySnap(const JigsawPieces& piece, int neighbour)
{
    const int number = piece.pieceIndex;
    const Vector3 anchor = GetPiece(neighbour).GetPosition();
    // The values are the pieces' places in the picture, so their difference tells where the
    // neighbour ought to be. With this piece at (5, 5), its value (0, 0) and the neighbour's (1,
    // 0), that is (6, 5).
    const Vector3 expected = piece.GetTransform().GetPosition() + GetValue(neighbour) - GetValue(number);
    // Written as a negated less-than, so a distance that is not a number also counts as too far.
    if (!(glm::distance(expected, anchor) < allowedDistance))
        return false;

    Choose(FindSet(number));
    const List<int> chosen = GetChosenPieces(number);
    // The two are joined already. Returning false lets the search go on to the next neighbour.
    if (chosen.Contains(neighbour))
        return false;
    // The moved piece's set comes to the neighbour, which stays put. Each member is placed by its
    // own value, so small errors from earlier moves do not add up.
    for (const int member : chosen)
        GetPiece(member).SetPosition(anchor + GetValue(member) - GetValue(neighbour));
    Join(number, neighbour);
    return true;
}

void JigsawManager::Join(int number, int neighbour)
{
    // TrySnap has chosen the piece's own set, so both sides are known from here. It has also ruled
    // out that they are the same set.
    Check(FindSet(neighbour));
    if (choosePieceSetIndex >= 0 && checkPieceSetIndex >= 0) {
        sets[choosePieceSetIndex]->CombinedAnotherSet(*sets[checkPieceSetIndex]);
        // Later sets move down by one, so a chosen index above this one no longer fits. MoveSets
        // and TrySnap choose afresh before they read it.
        sets.RemoveAt(checkPieceSetIndex);
    } else if (choosePieceSetIndex >= 0) {
        sets[choosePieceSetIndex]->PushNewPiece(neighbour);
    } else if (checkPieceSetIndex >= 0) {
        sets[checkPieceSetIndex]->PushNewPiece(number);
    } else {
        // Two lone pieces start a new set.
        sets.Add(New<JigsawSet>(number, neighbour));
    }
}

void JigsawManager::JigsawFinished()
{
    LogInfo("Finished!");
    answer->GetSceneObject().SetActive(true);
    isFinished = true;

    Vector2 sum;
    for (int number = 1; number <= kPieceCount; ++number)
        sum += Vector2(GetPiece(number).GetPosition());
    // The mean of the piece positions puts the answer where the picture was put together, with z
    // at 0.
    answer->SetPosition(Vector3(sum / float{kPieceCount}, 0));

    for (const Ref<JigsawPieces>& piece : jigsawPieces.Clone())
        piece->Finished();
    StartRoutine(ShowRoutine());
}

Routine JigsawManager::ShowRoutine()
{
    startShowTime = Time::Now();
    co_await Fade(answerRender, Fading::In, startShowTime, showTimeDuration);
}

int JigsawManager::GetEntry(int number) const
{
    // Pieces count from 1 and list entries from 0, so piece 3 is entry 2.
    if (number < 1 || number > jigsawPieces.Count())
        throw Fault("the jigsaw \"{}\" has no piece {}", GetName(), number);
    return number - 1;
}

Vector3 JigsawManager::GetValue(int number) const
{
    // The values are a list of their own and may be shorter than that of the pieces, hence a
    // second check.
    if (GetEntry(number) >= values.Count())
        throw Fault("the values of the jigsaw \"{}\" have no entry for piece {}", GetName(), number);
    return values[GetEntry(number)];
}

void JigsawManager::Choose(int setIndex)
{
    // The index and its flag change together here, so they cannot disagree after a call.
    choosePieceSetIndex = setIndex;
    choosePieceInSet = setIndex >= 0;
}

void JigsawManager::Check(int setIndex)
{
    checkPieceSetIndex = setIndex;
    checkPieceInSet = setIndex >= 0;
}

int JigsawManager::FindSet(int number) const
{
    // Join keeps a piece in one set at most, so the first match settles it.
    for (int i = 0; i < sets.Count(); ++i) {
        if (sets[i]->CheckIfContained(number))
            return i;
    }
    return -1;
}

List<int> JigsawManager::GetChosenPieces(int number) const
{
    // A lone piece comes back as a list of one, so callers need not treat it apart.
    return choosePieceSetIndex >= 0 ? sets[choosePieceSetIndex]->pieces : List<int>{number};
}

void Describe(Type<JigsawPieces>& type)
{
    type.Summary("One piece of a seven-piece jigsaw.");
    type.Base<Component>();
    type.Field("hideTimeDuration", &JigsawPieces::hideTimeDuration);
    type.Field("startHideTime", &JigsawPieces::startHideTime).NotStored();
    type.Field("pieceIndex", &JigsawPieces::pieceIndex);
    type.Field("nearbyIndex", &JigsawPieces::nearbyIndex);
    type.Field("sprite", &JigsawPieces::sprite).NotStored();
    type.Property("PieceIndex", [](JigsawPieces& piece) { return piece.pieceIndex; });
    type.Property("NearbyIndex", [](JigsawPieces& piece) { return piece.nearbyIndex; });
    type.Method("Finished", &JigsawPieces::Finished);
    type.Method("HideRoutine", &JigsawPieces::HideRoutine);
}

void Describe(Type<JigsawManager>& type)
{
    type.Summary("A jigsaw of seven pieces that snap to each other wherever they lie.");
    using JigsawSet = JigsawManager::JigsawSet;
    Type<JigsawSet> set = type.Nested<JigsawSet>("JigsawSet");
    set.Summary("The numbers of pieces that have snapped together.");
    set.Constructor<int, int>();
    set.Field("pieces", &JigsawSet::pieces);
    set.Property("Count", &JigsawSet::Count);
    set.Method("GetPiese", &JigsawSet::GetPiese);
    set.Method("CheckIfContained", &JigsawSet::CheckIfContained);
    set.Method("PushNewPiece", &JigsawSet::PushNewPiece);
    set.Method("CombinedAnotherSet", &JigsawSet::CombinedAnotherSet);

    type.Base<Component>();
    type.Field("jigsawPieces", &JigsawManager::jigsawPieces);
    type.Field("answer", &JigsawManager::answer);
    type.Field("answerRender", &JigsawManager::answerRender);
    type.Field("values", &JigsawManager::values);
    type.Field("sets", &JigsawManager::sets);
    type.Field("allowedDistance", &JigsawManager::allowedDistance);
    type.Field("isFinished", &JigsawManager::isFinished);
    type.Field("showTimeDuration", &JigsawManager::showTimeDuration);
    type.Field("startShowTime", &JigsawManager::startShowTime).NotStored();
    // The indices and flags of a join are not stored, since they are worked out anew from sets,
    // which is.
    type.Field("checkPieceInSet", &JigsawManager::checkPieceInSet).NotStored();
    type.Field("checkPieceSetIndex", &JigsawManager::checkPieceSetIndex).NotStored();
    type.Field("choosePieceInSet", &JigsawManager::choosePieceInSet).NotStored();
    type.Field("choosePieceSetIndex", &JigsawManager::choosePieceSetIndex).NotStored();
    type.Field("adsorption", &JigsawManager::adsorption).NotStored();
    type.Method("MoveSets", &JigsawManager::MoveSets);
    type.Method("CheckNearbyPieces", &JigsawManager::CheckNearbyPieces);
    type.Method("JigsawFinished", &JigsawManager::JigsawFinished);
    type.Method("ShowRoutine", &JigsawManager::ShowRoutine);
}

} // namespace host
