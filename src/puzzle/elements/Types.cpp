#include "puzzle/elements/Types.h"

#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "puzzle/elements/Elements.h"

namespace host {
namespace {

template<class T>
void DescribeAction(Type<T>& type)
{
    type.template Base<ActionBaseElement>();
    type.Menu(fmt::format("PuzzleElement/Action/{}", ObjectType<T>().GetShortName()));
}

template<class T>
void DescribeAudioAction(Type<T>& type)
{
    DescribeAction(type);
    type.Field("audioClip", &T::audioClip);
}

template<class T>
void DescribeTrigger(Type<T>& type)
{
    type.template Base<TriggerBaseElement>();
    type.Menu(fmt::format("PuzzleElement/Trigger/{}", ObjectType<T>().GetShortName()));
}

void RegisterRoots(Registry& registry)
{
    registry.Add<PuzzleElement>("Host.PuzzleElement", [](Type<PuzzleElement>& type) {
        type.Base<Component>();
        type.Menu("PuzzleElement/PuzzleElement", 100);
        type.Method("DisableImageRaycastTarget", &PuzzleElement::DisableImageRaycastTarget);
    });
    registry.Add<PuzzleRoot>("Host.PuzzleRoot", [](Type<PuzzleRoot>& type) {
        type.Base<PuzzleElement>();
        type.Menu("PuzzleElement/PuzzleRoot", 101);
    });
    registry.Add<PuzzleSceneRoot>("Host.PuzzleSceneRoot", [](Type<PuzzleSceneRoot>& type) {
        type.Base<PuzzleElement>();
        type.Menu("PuzzleElement/PuzzleSceneRoot", 102);
    });
    registry.Add<PuzzleUIRoot>("Host.PuzzleUIRoot", [](Type<PuzzleUIRoot>& type) {
        type.Base<PuzzleElement>();
        type.Menu("PuzzleElement/PuzzleUIRoot", 103);
    });
}

void RegisterActions(Registry& registry)
{
    registry.Add<ActionBaseElement>("Host.ActionBaseElement",
                                    [](Type<ActionBaseElement>& type) { type.Base<PuzzleElement>(); });
    registry.Add<AnimatorActionElement>("Host.AnimatorActionElement", DescribeAction<AnimatorActionElement>);
    registry.Add<MoveOriginActionElement>("Host.MoveOriginActionElement", DescribeAction<MoveOriginActionElement>);
    registry.Add<MoveTargetActionElement>("Host.MoveTargetActionElement", DescribeAction<MoveTargetActionElement>);
    registry.Add<BoneAnimationElement>("Host.BoneAnimationElement", DescribeAction<BoneAnimationElement>);
    registry.Add<VisibleActionElement>("Host.VisibleActionElement", DescribeAction<VisibleActionElement>);
    registry.Add<AudioActionElement>("Host.AudioActionElement", DescribeAudioAction<AudioActionElement>);
    registry.Add<BGMActionElement>("Host.BGMActionElement", DescribeAudioAction<BGMActionElement>);
    registry.Add<CombineItemAction>("Host.CombineItemAction", DescribeAudioAction<CombineItemAction>);
    registry.Add<RuleUIActionElement>("Host.RuleUIActionElement", [](Type<RuleUIActionElement>& type) {
        type.Base<PuzzleElement>();
        type.Menu("PuzzleElement/Action/RuleUIActionElement");
        type.Field("lstPageNode", &RuleUIActionElement::lstPageNode);
    });
}

void RegisterTriggers(Registry& registry)
{
    registry.Add<TriggerBaseElement>("Host.TriggerBaseElement", [](Type<TriggerBaseElement>& type) {
        type.Base<PuzzleElement>();
        type.Field("isEnabled", &TriggerBaseElement::isEnabled);
        type.Field("isFinished", &TriggerBaseElement::isFinished);
    });
    registry.Add<DelayTimeElement>("Host.DelayTimeElement", DescribeTrigger<DelayTimeElement>);
    registry.Add<DoubleClickElement>("Host.DoubleClickElement", DescribeTrigger<DoubleClickElement>);
    registry.Add<DragingMoveTargetElement>("Host.DragingMoveTargetElement", DescribeTrigger<DragingMoveTargetElement>);
    registry.Add<LongClickElement>("Host.LongClickElement", DescribeTrigger<LongClickElement>);
    registry.Add<TribbleClickElement>("Host.TribbleClickElement", DescribeTrigger<TribbleClickElement>);
    registry.Add<ButtonElement>("Host.ButtonElement", [](Type<ButtonElement>& type) {
        DescribeTrigger(type);
        type.Field("isAds", &ButtonElement::isAds);
        type.Requires<Button>();
    });
    registry.Add<ClickAndDraggingElement>("Host.ClickAndDraggingElement", [](Type<ClickAndDraggingElement>& type) {
        DescribeTrigger(type);
        type.Field("isDebug", &ClickAndDraggingElement::isDebug);
        type.Field("rotation", &ClickAndDraggingElement::rotation);
        type.Field("angle", &ClickAndDraggingElement::angle);
        type.Field("range", &ClickAndDraggingElement::range);
    });
    registry.Add<ClickElement>("Host.ClickElement", [](Type<ClickElement>& type) {
        DescribeTrigger(type);
        type.Field("callback", &ClickElement::callback).HideInEditor();
        type.Field("NeedItem", &ClickElement::NeedItem);
        type.Field("NeedItemName", &ClickElement::NeedItemName);
        type.Field("HoldNothingNarrator", &ClickElement::HoldNothingNarrator);
        type.Field("HoldWrongThingNarrator", &ClickElement::HoldWrongThingNarrator);
        type.Field("itemNames", &ClickElement::itemNames);
        type.Field("asideComments", &ClickElement::asideComments);
        type.Field("NodePath", &ClickElement::NodePath);
        type.Field("AutoHide", &ClickElement::AutoHide);
        type.Method("RegistClicked", &ClickElement::RegistClicked);
        type.Method("OnClicked", &ClickElement::OnClicked);
    });
    registry.Add<DragingMoveOriginElement>("Host.DragingMoveOriginElement", [](Type<DragingMoveOriginElement>& type) {
        DescribeTrigger(type);
        type.Field("isSupportWarning", &DragingMoveOriginElement::isSupportWarning);
        type.Field("isRollback", &DragingMoveOriginElement::isRollback);
        type.Field("isCenterCollider", &DragingMoveOriginElement::isCenterCollider);
    });
    registry.Add<PolygonClickRecvElement>("Host.PolygonClickRecvElement", [](Type<PolygonClickRecvElement>& type) {
        DescribeTrigger(type);
        type.Field("uiRect", &PolygonClickRecvElement::uiRect);
    });
}

void RegisterMiniGames(Registry& registry)
{
    registry.Add<MiniGameBaseElement>("Host.MiniGameBaseElement",
                                      [](Type<MiniGameBaseElement>& type) { type.Base<TriggerBaseElement>(); });
    registry.Add<JigsawPuzzleElement>("Host.JigsawPuzzleElement", [](Type<JigsawPuzzleElement>& type) {
        type.Base<MiniGameBaseElement>();
        type.Menu("PuzzleElement/Trigger/MiniGame/JigsawPuzzle");
        type.Field("spriteAtlas", &JigsawPuzzleElement::spriteAtlas);
        type.Field("correctOrderName", &JigsawPuzzleElement::correctOrderName);
        type.Field("initOrderName", &JigsawPuzzleElement::initOrderName);
    });
    registry.Add<MiniGameElement>("Host.MiniGameElement", [](Type<MiniGameElement>& type) {
        type.Base<MiniGameBaseElement>();
        type.Menu("PuzzleElement/Trigger/MiniGame/MiniGame");
        type.Field("guid", &MiniGameElement::guid);
    });
    registry.Add<PasswordGameElement>("Host.PasswordGameElement", [](Type<PasswordGameElement>& type) {
        type.Base<MiniGameBaseElement>();
        type.Menu("PuzzleElement/Trigger/MiniGame/PasswordGame");
        type.Field("passwordLength", &PasswordGameElement::passwordLength);
        type.Field("passwordChooseCount", &PasswordGameElement::passwordChooseCount);
        type.Field("password", &PasswordGameElement::password);
        type.Field("initPassword", &PasswordGameElement::initPassword);
    });
}

void RegisterCompanions(Registry& registry)
{
    registry.Add<ClueActionElement>("Host.ClueActionElement",
                                    [](Type<ClueActionElement>& type) { type.Base<Component>(); });
    registry.Add<CommentActionElement>("Host.CommentActionElement",
                                       [](Type<CommentActionElement>& type) { type.Base<Component>(); });
    registry.Add<ButtonPair1>("Host.ButtonPair1", [](Type<ButtonPair1>& type) {
        type.Base<Component>();
        type.Field("audio", &ButtonPair1::audio);
    });
    registry.Add<ButtonPair2>("Host.ButtonPair2", [](Type<ButtonPair2>& type) {
        type.Base<Component>();
        type.Field("audio", &ButtonPair2::audio);
    });
    registry.Add<DraggingArea>("Host.DraggingArea", [](Type<DraggingArea>& type) {
        type.Base<Component>();
        type.Field("uiRect", &DraggingArea::uiRect);
    });
    registry.Add<DraggingItem>("Host.DraggingItem", [](Type<DraggingItem>& type) {
        type.Base<Component>();
        type.Field("uiRect", &DraggingItem::uiRect);
        type.Field("draggingArea", &DraggingItem::draggingArea);
        type.Field("itemBounding", &DraggingItem::itemBounding);
        type.Field("DZW", &DraggingItem::DZW);
    });
    registry.Add<PolygonClickSenderElement>(
        "Host.PolygonClickSenderElement", [](Type<PolygonClickSenderElement>& type) {
            type.Base<Component>();
            type.Field("polygonCollider2D", &PolygonClickSenderElement::polygonCollider2D);
            type.Method("HasCollider", &PolygonClickSenderElement::HasCollider);
            type.Method("IsPointInPolygon", &PolygonClickSenderElement::IsPointInPolygon);
        });
}

} // namespace

void RegisterElementsTypes(Registry& registry)
{
    RegisterRoots(registry);
    RegisterActions(registry);
    RegisterTriggers(registry);
    RegisterMiniGames(registry);
    RegisterCompanions(registry);
}

} // namespace host
