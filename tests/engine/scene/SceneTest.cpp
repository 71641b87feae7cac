/*
 * Steps a small world and compares the trace that Probe components write from their hooks with the
 * exact order expected. Trace() hands over what has been noted and empties it, so an expectation
 * covers what happened since the previous call, and a bare Trace() discards the setup. Faults
 * thrown by hooks or by the scene source are logged and taken from log. Other tests read
 * transforms directly, and Templates registers two more types to check how objects are copied.
 */
#include "Probe.h"
#include "engine/core/Strings.h"
#include "engine/reflect/Map.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Time.h"

#include <cstring>

namespace test {
namespace {

using namespace engine;

TEST_F(SceneTest, AFrameRunsInItsOrder)
{
    Probe& probe = Spawn<Probe>("a");
    Step();
    EXPECT_EQ(Trace(), "a.Create a.Enable a.Start a.Frame");

    // Scheduled in the reverse of the order they must run in, so that simply running them as
    // scheduled would fail.
    for (const auto& [phase, name] : {std::pair{Phase::Present, "present"},
                                      {Phase::Draw, "draw"},
                                      {Phase::Animation, "animation"},
                                      {Phase::Tweens, "tweens"},
                                      {Phase::Dispatch, "dispatch"},
                                      {Phase::UIEvents, "ui"},
                                      {Phase::Physics, "physics"},
                                      {Phase::Input, "input"}})
        world.Schedule(phase, [name = name] { Probe::trace.push_back(name); });
    // self is a parameter because a coroutine copies its parameters into its frame. A capture
    // would stay in the lambda, a temporary that is gone before the first wait ends.
    probe.StartRoutine([](Probe* self) -> Routine {
        co_await FixedStep();
        self->Note("step");
        co_await EndOfFrame();
        self->Note("end");
    }(&probe));
    probe.Invoke("Ring", 0);
    // Asked for before the frame, yet the probe still goes through the whole frame, and its
    // Disable and Destroy come last.
    Destroy(probe);
    Step();
    EXPECT_EQ(Trace(), "input a.Fixed physics a.step ui a.Frame dispatch a.Ring tweens animation draw a.end present "
                       "a.Disable a.Destroy");
}

TEST_F(SceneTest, HooksFollowTheActiveStateOfTheWholeHierarchy)
{
    SceneObject& root = SceneObject::Create("root");
    root.SetActive(false);
    Probe& a = Spawn<Probe>("a", root.GetTransform());
    Probe& b = Spawn<Probe>("b", a.GetTransform());
    // off is active but disabled, so it gets Create without Enable. never stays inactive itself
    // and gets no hook, not even Destroy at the end.
    Spawn<Probe>("off", root.GetTransform()).SetEnabled(false);
    Spawn<Probe>("never", root.GetTransform()).GetSceneObject().SetActive(false);
    Step();
    EXPECT_EQ(Trace(), "");

    root.SetActive(true);
    EXPECT_EQ(Trace(), "a.Create b.Create off.Create a.Enable b.Enable");
    root.SetActive(false);
    b.GetTransform().SetParent(nullptr);
    EXPECT_EQ(Trace(), "a.Disable b.Disable b.Parent b.Enable a.Children");
    root.DestroyNow();
    EXPECT_EQ(Trace(), "a.Destroy off.Destroy");
}

TEST_F(SceneTest, AHookMayDestroyAnythingAndAFaultStopsOnlyThatHook)
{
    Probe& a = Spawn<Probe>("a");
    Probe& b = Spawn<Probe>("b", a.GetTransform());
    Probe& broken = Spawn<Probe>("broken");
    Spawn<Probe>("last");
    const Ref<Probe> held = b;
    // The two hooks nest: a's Frame destroys b, b's Disable then destroys its parent a, and a is
    // finished before b gets its own Destroy.
    a.actions["Frame"] = [&] { b.GetSceneObject().DestroyNow(); };
    b.actions["Disable"] = [&] { a.GetSceneObject().DestroyNow(); };
    // held refers to the dead b when this runs, so the arrow throws before Note is called. The
    // fault is logged, and last still gets its Frame.
    broken.actions["Frame"] = [&] { held->Note("unreachable"); };
    Trace();

    Step();
    EXPECT_EQ(Trace(), "a.Start b.Start broken.Start last.Start a.Frame b.Disable a.Disable a.Destroy b.Destroy "
                       "broken.Frame last.Frame");
    EXPECT_THAT(log.TakeErrors(), ElementsAre("broken (Host.Probe) OnFrame: the Probe has been destroyed"));
    EXPECT_EQ(world.GetRoots().size(), 2);
}

TEST_F(SceneTest, DestroyWaitsForTheEndOfTheFrameAndForItsDelay)
{
    const Ref<SceneObject> soon = SceneObject::Create("soon"), later = SceneObject::Create("later");
    Destroy(soon);
    Destroy(soon);
    // Half a second is 30 frames at 60 a second, so later survives 29 steps and goes in the next.
    // Asking twice for soon does no harm.
    Destroy(later, 0.5f);
    EXPECT_TRUE(soon);
    Step(29);
    EXPECT_FALSE(soon);
    EXPECT_TRUE(later);
    Step();
    EXPECT_FALSE(later);
}

TEST_F(SceneTest, PausingStopsGameTimeButNotRealTime)
{
    Spawn<Probe>("a");
    Trace();
    // The probe has not started yet, and the paused frames neither start it nor call its Frame:
    // only the two pause hooks appear.
    world.SetPaused(true);
    StepSeconds(2);
    world.SetPaused(false);
    EXPECT_EQ(Trace(), "a.Pause a.Resume");
    EXPECT_EQ(Time::Now(), 0);
    EXPECT_FLOAT_EQ(Time::Real(), 2);
}

TEST_F(SceneTest, LoadingASceneReplacesAllButWhatIsKept)
{
    world.SetSceneSource([](const std::string& name) -> std::vector<Ref<SceneObject>> {
        if (name == "broken")
            throw Fault("unreadable");
        return {SceneObject::CreateDormant(name).AddComponent<Probe>().GetSceneObject()};
    });
    world.sceneLoaded.AddListener([](const Scene& scene, LoadSceneMode) { Probe::trace.push_back(scene.name); });
    world.LoadSceneNow("one");
    // Called on the child, but its root is kept too: /kept/child is still found after the change
    // of scene.
    SceneObject::Create("child", SceneObject::Create("kept").GetTransform()).KeepAcrossScenes();
    // LoadScene only asks; the change happens during the next step, after Frame. When the source
    // throws, the old scene must stay whole, so one gets no Disable.
    world.LoadScene("broken");
    Step();
    EXPECT_EQ(Trace(), "one.Create one.Enable one one.Start one.Frame");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("unreadable")));

