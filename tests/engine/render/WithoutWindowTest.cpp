/*
 * Exercises the parts of rendering that need no open window: camera arithmetic, the choice of main
 * camera, sorting layers, material instances, the pool of temporary textures, and the checks on
 * pictures, sizes and shader directives. The fixture gives a screen of 200 x 100 pixels, and no
 * test here calls OpenWindow(). Wrong input is expected to raise a message that names the trouble.
 */
#include "engine/assets/Resources.h"
#include "engine/core/Files.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/Application.h"
#include "engine/scene/Instantiate.h"
#include "support/render/RenderTest.h"

#include <nlohmann/json.hpp>

namespace test {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

class WithoutWindow : public CameraTest {
protected:
    WithoutWindow() : CameraTest({200, 100}) {}
};

TEST_F(WithoutWindow, CamerasConvertPoints)
{
    // The scale must not enter into the conversions below.
    camera->GetTransform().SetLocalScale({3, 3, 3});
    // The view is 10 units high and, at 200 x 100, 20 wide, so a unit is 10 pixels: x = 5 falls on
    // 100 + 50. The third number is the distance from the camera, which stands at z = -10.
    EXPECT_THAT(camera->ScreenToWorldPoint({0, 100, 0}), Near(Vector3(-10, 5, -10)));
    EXPECT_THAT(camera->WorldToScreenPoint({5, 0, 0}), Near(Vector3(150, 50, 10)));
    // The ray starts 0.3 in front of the camera, so 9.7 along it is z = 0. The 7 in the screen
    // point has no effect.
    EXPECT_THAT(camera->ScreenPointToRay({200, 0, 7}).GetPoint(9.7f), Near(Vector3(10, -5, 0)));

    camera->orthographic = false;
    camera->fieldOfView = 90;
    camera->GetTransform().SetEulerAngles({0, 90, 0});
    // At 90 degrees and a distance of 4 the view reaches 4 up and 8 to the side. Looking along +x,
    // the right-hand side is -z, hence -10 - 8 = -18.
    EXPECT_THAT(camera->ScreenToWorldPoint({200, 100, 4}), Near(Vector3(4, 4, -18)));
    EXPECT_THAT(camera->WorldToScreenPoint({4, 4, -18}), Near(Vector3(200, 100, 4), 1e-3f));
    EXPECT_THAT(camera->ScreenPointToRay({200, 100, 0}).direction, Near(Normalized(Vector3(1, 1, -2))));

    camera->targetTexture = New<RenderTexture>(10, 10);
    // The square target changes the aspect to 1, so the right edge moves to -10 - 4 = -14 and
    // pixels count up to 10.
    EXPECT_THAT(camera->WorldToScreenPoint({4, 4, -14}), Near(Vector3(10, 10, 4)));
}

TEST_F(WithoutWindow, TheMainCameraIsTheMarkedOneOrElseTheFirstOnScreen)
{
    camera->isMain = false;
    // Rendering to a texture takes the fixture's own camera out of the choice, which leaves
    // `second` as the first on screen.
    camera->targetTexture = New<RenderTexture>();
    const Ref<Camera> second = Spawn<Camera>();
    const Ref<Camera> marked = Spawn<Camera>();
    marked->isMain = true;
    EXPECT_EQ(Camera::GetMain(), marked);
    DestroyImmediate(marked);
    EXPECT_EQ(Camera::GetMain(), second);
}

TEST_F(WithoutWindow, SortingLayersComeFromTheGame)
{
    world.Get<Application>().SetGameSettings(ParseJson(R"({"sortingLayers": ["Sky", "Default", "UI"]})"));
    // Numbers count from the place of "Default", so a layer listed before it is negative. An
    // unknown name falls back to 0 with a warning, whereas an unknown number raises.
    EXPECT_EQ(SortingLayer::NameToID("Sky"), -1);
    EXPECT_EQ(SortingLayer::IDToName(1), "UI");
    EXPECT_EQ(SortingLayer::NameToID("GameStage"), 0);
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr("GameStage")));
    EXPECT_THAT([&] { Spawn<SortingGroup>().SetSortingLayerID(INT_MAX); }, Raises("no sorting layer"));
}

