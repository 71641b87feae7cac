/*
 * Describes the puzzle elements to the engine's reflection registry, giving each type a name, a
 * summary, a base and the fields and methods it publishes. RegisterElementsTypes runs five
 * helpers, one for each group, and a helper adds its types with callbacks that fill in a Type<T>.
 * Shared templates cover the actions and triggers that differ only in name and fields; the rest
 * are written out. The order puts every base that is described here ahead of the types that name
 * it.
 */
#include "puzzle/elements/Types.h"

#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "puzzle/elements/Elements.h"

namespace host {
namespace {

// Fits actions that derive from ActionBaseElement, directly or through SeeThrough. SeeThrough is
// left out of the described chain: AnimatorActionElement gets ActionBaseElement as its base here,
// though in C++ SeeThrough<ActionBaseElement> stands between them. It can be handed to Add as it
// is, with the summary as Add's third argument.
template<class T>
void DescribeAction(Type<T>& type)
{
    // The word template is needed because the type of this parameter depends on T; without it the
    // < would be parsed as less-than.
    type.template Base<ActionBaseElement>();
    // The path ends in the type's short name, so a new action needs no path of its own.
    type.Menu(fmt::format("PuzzleElement/Action/{}", ObjectType<T>().GetShortName()));
}

// For actions that declare an audioClip themselves. ActionBaseElement has none, so T must have a
// member of exactly that name or the instantiation does not compile.
template<class T>
void DescribeAudioAction(Type<T>& type)
{
    DescribeAction(type);
    type.Field("audioClip", &T::audioClip);
}

// The counterpart of DescribeAction for triggers. isEnabled and isFinished are described on
// TriggerBaseElement and not repeated here. It sets no summary: that is either Add's third
// argument or set in a lambda that then calls this.
template<class T>
void DescribeTrigger(Type<T>& type)
{
    type.template Base<TriggerBaseElement>();
    type.Menu(fmt::format("PuzzleElement/Trigger/{}", ObjectType<T>().GetShortName()));
}

// PuzzleElement comes first, since the three roots name it as their base. The callbacks capture
// nothing, so they hold no reference to the registry or to this call.
void RegisterRoots(Registry& registry)
{
    registry.Add<PuzzleElement>("Host.PuzzleElement", [](Type<PuzzleElement>& type) {
        type.Summary("The base of the puzzle elements, which say what an object is to a puzzle's rules.");
        type.Base<Component>();
        // These four pass a number after the path, from 100 to 103 in the order they are added;
        // the other menu entries leave it out.
        type.Menu("PuzzleElement/PuzzleElement", 100);
        // Published once, on the base that the actions and triggers share. The SeeThrough types
        // also call it themselves in OnStart.
        type.Method("DisableImageRaycastTarget", &PuzzleElement::DisableImageRaycastTarget);
    });
    registry.Add<PuzzleRoot>("Host.PuzzleRoot", [](Type<PuzzleRoot>& type) {
        type.Summary("Marks the root of a puzzle's tree of elements.");
        type.Base<PuzzleElement>();
        type.Menu("PuzzleElement/PuzzleRoot", 101);
    });
    registry.Add<PuzzleSceneRoot>("Host.PuzzleSceneRoot", [](Type<PuzzleSceneRoot>& type) {
        type.Summary("Marks the root of a puzzle's scene objects.");
        type.Base<PuzzleElement>();
        type.Menu("PuzzleElement/PuzzleSceneRoot", 102);
    });
    registry.Add<PuzzleUIRoot>("Host.PuzzleUIRoot", [](Type<PuzzleUIRoot>& type) {
        type.Summary("Marks the root of a puzzle's UI.");
        type.Base<PuzzleElement>();
        type.Menu("PuzzleElement/PuzzleUIRoot", 103);
    });
}

void RegisterActions(Registry& registry)
{
    // This base has no menu entry, and neither have TriggerBaseElement and MiniGameBaseElement.
    registry.Add<ActionBaseElement>("Host.ActionBaseElement", [](Type<ActionBaseElement>& type) {
        type.Summary("The base of the puzzle elements that a rule plays or changes.");
        type.Base<PuzzleElement>();
    });
    registry.Add<AnimatorActionElement>("Host.AnimatorActionElement", DescribeAction<AnimatorActionElement>,
                                        "A puzzle element whose animator a rule plays.");
    registry.Add<MoveOriginActionElement>("Host.MoveOriginActionElement", DescribeAction<MoveOriginActionElement>,
                                          "A puzzle element that a rule moves back to where it came from.");
    registry.Add<MoveTargetActionElement>("Host.MoveTargetActionElement", DescribeAction<MoveTargetActionElement>,
                                          "A puzzle element that a rule moves to its target.");
    registry.Add<BoneAnimationElement>("Host.BoneAnimationElement", DescribeAction<BoneAnimationElement>,
                                       "A puzzle element whose bone animation a rule plays.");
    registry.Add<VisibleActionElement>("Host.VisibleActionElement", DescribeAction<VisibleActionElement>,
                                       "A puzzle element that a rule shows or hides.");
    registry.Add<AudioActionElement>("Host.AudioActionElement", DescribeAudioAction<AudioActionElement>,
                                     "A puzzle element whose sound a rule plays.");
    registry.Add<BGMActionElement>("Host.BGMActionElement", DescribeAudioAction<BGMActionElement>,
                                   "A puzzle element whose clip a rule plays as the music.");
    registry.Add<CombineItemAction>("Host.CombineItemAction", DescribeAudioAction<CombineItemAction>,
                                    "A puzzle element that combines items, with the sound of it.");
    // Written out because its base is PuzzleElement, where DescribeAction would set
    // ActionBaseElement. Its menu entry still stands among the actions, but it cannot be used as
    // an ActionBaseElement.
    registry.Add<RuleUIActionElement>("Host.RuleUIActionElement", [](Type<RuleUIActionElement>& type) {
        type.Summary("A puzzle element that a rule shows as pages of UI.");
        type.Base<PuzzleElement>();
        type.Menu("PuzzleElement/Action/RuleUIActionElement");
        type.Field("lstPageNode", &RuleUIActionElement::lstPageNode);
    });
}

void RegisterTriggers(Registry& registry)
{
    registry.Add<TriggerBaseElement>("Host.TriggerBaseElement", [](Type<TriggerBaseElement>& type) {
        type.Summary("The base of the puzzle elements that start a rule.");
        type.Base<PuzzleElement>();
        // No default is passed with a field. A new trigger starts with the values of the member
        // initializers, here true for isEnabled and false for isFinished.
        type.Field("isEnabled", &TriggerBaseElement::isEnabled);
        type.Field("isFinished", &TriggerBaseElement::isFinished);
    });
    registry.Add<DelayTimeElement>("Host.DelayTimeElement", DescribeTrigger<DelayTimeElement>,
                                   "A puzzle element that time triggers.");
    registry.Add<DoubleClickElement>("Host.DoubleClickElement", DescribeTrigger<DoubleClickElement>,
                                     "A puzzle element that a double tap triggers.");
    registry.Add<DragingMoveTargetElement>("Host.DragingMoveTargetElement", DescribeTrigger<DragingMoveTargetElement>,
                                           "A puzzle element that a dragged one is dropped on.");
    registry.Add<LongClickElement>("Host.LongClickElement", DescribeTrigger<LongClickElement>,
                                   "A puzzle element that a long press triggers.");
    registry.Add<TribbleClickElement>("Host.TribbleClickElement", DescribeTrigger<TribbleClickElement>,
                                      "A puzzle element that a triple tap triggers.");
    registry.Add<ButtonElement>("Host.ButtonElement", [](Type<ButtonElement>& type) {
        type.Summary("A puzzle element that a UI button triggers.");
        // T is deduced as ButtonElement, so the base and the menu path come out just as for the
        // types that hand DescribeTrigger straight to Add.
        DescribeTrigger(type);
        type.Field("isAds", &ButtonElement::isAds);
        // The one requirement stated among the elements. ButtonElement does not go through
        // SeeThrough, so its image is not made to ignore pointers on start.
        type.Requires<Button>();
    });
    registry.Add<ClickAndDraggingElement>("Host.ClickAndDraggingElement", [](Type<ClickAndDraggingElement>& type) {
        type.Summary("A puzzle element that a press and a drag trigger.");
        DescribeTrigger(type);
        type.Field("isDebug", &ClickAndDraggingElement::isDebug);
        type.Field("rotation", &ClickAndDraggingElement::rotation);
        type.Field("angle", &ClickAndDraggingElement::angle);
        type.Field("range", &ClickAndDraggingElement::range);
    });
    registry.Add<ClickElement>("Host.ClickElement", [](Type<ClickElement>& type) {
        type.Summary("A puzzle element that a tap triggers, perhaps with an item in hand.");
        DescribeTrigger(type);
        // Set at run time through RegistClicked, and so kept out of the editor. There is room for
        // one callback: registering another replaces the one before it.
        type.Field("callback", &ClickElement::callback).HideInEditor();
        // From here to AutoHide the values are only carried. OnClicked reads none of them, nor
        // isEnabled: with NeedItem true it still calls back, and the check for the item in hand is
        // left to whoever handles the call.
        type.Field("NeedItem", &ClickElement::NeedItem);
        type.Field("NeedItemName", &ClickElement::NeedItemName);
        type.Field("HoldNothingNarrator", &ClickElement::HoldNothingNarrator);
        type.Field("HoldWrongThingNarrator", &ClickElement::HoldWrongThingNarrator);
        type.Field("itemNames", &ClickElement::itemNames);
        type.Field("asideComments", &ClickElement::asideComments);
        type.Field("NodePath", &ClickElement::NodePath);
        type.Field("AutoHide", &ClickElement::AutoHide);
        type.Method("RegistClicked", &ClickElement::RegistClicked);
        // Takes a transform but does not pass it on, as the callback has no parameters.
        type.Method("OnClicked", &ClickElement::OnClicked);
    });
    registry.Add<DragingMoveOriginElement>("Host.DragingMoveOriginElement", [](Type<DragingMoveOriginElement>& type) {
        type.Summary("A puzzle element that is dragged onto a target to trigger a rule.");
        DescribeTrigger(type);
        type.Field("isSupportWarning", &DragingMoveOriginElement::isSupportWarning);
        type.Field("isRollback", &DragingMoveOriginElement::isRollback);
        type.Field("isCenterCollider", &DragingMoveOriginElement::isCenterCollider);
    });
    registry.Add<PolygonClickRecvElement>("Host.PolygonClickRecvElement", [](Type<PolygonClickRecvElement>& type) {
        type.Summary("A puzzle element that receives the taps of a polygon.");
        DescribeTrigger(type);
        type.Field("uiRect", &PolygonClickRecvElement::uiRect);
    });
}

// Mini-games are triggers too, and get isEnabled and isFinished through MiniGameBaseElement.
// DescribeTrigger does not fit them: it would name TriggerBaseElement as the direct base and put
// the entries outside the MiniGame submenu.
void RegisterMiniGames(Registry& registry)
{
    registry.Add<MiniGameBaseElement>("Host.MiniGameBaseElement", [](Type<MiniGameBaseElement>& type) {
        type.Summary("The base of the puzzle elements that open a mini-game.");
        type.Base<TriggerBaseElement>();
    });
    registry.Add<JigsawPuzzleElement>("Host.JigsawPuzzleElement", [](Type<JigsawPuzzleElement>& type) {
        type.Summary("A puzzle element that opens a jigsaw, with the order of its pieces.");
        type.Base<MiniGameBaseElement>();
        type.Menu("PuzzleElement/Trigger/MiniGame/JigsawPuzzle");
        type.Field("spriteAtlas", &JigsawPuzzleElement::spriteAtlas);
        type.Field("correctOrderName", &JigsawPuzzleElement::correctOrderName);
        type.Field("initOrderName", &JigsawPuzzleElement::initOrderName);
    });
    registry.Add<MiniGameElement>("Host.MiniGameElement", [](Type<MiniGameElement>& type) {
        type.Summary("A puzzle element that opens a mini-game by its id.");
        type.Base<MiniGameBaseElement>();
        type.Menu("PuzzleElement/Trigger/MiniGame/MiniGame");
        // Optional in C++, so an id that was never set differs from an empty one. The same goes
        // for password and initPassword below.
        type.Field("guid", &MiniGameElement::guid);
    });
    registry.Add<PasswordGameElement>("Host.PasswordGameElement", [](Type<PasswordGameElement>& type) {
        type.Summary("A puzzle element that opens the password game, with its password.");
        type.Base<MiniGameBaseElement>();
        type.Menu("PuzzleElement/Trigger/MiniGame/PasswordGame");
        type.Field("passwordLength", &PasswordGameElement::passwordLength);
        type.Field("passwordChooseCount", &PasswordGameElement::passwordChooseCount);
        type.Field("password", &PasswordGameElement::password);
        type.Field("initPassword", &PasswordGameElement::initPassword);
    });
}

// These derive from Component directly, so they have neither DisableImageRaycastTarget nor an
// entry in the PuzzleElement menu, and cannot be used where a PuzzleElement is wanted.
void RegisterCompanions(Registry& registry)
{
    // Without fields, its presence on an object is all that it says. The same holds for
    // CommentActionElement.
    registry.Add<ClueActionElement>("Host.ClueActionElement", [](Type<ClueActionElement>& type) {
        type.Summary("Marks an object that a rule shows as a clue.");
        type.Base<Component>();
    });
    registry.Add<CommentActionElement>("Host.CommentActionElement", [](Type<CommentActionElement>& type) {
        type.Summary("Marks an object that a rule comments on.");
        type.Base<Component>();
    });
    // The two halves of a pair are told apart by type alone; neither has a field that refers to
    // the other.
    registry.Add<ButtonPair1>("Host.ButtonPair1", [](Type<ButtonPair1>& type) {
        type.Summary("The first of a pair of buttons, with its sound.");
        type.Base<Component>();
        type.Field("audio", &ButtonPair1::audio);
    });
    registry.Add<ButtonPair2>("Host.ButtonPair2", [](Type<ButtonPair2>& type) {
        type.Summary("The second of a pair of buttons, with its sound.");
        type.Base<Component>();
        type.Field("audio", &ButtonPair2::audio);
    });
    registry.Add<DraggingArea>("Host.DraggingArea", [](Type<DraggingArea>& type) {
        type.Summary("The area that a dragged item must stay in.");
        type.Base<Component>();
        type.Field("uiRect", &DraggingArea::uiRect);
    });
    registry.Add<DraggingItem>("Host.DraggingItem", [](Type<DraggingItem>& type) {
        type.Summary("An item that is dragged within its area.");
        type.Base<Component>();
        type.Field("uiRect", &DraggingItem::uiRect);
        type.Field("draggingArea", &DraggingItem::draggingArea);
        type.Field("itemBounding", &DraggingItem::itemBounding);
        type.Field("DZW", &DraggingItem::DZW);
    });
    registry.Add<PolygonClickSenderElement>(
        "Host.PolygonClickSenderElement", [](Type<PolygonClickSenderElement>& type) {
            type.Summary("A polygon that tells whether a point is inside it.");
            type.Base<Component>();
            type.Field("polygonCollider2D", &PolygonClickSenderElement::polygonCollider2D);
            // Lets a caller ask before IsPointInPolygon, which raises when the collider is not
            // set.
            type.Method("HasCollider", &PolygonClickSenderElement::HasCollider);
            type.Method("IsPointInPolygon", &PolygonClickSenderElement::IsPointInPolygon);
        });
}

} // namespace

// The one function here that other files can call, as the helpers have internal linkage. A new
// type goes into the helper of its group, after its base. RegisterRoots leads because the next two
// groups build on PuzzleElement, and RegisterMiniGames follows RegisterTriggers because its base
// names TriggerBaseElement.
void RegisterElementsTypes(Registry& registry)
{
    RegisterRoots(registry);
    RegisterActions(registry);
    RegisterTriggers(registry);
    RegisterMiniGames(registry);
    RegisterCompanions(registry);
}

} // namespace host
