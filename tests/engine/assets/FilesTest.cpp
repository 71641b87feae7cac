/*
 * Checks how files become assets and scenes, mostly by writing small files under a package folder,
 * loading them and comparing the objects with the text. The tests share the fixture's folder,
 * world and log. Errors come out in two ways: `Resources::Load` returns nothing and at most logs,
 * while the scene loading calls throw, so the tests use `log.TakeErrors()` for the first and
 * `Raises` for the second. `kHall` and `ExpectHall` belong together, the text and the state it
 * must give, and serve both the reading test and the round trip.
 */
#include "engine/core/Files.h"

#include "AssetsTest.h"
#include "engine/assets/BuiltInFiles.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/TextAsset.h"
#include "engine/scene/Instantiate.h"

#include <nlohmann/json.hpp>

namespace test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using ResourcesTest = AssetsTest;
using SceneFileTest = AssetsTest;

// Finds an object by path and gives its first `Lamp`. The path must exist and the object must have
// one, since both results are dereferenced unchecked.
Lamp& LampAt(std::string_view path)
{
    return *SceneObject::Find(path)->GetComponent<Lamp>();
}

TEST_F(ResourcesTest, BuiltInFilesAreThoseOfTheRepositoryAndTheGameMayReplaceThem)
{
    const std::filesystem::path resources = SourceFolder() / "resources";
    // An assertion rather than an expectation, because the loops below are only meaningful if the
    // built-in list and the folder agree.
    ASSERT_EQ(Resources::List(""), ListFiles(resources));
    for (const auto& [path, bytes] : GetBuiltInFiles())
        EXPECT_EQ(Resources::Load<TextAsset>(path)->GetBytes(), ReadFile(resources / path));
    for (const std::string& path : ListFiles(resources)) {
        WriteResource(path, "the game's");
        // A loaded asset is handed out again on the next load, so the built-in one has to be
        // destroyed before the game's file can be seen under the same path.
        DestroyImmediate(Resources::Load<TextAsset>(path));
        EXPECT_EQ(Resources::Load<TextAsset>(path)->GetText(), "the game's");
    }
}

TEST_F(ResourcesTest, ImportsOnceWithTheSideCar)
{
    WriteResource("Art/Door.big.png", "abcd");
    // The side car is named after the whole file name plus `.json`, and holds one entry of fields
    // for each asset type the file can be imported as.
    WriteResource("Art/Door.big.png.json", R"({"Picture": {"scale": 3}, "TextAsset": {}})");
    WriteResource("Artless.txt", "\xEF\xBB\xBFtext");

    const Ref<Picture> picture = Resources::Load<Picture>("Art/Door.big.png");
    // Only the last extension is dropped from the name, so `Door.big.png` becomes `Door.big`.
    EXPECT_EQ(picture->GetName(), "Door.big");
    // The value is the one seen at load time, so the side car's fields must be applied before the
    // picture's own loading code runs.
    EXPECT_EQ(picture->scaleWhenLoaded, 3);
    EXPECT_EQ(Resources::Load<Picture>("Art/Door.big.png"), picture);
    // The part after `#` picks an asset inside the file: here the first two of the four bytes in
    // `abcd`.
    EXPECT_EQ(Resources::Load<Picture>("Art/Door.big.png#half")->pixels, "ab");
    EXPECT_THAT(Resources::Load<TextAsset>("Art/Door.big.png.json")->GetText(), HasSubstr("scale"));
    // The three bytes of the byte order mark are dropped from the text.
    EXPECT_EQ(Resources::Load<TextAsset>("Artless.txt")->GetText(), "text");
    // `Artless.txt` begins with the same letters but is not listed, so the argument is a folder
    // and not a text prefix.
    EXPECT_THAT(Resources::List("Art"), ElementsAre("Art/Door.big.png", "Art/Door.big.png.json"));
}

