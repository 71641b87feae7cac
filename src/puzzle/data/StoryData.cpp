#include "puzzle/data/StoryData.h"

#include "engine/reflect/Type.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "input_ui/SpriteButton.h"

namespace host {

Ref<AnimationCurve> AnimationCurveComp::GetCurveByName(const std::string& name) const
{
    const int index = lstCurveNames.IndexOf(name);
    return index < 0 ? nullptr : lstCurves[index];
}

void Describe(Type<StageWindowCurveSet>& type)
{
    type.Base<Component>();
    type.Field("openDetailWindowAlphaCurve", &StageWindowCurveSet::openDetailWindowAlphaCurve);
    type.Field("openDetailWindowPositionCurve", &StageWindowCurveSet::openDetailWindowPositionCurve);
}

void Describe(Type<AnimationCurveComp>& type)
{
    type.Base<Component>();
    type.Field("lstCurveNames", &AnimationCurveComp::lstCurveNames);
    type.Field("lstCurves", &AnimationCurveComp::lstCurves);
    type.Method("GetCurveByName", &AnimationCurveComp::GetCurveByName);
}

void Describe(Type<AnimControllerInfo>& type)
{
    type.Base<Component>();
    type.Field("AnimGos", &AnimControllerInfo::AnimGos);
}

void Describe(Type<PuzzleCaseDataConfig>& type)
{
    type.Base<Asset>();
    type.Constructor<>();
    type.Field("lstFileNames", &PuzzleCaseDataConfig::lstFileNames);
}

void Describe(Type<BettingCardInfo>& type)
{
    type.Constructor<>();
    type.Field("id", &BettingCardInfo::id);
    type.Field("sprite", &BettingCardInfo::sprite);
}

void Describe(Type<BettingAreaInfo>& type)
{
    type.Constructor<>();
    type.Field("id", &BettingAreaInfo::id);
    type.Field("bettingArea", &BettingAreaInfo::bettingArea);
}

void Describe(Type<BettingPuzzleGame>& type)
{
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
    type.Base<Component>();
    type.Field("content", &Conversation::content);
    type.Field("lstQuestions", &Conversation::lstQuestions);
}

void Describe(Type<ConversationSetting>& type)
{
    type.Base<Component>();
    using enum ConversationSetting::Type;
    type.Enum<ConversationSetting::Type>("Type", {{"Comment", Comment}, {"Choice", Choice}, {"End", End}});

    using ChacterSetting = ConversationSetting::ChacterSetting;
    auto character = type.Nested<ChacterSetting>("ChacterSetting");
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
