/*
 * Checks the description of C++ types at run time: calling methods and setting properties by name,
 * with values converted or refused on the way. The fixture registers Animal and Dog but not Puppy,
 * and the tests then go through the registry or an object's GetType instead of the C++ members.
 * The later tests cover what described members are built from: references that know when their
 * object is destroyed, shared lists and maps, callbacks, and events with listeners added in code
 * or wired by name.
 */
#include "engine/reflect/Map.h"
#include "engine/reflect/Type.h"
#include "support/WorldTest.h"

namespace test {
namespace {

using namespace engine;

struct Animal : Object {
    enum class Diet { Plants, Meat };

    std::string Feed(int) { return "int"; }
    std::string Feed(float) { return "float"; }
    std::string Feed(Animal&) { return "animal"; }
    std::string Feed(const List<float>& amounts) { return fmt::format("{} amounts", amounts.Count()); }
    std::string Feed(Vector3, bool slowly) { return slowly ? "slowly" : "place"; }
    // The output stands between the two inputs on purpose, so that the tests can tell positions
    // with it from positions without it.
    int Divide(int dividend, int& remainder, int divisor) const
    {
        remainder = dividend % divisor;
        return dividend / divisor;
    }
    void Kill() { MarkDestroyed(); }

    Diet diet = Diet::Plants;
    std::uint8_t legs = 4;
    Ref<Animal> mate;
    static inline int count = 0;
};

struct Dog : Animal {};
struct Puppy : Dog {};

// The fixture adds Animal without a describing function, and this overload for Type<Animal>
// supplies the description. Dog passes its own instead.
void Describe(Type<Animal>& type)
{
    type.Enum<Animal::Diet>("Diet", {{"Plants", Animal::Diet::Plants}, {"Meat", Animal::Diet::Meat}});
    type.Field("diet", &Animal::diet);
    type.Field("legs", &Animal::legs).Label("Legs").Range(0, 8);
    type.Field("mate", &Animal::mate).NotStored();
    type.StaticField("count", &Animal::count);
    // Registered ahead of the int version, so the choice of "int" for 1 cannot come from the order
    // of registration.
    type.Method("Feed", Taking<float>(&Animal::Feed));
    type.Method("Feed", Taking<int>(&Animal::Feed));
    type.Method("Feed", Taking<Animal&>(&Animal::Feed));
    type.Method("Feed", [](Animal&, Dog&) { return std::string("dog"); });
    type.Method("Feed", Taking<const List<float>&>(&Animal::Feed));
    type.Method("Feed", Taking<Vector3, bool>(&Animal::Feed)).Defaults(false);
    // The default is for the divisor, the last input: 47 alone is divided by 10.
    type.Method("Divide", &Animal::Divide).Defaults(10);
    type.Method("Halve", [](Animal&, int number) { return number / 2; });
    type.Method("Halve", [](Animal&, int number, int& half) {
        half = number / 2;
        return number % 2 == 0;
    });
}

class Reflect : public WorldTest {
protected:
    Reflect()
    {
        registry.Add<Animal>("Host.Animal");
        registry.Add<Dog>("Host.Dog", [](Type<Dog>& type) { type.Base<Animal>(); });
    }