    world.LoadScene("two");
    Step();
    EXPECT_THAT(Trace(), EndsWith("one.Frame one.Disable one.Destroy two.Create two.Enable two"));
    EXPECT_EQ(world.GetActiveScene().name, "two");
    EXPECT_TRUE(SceneObject::Find("/kept/child"));
}

TEST_F(SceneTest, ObjectsAreFoundByNameAndPath)
{
    Transform& root = SceneObject::Create("root").GetTransform();
    SceneObject::Create("a", root);
    // A second child of the same name, and the only one with a leaf: the search for a/leaf has to
    // go on past the first a.
    Transform& twin = SceneObject::Create("a", root).GetTransform();
    SceneObject& leaf = SceneObject::Create("leaf", twin);

    EXPECT_EQ(root.Find("a/leaf"), &leaf.GetTransform());
    for (const char* path : {"leaf", "a/leaf", "/root/a/leaf"})
        EXPECT_EQ(SceneObject::Find(path), &leaf) << path;
    EXPECT_FALSE(SceneObject::Find("/a/leaf"));
    // Being inactive hides an object from SceneObject::Find, but not from Find on a transform.
    twin.GetSceneObject().SetActive(false);
    EXPECT_FALSE(SceneObject::Find("root/a/leaf"));
    EXPECT_TRUE(root.Find("a/leaf"));
}

