/*
 * Fills a Registry with the enumerations and types of the tween kit, each under a name that begins
 * with "Engine.". RegisterTweenTypes is the way in: it runs the file-local RegisterEnumerations
 * first and then adds the types one after another. An enumeration has its value names and a
 * summary written out here, while a type is given by name alone; UITweens, for one, lists its own
 * members in a Describe function. No state is kept here, as all that is added goes into the
 * registry passed in.
 */
#include "kits/tween/Types.h"

#include "engine/reflect/Type.h"
#include "kits/tween/MediaTweens.h"
#include "kits/tween/TransformTweens.h"
#include "kits/tween/TweenSystem.h"
#include "kits/tween/UITweens.h"

namespace engine {

namespace {

// Each entry pairs a string with an enumerator by hand, and nothing here checks the list against
// the enum. An enumerator added in C++ therefore has no entry until one is written here, and
// renaming it in C++ leaves the registered string as it was.
void RegisterEnumerations(Registry& registry)
{
    // After the lone Linear come ten families of three, In, Out and InOut, which makes 31 entries;
    // a count that is not one more than a multiple of three means that a shape has been left out.
    registry.AddEnum<Ease>("Engine.Ease",
                           {{"Linear", Ease::Linear},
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
                            {"InOutBounce", Ease::InOutBounce}},
                           "The named shapes of a tween's progress over its time.");
    // Being flags, one value can name several axes. The letters also serve for colours, which
    // Tweens packs as r, g, b, a into x, y, z, w: UITweens fades a graphic by changing W alone.
    registry.AddEnum<Axes>("Engine.Axes",
                           {{"X", Axes::X}, {"Y", Axes::Y}, {"Z", Axes::Z}, {"W", Axes::W}, {"All", Axes::All}},
                           "The axes of a vector tween that change, as flags.");
    // For a tween from 0 to 10, Restart runs 0 to 10 in each round, while Yoyo runs 0 to 10 and
    // then 10 to 0.
    registry.AddEnum<LoopType>("Engine.LoopType", {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}},
                               "How a looping tween starts each round: from its start again, or back the way it came.");
    registry.AddEnum<PathMode>("Engine.PathMode",
                               {{"Ignore", PathMode::Ignore},
                                {"Space", PathMode::Space},
                                {"TopDown", PathMode::TopDown},
                                {"SideView", PathMode::SideView}},
                               "How an object that faces along its path turns.");
    registry.AddEnum<PathType>(
        "Engine.PathType", {{"Linear", PathType::Linear}, {"Smooth", PathType::Smooth}, {"Bezier", PathType::Bezier}},
        "How a path runs through its points: straight, smooth or by Bézier handles.");
    registry.AddEnum<RotateMode>(
        "Engine.RotateMode",
        {{"Shortest", RotateMode::Shortest},
         {"Full", RotateMode::Full},
         {"AddWorld", RotateMode::AddWorld},
         {"AddLocal", RotateMode::AddLocal}},
        "How a rotation tween reaches its end: the shortest way, the whole way, or by adding.");
    registry.AddEnum<Scramble>("Engine.Scramble",
                               {{"None", Scramble::None}, {"Letters", Scramble::Letters}, {"Digits", Scramble::Digits}},
                               "Which characters a text tween shows before the final ones.");
    registry.AddEnum<StepKind>(
        "Engine.StepKind",
        {{"Property", StepKind::Property}, {"Sequence", StepKind::Sequence}, {"Callback", StepKind::Callback}},
        "What a step of a sequence is.");
    registry.AddEnum<TweenAutoPlay>("Engine.TweenAutoPlay",
                                    {{"None", TweenAutoPlay::None},
                                     {"Sequences", TweenAutoPlay::Sequences},
                                     {"Properties", TweenAutoPlay::Properties},
                                     {"All", TweenAutoPlay::All}},
                                    "Which new tweens play without being asked to.");
    registry.AddEnum<TweenLogging>("Engine.TweenLogging",
                                   {{"ErrorsOnly", TweenLogging::ErrorsOnly},
                                    {"Warnings", TweenLogging::Warnings},
                                    {"Verbose", TweenLogging::Verbose}},
                                   "How much the tweens log.");
    // Manual is the timing that TweenControls::Advance looks for: such tweens move by the seconds
    // passed to it.
    registry.AddEnum<TweenTiming>("Engine.TweenTiming",
                                  {{"Frame", TweenTiming::Frame},
                                   {"Late", TweenTiming::Late},
                                   {"FixedStep", TweenTiming::FixedStep},
                                   {"Manual", TweenTiming::Manual}},
                                  "When a tween advances: each frame, late in it, in fixed steps, or only when told.");
}

} // namespace

// A new tween type needs its own line here; a Describe function alone does not make this function
// add it.
void RegisterTweenTypes(Registry& registry)
{
    // The enumerations go in first, so they are already in the registry when a type that mentions
    // them is added. ValueTweens::Text, for example, takes a Scramble.
    RegisterEnumerations(registry);
    registry.Add<SequenceStep>("Engine.SequenceStep");
    registry.Add<CallbackStep>("Engine.CallbackStep");
    // The general Tween goes in ahead of Sequence, PropertyTween and VectorTween, the kinds that
    // Tweens hands out and that a Ref<Tween> can hold.
    registry.Add<Tween>("Engine.Tween");
    registry.Add<Sequence>("Engine.Sequence");
    registry.Add<PropertyTween>("Engine.PropertyTween");
    registry.Add<VectorTween>("Engine.VectorTween");
    registry.Add<PathTween>("Engine.PathTween");
    registry.Add<Waypoints>("Engine.Waypoints");
    registry.Add<TweenPreset>("Engine.TweenPreset");
    registry.Add<Eases>("Engine.Eases");
    // Tweens, ValueTweens, TweenControls and UITweens have static functions and no data, so what
    // is registered for them is a set of functions and not something to make objects of.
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
