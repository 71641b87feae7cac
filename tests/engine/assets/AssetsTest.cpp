/*
 * Registers the asset and component classes that the asset tests use, so that JSON can name them
 * and fill their fields. Members such as `pixels` or `validations` are not registered; tests read
 * them to see what an import or a hook has done.
 */
#include "AssetsTest.h"

#include "engine/assets/Types.h"
#include "engine/reflect/Type.h"

namespace test {
namespace {

Ref<Picture> ImportPicture(AssetFile& file)
{
    const Ref<Picture> picture = New<Picture>();
    picture->pixels = file.ReadBytes();
    if (picture->pixels.empty())
        throw Fault("no pixels");
    return picture;
}

void DescribePicture(Type<Picture>& type)
{
    type.Base<Asset>();
    type.StaticMethod("Import", &ImportPicture).Private();
    type.Field("scale", &Picture::scale);
    // Runs once the fields are set, so a file with scale 3 gives 3 here, while a Picture made in
    // code keeps 0.
    type.AfterLoad([](Picture& picture) { picture.scaleWhenLoaded = picture.scale; });
}

void DescribeRecipe(Type<Recipe>& type)
{
    type.Base<Asset>();
    type.Field("next", &Recipe::next);
    type.Field("picture", &Recipe::picture);
    type.Field("pages", &Recipe::pages);
}

void DescribeGrid(Type<Grid>& type)
{
    type.Field("text", &Grid::text);
    // The cells "a" and "b" are stored as "a,b" and split again after loading, so a cell that
    // contains a comma would come back as two.
    type.BeforeStore([](Grid& grid) { grid.text = fmt::format("{}", fmt::join(grid.cells, ",")); });
    type.AfterLoad([](Grid& grid) { grid.cells = Split(grid.text, ','); });
}

void DescribeMaze(Type<Maze>& type)
{
    type.Base<Grid>();
    // JSON also names an object's class under "type", so this field shares its name with that key.
    type.Field("type", &Maze::type);
}

void DescribeLamp(Type<Lamp>& type)
{
    type.Base<Component>();
    type.Requires<Socket>();
    type.Enum<Lamp::Mode>("Mode", {{"Steady", Lamp::Mode::Steady}, {"Blink", Lamp::Mode::Blink}});
    type.Field("power", &Lamp::power);
    type.Field("type", &Lamp::type);
    type.Field("reach", &Lamp::reach);
    type.Field("offset", &Lamp::offset);
    type.Field("colors", &Lamp::colors);
    type.Field("modes", &Lamp::modes);
    type.Field("cells", &Lamp::cells);
    type.Field("anything", &Lamp::anything);
    type.Field("grid", &Lamp::grid);
    type.Field("lit", &Lamp::lit);
    type.Field("object", &Lamp::object);
    type.Field("pivot", &Lamp::pivot);
    type.Field("twin", &Lamp::twin);
    type.Field("part", &Lamp::part);
    type.Field("picture", &Lamp::picture);
    type.Field("recipe", &Lamp::recipe);
    type.Method("Say", [](Lamp& lamp, const std::string& text) { lamp.said.push_back(text); });
}

} // namespace

Ref<Asset> Picture::FindPart(std::string_view name)
{
    if (name != "half")
        return nullptr;
    // Made on the first request and kept, so that all who ask for the half get the same object.
    // Odd sizes round down: 5 bytes give 2.
    if (!half) {
        half = New<Picture>();
        half->pixels = pixels.substr(0, pixels.size() / 2);
    }
    return half;
}

AssetsTest::AssetsTest()
{
    RegisterAssetsTypes(registry);
    registry.Add<Picture>("Host.Picture", DescribePicture);
    registry.Add<Recipe>("Host.Recipe", DescribeRecipe);
    // Maze names Grid as its base and Lamp requires Socket, so each is added after the type it
    // refers to.
    registry.Add<Grid>("Host.Grid", DescribeGrid);
    registry.Add<Maze>("Host.Maze", DescribeMaze);
    registry.Add<Socket>("Host.Socket", [](Type<Socket>& type) { type.Base<Component>(); });
    registry.Add<Lamp>("Host.Lamp", DescribeLamp);
}

} // namespace test
