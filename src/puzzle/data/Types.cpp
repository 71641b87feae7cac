/*
 * Enters the puzzle data types in the reflection registry, one Add call for each, pairing a C++
 * type with the string name it is known by. Most types supply their description through their own
 * Describe overload; the time span is handed a describing function instead. The function keeps no
 * state of its own, and its calls are grouped roughly by the header that declares the types.
 */
#include "puzzle/data/Types.h"

#include "engine/reflect/Type.h"
#include "puzzle/data/ActionData.h"
#include "puzzle/data/BlockBoards.h"
#include "puzzle/data/GestureBase.h"
#include "puzzle/data/LayoutData.h"
#include "puzzle/data/PathGames.h"
#include "puzzle/data/StoneRoad.h"
#include "puzzle/data/StoryData.h"
#include "puzzle/data/VideoLines.h"

namespace host {

// The names are literals and don't follow the C++ identifiers. Renaming a class leaves its
// registered name as it was, and changing a string changes the name under which the type is found,
// so treat the strings as a contract. A new data type needs its header included above and a line
// here.
void RegisterPuzzleDataTypes(Registry& registry)
{
    registry.Add<ClickNodeState>("Host.ClickNodeState");
    registry.Add<GunEditor>("Host.GunEditor");
    registry.Add<RevivePlane>("Host.RevivePlane");
    registry.Add<ShootTargetComp>("Host.ShootTargetComp");
    registry.Add<BlockConfig>("Host.BlockConfig");
    registry.Add<DecorateConfig>("Host.DecorateConfig");
    registry.Add<HitAudio>("Host.HitAudio");
    registry.Add<LevelConfig>("Host.LevelConfig");
    registry.Add<LevelEnd>("Host.LevelEnd");
    registry.Add<LevelSave>("Host.LevelSave");
    // The lower-case name copies the spelling of the class, as it does for keypadLocker below.
    registry.Add<test>("Host.test");

    registry.Add<BlockPiece>("Host.BlockPiece");
    registry.Add<BlockBoard>("Host.BlockBoard");
    registry.Add<BlockJigsawManager>("Host.BlockJigsawManager");
    registry.Add<BlockMapBase>("Host.BlockMapBase");
    registry.Add<BlockMapTest>("Host.BlockMapTest");
    registry.Add<SizedBlockMap>("Host.SizedBlockMap");
    registry.Add<BranchPuzzleGame>("Host.BranchPuzzleGame");
    registry.Add<ThreeViewGame>("Host.ThreeViewGame");
    registry.Add<TriangleMapManager>("Host.TriangleMapManager");
    registry.Add<ZombieHallwayGame>("Host.ZombieHallwayGame");

    // For nested types the C++ scope becomes a dotted path, so GestureBase::Layout turns into
    // Host.GestureBase.Layout. The outer name keeps these short names apart from others such as
    // StoneRoad's points.
    registry.Add<GestureBase::LayoutPoint>("Host.GestureBase.LayoutPoint");
    registry.Add<GestureBase::LineLayout>("Host.GestureBase.LineLayout");
    registry.Add<GestureBase::Layout>("Host.GestureBase.Layout");
    registry.Add<GestureBase::Gesture>("Host.GestureBase.Gesture");
    registry.Add<GestureBase::GestureDataContainer>("Host.GestureBase.GestureDataContainer");

    registry.Add<ChainLockMap>("Host.ChainLockMap");
    registry.Add<ConnectCoreManager>("Host.ConnectCoreManager");
    registry.Add<ConnectCoreMapData>("Host.ConnectCoreMapData");
    registry.Add<HexagonalRotatePuzzleGameData>("Host.HexagonalRotatePuzzleGameData");
    registry.Add<ReflexShootingGameData>("Host.ReflexShootingGameData");
    registry.Add<RecipePieces>("Host.RecipePieces");

    registry.Add<keypadLocker>("Host.keypadLocker");
    registry.Add<BlockInLightRefraction>("Host.BlockInLightRefraction");
    registry.Add<MirrorInLightRefraction>("Host.MirrorInLightRefraction");
    registry.Add<LightRefractionPuzzleGame>("Host.LightRefractionPuzzleGame");
    registry.Add<PointInOneLineDrawGame>("Host.PointInOneLineDrawGame");
    registry.Add<OneLineDrawGame>("Host.OneLineDrawGame");
    registry.Add<PathPlanSO>("Host.PathPlanSO");
    registry.Add<PathPlan>("Host.PathPlan");

    // BasePoint, Point and SwitchPoint are registered one by one; each has its own name, whatever
    // they share in C++.
    registry.Add<StoneRoad::BasePoint>("Host.StoneRoad.BasePoint");
    registry.Add<StoneRoad::Point>("Host.StoneRoad.Point");
    registry.Add<StoneRoad::SwitchPoint>("Host.StoneRoad.SwitchPoint");
    registry.Add<StoneRoad::GraphDataContainer>("Host.StoneRoad.GraphDataContainer");

    registry.Add<StageWindowCurveSet>("Host.StageWindowCurveSet");
    registry.Add<AnimationCurveComp>("Host.AnimationCurveComp");
    registry.Add<AnimControllerInfo>("Host.AnimControllerInfo");
    registry.Add<PuzzleCaseDataConfig>("Host.PuzzleCaseDataConfig");
    registry.Add<BettingCardInfo>("Host.BettingCardInfo");
    registry.Add<BettingAreaInfo>("Host.BettingAreaInfo");
    registry.Add<BettingPuzzleGame>("Host.BettingPuzzleGame");
    registry.Add<Conversation>("Host.Conversation");
    registry.Add<ConversationSetting>("Host.ConversationSetting");

    // TimeSpan is an alias of std::chrono::milliseconds, so it can't befriend a Describe overload
    // as the other types do, and its description is passed in. The entry stands for the chrono
    // type itself: another alias of milliseconds would be the same type, not a new one.
    registry.Add<TimeSpan>("Engine.TimeSpan", DescribeTimeSpan);
    // These three strings have a longer path than the C++ types, which sit directly in host. The
    // path can't be worked out from the code's namespace, so keep it as written.
    registry.Add<SerializableTimeSpan>("Host.Game.Script.VideoPlayer.SerializableTimeSpan");
    registry.Add<VideoLine>("Host.Game.Script.VideoPlayer.VideoLine");
    registry.Add<VideoLines>("Host.Game.Script.VideoPlayer.VideoLines");
}

} // namespace host
