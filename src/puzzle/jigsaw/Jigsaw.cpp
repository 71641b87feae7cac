/*
 * Moves jigsaw pieces singly or as joined groups, sends them home when dropped near it, and joins
 * neighbours that lie right relative to each other. A drag passes through three handlers: the
 * start gathers and lifts the group, the update brings the partners along, and the end settles
 * drawing order, locking and joins. They share lstMoveGroup, which GetMoveGroup refills and later
 * steps take as it stands. Positions are compared as displacements from home, so two pieces fit
 * when their displacements nearly agree.
 */
#include "puzzle/jigsaw/Jigsaw.h"

#include "engine/reflect/Type.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "input_ui/InputDetect.h"
#include "input_ui/SpriteDragger.h"

namespace host {
namespace {

int GetOrder(const SceneObject& piece)
{
    return Required<SpriteRenderer>(piece).GetSortingOrder();
}

} // namespace

void Jigsaw::NearbyInfo::InitNearbyInfo()
{
    // GetOrAdd leaves an existing entry alone, which is what keeps earlier joins.
    for (const Ref<SceneObject>& neighbour : nearbyArr)
        dicConnected.GetOrAdd(neighbour);
}

bool Jigsaw::NearbyInfo::AddNewNearby(const Ref<SceneObject>& neighbour)
{
    // Find points into the map, so the flag is changed in place, and an object that is no
    // neighbour is not added.
    bool* joined = dicConnected.Find(neighbour);
    if (joined)
        *joined = true;
    return joined != nullptr;
}

void Jigsaw::StartDragHandler(SceneObject& piece)
{
    // Two measures start from one point: the distance since the press, and the step since the last
    // update.
    startDragPosition = mouseLastFramePos = GetPointerPosition();
    GetMoveGroup(piece);
    // GetMoveGroup has just levelled the group to its highest order, so this saves the order of
    // the whole group. With pieces at 3 and 5 it is 5, whichever was pressed.
    moveGroupSortingOrder = GetOrder(piece);
    SetGroupOrder(topSortingOrder);
}

void Jigsaw::UpdateBeforeCheckDragHandler(SceneObject& piece)
{
    SpriteDragger& dragger = Required<SpriteDragger>(piece);
    if (dragger.DraggerEnable()) {
        // The branch below sets this flag when a locked piece is pulled out. It is used up here on
        // the next update, to line the partners up once before they follow step by step.
        if (std::exchange(moveFromCorrectPos, false))
            ShapeGroupAround(piece);
        // A group of one has no partners to bring along.
        if (lstMoveGroup.Count() >= 2)
            DragGroupAlong(piece);
    } else if (CanDragFromCorrectPos &&
               glm::distance(GetPointerPosition(), startDragPosition) > DragFromCorrectPosDistance) {
        moveFromCorrectPos = true;
        dragger.EnableDragger();
        // Without this restart the partners' first step would include the way the pointer went
        // while the piece was still locked.
        mouseLastFramePos = GetPointerPosition();
    }
}

void Jigsaw::EndDragHandler(SceneObject& piece)
{
    // This must come first: it leaves the dropped piece's group in lstMoveGroup, which both later
    // steps work on.
    UpdateBottomPiecesSortingOrder(piece);
    // Only the dropped piece is measured, yet its whole group goes home with it.
    if (glm::length(GetDisplacement(piece)) < AllowedDistance)
        LockGroupAtHome();
    if (AutoMagnetize)
        CheckIfHasNearedPiece();
}

bool Jigsaw::CheckIfFinish() const
{
    // An empty list counts as finished. So does a piece exactly AllowedDistance away, although a
    // drop locks only below that distance.
    return std::ranges::none_of(lstPiecesGo.Items(), [this](const Ref<SceneObject>& piece) {
        return glm::length(GetDisplacement(*piece)) > AllowedDistance;
    });
}

void Jigsaw::SetPiecePosRandom()
{
    if (initialized)
        return;
    for (const Ref<SceneObject>& piece : lstPiecesGo) {
        const float x = Random::Range(-1.0f, 1.0f);
        // A whole number, so the pieces fall into rows, while x varies freely along them.
        const int row = Random::Range(-1, 1);
        Transform& transform = piece->GetTransform();
        transform.SetLocalPosition({x, row, transform.GetLocalPosition().z});
    }
}

Ref<Jigsaw::NearbyInfo> Jigsaw::GetNearbyInfoBySceneObject(const Ref<SceneObject>& piece) const
{
    for (const Ref<NearbyInfo>& record : nearbyInfo) {
        if (record->pieceObject == piece)
            return record;
    }
    // GetMoveGroup takes null as a piece without a group, but GetNeighbourRecord turns it into a
    // fault.
    return nullptr;
}

bool Jigsaw::AddToMoveGroup(NearbyInfo& record)
{
    const bool isNew = !lstMoveGroup.Contains(record);
    if (isNew)
        lstMoveGroup.Add(record);
    return isNew;
}

std::vector<RaycastHit2D> Jigsaw::GetCurrentRaycastHits(const SceneObject& piece) const
{
    // The direction is zero, so the cast looks at the piece's position alone and not at the whole
    // area it covers.
    return Physics2D::RaycastAll(Vector2(piece.GetTransform().GetPosition()), Vector2());
}

Vector3 Jigsaw::GetHome(SceneObject& piece) const
{
    // The two lists run in parallel: a piece and its home share an index. A piece that is not
    // listed, or a list of homes that is too short, ends in the fault instead of a wrong home.
    const int index = lstPiecesGo.IndexOf(piece);
    if (index < 0 || index >= lstPiecesPos.Count())
        throw Fault("\"{}\" has no home in the jigsaw \"{}\"", piece.GetName(), GetName());
    return lstPiecesPos[index];
}

Vector3 Jigsaw::GetDisplacement(SceneObject& piece) const
{
    // Homes are local positions, so the local position is the one to compare. A piece at (2.5, 1,
    // 0) with its home at (2, 1, 0) gives (0.5, 0, 0).
    return piece.GetTransform().GetLocalPosition() - GetHome(piece);
}

Jigsaw::NearbyInfo& Jigsaw::GetNeighbourRecord(SceneObject& neighbour) const
{
    const Ref<NearbyInfo> record = GetNearbyInfoBySceneObject(neighbour);
    if (!record)
        throw Fault("the neighbour \"{}\" has no NearbyInfo in the jigsaw \"{}\"", neighbour.GetName(), GetName());
    return *record;
}

void Jigsaw::GetMoveGroup(SceneObject& piece)
{
    // Cleared before the lookup, so a piece without a record leaves an empty group, and loops over
    // it do nothing.
    lstMoveGroup.Clear();
    const Ref<NearbyInfo> first = GetNearbyInfoBySceneObject(piece);
    if (!first)
        return;

    int top = GetOrder(piece);
    lstMoveGroup.Add(first);
    const auto takeNeighbours = [&](const NearbyInfo& member) {
        for (const auto& [neighbour, joined] : member.dicConnected) {
            if (!joined)
                continue;
            // Joins are marked on both sides, so the walk keeps meeting records it has already
            // taken. Only a new one is pushed, which is what brings the walk to an end.
            if (NearbyInfo& record = GetNeighbourRecord(*neighbour); AddToMoveGroup(record)) {
                checkStack.Push(Ref<NearbyInfo>(&record));
                top = std::max(top, GetOrder(*neighbour));
            }
        }
    };
    takeNeighbours(*first);
    while (!checkStack.IsEmpty())
        takeNeighbours(*checkStack.Pop());
    // Orders of 2, 5 and 3 all become 5. Gathering a group therefore also changes how it is drawn,
    // and callers that want another order must set it afterwards.
    SetGroupOrder(top);
}

void Jigsaw::SetGroupOrder(int order)
{
    for (const Ref<NearbyInfo>& member : lstMoveGroup)
        Required<SpriteRenderer>(*member->pieceObject).SetSortingOrder(order);
}

void Jigsaw::ShapeGroupAround(SceneObject& piece)
{
    const Vector3 displacement = GetDisplacement(piece);
    for (const Ref<NearbyInfo>& member : lstMoveGroup) {
        // The same displacement for all restores the picture's layout. With the piece at (0.2,
        // 0.1) from its home, a partner whose home is (1, 0) goes to (1.2, 0.1).
        if (member->pieceObject != &piece)
            member->pieceObject->GetTransform().SetLocalPosition(GetHome(*member->pieceObject) + displacement);
    }
}

void Jigsaw::DragGroupAlong(const SceneObject& piece)
{
    const Vector3 pointer = GetPointerPosition();
    // The exchange stores the new pointer position and returns the old one, so the difference is
    // the step since the last update.
    Vector3 delta = pointer - std::exchange(mouseLastFramePos, pointer);
    // InputDetect drops steps that are too small. The dragged piece never takes those, so neither may its partners.
    if (const Ref<InputDetect> input = InputDetect::GetInstance(); input && input->GetPointerStep() != Vector3())
        delta = input->GetPointerStep();
    for (const Ref<NearbyInfo>& member : lstMoveGroup) {
        if (Transform& transform = member->pieceObject->GetTransform(); member->pieceObject != &piece)
            transform.SetPosition(transform.GetPosition() + delta);
    }
}

/// The dropped group changes places with those under it that were drawn above it, and is left in lstMoveGroup.
void Jigsaw::UpdateBottomPiecesSortingOrder(SceneObject& piece)
{
    // Start values for a minimum and a maximum, which assume sorting orders between 0 and 100.
    int lower = 100;
    int upper = 0;
    // With the order that each had, so that a group which is hit twice does not sink twice.
    std::vector<std::pair<SceneObject*, int>> covered;
    for (const RaycastHit2D& hit : GetCurrentRaycastHits(piece)) {
        SceneObject& other = hit.GetSceneObject();
        // The cast can also meet the dropped piece itself and objects that are not pieces of this
        // jigsaw.
        if (&other == &piece || !lstPiecesGo.Contains(other))
            continue;
        // Levels the other group first, so that the order read next holds for all of it and not
        // just for the piece that was hit.
        GetMoveGroup(other);
        if (const int order = GetOrder(other); order > moveGroupSortingOrder) {
            covered.emplace_back(&other, order);
            lower = std::min(lower, order);
            upper = std::max(upper, order);
        }
    }

    for (const auto& [other, order] : covered) {
        GetMoveGroup(*other);
        // The covered groups sink by one common amount and keep their gaps. If the dropped group
        // had order 1 and the covered ones 2 and 4, these go to 1 and 3, and the dropped group
        // takes 4. The sum is made in double, so it cannot overflow an int on the way.
        SetGroupOrder(ToInt(static_cast<double>(moveGroupSortingOrder) + order - lower));
    }
    // The loops above left other groups in lstMoveGroup, so the dropped one is gathered again for
    // this step and for the caller.
    GetMoveGroup(piece);
    SetGroupOrder(covered.empty() ? moveGroupSortingOrder : upper);
}

void Jigsaw::LockGroupAtHome()
{
    for (const Ref<NearbyInfo>& member : lstMoveGroup) {
        StartRoutine(MoveToTargetPosCR(member->pieceObject, GetHome(*member->pieceObject)));
        // The dragger goes off at once, while the glide may still be running. From then on
        // UpdateBeforeCheckDragHandler treats the piece as locked.
        Required<SpriteDragger>(*member->pieceObject).DisableDragger();
    }
}

void Jigsaw::CheckIfHasNearedPiece()
{
    Vector3 offset;
    std::vector<NearbyInfo*> found;
    for (const Ref<NearbyInfo>& member : lstMoveGroup) {
        for (const auto& [neighbour, joined] : member->dicConnected) {
            if (joined)
                continue;
            // The gap is zero when both pieces are off their homes by the same amount, so they can
            // join anywhere. If the piece is 0.3 off in x and the neighbour 0.35, the gap is 0.05,
            // just the step the group must make to fit.
            const Vector3 gap = GetDisplacement(*neighbour) - GetDisplacement(*member->pieceObject);
            if (glm::length(gap) < AllowedDistance) {
                // Each find replaces the last, so the whole group moves by a single offset and
                // keeps its shape.
                offset = gap;
                found.push_back(&GetNeighbourRecord(*neighbour));
            }
        }
    }

    for (const Ref<NearbyInfo>& member : lstMoveGroup) {
        const Ref<SceneObject>& piece = member->pieceObject;
        StartRoutine(MoveToTargetPosCR(piece, piece->GetTransform().GetLocalPosition() + offset));
        // Each found neighbour is offered to each member, and AddNewNearby marks only those that
        // border each other. Both sides are marked, so GetMoveGroup finds the group from either
        // end.
        for (NearbyInfo* neighbour : found) {
            member->AddNewNearby(neighbour->pieceObject);
            neighbour->AddNewNearby(piece);
        }
    }
}

Routine Jigsaw::MoveToTargetPosCR(Ref<SceneObject> piece, Vector3 target)
{
    startMoveTime = Time::Now();
    const Vector3 start = piece->GetTransform().GetLocalPosition();
    // The speed is constant, so the time follows from the way: 0.1 units at the default 0.2 a
    // second take half a second.
    const float duration = glm::distance(start, target) / MagSpeed;
    while (Time::Now() - startMoveTime < duration) {
        piece->GetTransform().SetLocalPosition(Lerp(start, target, (Time::Now() - startMoveTime) / duration));
        co_await FixedStep{};
        // The piece may have gone during the wait, so it is tested before the next use.
        if (!piece)
            co_return;
    }
    // The loop ends by time and may stop just short, so the target is set outright. A glide of no
    // length skips the loop and lands here at once.
    piece->GetTransform().SetLocalPosition(target);
}

void Describe(Type<Jigsaw>& type)
{
    type.Summary("A free-form jigsaw of sprites, whose pieces lock at home and join their neighbours.");
    using NearbyInfo = Jigsaw::NearbyInfo;
    Type<NearbyInfo> record = type.Nested<NearbyInfo>("NearbyInfo");
    record.Summary("The neighbours of one jigsaw piece, and which of them it has joined.");
    record.Constructor<>();
    record.Field("pieceObject", &NearbyInfo::pieceObject);
    record.Field("nearbyArr", &NearbyInfo::nearbyArr);
    // Joins are not stored. InitNearbyInfo has to build the map from nearbyArr before pieces can
    // join.
    record.Field("DicConnected", &NearbyInfo::dicConnected).NotStored().ReadOnly();
    record.Method("InitNearbyInfo", &NearbyInfo::InitNearbyInfo);
    record.Method("AddNewNearby", &NearbyInfo::AddNewNearby);

    type.Base<MiniGameComp>();
    type.Field("AllowedDistance", &Jigsaw::AllowedDistance);
    type.Field("BackgroundSprite", &Jigsaw::BackgroundSprite);
    type.Field("JigsawPieces", &Jigsaw::JigsawPieces);
    type.Field("checkedPieces", &Jigsaw::checkedPieces);
    type.Field("lstPiecesGo", &Jigsaw::lstPiecesGo).HideInEditor();
    type.Field("lstPiecesPos", &Jigsaw::lstPiecesPos);
    type.Field("CanDragFromCorrectPos", &Jigsaw::CanDragFromCorrectPos);
    type.Field("DragFromCorrectPosDistance", &Jigsaw::DragFromCorrectPosDistance);
    type.Field("startDragPosition", &Jigsaw::startDragPosition).NotStored();
    type.Field("AutoMagnetize", &Jigsaw::AutoMagnetize)
        .Tooltip("With this on, enter each piece's neighbours by hand in its NearbyInfo record.");
    type.Field("MagnetizeDistance", &Jigsaw::MagnetizeDistance);
    type.Field("MagSpeed", &Jigsaw::MagSpeed);
    type.Field("nearbyInfo", &Jigsaw::nearbyInfo);
    type.Field("topSortingOrder", &Jigsaw::topSortingOrder).HideInEditor();
    type.Field("piecesParent", &Jigsaw::piecesParent);
    type.Field("background", &Jigsaw::background);
    type.Field("mouseLastFramePos", &Jigsaw::mouseLastFramePos).NotStored();
    type.Field("moveFromCorrectPos", &Jigsaw::moveFromCorrectPos).NotStored();
    type.Field("initialized", &Jigsaw::initialized);
    type.Field("moveGroupSortingOrder", &Jigsaw::moveGroupSortingOrder).NotStored();
    type.Field("lstMoveGroup", &Jigsaw::lstMoveGroup).NotStored();
    type.Field("checkStack", &Jigsaw::checkStack).NotStored();
    type.Field("startMoveTime", &Jigsaw::startMoveTime).NotStored();
    type.Method("StartDragHandler", &Jigsaw::StartDragHandler);
    type.Method("UpdateBeforeCheckDragHandler", &Jigsaw::UpdateBeforeCheckDragHandler);
    type.Method("EndDragHandler", &Jigsaw::EndDragHandler);
    type.Method("CheckIfFinish", &Jigsaw::CheckIfFinish);
    type.Method("SetPiecePosRandom", &Jigsaw::SetPiecePosRandom);
    type.Method("GetNearbyInfoBySceneObject", &Jigsaw::GetNearbyInfoBySceneObject);
    type.Method("AddToMoveGroup", &Jigsaw::AddToMoveGroup);
    type.Method("GetCurrentRaycastHits", &Jigsaw::GetCurrentRaycastHits);
    type.Method("GetScreenToWorldPoint", &Jigsaw::GetScreenToWorldPoint);
}

} // namespace host
