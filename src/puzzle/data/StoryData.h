/*
 * These plain data types hold what stage windows, card games and conversations are set up with.
 * Almost all behaviour lives elsewhere: the one method declared here is a lookup over two lists
 * that are matched by position. Each type befriends a Describe overload, which gives the
 * reflection layer access to its fields, and RegisterPuzzleDataTypes adds each of them to the
 * registry under a string name.
 */
#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/assets/Asset.h"
#include "support/Host.h"

// What the scripts read of windows, card games and conversations.

namespace engine {
// Forward declarations are enough here, since these classes are named only as the argument of Ref.
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace host {

class SpriteButton;

struct StageWindowCurveSet final : Component {
    // Both curves are created with the component, so code that reads a fresh one finds two
    // separate curve objects, not empty references.
    Ref<AnimationCurve> openDetailWindowAlphaCurve = New<AnimationCurve>();
    Ref<AnimationCurve> openDetailWindowPositionCurve = New<AnimationCurve>();

    friend void Describe(Type<StageWindowCurveSet>&);
};

struct AnimationCurveComp final : Component {
    /// Empty for a name that is not listed. Raises for one that has no curve beside it.
    Ref<AnimationCurve> GetCurveByName(const std::string& name) const;

    // Names and curves pair up by position: the name at index 2 belongs to the curve at index 2.
    // Insert, remove or reorder in both lists together, or later names will pick the wrong curve.
    List<std::string> lstCurveNames;
    List<Ref<AnimationCurve>> lstCurves;

    friend void Describe(Type<AnimationCurveComp>&);
};

struct AnimControllerInfo final : Component {
    List<Ref<SceneObject>> AnimGos;

    friend void Describe(Type<AnimControllerInfo>&);
};

struct PuzzleCaseDataConfig final : Asset {
    List<std::string> lstFileNames;

    friend void Describe(Type<PuzzleCaseDataConfig>&);
};

struct BettingCardInfo {
    // An entry that is never given an id keeps 0, so it can't be told by id from one that was
    // given 0 on purpose.
    int id = 0;
    Ref<Sprite> sprite;

    friend void Describe(Type<BettingCardInfo>&);
};

struct BettingAreaInfo {
    int id = 0;
    Ref<SpriteButton> bettingArea;

    friend void Describe(Type<BettingAreaInfo>&);
};

struct BettingPuzzleGame final : Component {
    Ref<Transform> winArea;
    Ref<Transform> loseArea;
    Ref<Transform> dealingArea;
    Ref<Transform> playerCoinsPositionRoot;
    Ref<Transform> opponentCoinsPositionRoot;
    Ref<Sprite> normalBack;
    // Fronts and marked backs carry an id with each sprite, while the normal back is a single
    // sprite without one.
    List<BettingCardInfo> markedBack;
    List<BettingCardInfo> normalFront;
    List<BettingAreaInfo> bettingAreas;
    List<Ref<SpriteButton>> bettingCoins;
    List<Ref<SpriteButton>> opponentCoins;
    List<Ref<Transform>> opponentCoinPosition;
    Ref<SpriteRenderer> cardTemplate;

    friend void Describe(Type<BettingPuzzleGame>&);
};

struct Conversation final : Component {
    std::string content;
    List<std::string> lstQuestions;

    friend void Describe(Type<Conversation>&);
};

struct ConversationSetting final : Component {
    // Inside this struct the name Type means this enum and hides the reflection template of the
    // same name.
    enum class Type { Comment, Choice, End };

    // One layout serves both sides of the conversation, so a field added here appears for the left
    // and the right speaker alike.
    struct ChacterSetting {
        std::string texturePath;
        std::string expressionPath;
        std::string title;
        float offset_x = 0;
        float offset_y = 0;
        std::string animName;
    };

    Type type = Type::Comment;
    ChacterSetting leftSetting;
    ChacterSetting rightSetting;
    std::string content;
    float lockTime = 0;
    List<std::string> lstChoices;

    // The engine:: prefix is needed: a bare Type would name the nested enum, which isn't a
    // template, and the line would not compile.
    friend void Describe(engine::Type<ConversationSetting>&);
};

} // namespace host
