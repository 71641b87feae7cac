/*
 * Checks the host's support containers, its LRU cache, its singleton base and its extension
 * methods. The container and extension tests share a fixture that registers the support types in a
 * world, while the cache and singleton tests need no world. The drawing tests run in the camera
 * world, and the one that blits opens a window.
 */
#include "engine/render/CommandList.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/Instantiate.h"
#include "support/ContainerDescriptions.h"
#include "support/ExtensionMethod.h"
#include "support/LRUCache.h"
#include "support/Singleton.h"
#include "support/Stack.h"
#include "support/Types.h"
#include "support/render/RenderTest.h"

using namespace host;
using test::Near;
using test::Raises;
using testing::ElementsAre;

namespace {

using Rows = Serializable2DList<int>;
using Grid = containers::Serializable2DArray<int>;

class Containers : public test::WorldTest {
protected:
    Containers()
    {
        RegisterHostSupportTypes(registry);
        registry.Add<Grid>("Host.Grid");
    }
};

TEST_F(Containers, RowsSurviveTheirStoredForm)
{
    Rows rows, copy;
    rows.data = {{1, 2}, {}, {3}};
    // Loading has to replace this row, so the count below is 3 and not 4.
    copy.Add({9});
    CopyStoredFields(rows, copy);
    // All rows lie in one array and their lengths in another. The empty row leaves no trace but
    // its 0.
    EXPECT_THAT(rows.serializedArray.Items(), ElementsAre(1, 2, 3));
    EXPECT_THAT(rows.dimensions.Items(), ElementsAre(2, 0, 1));
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_THAT(copy[0].Items(), ElementsAre(1, 2));
    EXPECT_TRUE(copy[1].IsEmpty());
    EXPECT_EQ(copy.At(2, 0), 3);

    // The lengths now ask for 2,000,000,002 items where 3 are stored.
    copy.dimensions = {2, 2'000'000'000};
    EXPECT_THAT([&] { copy.AfterLoad(); }, Raises("out of range"));
}

TEST_F(Containers, AGridKeepsItsCountsWhenStored)
{
    Grid grid(2, 3), copy;
    grid.At(1, 2) = 7;
    CopyStoredFields(grid, copy);
    // Stored row by row: (1, 2) in rows of 3 is item 1 * 3 + 2 = 5, the last.
    EXPECT_THAT(grid.serializedArray.Items(), ElementsAre(0, 0, 0, 0, 0, 7));
    EXPECT_EQ(copy.At(1, 2), 7);
    // Item 0 * 3 + 3 would lie inside the array, so the column must be checked by itself.
    EXPECT_THAT([&] { copy.At(0, 3); }, Raises("out of range"));

    // Five items are left for 2 by 3 places.
    copy.serializedArray.RemoveAt(0);
    EXPECT_THAT([&] { copy.AfterLoad(); }, Raises("out of range"));
    // 65,536 squared is 2 to the 32nd, which a 32-bit product would wrap to 0.
    EXPECT_THAT([] { Grid(1 << 16, 1 << 16); }, Raises("out of range"));
}

TEST_F(Containers, AStackGivesBackTheLastFirstAndCoercesWhatScriptsPush)
{
    // A const Stack still takes pushes, and the AnyStack seen by scripts shares its contents, so
    // one push from each side makes a count of 2.
    const Stack<int> stack;
    AnyStack& seen = *ToValue(stack).AsObject().As<AnyStack>();
    EXPECT_EQ(seen.GetType().name, "Stack<integer>");
    stack.Push(1);
    // 2.0 is a whole number and arrives as the integer 2. The string is refused and leaves the
    // count alone.
    seen.Push(2.0);
    EXPECT_THAT([&] { seen.Push("3"); }, Raises("expected integer"));
    EXPECT_EQ(seen.Count(), 2);
    EXPECT_EQ(seen.Peek(), Value(2));
    EXPECT_EQ(seen.Pop(), Value(2));
    EXPECT_EQ(stack.Pop(), 1);
    EXPECT_THAT([&] { stack.Peek(); }, Raises("the stack is empty"));
    EXPECT_THAT([&] { seen.Pop(); }, Raises("the stack is empty"));
}

TEST(LRUCache, DropsTheEntryUsedLongestAgo)
{
    LRUCache<char, int> cache(2);
    bool evicted = false;
    char key = 0;
    int value = 0;
    cache.Put('a', 1);
    cache.Put('b', 2);
    // Reading 'a' makes it the more recent, so 'b' has to go when 'c' arrives.
    EXPECT_EQ(cache.Get('a'), 1);
    cache.Put('c', 3, evicted, key, value);
    EXPECT_EQ(std::tuple(evicted, key, value), std::tuple(true, 'b', 2));

    EXPECT_TRUE(cache.ContainsKey('a'));
    // ContainsKey must not count as a use: had it refreshed 'a', the oldest would now be 'c'.
    EXPECT_TRUE(cache.PeekLeastRecent(key, value));
    EXPECT_EQ(key, 'a');

    // Overwriting drops nothing and resets the key and value from the calls before. It also
    // refreshes 'a', so 'd' pushes out 'c'.
    cache.Put('a', 4, evicted, key, value);
    EXPECT_EQ(std::tuple(evicted, key, value), std::tuple(false, '\0', 0));
    cache.Put('d', 5);
    EXPECT_FALSE(cache.TryGetValue('c', value));
    EXPECT_TRUE(cache.Remove('a'));
    EXPECT_FALSE(cache.Remove('a'));
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_THAT([] { (LRUCache<int, int>(0)); }, Raises("capacity must be > 0"));
}

class Hidden : public Singleton<Hidden> {
    // Lets the base reach the private constructor.
    friend Singleton;
    Hidden() {}
};

struct Exposed : Singleton<Exposed> {
    Exposed() {}
};

TEST(Singleton, NeedsAHiddenConstructor)
{
    EXPECT_EQ(&Hidden::Instance(), &Hidden::Instance());
    // The public constructor is reported when the instance is first asked for, and not by the
    // compiler.
    EXPECT_THAT([] { Exposed::Instance(); }, Raises("Non-public ctor() not found!"));
}

using Extensions = Containers;

TEST_F(Extensions, MoveScaleAndClearTransforms)
{
    Transform& parent = SceneObject::Create("Parent").GetTransform();
    parent.SetLocalScale({2, 2, 2});
    Transform& child = SceneObject::Create("Child", parent).GetTransform();
    child.SetLocalScale({1, 1, 1});
    ExtensionMethod::SetLocalPositionY(child, 3);
    ExtensionMethod::SetPositionZ(child, 8);
    ExtensionMethod::SetScaleX(child, 5);
    // The world z of 8 is 4 inside a parent scaled by 2. The 5 is stored as the local x scale,
    // while y and z come out as 2, the child's world scale.
    EXPECT_THAT(child.GetLocalPosition(), Near(Vector3(0, 3, 4)));
    EXPECT_THAT(child.GetLocalScale(), Near(Vector3(5, 2, 2)));

    SceneObject::Create("Second", parent);
    ExtensionMethod::ClearAllChild(parent);
    // The children are still there until the frame ends.
    EXPECT_EQ(parent.GetChildCount(), 2);
    Step();
    EXPECT_EQ(parent.GetChildCount(), 0);
}

TEST_F(Extensions, CompareRectangles)
{
    // Rectangles that merely touch, here along x = 1, do not overlap.
    EXPECT_FALSE(ExtensionMethod::IsOverlap({0, 0, 1, 1}, {1, 0, 1, 1}, true));
    EXPECT_TRUE(ExtensionMethod::IsOverlap({0, 0, 1, 1}, {0.9f, 0, 1, 1}));
    // The bound lies between these two differences, 2 to the -25th and 2 to the -24th.
    EXPECT_TRUE(ExtensionMethod::Approximately({}, {0, 0, 0, 0x1p-25f}));
    EXPECT_FALSE(ExtensionMethod::Approximately({}, {0, 0, 0, 0x1p-24f}));
}

TEST_F(Extensions, ChangeAndShowLists)
{
    const List<int> list{1, 2, 1, 3, 1};
    // Each 1 takes away the last 1 still in the list, and 4 matches nothing: 1 2 1 3 1 becomes 1 2
    // 3, and RemoveLast leaves 1 2.
    ExtensionMethod::RemoveRange(list, {1, 1, 4});
    ExtensionMethod::RemoveLast(list);
    EXPECT_EQ(ExtensionMethod::Last(list), 2);
    EXPECT_EQ(ExtensionMethod::DebugListStr(list), "<color=#FFA500>List Debug</color>\n<color=#00FFFF>1 2 </color>\n");
    EXPECT_THAT([] { ExtensionMethod::Last(Rows()); }, Raises("out of range"));

    const List<Ref<Rows>> objects;
    // With null, every new place gets an object of its own. With a given object, the new place
    // shares it.
    ExtensionMethod::InitElement(objects, 2, nullptr);
    ExtensionMethod::InitElement(objects, 1, objects[0]);
    EXPECT_TRUE(objects[1] && objects[1] != objects[0] && objects[2] == objects[0]);
    EXPECT_THAT([&] { ExtensionMethod::RemoveRange(objects, {nullptr}); }, Raises("absent"));
}

TEST_F(Extensions, LookUpByType)
{
    // A missing int gives 0 and not the 5 passed in, while a missing string gives the fallback. A
    // stored int is not turned into a float, so 0.5 comes back.
    EXPECT_EQ(ExtensionMethod::TryGetValue(Map<int, int>(), 1, 5), 0);
    EXPECT_EQ(ExtensionMethod::TryGetValue(Map<int, int>{{1, 2}}, 1, 0.5f), 0.5f);
    EXPECT_EQ(ExtensionMethod::TryGetValue(Map<int, std::string>(), 1, std::string("none")), "none");

    const Ref<Rows> stored = New<Rows>(), fallback = New<Rows>();
    // Here the type is known only per entry: 7 is found when an int is asked for, and the fallback
    // is returned when a Rows is.
    const Map<int, Value> mixed{{1, stored}, {2, 7}};
    EXPECT_EQ(ExtensionMethod::TryGetValue(mixed, 1, fallback), stored);
    EXPECT_EQ(ExtensionMethod::TryGetValue(mixed, 2, fallback), fallback);
    EXPECT_EQ(ExtensionMethod::TryGetValue(mixed, 2, 5), 7);
    EXPECT_EQ(ExtensionMethod::TryGetValue(mixed, 3, 5), 5);
}

using DrawingExtensions = test::CameraTest;

TEST_F(DrawingExtensions, PlaceASpriteByAPointOfItsBox)
{
    SpriteRenderer& renderer = SpawnSprite(test::kWhite, {0, 0, 3}, {2, 4});
    ExtensionMethod::SetPositionWithPivot(renderer, {5, 5}, {1, 0.35f});
    // The point is 0.5 * 2 = 1 right of the centre and 0.15 * 4 = 0.6 below it, so the centre goes
    // to (4, 5.6). The former z of 3 becomes 0.
    EXPECT_THAT(renderer.GetTransform().GetPosition(), Near(Vector3(4, 5.6f, 0)));

    SpriteMask& mask = Spawn<SpriteMask>();
    // Without a sprite there is no box to measure.
    EXPECT_THROW(ExtensionMethod::SetPositionWithPivot(mask, {}, {}), Fault);
    mask.sprite = renderer.sprite;
    mask.GetTransform().SetLocalScale({3, 1, 1});
    mask.GetTransform().SetEulerAngles({0, 0, 90});
    ExtensionMethod::SetPositionWithPivot(mask, {}, {0, 0});
    // Scaled, the box is 6 by 4 with its corner at (-3, -2) from the centre. A quarter turn takes
    // that to (2, -3), and the mask moves by the opposite to bring the corner to the origin.
    EXPECT_THAT(mask.GetTransform().GetPosition(), Near(Vector3(-2, 3, 0)));
    // One warning names the mask although it was passed twice.
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(test::StartsWith("spr render "), test::StartsWith("spr mask ")));
}

TEST_F(DrawingExtensions, BlitThroughOnePassWhenTheListRuns)
{
    OpenWindow();
    const Ref<Material> material = New<Material>(*Shader::Parse(R"(#pragma name Test
#pragma pass Keep blend=off
#pragma pass Swap blend=off
uniform sampler2D _MainTex;
vec4 Keep() { return texture(_MainTex, v_Uv); }
vec4 Swap() { return Keep().bgra; })"));
    const Ref<RenderTexture> source = New<RenderTexture>(4, 4), destination = New<RenderTexture>(8, 8);
    const Ref<CommandList> commands = New<CommandList>();
    // Pass 1 is the second one, Swap, which exchanges red and blue. The source is cleared to red
    // only after this is recorded, so blue in the result shows that it is read when the list runs.
    ExtensionMethod::BlitProcedural(*commands, *source, destination, *material, 1);
    source->Clear(test::kRed);
    commands->Execute();
    EXPECT_THAT(test::ReadPixel(destination, 7, 7), test::IsColor(test::kBlue));
    // The source texture must not stay behind among the global shader values.
    EXPECT_FALSE(Shader::GetGlobals().GetTexture("_MainTex"));

    // The recorded list still refers to the source, so running it again has to raise.
    source->DestroyNow();
    EXPECT_THAT([&] { commands->Execute(); }, Raises("destroyed"));
}

} // namespace