TEST_F(SceneTest, TransformsComposeAndReparentingCanKeepTheWorldPose)
{
    Transform& parent = SceneObject::Create("parent").GetTransform();
    Transform& child = SceneObject::Create("child", parent).GetTransform();
    child.SetLocalPosition({1, 0, 0});
    EXPECT_EQ(child.GetPosition(), Vector3(1, 0, 0));
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 3, 1});
    // Scale, turn, move: (1, 0, 0) becomes (2, 0, 0), then (0, 2, 0), then (10, 2, 0). The inverse
    // takes (7, 2, 0) to (-3, 0, 0), (0, 3, 0) and (0, 1, 0).
    EXPECT_THAT(child.GetPosition(), Near(Vector3(10, 2, 0)));
    EXPECT_THAT(child.InverseTransformPoint({7, 2, 0}), Near(Vector3(0, 1, 0)));

    // Reparenting keeps the world pose, so the parent's turn and scale move into the child's local
    // values and leave them again when it returns.
    child.SetParent(nullptr);
    EXPECT_THAT(child.GetLocalPosition(), Near(Vector3(10, 2, 0)));
    EXPECT_THAT(child.GetLocalEulerAngles(), Near(Vector3(0, 0, 90)));
    EXPECT_THAT(child.GetLocalScale(), Near(Vector3(2, 3, 1)));
    child.SetParent(parent);
    EXPECT_THAT(child.GetLocalScale(), Near(Vector3(1, 1, 1)));

    EXPECT_THAT([&] { parent.SetParent(child); }, Raises("below itself"));
    EXPECT_THAT([&] { child.SetPosition({NAN, 0, 0}); }, Raises("is no position"));
    EXPECT_THAT(
        [&] {
            // The loop has no exit of its own: only the fault about the depth ends it.
            for (Transform* end = &child;;)
                end = &SceneObject::Create("deeper", end).GetTransform();
        },
        Raises("objects deep"));
}

TEST_F(SceneTest, AnUnturnedObjectsMatrixIsTheTurnedOnesToTheBit)
{
    Transform& transform = SceneObject::Create("moved").GetTransform();
    const Quaternion unturned;
    const Quaternion signedZero(1, -0.0f, 0, 0); // Turns nothing either, but its zero's sign reaches the matrix.
    const struct {
        Quaternion rotation;
        Vector3 scale;
    } cases[] = {{unturned, {2, 3, 1}},
                 {unturned, {-1, 0.5f, -2}},
                 {signedZero, {-1, 0.5f, -2}},
                 {FromEuler({0, 0, 30}), {-1, 2, 1}},
                 {FromEuler({10, 20, 30}), {1, 1, 1}}};
    for (const auto& [rotation, scale] : cases) {
        transform.SetLocalRotation(FromEuler({0, 0, 45})); // Away first: setting an equal one would keep the old.
        transform.SetLocalRotation(rotation);
        transform.SetLocalPosition({4, -5, 6});
        transform.SetLocalScale(scale);
        // The product's last column is (0, 0, 0, 1), so the position can be written over it.
        // Elsewhere signs matter: 0 scaled by -1 is -0, which == takes for equal to 0 and memcmp
        // does not.
        Matrix4 expected = glm::scale(glm::mat4_cast(transform.GetLocalRotation()), scale);
        expected[3] = Vector4(4, -5, 6, 1);
        // Zeros' signs and all: a position printed as -0 would differ.
        EXPECT_EQ(std::memcmp(&transform.GetLocalToWorld(), &expected, sizeof expected), 0)
            << ToText(rotation) << " " << ToText(scale);
    }
}

struct Listener : Component {
    void OnTransformChanged() override { ++heard; }

    int heard = 0;
};

TEST_F(SceneTest, AMoveReachesTheListenersBelowItOnceUntilTheirPlaceIsRead)
{
    registry.Add<Listener>("Host.Listener", [](Type<Listener>& type) { type.Base<Component>(); });
    Transform& parent = SceneObject::Create("parent").GetTransform();
    SceneObject& child = SceneObject::Create("child", parent);
    Listener& first = child.AddComponent<Listener>();
    Listener& second = child.AddComponent<Listener>();
    Probe& deaf = child.AddComponent<Probe>();
    const auto read = [&] { return child.GetTransform().GetPosition(); };
    // Reading the position settles it. The first move then reports a change and the second does
    // not, as nobody has read the place in between.
    read();
    parent.SetLocalPosition({1, 0, 0});
    parent.SetLocalPosition({2, 0, 0});
    EXPECT_EQ(first.heard, 1);
    EXPECT_EQ(second.heard, 1);

    first.DestroyNow();
    deaf.DestroyNow();
    EXPECT_EQ(read(), Vector3(2, 0, 0));
    parent.SetLocalPosition({3, 0, 0});
    EXPECT_EQ(second.heard, 2);

    second.DestroyNow();
    Listener& third = child.AddComponent<Listener>();
    read();
    child.GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(third.heard, 1);
}