TEST_F(ResourcesTest, WhatIsMissingIsQuietAndWhatIsBrokenIsLogged)
{
    const std::string secret = folder.Write("package/secret.png", "x");
    WriteResource("Good.png", "x");
    WriteResource("Soup.json", R"({"type": "Recipe"})");
    // Covers a missing file, a missing part, an asset of another type, a relative and an absolute
    // path that lead out of the resources to an existing file, and an empty path. None of these
    // may log.
    for (const std::string path : {"None.png", "Good.png#none", "Soup.json", "../secret.png", secret.c_str(), ""})
        EXPECT_FALSE(Resources::Load<Picture>(path)) << path;
    EXPECT_FALSE(Resources::Load<Recipe>("Good.png"));

    WriteResource("Empty.png", "");
    WriteResource("Good2.png", "x");
    WriteResource("Good2.png.json", R"({"Pictrue": {}})");
    WriteResource("Cut.json", "{\n\"type\":");
    WriteResource("Lamp.json", R"({"type": "Lamp"})");
    for (const char* path : {"Empty.png", "Good2.png", "Cut.json", "Lamp.json"})
        EXPECT_FALSE(Resources::Load<Picture>(path)) << path;
    // The match is exact and in load order, so it also proves that the quiet lookups above logged
    // nothing.
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(HasSubstr("Empty.png: no pixels"), HasSubstr(R"(Good2.png.json: unknown type "Pictrue")"),
                            HasSubstr("Cut.json: parse error at line 2"), HasSubstr("Host.Lamp is no asset")));
}

TEST_F(ResourcesTest, FilesMayReferToEachOtherInACircle)
{
    // `Book.json` names itself and the page, and the page names the book and itself. Loading must
    // therefore make an object known under its path before its references are filled in, or the
    // circle would never end.
    WriteResource("Book.json", R"({"type": "Recipe", "next": "Book.json", "pages": {"9": ["Page.json"], "2": []}})");
    WriteResource("Page.json", R"({"components": [{"type": "Lamp", "recipe": "Book.json", "twin": "Page.json"}]})");

    const Ref<Lamp> lamp = Resources::Load<SceneObject>("Page.json")->GetComponent<Lamp>();
    const Ref<Recipe> book = Resources::Load<Recipe>("Book.json");
    // An object loaded as an asset serves as a template and stays out of the running scene.
    EXPECT_TRUE(lamp->GetSceneObject().IsDormant());
    EXPECT_EQ(lamp->recipe, book);
    // The path names an object's file but the field wants a `Lamp`, so the reference resolves to
    // the component on that object.
    EXPECT_EQ(lamp->twin, lamp);
    EXPECT_EQ(book->next, book);
    // The first entry is the one with key 9: the map keeps the order of the file and does not sort
    // its keys.
    EXPECT_EQ(book->pages.Entries()[0].second[0], &lamp->GetSceneObject());
    // In writing, references to assets turn back into paths, and the map becomes a list of key and
    // value pairs, which keeps 9 before 2 and the keys as numbers.
    EXPECT_EQ(WriteJson(WriteAsset(*book)),
              R"({"type":"Host.Recipe","next":"Book.json","picture":null,"pages":[[9,["Page.json"]],[2,[]]]})");
}

TEST_F(ResourcesTest, ACircleLoadsWholeOrNotAtAll)
{
    // The order matters: `pages` comes before `next`, so the page is already linked to the
    // half-read book when the broken sequel is met.
    WriteResource("Book.json", R"({"type": "Recipe", "pages": {"1": ["Page.json"]}, "next": "Sequel.json"})");
    WriteResource("Page.json", R"({"components": [{"type": "Lamp", "recipe": "Book.json"}]})");
    WriteResource("Sequel.json", "{");

    EXPECT_FALSE(Resources::Load<Recipe>("Book.json"));
    EXPECT_FALSE(Resources::Load<SceneObject>("Page.json"));
    // One error for each of the two loads. The second load tried again from the start instead of
    // returning a page left over from the first.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Sequel.json"), HasSubstr("Sequel.json")));

    // With the sequel mended, the same paths load, and the page's lamp points at the very book
    // returned, so no half-made copy stayed behind.
    WriteResource("Sequel.json", R"({"type": "Recipe"})");
    const Ref<Recipe> book = Resources::Load<Recipe>("Book.json");
    EXPECT_EQ(Resources::Load<SceneObject>("Page.json")->GetComponent<Lamp>()->recipe, book);
}

