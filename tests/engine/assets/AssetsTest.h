/*
 * Declares small assets and components with many kinds of field, from plain numbers to maps of
 * references, and the fixture that registers them. Some members are not stored but act as
 * witnesses, recording that a hook ran or what it saw.
 */
#pragma once

#include "engine/assets/Asset.h"
#include "engine/reflect/Map.h"
#include "support/scene_text/SceneText.h"

namespace test {

using namespace engine;

/// Imported from any file but an empty one; "file#half" is its first half.
struct Picture : Asset {
    Ref<Asset> FindPart(std::string_view name) override;

    std::string pixels;
    int scale = 1;
    int scaleWhenLoaded = 0;
    Ref<Picture> half;
};

struct Recipe : Asset {
    Ref<Recipe> next;
    Ref<Picture> picture;
    Map<int, List<Ref<SceneObject>>> pages;
};

/// Works on `cells`, and stores `text`.
struct Grid : Object {
    std::vector<std::string> cells{"a", "b"};
    std::string text;
};

struct Maze : Grid {
    int type = 0;
};

struct Socket : Component {};

struct Lamp : Component {
    // Blink is 4 rather than 1, so that its number differs from its place in the list.
    enum class Mode { Steady, Blink = 4 };

    // Shows whether the fields were filled in before this ran: 60 means that the default still
    // stood.
    void OnCreate() override { powerWhenCreated = power; }
    void OnValidate() override { ++validations; }

    int power = 60;
    int powerWhenCreated = 0;
    int validations = 0;
    std::vector<std::string> said;

    Mode type = Mode::Steady;
    // Infinity, for which JSON has no number.
    float reach = HUGE_VALF;
    Vector3 offset{1, 2, 3};
    List<Color> colors;
    Map<std::string, Mode> modes;
    Map<Vector2Int, std::optional<int>> cells;
    List<Value> anything;
    Ref<Grid> grid = New<Grid>();
    Event<> lit;
    Ref<SceneObject> object;
    Ref<Transform> pivot;
    Ref<Lamp> twin;
    Ref<Component> part;
    Ref<Picture> picture;
    Ref<Recipe> recipe;
};

class AssetsTest : public WorldTest {
protected:
    AssetsTest();
};

} // namespace test