// total is not a registered field. It travels in parts: BeforeStore writes 5 as {5}, and AfterLoad
// takes it back from parts[0].
struct Notes : Object {
    int total = 0;
    List<int> parts;
};

struct Holder : Component {
    Ref<Transform> inside;
    Ref<SceneObject> outside;
    Map<int, List<Ref<Probe>>> nested;
    Ref<Notes> notes = New<Notes>();
    Event<> changed;
    int scratch = 0;
};

class Templates : public SceneTest {
protected:
    Templates()
    {
        registry.Add<Notes>("Host.Notes", [](Type<Notes>& type) {
            type.Field("parts", &Notes::parts);
            type.BeforeStore([](Notes& notes) { notes.parts = {notes.total}; });
            type.AfterLoad([](Notes& notes) { notes.total = notes.parts[0]; });
        });
        registry.Add<Holder>("Host.Holder", [](Type<Holder>& type) {
            type.Base<Component>();
            type.Requires<Probe>();
            type.OnePerObject();
            type.Field("inside", &Holder::inside);
            type.Field("outside", &Holder::outside);
            type.Field("nested", &Holder::nested);
            type.Field("notes", &Holder::notes);
            type.Field("changed", &Holder::changed);
            type.Field("scratch", &Holder::scratch).NotStored();
        });
    }
};

TEST_F(Templates, RequiredComponentsComeFirstAndASecondOfAKindIsRefused)
{
    SceneObject& object = Spawn<Holder>("a").GetSceneObject();
    EXPECT_TRUE(object.GetAllComponents()[1].As<Probe>());
    EXPECT_THAT([&] { object.AddComponent<Holder>(); }, Raises("a has a Holder already"));
    EXPECT_THAT([&] { object.AddComponent(TypeOf<Notes>()); }, Raises("no component"));
    EXPECT_EQ(object.GetAllComponents().size(), 3);
}

TEST_F(Templates, ACopyHasTheStoredFieldsAndItsReferencesPointIntoItself)
{
    Holder& original = SceneObject::CreateDormant("page").AddComponent<Holder>();
    Probe& part = Spawn<Probe>("part", original.GetTransform());
    // inside, nested and the wired listener point into the copied tree and must follow the copy.
    // outside is not part of that tree, so both holders share it.
    original.inside = part.GetTransform();
    original.outside = SceneObject::Create("outside");
    original.nested.Set(1, {part});
    original.notes->total = 5;
    original.scratch = 9;
    original.changed.Untyped().Wire({part, "Ring"});
    original.changed.AddListener([] { Probe::trace.push_back("run-time listener"); });
    EXPECT_FALSE(SceneObject::Find("page"));
    EXPECT_EQ(Trace(), "");

    const Holder& copy = *Instantiate(original.GetSceneObject()).GetComponent<Holder>();
    EXPECT_EQ(Trace(), "page(Clone).Create part.Create page(Clone).Enable part.Enable");
    Transform& copiedPart = copy.GetTransform().GetChild(0);
    EXPECT_EQ(copy.inside, &copiedPart);
    EXPECT_EQ(copy.outside, original.outside);
    EXPECT_EQ(copy.nested.At(1)[0], copiedPart.GetComponent<Probe>());
    EXPECT_NE(copy.notes, original.notes);
    EXPECT_EQ(copy.notes->total, 5);
    EXPECT_EQ(copy.scratch, 0);
    // Both were called part until now. The new name shows that the copied event rings the copied
    // one, and rings nothing else, because the listener added at run time is not copied.
    copiedPart.SetName("copied");
    copy.changed.Invoke();
    EXPECT_EQ(Trace(), "copied.Ring");
}

} // namespace
} // namespace test