    Ref<Animal> animal = New<Animal>();
};

TEST_F(Reflect, TheClosestOverloadWins)
{
    // 2 to the power of 40 does not fit an int and goes to float. A Puppy is nearer to Dog than to
    // Animal. A list of integers is converted for the float list, and a Vector2 is widened to a
    // Vector3.
    const std::pair<std::vector<Value>, std::string> cases[] = {
        {{1}, "int"},
        {{1.0}, "float"},
        {{std::int64_t{1} << 40}, "float"},
        {{animal}, "animal"},
        {{New<Puppy>()}, "dog"},
        {{ToValue(List<int>{1, 2})}, "2 amounts"},
        {{ToValue(Vector2())}, "place"},
        {{ToValue(Vector3()), true}, "slowly"},
    };
    for (auto [arguments, chosen] : cases)
        EXPECT_EQ(CallByName(*animal, "Feed", arguments).ToString(), chosen);

    std::vector<Value> wrong{"text", nullptr};
    EXPECT_THAT([&] { CallByName(*animal, "Feed", wrong); }, Raises("no overload takes (string, nil)"));
}

TEST_F(Reflect, OutputsAreNotPassedAndDefaultsMayBeLeftOut)
{
    const Overload& divide = animal->GetType().FindMethod("Divide")->overloads[0];
    // A whole 47.0 passes as an integer, while the 2.5 below does not. The call gives 4, and the
    // remainder 7 comes back through the outputs.
    std::vector<Value> arguments{47.0}, outputs;
    EXPECT_EQ(divide.Call(animal.GetObject(), arguments, &outputs).AsInteger(), 4);
    EXPECT_THAT(outputs, ElementsAre(Value(7)));

    arguments = {1, 2.5};
    // Argument 2 is the divisor, third in the C++ signature: outputs are not counted.
    EXPECT_THAT([&] { divide.Call(animal.GetObject(), arguments); }, Raises("argument 2: expected integer, got 2.5"));
    arguments = {1, 2, 3};
    EXPECT_THAT([&] { divide.Call(animal.GetObject(), arguments); }, Raises("at most 2 arguments"));
}

TEST_F(Reflect, NilInTheOutputsPlaceChoosesTheOverloadWithTheOutput)
{
    std::vector<Value> arguments{7};
    EXPECT_EQ(CallByName(*animal, "Halve", arguments), Value(3));
    // The nil fills the output's place, so the second version is called. It tells whether 7 is
    // even, hence false instead of 3.
    arguments = {7, nullptr};
    EXPECT_EQ(CallByName(*animal, "Halve", arguments), Value(false));

    const Overload& divide = animal->GetType().FindMethod("Divide")->overloads[0];
    std::vector<Value> outputs;
    arguments = {47, nullptr, 5};
    EXPECT_EQ(divide.Call(animal.GetObject(), arguments, &outputs), Value(9));
    EXPECT_THAT(outputs, ElementsAre(Value(2)));
    // With just two values the nil is read as the divisor and refused, not taken as the output's
    // place with a default behind it.
    arguments = {47, nullptr};
    EXPECT_THAT([&] { divide.Call(animal.GetObject(), arguments); }, Raises("argument 2: expected integer, got nil"));
}

TEST_F(Reflect, PropertiesAreInheritedAndRefuseWhatTheyCannotHold)
{
    const Ref<Puppy> puppy = New<Puppy>();
    const TypeInfo& type = puppy->GetType();
    // Puppy is not registered, so its objects carry the type of Dog, the nearest registered base.
    // The name is found without its "Host." prefix.
    ASSERT_EQ(&type, registry.Find("Dog"));
    const auto set = [&](const char* name, Value value) { type.FindProperty(name)->Set(puppy.GetObject(), value); };

    set("legs", 3);
    set("mate", animal);
    type.FindProperty("count", true)->Set(nullptr, 5);
    EXPECT_EQ(std::tuple(puppy->legs, puppy->mate, Animal::count), std::tuple(3, animal, 5));
    // The field is an unsigned byte, which ends at 255. The value is refused rather than wrapped
    // round to 0.
    EXPECT_THAT([&] { set("legs", 256); }, Raises("got 256"));
    EXPECT_THAT([&] { set("mate", ToValue(List<int>())); }, Raises("expected Host.Animal, got List<integer>"));

    std::vector<std::string> stored;
    type.ForEachStored([&](const engine::Property& property) { stored.push_back(property.name); });
    // mate is marked as not stored, and the static count does not belong to an object.
    EXPECT_THAT(stored, ElementsAre("diet", "legs"));
    EXPECT_EQ(type.FindProperty("legs")->editor.range, std::pair(0.0f, 8.0f));
    EXPECT_EQ(registry.Find("Animal.Diet")->enumerators.at(1).name, "Meat");
}

TEST_F(Reflect, AMemberOfAnUndescribedTypeIsFound)
{
    EXPECT_THAT(registry.FindUndescribed(), IsEmpty());
    struct Kennel {
        List<Ref<Puppy>> puppies;
    };
    registry.Add<Kennel>("Host.Kennel", [](Type<Kennel>& type) { type.Field("puppies", &Kennel::puppies); });
    // Puppy is found through the list and the reference around it, and the report begins with the
    // member that needs it.
    EXPECT_THAT(registry.FindUndescribed(), ElementsAre(AllOf(StartsWith("Host.Kennel.puppies"), EndsWith("Puppy"))));
}

TEST_F(Reflect, ARefToSomethingDestroyedTestsFalseAndRaises)
{
    // A plain reference goes round the check that Ref makes, so the test can still reach the
    // object after its destruction.
    Animal& plain = *animal;
    animal->mate = animal;
    plain.Kill();
    EXPECT_FALSE(animal);
    EXPECT_THAT([&] { animal->legs = 1; }, Raises("the Animal has been destroyed"));
    EXPECT_THAT([] { Ref<Animal>()->legs = 1; }, Raises("the Animal is absent"));
    EXPECT_EQ(plain.legs, 4) << "its memory lasts until the frame is over";

    Value asList = animal;
    EXPECT_THAT([&] { Coerce(asList, TypeOf<List<int>>()); }, Raises("a destroyed object"));
}

TEST_F(Reflect, AnObjectGoesWithItsLastHolderButNotBeforeTheFrameEnds)
{
    // Lets go of whatever was dropped earlier, so that it cannot disturb the count taken next.
    Step();
    const std::size_t before = Object::GetLiveCount();
    Animal* const dropped = New<Animal>().Get();
    // The temporary Ref is gone after this line, but the object lasts until the frame ends, so a
    // new Ref can still pick it up below.
    Animal* const takenUpAgain = New<Animal>().Get();
    dropped->mate = New<Animal>();
    const WeakRef<Animal> watcher(dropped);
    const Ref<Animal> holder = takenUpAgain;
    Step();
    // Of three new animals one is left: dropped had no holder and took its mate with it.
    EXPECT_EQ(Object::GetLiveCount(), before + 1);
    EXPECT_FALSE(watcher.Lock());
    EXPECT_TRUE(holder);
}

TEST_F(Reflect, ListsAndMapsAreSharedOrderedAndSafeToChangeInALoop)
{
    const List<int> list{1, 2, 3, 4};
    const Ref<AnyList> seenByScript = ToValue(list).AsObject().As<AnyList>();
    int visited = 0;
    // The loop sees 1 and removes 4, then sees 2 and removes 3. The list now ends there, so the
    // sum is 3.
    for (int item : list) {
        visited += item;
        seenByScript->RemoveAt(seenByScript->Count() - 1);
    }
    EXPECT_EQ(visited, 3);
    EXPECT_THAT([&] { list[2]; }, Raises("index 2 is out of range"));
    EXPECT_THAT([&] { seenByScript->Add("text"); }, Raises("expected integer"));

    const Map<int, std::string> map{{5, "five"}, {1, "one"}, {3, "three"}};
    map.Remove(5);
    map.Set(1, "first");
    map.Add(0, "last");
    // Entries stay in the order in which they were added. Setting key 1 again keeps its place, and
    // key 0 goes to the end although it is the smallest.
    EXPECT_THAT(map.Entries(), ElementsAre(Pair(1, "first"), Pair(3, "three"), Pair(0, "last")));
    EXPECT_EQ(map.At(3), "three");
    EXPECT_THAT([&] { map.Add(3, ""); }, Raises("key 3 already"));
}

TEST_F(Reflect, ACallbackStoredDuringAOneShotCallIsKept)
{
    Callback<void(int)> slot;
    std::vector<int> seen;
    slot = [&](int first) {
        slot = [&](int second) { seen.push_back(-second); };
        seen.push_back(first);
    };
    // The first call stores a new function and records 1. The second uses that one up and records
    // -2, and the third finds the slot empty and does nothing.
    for (int answer : {1, 2, 3})
        slot.CallOnce(answer);
    EXPECT_THAT(seen, ElementsAre(1, -2));
}

TEST_F(Reflect, NamesOfACallbacksParametersOnlyDescribeIt)
{
    using Answer = Callback<void(bool, std::string), Named<"isSuccess", "text">>;
    const Answer named = [](bool, std::string) {};
    const Callback<void(bool, std::string)> plain = named;
    // Converting to a type without names and back keeps the same callable. The names belong to the
    // type, so plain has none to offer.
    EXPECT_EQ(plain.GetCallable(), named.GetCallable()) << "the same function, which a listener is removed by";
    EXPECT_EQ(Answer(plain), named);

    const CallbackSignature& signature = *detail::kParameters<const Answer&>[0].callback;
    EXPECT_THAT(signature.names, ElementsAre("isSuccess", "text"));
    EXPECT_EQ(&signature.parameters[1].type(), &TypeOf<std::string>());
    EXPECT_EQ(detail::kParameters<Callback<void(int)>>[0].callback->names.size(), 0u);
}

TEST_F(Reflect, AnEventSurvivesWhateverItsListenersDo)
{
    const Event<int> event;
    std::string calls;
    const Event<int>::Listener removed = [&](int) { calls += "r"; };
    // All this happens in the middle of an Invoke. The removed listener is skipped, the one just
    // added has to wait for a later Invoke, and "b" runs in spite of the fault.
    event.AddListener([&](int) {
        calls += "a";
        event.RemoveListener(removed);
        event.AddListener([&](int) { calls += "n"; });
        throw Fault("broken");
    });
    event.AddListener(removed);
    event.AddListener([&](int) { calls += "b"; });
    event.Invoke(0);
    EXPECT_EQ(calls, "ab");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broken")));

    event.RemoveAllListeners();
    // An event invoked from its own listener reports an error instead of calling itself without
    // end.
    event.AddListener([&](int) { event.Invoke(0); });
    event.Invoke(0);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("nested")));
}

