#include "input_ui/Types.h"

#include "engine/reflect/Type.h"
#include "input_ui/EventTriggerListener.h"
#include "input_ui/InputDetect.h"
#include "input_ui/Relays.h"
#include "input_ui/ScreenBG.h"
#include "input_ui/ScreenFitting.h"
#include "input_ui/ScreenInfo.h"
#include "input_ui/SpriteButton.h"
#include "input_ui/SpriteDragger.h"
#include "input_ui/SpriteGrid.h"
#include "input_ui/UIDraggers.h"

namespace host {

void RegisterInputUITypes(Registry& registry)
{
    registry.Add<SpriteComponent>("Host.SpriteComponent");
    registry.Add<SpriteButton>("Host.SpriteButton");
    registry.Add<SpriteDragger>("Host.SpriteDragger");
    registry.Add<DraggerMoveLimit>("Host.DraggerMoveLimit");
    registry.Add<InputDetect>("Host.InputDetect");
    registry.Add<SpriteGrid>("Host.SpriteGrid");
    registry.Add<ClickAndDragImg>("Host.ClickAndDragImg");
    registry.Add<MultiFingerSpriteDragger>("Host.MultiFingerSpriteDragger");

    registry.Add<ScreenInfo>("Host.ScreenInfo");
    registry.Add<ScreenBG>("Host.ScreenBG");
    registry.Add<SpriteLayout>("Host.SpriteLayout");
    registry.Add<EdgeUI>("Host.EdgeUI");
    registry.Add<TopUI>("Host.TopUI");
    registry.Add<BottomUI>("Host.BottomUI");
    registry.Add<UIRecovery>("Host.UIRecovery");
    registry.Add<ComicResolution>("Host.ComicResolution");
    registry.Add<CGBlackEdge>("Host.CGBlackEdge");
    registry.Add<CameraAdjust>("Host.CameraAdjust");
    registry.Add<WidthDrivenScaler>("Host.WidthDrivenScaler");

    registry.Add<EventTriggerListener>("Host.EventTriggerListener");
    registry.Add<BackgroundClicked>("Host.BackgroundClicked");
    registry.Add<DoubleClick>("Host.DoubleClick");
    registry.Add<InputTouch>("Host.InputTouch");
    registry.Add<AnimationEvent>("Host.AnimationEvent");
    registry.Add<Collider2DProcess>("Host.Collider2DProcess");
    registry.Add<EventBridge>("Host.EventBridge");
}

} // namespace host