// Covers the notations a scene may use. A leading dot, as in `.type`, reaches a field whose name
// is taken by the `type` member. References are relative to the object that holds them: `Tile[1]`
// is the second child named Tile, `[2]` the third child whatever its name, and `/Porch` starts at
// the roots. The third child is called `a/b`, so its name would read as two steps of a path.
constexpr std::string_view kHall = R"({"objects": [
    {"name": "Hall", "layer": "GameStage", "position": [1, 2], "rotation": 90, "scale": [2, 2],
     "components": [{
        "type": "Lamp", "power": 40, ".type": "Blink", "offset": [5, 6],
        "colors": ["#ff000080", [0, 1, 0], {"b": 1}],
        "modes": {"z": 4, "a": "Steady"},
        "cells": [[[1, 2], 3], [[0, 0], null]],
        "anything": [1, 1.5, "text", null, [1, 2], {"type": "Color", "value": "#0000ff"},
                     {"type": "Picture", "path": "Door.png"}],
        "grid": {"type": "Maze", ".type": 2},
        "lit": [{"target": {"type": "Lamp", "path": "/Porch", "index": 1}, "method": "Say", "argument": "hello"},
                {"target": "Tile", "method": "SetActive", "argument": true}],
        "object": "Tile[1]", "pivot": "[2]", "twin": "../Porch", "part": {"type": "Socket", "path": "."},
        "picture": "Door.png#half"}],
     "children": [{"name": "Tile", "active": false}, {"name": "Tile"}, {"name": "a/b"}]},
    {"name": "Porch", "components": [{"type": "Lamp", "enabled": false, "grid": {"text": "x,y,z"}}, {"type": "Lamp"}]}
]})";

// Checks the roots against `kHall`. It invokes the `lit` event near the end, which changes the
// scene, so it can pass only once for the same roots.
void ExpectHall(const std::vector<Ref<SceneObject>>& roots)
{
    const SceneObject& hall = *roots.at(0);
    const Transform& transform = hall.GetTransform();
    const Lamp& lamp = *hall.GetComponent<Lamp>();
    const std::vector<Ref<Lamp>> porch = roots.at(1)->GetComponents<Lamp>();

    EXPECT_EQ(hall.GetLayer(), 7);
    // The tile states no layer of its own and takes that of its parent.
    EXPECT_EQ(hall.GetTransform().GetChild(0).GetSceneObject().GetLayer(), 7);
    // Traces the transform: (1, 0, 1) scaled by (2, 2, 1) is (2, 0, 1), turned 90 degrees about z
    // is (0, 2, 1), moved by (1, 2, 0) is (1, 4, 1). The single number given as rotation is thus
    // the turn about z, and the left-out z parts keep 0 for position and 1 for scale.
    EXPECT_THAT(transform.TransformPoint({1, 0, 1}), Near(Vector3(1, 4, 1)));
    EXPECT_EQ(lamp.powerWhenCreated, 40);
    EXPECT_EQ(lamp.type, Lamp::Mode::Blink);
    EXPECT_EQ(lamp.reach, HUGE_VALF);
    // The file gives only x and y, so z keeps the field's default of 3.
    EXPECT_EQ(lamp.offset, Vector3(5, 6, 3));
    EXPECT_THAT(lamp.colors.Items(), ElementsAre(ToColor({255, 0, 0, 128}), Color{0, 1, 0, 1}, Color{0, 0, 1, 1}));
    // An enum value may be given by number or by name: 4 reads as `Blink`.
    EXPECT_THAT(lamp.modes.Entries(),
                ElementsAre(std::pair("z", Lamp::Mode::Blink), std::pair("a", Lamp::Mode::Steady)));
    EXPECT_EQ(lamp.cells.At({1, 2}), 3);
    EXPECT_EQ(lamp.cells.At({0, 0}), std::nullopt);
    EXPECT_THAT(lamp.anything.Items(),
                ElementsAre(Value(1), Value(1.5), Value("text"), Value(), ToValue(Vector2(1, 2)),
                            ToValue(Color{0, 0, 1, 1}), Value(Resources::Load<Picture>("Door.png"))));
    EXPECT_EQ(lamp.grid.As<Maze>()->type, 2);
    // The maze's text is absent from the file, so its default cells remain, while the porch's
    // `x,y,z` is split into three.
    EXPECT_THAT(lamp.grid->cells, ElementsAre("a", "b"));
    EXPECT_THAT(porch[0]->grid->cells, ElementsAre("x", "y", "z"));
    EXPECT_FALSE(porch[0]->IsEnabled());
    EXPECT_EQ(porch[0]->power, 60);

    EXPECT_EQ(lamp.object, &transform.GetChild(1).GetSceneObject());
    EXPECT_EQ(lamp.pivot, &transform.GetChild(2));
    EXPECT_EQ(lamp.twin, porch[0]);
    EXPECT_EQ(lamp.part, hall.GetComponents<Socket>().at(0));
    EXPECT_EQ(lamp.picture->pixels, "ab");

    EXPECT_FALSE(transform.GetChild(0).GetSceneObject().IsActiveSelf());
    // Until here the first tile is inactive. The event reaches both its targets: the porch's
    // second lamp receives the text, and the tile is switched on, so a path must find inactive
    // objects too.
    lamp.lit.Invoke();
    EXPECT_THAT(porch[1]->said, ElementsAre("hello"));
    EXPECT_TRUE(transform.GetChild(0).GetSceneObject().IsActiveSelf());
}

