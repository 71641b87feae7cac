#include "kits/tween/Types.h"

#include "engine/reflect/Type.h"
#include "kits/tween/MediaTweens.h"
#include "kits/tween/TransformTweens.h"
#include "kits/tween/TweenSystem.h"
#include "kits/tween/UITweens.h"

namespace engine {

namespace {

void RegisterEnumerations(Registry& registry)
{
    registry.AddEnum<Ease>("Engine.Ease", {{"Linear", Ease::Linear},
                                           {"InSine", Ease::InSine},
                                           {"OutSine", Ease::OutSine},
                                           {"InOutSine", Ease::InOutSine},
                                           {"InQuad", Ease::InQuad},
                                           {"OutQuad", Ease::OutQuad},
                                           {"InOutQuad", Ease::InOutQuad},
                                           {"InCubic", Ease::InCubic},
                                           {"OutCubic", Ease::OutCubic},
                                           {"InOutCubic", Ease::InOutCubic},
                                           {"InQuart", Ease::InQuart},
                                           {"OutQuart", Ease::OutQuart},
                                           {"InOutQuart", Ease::InOutQuart},
                                           {"InQuint", Ease::InQuint},
                                           {"OutQuint", Ease::OutQuint},
                                           {"InOutQuint", Ease::InOutQuint},
                                           {"InExpo", Ease::InExpo},
                                           {"OutExpo", Ease::OutExpo},
                                           {"InOutExpo", Ease::InOutExpo},
                                           {"InCirc", Ease::InCirc},
                                           {"OutCirc", Ease::OutCirc},
                                           {"InOutCirc", Ease::InOutCirc},
                                           {"InElastic", Ease::InElastic},
                                           {"OutElastic", Ease::OutElastic},
                                           {"InOutElastic", Ease::InOutElastic},
                                           {"InBack", Ease::InBack},
                                           {"OutBack", Ease::OutBack},
                                           {"InOutBack", Ease::InOutBack},
                                           {"InBounce", Ease::InBounce},
                                           {"OutBounce", Ease::OutBounce},
                                           {"InOutBounce", Ease::InOutBounce}});
    registry.AddEnum<Axes>("Engine.Axes",
                           {{"X", Axes::X}, {"Y", Axes::Y}, {"Z", Axes::Z}, {"W", Axes::W}, {"All", Axes::All}});
    registry.AddEnum<LoopType>("Engine.LoopType", {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});
    registry.AddEnum<PathMode>("Engine.PathMode", {{"Ignore", PathMode::Ignore},
                                                   {"Space", PathMode::Space},
                                                   {"TopDown", PathMode::TopDown},
                                                   {"SideView", PathMode::SideView}});
    registry.AddEnum<PathType>(
        "Engine.PathType", {{"Linear", PathType::Linear}, {"Smooth", PathType::Smooth}, {"Bezier", PathType::Bezier}});
    registry.AddEnum<RotateMode>("Engine.RotateMode", {{"Shortest", RotateMode::Shortest},
                                                       {"Full", RotateMode::Full},
                                                       {"AddWorld", RotateMode::AddWorld},
                                                       {"AddLocal", RotateMode::AddLocal}});
    registry.AddEnum<Scramble>(
        "Engine.Scramble", {{"None", Scramble::None}, {"Letters", Scramble::Letters}, {"Digits", Scramble::Digits}});
    registry.AddEnum<StepKind>(
        "Engine.StepKind",
        {{"Property", StepKind::Property}, {"Sequence", StepKind::Sequence}, {"Callback", StepKind::Callback}});
    registry.AddEnum<TweenAutoPlay>("Engine.TweenAutoPlay", {{"None", TweenAutoPlay::None},
                                                             {"Sequences", TweenAutoPlay::Sequences},
                                                             {"Properties", TweenAutoPlay::Properties},
                                                             {"All", TweenAutoPlay::All}});
    registry.AddEnum<TweenLogging>("Engine.TweenLogging", {{"ErrorsOnly", TweenLogging::ErrorsOnly},
                                                           {"Warnings", TweenLogging::Warnings},
                                                           {"Verbose", TweenLogging::Verbose}});
    registry.AddEnum<TweenTiming>("Engine.TweenTiming", {{"Frame", TweenTiming::Frame},
                                                         {"Late", TweenTiming::Late},
                                                         {"FixedStep", TweenTiming::FixedStep},
                                                         {"Manual", TweenTiming::Manual}});
}

} // namespace

void RegisterTweenTypes(Registry& registry)
{
    RegisterEnumerations(registry);
    registry.Add<SequenceStep>("Engine.SequenceStep");
    registry.Add<CallbackStep>("Engine.CallbackStep");
    registry.Add<Tween>("Engine.Tween");
    registry.Add<Sequence>("Engine.Sequence");
    registry.Add<PropertyTween>("Engine.PropertyTween");
    registry.Add<VectorTween>("Engine.VectorTween");
    registry.Add<PathTween>("Engine.PathTween");
    registry.Add<Waypoints>("Engine.Waypoints");
    registry.Add<TweenPreset>("Engine.TweenPreset");
    registry.Add<Eases>("Engine.Eases");
    registry.Add<Tweens>("Engine.Tweens");
    registry.Add<ValueTweens>("Engine.ValueTweens");
    registry.Add<TweenControls>("Engine.TweenControls");
    registry.Add<TweenSettings>("Engine.TweenSettings");
    registry.Add<TransformTweens>("Engine.TransformTweens");
    registry.Add<UITweens>("Engine.UITweens");
    registry.Add<SpriteTweens>("Engine.SpriteTweens");
    registry.Add<MaterialTweens>("Engine.MaterialTweens");
    registry.Add<AudioTweens>("Engine.AudioTweens");
}

} // namespace engine