TEST_F(WithoutWindow, AnInstanceOfAMaterialBelongsToOneRenderer)
{
    SpriteRenderer& first = SpawnSprite(kWhite);
    const Ref<Material> instance = first.GetMaterial();
    instance->SetMainColor(kRed);
    // The first GetMaterial() makes the renderer's own instance, and later calls return that same
    // one. The default material must not take on its colour.
    EXPECT_EQ(first.GetMaterial(), instance);
    EXPECT_EQ(first.GetSharedMaterial(), instance);
    EXPECT_EQ(Material::GetDefault().GetMainColor(), kWhite);

    // A cloned renderer gets a material of its own that starts with the colour of the original.
    const Ref<Material> copy = Instantiate(first.GetSceneObject()).GetComponent<SpriteRenderer>()->GetMaterial();
    EXPECT_NE(copy, instance);
    EXPECT_EQ(copy->GetMainColor(), kRed);
}

TEST_F(WithoutWindow, TemporaryTexturesAreLentToOneHolderAtATime)
{
    const Ref<RenderTexture> first = RenderTexture::GetTemporary(8, 8);
    RenderTexture::ReleaseTemporary(first);
    // Releasing twice must not put the texture into the pool twice, or the last two requests below
    // would both receive it.
    RenderTexture::ReleaseTemporary(first);
    Step();
    EXPECT_NE(RenderTexture::GetTemporary(4, 8), first);
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8), first);
    EXPECT_NE(RenderTexture::GetTemporary(8, 8), first);
}

TEST_F(WithoutWindow, PicturesSurviveEncoding)
{
    const Ref<Texture2D> texture = New<Texture2D>(1, 2);
    // 0.2 is exactly 51/255, so it comes through 8-bit channels unchanged. Two different rows
    // would also reveal a flipped picture.
    texture->SetPixels({kRed, kBlue.WithAlpha(0.2f)});
    const std::string png = texture->EncodeToPNG();
    EXPECT_EQ(Texture2D::Decode(png)->GetPixels(), texture->GetPixels());
}

TEST_F(WithoutWindow, BadPicturesAndSizesAreRefused)
{
    const std::string png = New<Texture2D>(4, 4)->EncodeToPNG();
    // The signature and the length and type of the first chunk take 16 bytes, so the width is at
    // 16. A cut at 20 ends inside the header, one at 45 inside the chunk after it.
    const std::pair<std::string, std::string> cases[] = {
        {"", "neither a PNG nor a JPEG"},
        {png.substr(0, 20), "the PNG cannot be decoded: end of stream"},
        {png.substr(0, 45), "the PNG cannot be decoded"},
        {std::string(png).replace(16, 4, "\xff\xff\xff\xff"), "invalid image width"},
        {"\xff\xd8\xff\xc0\x01\x11\x08\xf0\x01\xf0\x01", "the JPEG cannot be decoded"},
        {"\xff\xd8 nothing", "the JPEG holds no picture"},
    };
    for (const auto& [bytes, message] : cases)
        EXPECT_THAT([&] { Texture2D::Decode(bytes); }, Raises(message));
    // 8'192 is the longest side allowed; 8'193 is the first one refused.
    for (const int side : {0, -1, 8193, INT_MAX}) {
        EXPECT_THAT([&] { New<Texture2D>(side, 1); }, Raises("each side must be"));
        EXPECT_THAT([&] { RenderTexture::GetTemporary(1, side); }, Raises("each side must be"));
    }
    EXPECT_THAT([] { New<Texture2D>(1, 1, static_cast<TextureFormat>(4)); }, Raises("no texture format"));
    EXPECT_THAT([] { New<Texture2D>(2, 2)->SetPixel(2, 0, kRed); }, Raises("outside a texture"));
    EXPECT_THAT([] { New<Texture2D>(2, 2)->SetPixels({kRed}); }, Raises("do not fill"));
}

TEST_F(WithoutWindow, WrongDirectivesAreReportedWithTheirLine)
{
    // The empty first line in the second case shows that lines are counted from 1 and that blank
    // ones count.
    const std::pair<std::string, std::string> cases[] = {
        {"#pragma name A", "needs a \"#pragma name\" and"},
        {"\n#pragma pass F blend=screen", "line 2: \"screen\" is none of"},
        {"#pragma pass F blend", "no option \"blend\""},
        {"#pragma property _A one", "\"one\" is no number"},
        {"#pragma property", "needs a name"},
    };
    for (const auto& [source, message] : cases)
        EXPECT_THAT([&] { Shader::Parse(source); }, Raises(message));
}

} // namespace
} // namespace test
