/*
 * Checks clips, state machines and timelines by running them on a Lamp and reading what they did
 * to it. Clips write its registered fields, while clip events and state behaviours add marks to
 * its `trace`, so one string shows what ran and in which order. The fixture writes the assets as
 * JSON into the test's package and loads them through Resources. Step(n) advances n frames of 1/60
 * s, so 6 frames are 0.1 s.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/Timeline.h"
#include "engine/animation/Types.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Types.h"
#include "engine/reflect/Type.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Types.h"
#include "support/WorldTest.h"

namespace {

using namespace engine;
using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;

class Lamp : public Component {
public:
    void Note(const std::string& mark)
    {
        // The mark goes in first and the callback runs last, because the callback may destroy this
        // lamp.
        trace += mark;
        if (onNote)
            onNote(mark);
    }

    Color color = Color::White();
    int count = 0;
    std::string label;
    std::string trace;
    std::function<void(const std::string&)> onNote;
};

// `trace` and `onNote` are not registered, so no clip can drive them. Tick is private, yet a clip
// event can call it. Fail stands for an event that throws.
void Describe(Type<Lamp>& type)
{
    type.Base<Component>();
    type.Field("color", &Lamp::color);
    type.Field("count", &Lamp::count);
    type.Field("label", &Lamp::label);
    type.Method("Note", &Lamp::Note);
    type.Method("Tick", [](Lamp& lamp) { lamp.Note("."); }).Private();
    type.Method("Fail", [](Lamp&) { throw Fault("bad event"); });
}

// Marks go into the same trace as those of the events, so that a test sees the order of both.
class Reporter : public StateBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override
    {
        animator.GetComponent<Lamp>()->Note("<" + state.name);
    }
    void OnStateExit(Animator& animator, const AnimatorStateInfo&) override
    {
        animator.GetComponent<Lamp>()->Note(">");
    }
};

class AnimationTest : public WorldTest {
protected:
    AnimationTest()
    {
        RegisterAssetsTypes(registry);
        RegisterAnimationTypes(registry);
        registry.Add<Lamp>("Host.Lamp");
        registry.Add<Reporter>("Host.Reporter", [](Type<Reporter>& type) { type.Base<StateBehaviour>(); });
        lamp = Spawn<Lamp>();
        // The events stand out of order on purpose, as they must fire by time. No length is given:
        // Beat lasts 0.1 s, up to its last event, and Slide 0.2 s.
        Write("Beat", "AnimationClip",
              R"("loop": true, "events": [[0, "Note", "a"], [0.1, "Note", "c"], [0.05, "Note", "b"]])");
        Write("Slide", "AnimationClip", R"("events": [[0.2, "Tick"]],
            "tracks": [{"component": "Transform", "property": "localPosition.x", "keys": [[0, 0], [0.2, 2]]}])");
    }

    void Write(const std::string& name, std::string_view type, std::string_view fields)
    {
        folder.Write("package/Resources/" + name + ".json", fmt::format(R"({{"type": "{}", {}}})", type, fields));
    }

    template<class T>
    Ref<T> Load(const std::string& name, std::string_view fields)
    {
        Write(name, TypeOf<T>().name, fields);
        return Resources::Load<T>(name + ".json");
    }

    // The file name is fixed, so a second call in one test would overwrite the first controller's
    // file.
    Animator& Animate(std::string_view controller)
    {
        Animator& animator = lamp->GetSceneObject().AddComponent<Animator>();
        animator.SetController(Load<AnimatorController>("Controller", controller));
        return animator;
    }

    ClipPlayer& PlayClip(std::string_view clip)
    {
        ClipPlayer& player = lamp->GetSceneObject().AddComponent<ClipPlayer>();
        player.clips.Add(Load<AnimationClip>("Clip", clip));
        EXPECT_TRUE(player.Play("Clip"));
        return player;
    }

    float GetX() const { return lamp->GetTransform().GetLocalPosition().x; }

    Ref<Lamp> lamp;
};

TEST(AnimationCurve, FollowsItsTangentsAndIsLevelOutsideItsKeys)
{
    // The keys are given out of order. Between 0 and 2 both tangents are 0, so time 0.5, a quarter
    // of the way, gives 3 * 0.0625 - 2 * 0.015625 = 0.15625. Between 2 and 3 no tangent is set,
    // and a straight line gives 1 + 0.25 * 4 = 2. The key at 3 holds its 5 until time 4.
    const auto curve = New<AnimationCurve>(
        std::vector<CurveKey>{{4, 9}, {0, 0, {}, 0}, {2, 1, 0}, {.time = 3, .value = 5, .hold = true}});
    const std::pair<float, float> cases[] = {{-1, 0}, {0.5f, 0.15625f}, {2, 1}, {2.25f, 2}, {3.9f, 5}, {4, 9}, {99, 9}};
    for (const auto& [time, value] : cases)
        EXPECT_NEAR(curve->Evaluate(time), value, 1e-5) << time;
    EXPECT_THROW(curve->AddKey(NAN, 0), Fault);
    EXPECT_EQ(New<AnimationCurve>()->Evaluate(1), 0);
}

TEST_F(AnimationTest, AClipDrivesEveryKindOfProperty)
{
    const Ref<Lamp> bulb = Spawn<Lamp>("Bulb", lamp->GetTransform());
    ClipPlayer& player = PlayClip(R"("tracks": [
        {"component": "Transform", "property": "localScale", "keys": [[0, [1, 1]], [1, [3, 5]]]},
        {"path": "Bulb", "component": "Lamp", "property": "color.a", "keys": [[0, 1], [1, 0]]},
        {"path": "Bulb", "component": "Lamp", "property": "count", "keys": [[0, 0], [1, 10]]},
        {"path": "Bulb", "component": "Lamp", "property": "label", "keys": [[0, "on"], [0.6, "off"]]},
        {"path": "Bulb", "property": "activeSelf", "keys": [[0, true], [0.6, false]]}])");
    // Half of the clip's 1 s, so numbers are halfway. Texts and flags can't be blended and keep
    // their last key until the next one, at 0.6 s or frame 36.
    Step(30);
    EXPECT_THAT(lamp->GetTransform().GetLocalScale(), Near(Vector3(2, 3, 1)));
    EXPECT_EQ(bulb->color, (Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(bulb->count, 5);
    EXPECT_EQ(bulb->label, "on");
    Step(6);
    EXPECT_EQ(bulb->label, "off");
    EXPECT_FALSE(bulb->GetSceneObject().IsActiveSelf());
    // The bulb is inactive by now, but the player sits on its parent and still drives the count.
    Step(24);
    EXPECT_EQ(bulb->count, 10);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AnimationTest, AClipSwapsSprites)
{
    RegisterRenderTypes(registry);
    Write("Shut", "Sprite", R"("pixelsPerUnit": 1)");
    Write("Open", "Sprite", R"("pixelsPerUnit": 1)");
    const auto& renderer = lamp->GetSceneObject().AddComponent<SpriteRenderer>();
    PlayClip(R"("tracks": [{"component": "SpriteRenderer", "property": "sprite",
        "keys": [[0, null, "Shut.json"], {"time": 0.05, "sprite": "Open.json"}, {"time": 0.1}]}])");
    // Two frames are 0.033 s. The third reaches the key at 0.05 s, and the sixth the one at 0.1 s,
    // which names no sprite and so clears it.
    Step(2);
    EXPECT_EQ(renderer.sprite->GetName(), "Shut");
    Step();
    EXPECT_EQ(renderer.sprite->GetName(), "Open");
    Step(3);
    EXPECT_FALSE(renderer.sprite);
}

TEST_F(AnimationTest, ABadTrackOrEventIsLoggedOnceAndTheRestPlays)
{
    PlayClip(R"("events": [[0, "Fail"], [0, "Nobody"], [0, "Tick"]], "tracks": [
        {"component": "Lamp", "property": "colour", "keys": [[0, 1]]},
        {"component": "Lamp", "property": "count", "keys": [[0, [1, 2]]]},
        {"component": "Lamp", "property": "count", "keys": [[0, 0], [0.1, 6]]}])");
    // At 0.05 s the good track is halfway from 0 to 6. Each bad track is met in three frames but
    // logged once, ahead of the errors from the events.
    Step(3);
    EXPECT_EQ(lamp->count, 3);
    EXPECT_EQ(lamp->trace, ".");
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(HasSubstr("colour"), HasSubstr("do not fit"), HasSubstr("bad event"), HasSubstr("Nobody")));

    EXPECT_FALSE(Load<AnimatorController>("Broken", R"("states": [{"name": "A", "transitions": [{"to": "B"}]}])"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("\"B\", which is no state")));
}

TEST_F(AnimationTest, EachEventFiresOnceALoopWhateverTheFrames)
{
    Animator& animator = Animate(R"("states": [["Beat", "Beat.json"]])");
    // Each round covers 0.3 s, or three loops, in few frames or many. At its end the third c has
    // fired, but the a that opens the fourth loop has not.
    for (const int frames : {1, 3, 7, 18, 60}) {
        lamp->trace.clear();
        animator.Play("Beat");
        for (int i = 0; i < frames; ++i)
            world.Step(0.3 / frames);
        EXPECT_EQ(lamp->trace, "abcabcabc") << frames;
        EXPECT_NEAR(animator.GetCurrentState().normalizedTime, 3, 1e-4);
    }
    lamp->trace.clear();
    // Starts at 0.05 s, right on b, which still fires. Four frames then pass c and the next loop's
    // a, both at 0.1 s.
    animator.Play("Beat", 0.5f);
    Step(4);
    EXPECT_EQ(lamp->trace, "bca");
}

TEST_F(AnimationTest, AnEventMaySwitchStateOrDestroyTheObject)
{
    Animator& animator = Animate(R"("states": [["Beat", "Beat.json"], ["Slide", "Slide.json"]])");
    std::string seen;
    lamp->onNote = [&](const std::string& mark) {
        seen += mark;
        if (mark == "b")
            animator.Play("Slide");
        if (mark == ".")
            DestroyImmediate(lamp->GetSceneObject());
    };
    // Beat reaches b in frame 3 and Slide gets the other 6, so x is halfway to 2. Beat's c never
    // fires.
    Step(9);
    EXPECT_NEAR(GetX(), 1, 1e-4);
    // Slide ends in frame 15, where its Tick destroys the object, and the last three frames must
    // run without it.
    Step(9);
    EXPECT_EQ(seen, "ab.");
}

TEST_F(AnimationTest, TransitionsWaitForTriggersParametersAndExitTimes)
{
    Animator& animator = Animate(R"(
        "parameters": [["Go"], ["Level", "Integer"]],
        "anyState": [{"to": "Done", "conditions": [["Level", "Greater", 2]]}],
        "states": [
            {"name": "Beat", "clip": "Beat.json", "transitions": [{"to": "Slide", "conditions": [["Go"]], "exitTime": 1}]},
            {"name": "Slide", "clip": "Slide.json", "speed": 2, "transitions": [["Beat"]], "behaviours": [{"type": "Reporter"}]},
            {"name": "Done", "behaviours": [{"type": "Reporter"}]}])");
    // Beat is at 1.2 loops when Go is set, and the exit time delays the change to the end of the
    // second loop, at 0.2 s. The remaining 0.05 s go to Slide, which at double speed moves by 0.1
    // s, so x is 1.
    world.Step(0.12);
    animator.SetTrigger("Go");
    world.Step(0.13);
    EXPECT_EQ(lamp->trace, "abcabc<Slide");
    EXPECT_NEAR(GetX(), 1, 1e-4);
    EXPECT_FALSE(animator.GetBool("Go"));

    lamp->trace.clear();
    // Slide ends after 0.05 s and leaves for Beat, which uses the other 0.11 s for a whole loop
    // and one more a.
    world.Step(0.16);
    animator.SetInteger("Level", 3);
    // Done is entered before Beat can reach b, and only once, although its condition holds in all
    // three frames.
    Step(3);
    EXPECT_EQ(lamp->trace, ".>abca<Done");

    animator.SetBool("Level", true);
    animator.Play("Nowhere");
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr("Level"), HasSubstr("Nowhere")));
}

TEST_F(AnimationTest, DisablingPausesAndDeactivatingResets)
{
    Animator& animator = Animate(R"("states": [["Idle"], ["Slide", "Slide.json"]])");
    animator.Play("Slide", 1);
    // Play sets the pose at once, without a step.
    EXPECT_EQ(GetX(), 2);
    EXPECT_GE(animator.GetCurrentState().normalizedTime, 1);

    animator.Play("Slide");
    animator.SetSpeed(0.5f);
    // Two runs of 6 frames at half speed make 0.1 s; the 6 frames while disabled add nothing.
    Step(6);
    animator.SetEnabled(false);
    Step(6);
    animator.SetEnabled(true);
    Step(6);
    EXPECT_NEAR(GetX(), 1, 1e-4);

    lamp->GetSceneObject().SetActive(false);
    lamp->GetSceneObject().SetActive(true);
    EXPECT_EQ(animator.GetCurrentState().name, "Idle");
}

TEST_F(AnimationTest, ATimelinePlaysEachCueOnceAndCanBeScrubbed)
{
    const Ref<Lamp> bulb = Spawn<Lamp>("Bulb", lamp->GetTransform());
    auto& director = lamp->GetSceneObject().AddComponent<TimelineDirector>();
    director.SetTimeline(Load<Timeline>("Show", R"("cues": [[0.3, "Slide.json"], [0.1, "Beat.json", "Bulb"]])"));
    director.finished.AddListener([this] { lamp->Note("!"); });
    director.Play();
    Step(24);
    EXPECT_NEAR(GetX(), 1, 1e-4);
    // The timeline ends at 0.5 s, together with Slide. Beat loops by itself, but as a cue it plays
    // through once.
    Step(20);
    EXPECT_EQ(bulb->trace, "abc");
    EXPECT_EQ(lamp->trace, ".!");

    // Shows Slide at 0.05 s without a step. Playing on from here passes the end again but not
    // Bulb's cue, so only the lamp gains marks.
    director.SetTime(0.35);
    EXPECT_NEAR(GetX(), 0.5, 1e-4);
    director.Play();
    Step(20);
    EXPECT_EQ(bulb->trace, "abc");
    EXPECT_EQ(lamp->trace, ".!.!");
}

} // namespace
