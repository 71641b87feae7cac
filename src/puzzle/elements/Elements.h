#pragma once

#include "support/Host.h"

#include <optional>

// The markers that a puzzle scene is authored with. Each says what its object is to the puzzle, and carries values for
// the scripts, which have the rules.

namespace engine {
class AudioClip;
class PolygonCollider2D;
class SpriteAtlas;
class UIRect;
} // namespace engine

namespace host {

struct PuzzleElement : Component {
    /// Lets pointers through the UI image on its object, if there is one.
    void DisableImageRaycastTarget();
};

/// An element whose image takes no pointers once it has started.
template<class Element>
struct SeeThrough : Element {
    void OnStart() override { this->DisableImageRaycastTarget(); }
};

/// An element's path is counted from the nearest of these above it.
struct PuzzleRoot final : SeeThrough<PuzzleElement> {};
struct PuzzleSceneRoot final : SeeThrough<PuzzleElement> {};
struct PuzzleUIRoot final : SeeThrough<PuzzleElement> {};

struct RuleUIActionElement final : PuzzleElement {
    List<Ref<SceneObject>> lstPageNode;
};

/// What a rule plays or changes.
struct ActionBaseElement : PuzzleElement {};

struct AnimatorActionElement final : SeeThrough<ActionBaseElement> {};
struct MoveOriginActionElement final : SeeThrough<ActionBaseElement> {};
struct MoveTargetActionElement final : SeeThrough<ActionBaseElement> {};
struct BoneAnimationElement final : SeeThrough<ActionBaseElement> {};
struct VisibleActionElement final : SeeThrough<ActionBaseElement> {};

struct AudioActionElement final : ActionBaseElement {
    Ref<AudioClip> audioClip;
};

struct BGMActionElement final : ActionBaseElement {
    Ref<AudioClip> audioClip;
};

struct CombineItemAction final : ActionBaseElement {
    Ref<AudioClip> audioClip;
};

/// What starts a rule.
struct TriggerBaseElement : PuzzleElement {
    bool isEnabled = true;
    bool isFinished = false;
};

struct DelayTimeElement final : TriggerBaseElement {};
struct DoubleClickElement final : SeeThrough<TriggerBaseElement> {};
struct DragingMoveTargetElement final : SeeThrough<TriggerBaseElement> {};
struct LongClickElement final : SeeThrough<TriggerBaseElement> {};
struct TribbleClickElement final : SeeThrough<TriggerBaseElement> {};

struct ButtonElement final : TriggerBaseElement {
    bool isAds = false;
};

struct ClickAndDraggingElement final : SeeThrough<TriggerBaseElement> {
    bool isDebug = true;
    float rotation = 0;
    float angle = 0;
    float range = 0;
};

struct ClickElement final : TriggerBaseElement {
    void RegistClicked(Callback<void()> cb) { callback = std::move(cb); }
    void OnClicked(const Ref<Transform>&) { callback.CallIfSet(); }

    Callback<void()> callback;
    bool NeedItem = false;
    std::string NeedItemName;
    std::string HoldNothingNarrator;
    std::string HoldWrongThingNarrator;
    List<std::string> itemNames;
    List<std::string> asideComments;
    std::string NodePath;
    bool AutoHide = true;
};

struct DragingMoveOriginElement final : SeeThrough<TriggerBaseElement> {
    bool isSupportWarning = false;
    bool isRollback = true;
    bool isCenterCollider = false;
};

struct PolygonClickRecvElement final : TriggerBaseElement {
    void OnCreate() override;

    Ref<UIRect> uiRect;
};

/// The entry to a mini-game.
struct MiniGameBaseElement : TriggerBaseElement {};

struct JigsawPuzzleElement final : MiniGameBaseElement {
    Ref<SpriteAtlas> spriteAtlas;
    /// The names of the pieces, row by row from the top left.
    List<std::string> correctOrderName;
    List<std::string> initOrderName;
};

struct MiniGameElement final : MiniGameBaseElement {
    std::optional<std::string> guid;
};

struct PasswordGameElement final : MiniGameBaseElement {
    int passwordLength = 0;
    int passwordChooseCount = 0;
    std::optional<std::string> password;
    std::optional<std::string> initPassword;
};

// The rest go with elements, but are none themselves.

struct ClueActionElement final : Component {};
struct CommentActionElement final : Component {};

struct ButtonPair1 final : Component {
    Ref<AudioClip> audio;
};

struct ButtonPair2 final : Component {
    Ref<AudioClip> audio;
};

struct DraggingArea final : Component {
    void OnCreate() override;

    Ref<UIRect> uiRect;
};

struct DraggingItem final : Component {
    void OnCreate() override;

    Ref<UIRect> uiRect;
    Ref<DraggingArea> draggingArea;
    /// Its own rectangle unless another is set.
    Ref<UIRect> itemBounding;
    int DZW = 0;
};

struct PolygonClickSenderElement final : Component {
    bool HasCollider() const { return static_cast<bool>(polygonCollider2D); }
    /// In the world, and without the collider's offset. Raises without a collider.
    bool IsPointInPolygon(float pointX, float pointY) const;

    Ref<PolygonCollider2D> polygonCollider2D;
};

} // namespace host