TEST_F(SceneFileTest, ReadsEveryKindOfValue)
{
    WriteResource("Door.png", "abcd");
    ExpectHall(LoadSceneText(kHall));
}

TEST_F(SceneFileTest, WhatIsWrittenReadsBackTheSame)
{
    WriteResource("Door.png", "abcd");
    const std::vector<Ref<SceneObject>> roots = LoadSceneText(kHall);
    // The roots are written before their event was ever invoked, so the text still describes the
    // inactive tile that `ExpectHall` looks for.
    ExpectHall(LoadSceneText(WriteJson(WriteScene(roots))));

    // A template has to stand alone. Hall's event points at Porch, another root, so writing is
    // refused with the full path to the reference.
    EXPECT_THAT([&] { WriteTemplate(*roots[0]); },
                Raises("Hall: Lamp: lit: wired[0]: target: Porch (Host.Lamp) is not"));
    // The change must show up in the file written from `roots[1]`, so this lookup has to find that
    // same Porch and not the copy read back above.
    LampAt("Porch").grid->cells = {"changed"};
    WriteResource("Porch.json", WriteJson(WriteTemplate(*roots[1])));
    EXPECT_THAT(Resources::Load<Lamp>("Porch.json")->grid->cells, ElementsAre("changed"));
}

TEST_F(SceneFileTest, AnInstanceOverridesItsTemplateAndKeepsItsOwnReferences)
{
    WriteResource("Bulb.json", R"({"components": [{"type": "Lamp", "power": 5}]})");
    // Inside a template a leading slash starts at the template's own root, so `/Top` is its child
    // and `/` the post itself. Top is in turn an instance of `Bulb.json`.
    WriteResource("Post.json", R"({"position": [0, 0, 9],
        "components": [{"type": "Lamp", "power": 1, "offset": [7, 7, 7], "twin": "/Top"}],
        "children": [{"template": "Bulb.json", "name": "Top", "components": [{"type": "Lamp", "pivot": "/"}]}]})");
    // Tall replaces parts of its template. Its first `Lamp` entry changes the lamp that is already
    // there, its second adds another, and `overrides` reaches down to Top by path. Here
    // `/Post/Top` starts at the roots of the scene, so it means the other instance.
    LoadSceneText(R"({"objects": [
        {"template": "Post.json"},
        {"template": "Post.json", "name": "Tall", "position": [3, 4],
         "components": [{"type": "Lamp", "power": 2}, {"type": "Lamp", "power": 3}],
         "overrides": {"Top": {"components": [{"type": "Lamp", "twin": "/Post/Top"}], "children": [{"name": "Moth"}]}}}]})");

    EXPECT_EQ(LampAt("Post").power, 1);
    EXPECT_EQ(LampAt("Tall").power, 2);
    EXPECT_EQ(LampAt("Tall").offset, Vector3(7));
    // x and y come from the instance and z from the template.
    EXPECT_EQ(LampAt("Tall").GetTransform().GetPosition(), Vector3(3, 4, 9));
    EXPECT_EQ(SceneObject::Find("Tall")->GetComponents<Lamp>().at(1)->power, 3);
    // A reference within the template follows into each instance: Tall's lamp points at Tall's own
    // Top, while the override two lines on still points at Post's.
    EXPECT_EQ(LampAt("Tall").twin, &LampAt("Tall/Top"));
    EXPECT_EQ(LampAt("Tall/Top").power, 5);
    EXPECT_EQ(LampAt("Tall/Top").pivot, &LampAt("Tall").GetTransform());
    EXPECT_EQ(LampAt("Tall/Top").twin, &LampAt("Post/Top"));
    EXPECT_TRUE(SceneObject::Find("Tall/Top/Moth"));

    Instantiate(*Resources::Load<SceneObject>("Post.json"));
    // Cloning keeps the same rule, so the clone's twin is its own child and not the template's.
    EXPECT_EQ(LampAt("Post(Clone)").twin, &LampAt("Post(Clone)/Top"));
}

