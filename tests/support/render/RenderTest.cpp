/*
 * Sets up a world with a main camera, places plain sprites before it and reads single pixels back
 * for comparison with an expected colour. The constructor opens no window, so the pixel readers
 * depend on an earlier OpenWindow. PixelAt turns a world point into screen coordinates and hands
 * them to Pixel, which checks them and goes through ReadPixel.
 */
#include "support/render/RenderTest.h"

#include "engine/assets/Types.h"
#include "engine/core/Files.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Types.h"
#include "engine/render/Window.h"
#include "engine/scene/Screen.h"

void engine::PrintTo(const Color& color, std::ostream* out)
{
    *out << ToText(color);
}

namespace test {

using namespace engine;

Ref<Sprite> SolidSprite(Color color, Vector2 size)
{
    const Ref<Texture2D> texture = New<Texture2D>(1, 1);
    texture->SetPixel(0, 0, color);
    // The rectangle reaches past the one pixel, which the texture's clamping spreads over it.
    return Sprite::Create(*texture, Rect::FromMinMax({}, size * Sprite::kDefaultPixelsPerUnit));
}

CameraTest::CameraTest(Vector2Int screenSize)
{
    RegisterAssetsTypes(registry);
    RegisterRenderTypes(registry);
    world.Get<Screen>().size = screenSize;
    camera = Spawn<Camera>("Main Camera");
    camera->isMain = true;
    camera->GetTransform().SetPosition({0, 0, -10});
}

void CameraTest::OpenWindow()
{
    world.Install<Window>();
}

SpriteRenderer& CameraTest::SpawnSprite(Color color, Vector3 position, Vector2 size, int sortingOrder)
{
    SpriteRenderer& renderer = Spawn<SpriteRenderer>("Sprite");
    renderer.sprite = SolidSprite(color, size);
    renderer.GetTransform().SetPosition(position);
    renderer.SetSortingOrder(sortingOrder);
    return renderer;
}

Color ReadPixel(const Ref<RenderTexture>& texture, int x, int y)
{
    // The screen is read without an alpha channel, so whatever alpha its framebuffer holds does
    // not reach the result.
    const Ref<Texture2D> pixel = New<Texture2D>(1, 1, texture ? TextureFormat::RGBA8 : TextureFormat::RGB8);
    // Reading takes from the active target, so the previous one is put back for whatever draws or
    // reads next.
    const Ref<RenderTexture> active = RenderTexture::GetActive();
    RenderTexture::SetActive(texture);
    pixel->ReadPixels(Rect::FromMinMax({x, y}, {x + 1, y + 1}));
    RenderTexture::SetActive(active);
    return pixel->GetPixel(0, 0);
}

Color CameraTest::Pixel(int x, int y)
{
    // An EXPECT only records the failure, and the read below still runs.
    EXPECT_TRUE(world.Find<Window>()) << "there is no window to look at";
    EXPECT_TRUE(x >= 0 && y >= 0 && x < Screen::GetWidth() && y < Screen::GetHeight()) << "the pixel is off the screen";
    return ReadPixel(nullptr, x, y);
}

Color CameraTest::PixelAt(Vector2 point)
{
    const Vector3 screen = camera->WorldToScreenPoint({point, 0});
    // Floor sends -0.5 to -1, which Pixel reports as off the screen. On a 100 by 100 screen the
    // first camera shows 10 pixels per unit, so {1, 0} is read at (60, 50).
    return Pixel(ToInt(std::floor(screen.x)), ToInt(std::floor(screen.y)));
}

void CameraTest::SaveScreen(const std::filesystem::path& png)
{
    ReplaceFile(png, Graphics::CaptureScreen()->EncodeToPNG());
}

namespace {

MATCHER_P2(IsColorWithin, expected, tolerance, "is " + ToText(expected))
{
    // Alpha counts like the other channels. The default tolerance of 0.02 allows about 5 steps of
    // 255.
    const Color difference = arg - expected;
    return std::ranges::all_of(std::array{difference.r, difference.g, difference.b, difference.a},
                               [&](float channel) { return std::abs(channel) <= tolerance; });
}

} // namespace

testing::Matcher<Color> IsColor(Color expected, float tolerance)
{
    return IsColorWithin(expected, tolerance);
}

} // namespace test
