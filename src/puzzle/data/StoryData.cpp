/*
 * Finds animation curves by name and describes the data of the story scenes, the betting game and
 * conversations to the reflection system. Apart from that one lookup, the code here only registers
 * types and their members. Components are registered with their base and no constructor, while the
 * asset and the plain card and area records also get a constructor.
 */
#include "puzzle/data/StoryData.h"

#include "engine/reflect/Type.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "input_ui/SpriteButton.h"

namespace host {

// The two lists are parallel: a name's position is the position of its curve. With the names "in"
// and "out", asking for "out" finds 1 and gives the second curve. If a name occurs twice, the
// first one wins.
Ref<AnimationCurve> AnimationCurveComp::GetCurveByName(const std::string& name) const
{
    const int index = lstCurveNames.IndexOf(name);
    // A missing name gives null, which the caller has to expect. A name that is found needs a
    // curve at the same index, so the curve list must be at least as long as the names.
    return index < 0 ? nullptr : lstCurves[index];
}

void Describe(Type<StageWindowCurveSet>& type)
{
    type.Summary("The curves of a detail window's opening.");
    type.Base<Component>();
    type.Field("openDetailWindowAlphaCurve", &StageWindowCurveSet::openDetailWindowAlphaCurve);
    type.Field("openDetailWindowPositionCurve", &StageWindowCurveSet::openDetailWindowPositionCurve);
}

void Describe(Type<AnimationCurveComp>& type)
{
    type.Summary("Curves by name, for the scripts.");
    type.Base<Component>();
    // Edit this list and the next together; removing an entry from one alone makes the later names
    // give the wrong curves.
    type.Field("lstCurveNames", &AnimationCurveComp::lstCurveNames);
    type.Field("lstCurves", &AnimationCurveComp::lstCurves);
    type.Method("GetCurveByName", &AnimationCurveComp::GetCurveByName);
}

void Describe(Type<AnimControllerInfo>& type)
{
    type.Summary("A list of animated objects, for the scripts.");
    type.Base<Component>();
    type.Field("AnimGos", &AnimControllerInfo::AnimGos);
}

void Describe(Type<PuzzleCaseDataConfig>& type)
{
    type.Summary("The files of a puzzle case.");
    // An asset and not a component, so it exists apart from scene objects.
    type.Base<Asset>();
    type.Constructor<>();
    type.Field("lstFileNames", &PuzzleCaseDataConfig::lstFileNames);
}

// Has no base registered and is a plain record, so a card pairs its id with a picture without
// needing a scene object of its own.
void Describe(Type<BettingCardInfo>& type)
{
    type.Summary("One card of the betting game and its picture.");
    type.Constructor<>();
    type.Field("id", &BettingCardInfo::id);
    type.Field("sprite", &BettingCardInfo::sprite);
}

void Describe(Type<BettingAreaInfo>& type)
{
    type.Summary("One place of the betting game where a bet can be laid.");
    type.Constructor<>();
    type.Field("id", &BettingAreaInfo::id);
    type.Field("bettingArea", &BettingAreaInfo::bettingArea);
}

void Describe(Type<BettingPuzzleGame>& type)
{
    type.Summary("The places, cards and coins of the betting game, for its scripts.");
    type.Base<Component>();
    type.Field("winArea", &BettingPuzzleGame::winArea);
    type.Field("loseArea", &BettingPuzzleGame::loseArea);
    type.Field("dealingArea", &BettingPuzzleGame::dealingArea);
    type.Field("playerCoinsPositionRoot", &BettingPuzzleGame::playerCoinsPositionRoot);
    type.Field("opponentCoinsPositionRoot", &BettingPuzzleGame::opponentCoinsPositionRoot);
    type.Field("normalBack", &BettingPuzzleGame::normalBack);
    type.Field("markedBack", &BettingPuzzleGame::markedBack);
    type.Field("normalFront", &BettingPuzzleGame::normalFront);
    type.Field("bettingAreas", &BettingPuzzleGame::bettingAreas);
    type.Field("bettingCoins", &BettingPuzzleGame::bettingCoins);
    type.Field("opponentCoins", &BettingPuzzleGame::opponentCoins);
    type.Field("opponentCoinPosition", &BettingPuzzleGame::opponentCoinPosition);
    type.Field("cardTemplate", &BettingPuzzleGame::cardTemplate);
}

void Describe(Type<Conversation>& type)
{
    type.Summary("A line of a conversation and the questions that follow it.");
    type.Base<Component>();
    type.Field("content", &Conversation::content);
    type.Field("lstQuestions", &Conversation::lstQuestions);
}

void Describe(Type<ConversationSetting>& type)
{
    type.Summary("One step of a conversation: who speaks on either side, what is said and the choices.");
    type.Base<Component>();
    using enum ConversationSetting::Type;
    // Each value is paired with its name as a string. The compiler checks the enumerator but not
    // the string, so a rename has to be made in both.
    type.Enum<ConversationSetting::Type>("Type", {{"Comment", Comment}, {"Choice", Choice}, {"End", End}},
                                         "Whether a conversation step is a comment, a choice or the end.");

    using ChacterSetting = ConversationSetting::ChacterSetting;
    // Registered as nested, so the name belongs to the conversation step and does not stand on its
    // own. The string has to keep this exact spelling for lookups by name to go on working.
    auto character = type.Nested<ChacterSetting>("ChacterSetting");
    character.Summary("How one speaker of a conversation looks.");
    character.Constructor<>();
    character.Field("texturePath", &ChacterSetting::texturePath);
    character.Field("expressionPath", &ChacterSetting::expressionPath);
    character.Field("title", &ChacterSetting::title);
    character.Field("offset_x", &ChacterSetting::offset_x);
    character.Field("offset_y", &ChacterSetting::offset_y);
    character.Field("animName", &ChacterSetting::animName);

    type.Field("type", &ConversationSetting::type);
    type.Field("leftSetting", &ConversationSetting::leftSetting);
    type.Field("rightSetting", &ConversationSetting::rightSetting);
    type.Field("content", &ConversationSetting::content);
    type.Field("lockTime", &ConversationSetting::lockTime);
    type.Field("lstChoices", &ConversationSetting::lstChoices);
}

} // namespace host