TEST_F(SceneFileTest, SaysWhatIsWrongAndWhere)
{
    WriteResource("Bad.json", R"({"type": "Recipe", "picture": 3})");
    WriteResource("Soup.json", R"({"type": "Recipe"})");
    // Each pair is a field put into the lamp of `/Hall/Door` and the start of the message
    // expected. The text names the place as exactly as it can: `colors[1]` shows that the empty
    // list before it was accepted, and a fault inside another file adds that file's name, as in
    // `recipe: Bad.json: picture`. 18446744073709551615 is 2^64 - 1, more than a signed integer
    // can hold.
    const std::pair<const char*, const char*> fields[]{
        {R"("powr": 1)", R"(Host.Lamp has no stored field "powr")"},
        {R"("power": 1.5)", "power: expected integer, got 1.5"},
        {R"("power": 18446744073709551615)", "power: expected integer"},
        {R"(".type": "Flash")", R"(type: expected one of Steady, Blink, got "Flash")"},
        {R"("offset": [1, 2, 3, 4])", "offset: Engine.Vector3 takes 3 values, not 4"},
        {R"("colors": [[], "#12345g"])", R"(colors[1]: expected "#rrggbb")"},
        {R"("colors": null)", "colors: expected"},
        {R"("cells": [[[1, 1], 1], [[1, 1], 2]])", "cells[1]: the key is there twice"},
        {R"("grid": {"type": "Lamp"})", "grid: expected Host.Grid, got Host.Lamp"},
        {R"("object": "Hall")", R"(object: no object at "Hall")"},
        {R"("object": "../../..")", R"(object: "../../.." leads out of the file)"},
        {R"("twin": "..")", R"(twin: ".." has no Host.Lamp)"},
        {R"("lit": [{"target": ".", "method": "Say"}])", "lit[0]: Engine.SceneObject has no method"},
        {R"("part": ".")", "part: say which component"},
        {R"("picture": "None.png")", R"(picture: "None.png" is neither in a loaded bundle nor in Resources)"},
        {R"("picture": "Soup.json")", R"(picture: "Soup.json" gives no Host.Picture)"},
        {R"("recipe": "Bad.json")", "recipe: Bad.json: picture: expected the path of a Host.Picture, got 3"},
    };
    // These members belong to the object itself, so their messages have no `Lamp:` in front.
    const std::pair<const char*, const char*> members[]{
        {R"("postion": [])", R"(unknown member "postion")"},
        {R"("layer": "Stage")", R"(layer: no layer is named "Stage")"},
        {R"("children": {})", "children: expected a list"},
        {R"("components": [{"type": "Lump"}])", R"(components[0]: unknown type "Lump")"},
        {R"("components": [{"type": "Recipe"}])", "components[0]: Host.Recipe is no component"},
        {R"("components": [3])", R"(components[0]: "type" is missing)"},
    };
    const auto expectRefused = [&](const std::string& member, const std::string& message) {
        // Closes the door, the list of children and the hall, so the member always sits two levels
        // deep and the message must carry the path `/Hall/Door`.
        const std::string hall = R"({"name": "Hall", "children": [{"name": "Door", )" + member + "}]}";
        EXPECT_THAT([&] { LoadObjectText(hall); }, Raises("Test.json: /Hall/Door: " + message));
    };
    for (const auto& [field, message] : fields)
        expectRefused(fmt::format(R"("components": [{{"type": "Lamp", {}}}])", field),
                      fmt::format("Lamp: {}", message));

    // Counted after the field cases and after a step on both sides, so the comparison covers the
    // member cases alone: a refused load must leave none of its half-made objects alive.
    Step();
    const std::size_t objects = Object::GetLiveCount();
    for (const auto& [member, message] : members)
        expectRefused(member, message);
    Step();
    EXPECT_EQ(Object::GetLiveCount(), objects);
}

TEST_F(SceneFileTest, EndlessFilesAreRefused)
{
    WriteResource("Hen.json", R"({"children": [{"template": "Egg.json"}]})");
    WriteResource("Egg.json", R"({"template": "Hen.json"})");
    EXPECT_THAT([] { LoadObjectText(R"({"template": "Hen.json"})"); }, Raises("Hen.json contains itself"));

    // Each file holds the one before it twice, so `Double2` means four copies of `Double0` and
    // `Double40` would mean 2^40. No file contains itself, so only a bound on the whole tree can
    // stop this.
    WriteResource("Double0.json", "{}" + std::string(1 << 20, ' '));
    for (int i = 1; i <= 40; ++i) {
        WriteResource(
            fmt::format("Double{}.json", i),
            fmt::format(R"({{"children": [{{"template": "Double{0}.json"}}, {{"template": "Double{0}.json"}}]}})",
                        i - 1));
    }
    EXPECT_THAT([] { LoadObjectText(R"({"template": "Double40.json"})"); }, Raises("the tree is too large"));

    // A chain of references between files, each loaded while the one before it waits. The depth
    // has its own limit, and the whole chain gives a single error, under the name of the file
    // asked for.
    for (int i = 0; i < 250; ++i) {
        folder.Write(fmt::format("package/Resources/Link{}.json", i),
                     fmt::format(R"({{"components": [{{"type": "Lamp", "object": "Link{}.json"}}]}})", i + 1));
    }
    EXPECT_FALSE(Resources::Load<SceneObject>("Link0.json"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::AllOf(HasSubstr("Link0.json"), HasSubstr("nested more than"))));
}

TEST_F(SceneFileTest, PackagedScenesAreValidatedOnlyWithEditAids)
{
    folder.Write("package/Scenes/Hall.json", R"({"objects": [{"name": "Hall", "components": [{"type": "Lamp"}]}]})");
    world.SetSceneSource(ReadPackagedScene);
    // Each pass loads the scene anew and so gets a new lamp with its own count, which is why the
    // second pass expects 1.
    for (const bool aids : {false, true}) {
        world.SetEditAids(aids);
        world.LoadSceneNow("Hall");
        EXPECT_EQ(LampAt("Hall").validations, aids ? 1 : 0);
    }
    // The path would lead back to the existing file, but a scene is asked for by name, and a name
    // may not walk through folders.
    EXPECT_THAT([&] { world.LoadSceneNow("../Scenes/Hall"); }, Raises("is no name for a scene"));
}

} // namespace
} // namespace test
