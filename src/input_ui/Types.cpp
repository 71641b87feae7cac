/*
 * Enters the input and UI types in the reflection registry, each under a fixed name that starts
 * with "Host.". Classes are given by type and name alone, and for those such as SpriteGrid and
 * SpriteDragger a Describe overload beside the class's code lists the fields and methods. Enums
 * that stand outside a class bring their values and summary along in the call. A new type needs
 * both its header above and an entry in RegisterInputUITypes.
 */
#include "input_ui/Types.h"

#include "engine/reflect/Type.h"
#include "input_ui/BackeyManager.h"
#include "input_ui/ButtonAnim.h"
#include "input_ui/ButtonMotions.h"
#include "input_ui/EventTriggerListener.h"
#include "input_ui/GuideSystem.h"
#include "input_ui/I18Manager.h"
#include "input_ui/ImageAdapter.h"
#include "input_ui/InputDetect.h"
#include "input_ui/NestedDrags.h"
#include "input_ui/Relays.h"
#include "input_ui/ScreenBG.h"
#include "input_ui/ScreenFitting.h"
#include "input_ui/ScreenInfo.h"
#include "input_ui/SmallWidgets.h"
#include "input_ui/SpriteButton.h"
#include "input_ui/SpriteDragger.h"
#include "input_ui/SpriteGrid.h"
#include "input_ui/UIDepth.h"
#include "input_ui/UIDraggers.h"
#include "input_ui/UISortingLayer.h"
#include "input_ui/ViewAction.h"

namespace host {

void RegisterInputUITypes(Registry& registry)
{
    // Comes ahead of SpriteButton and SpriteDragger, which derive from it. The compiler checks the
    // type in the angle brackets but not the string, so renaming a class leaves its registered
    // name as it was until the string is changed too.
    registry.Add<SpriteComponent>("Host.SpriteComponent");
    registry.Add<SpriteButton>("Host.SpriteButton");
    registry.Add<SpriteDragger>("Host.SpriteDragger");
    // Has an entry of its own because it is a component in its own right. DragEvent has none, as
    // the Describe of SpriteDragger declares it as a nested type.
    registry.Add<DraggerMoveLimit>("Host.DraggerMoveLimit");
    registry.Add<InputDetect>("Host.InputDetect");
    // Its three enums do not appear in this function: they are nested in the class, and its
    // Describe registers them.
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

    registry.Add<UIDepth>("Host.UIDepth");
    registry.Add<UISortingLayer>("Host.UISortingLayer");
    registry.Add<RenderDebug>("Host.RenderDebug");
    // The pairs are written out by hand, so a value added to the C++ enum stays unknown to the
    // registry until it gets a pair here as well.
    registry.AddEnum<ESortingLayer>("Host.ESortingLayer",
                                    {{"UI", ESortingLayer::UI}, {"Default", ESortingLayer::Default}},
                                    "The sorting layers that a UI sorting layer chooses from.");

    registry.Add<ViewAction>("Host.ViewAction");
    registry.Add<ButtonAnim>("Host.ButtonAnim");
    registry.Add<ButtonScaler>("Host.ButtonScaler");
    registry.Add<TabButtonController>("Host.TabButtonController");

    registry.Add<ImageAdapter>("Host.ImageAdapter");
    registry.Add<NestedHorizontalScrollRect>("Host.NestedHorizontalScrollRect");
    registry.Add<NestedUIButton>("Host.NestedUIButton");
    registry.Add<SliderTextUpdate>("Host.SliderTextUpdate");
    registry.Add<ModifyText>("Host.ModifyText");
    registry.Add<SpriteFxShaderAnimation>("Host.SpriteFxShaderAnimation");
    registry.Add<MapVehicle>("Host.MapVehicle");
    registry.Add<BackPackUI>("Host.BackPackUI");
    registry.Add<LuaFingerScrollRect>("Host.LuaFingerScrollRect");
    registry.Add<TweenHelper>("Host.TweenHelper");

    registry.Add<BackeyPriority>("Host.BackeyPriority");
    registry.Add<BackeyManager>("Host.BackeyManager");
    registry.Add<LanguageConfig>("Host.LanguageConfig");
    registry.Add<LanguageSetting>("Host.LanguageSetting");
    registry.Add<I18Manager>("Host.I18Manager");

    registry.Add<EventPenetrate>("Host.EventPenetrate");
    registry.Add<GuideMask>("Host.GuideMask");
    registry.Add<GuideSystem>("Host.GuideSystem");
    // The strings repeat the enumerators' spelling and, as the summary says, name states of an
    // animator, so a change of spelling has to be made there too.
    registry.AddEnum<GuideAnimType>("Host.GuideAnimType",
                                    {{"GuideIdle", GuideAnimType::GuideIdle},
                                     {"GuideClick", GuideAnimType::GuideClick},
                                     {"GuideSlidePro", GuideAnimType::GuideSlidePro},
                                     {"GuideSlideUpDown", GuideAnimType::GuideSlideUpDown}},
                                    "What the guide's finger does, by the name of its animator's state.");
    // Circle and Rect also occur in DraggerMoveLimit's MoveDirection. The two do not mix, as that
    // enum is nested in its class and registered there.
    registry.AddEnum<AreaType>(
        "Host.AreaType",
        {{"None", AreaType::None}, {"Circle", AreaType::Circle}, {"Rect", AreaType::Rect}, {"Full", AreaType::Full}},
        "The shape of the hole in the guide's mask.");
}

} // namespace host