TEST_F(Reflect, WiredListenersComeFirstAndOutlastRemoveAllListeners)
{
    SceneObject& door = SceneObject::Create("Door");
    const Event<int> event;
    int legsSeen = 0;
    event.AddListener([&](int) { legsSeen = animal->legs; });
    // Writes the event's argument into the property. It is wired after the listener was added, yet
    // runs first, so the listener sees 2 and not the initial 4.
    event.Untyped().Wire({animal, "legs"});
    event.Untyped().Wire({door, "SetActive", false});
    event.Untyped().Wire({door.GetTransform(), "SetAsLastSibling"});
    // Created after the door, so being moved to the last place takes the door from index 0 to 1.
    SceneObject::Create("Wall");

    event.Invoke(2);
    EXPECT_EQ(legsSeen, 2);
    EXPECT_FALSE(door.IsActiveSelf());
    EXPECT_EQ(door.GetTransform().GetSiblingIndex(), 1);

    event.RemoveAllListeners();
    door.DestroyNow();
    // The listener is gone, so legsSeen stays 2, while the wire to the animal still sets 6 even
    // though the two others point to a destroyed door.
    event.Invoke(6);
    EXPECT_EQ(std::pair(legsSeen, int{animal->legs}), std::pair(2, 6));
}

} // namespace
} // namespace test
