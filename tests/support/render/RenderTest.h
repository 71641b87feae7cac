#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "support/WorldTest.h"

namespace engine {
void PrintTo(const Color& color, std::ostream* out);
}

namespace test {

inline constexpr engine::Color kBlack{0, 0, 0, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kRed{1, 0, 0, 1};
inline constexpr engine::Color kGreen{0, 1, 0, 1};
inline constexpr engine::Color kBlue{0, 0, 1, 1};

/// A sprite of one colour with its pivot in the middle, `size` world units large.
engine::Ref<engine::Sprite> SolidSprite(engine::Color color = kWhite, engine::Vector2 size = {1, 1});

/// Needs a window. An empty Ref stands for the screen.
engine::Color ReadPixel(const engine::Ref<engine::RenderTexture>& texture, int x, int y);

/// A world with the types of drawing, a screen of that size, and a main camera at (0, 0, -10) that sees 10 units from
/// bottom to top against black. It has no window, and so needs no OpenGL, until OpenWindow.
class CameraTest : public WorldTest {
protected:
    explicit CameraTest(engine::Vector2Int screenSize = {100, 100});

    /// Off screen.
    void OpenWindow();

    /// A new object that shows a SolidSprite in that colour.
    engine::SpriteRenderer& SpawnSprite(engine::Color color, engine::Vector3 position = {},
                                        engine::Vector2 size = {1, 1}, int sortingOrder = 0);

    // These need a window, and see the last frame stepped.

    /// From the bottom-left corner.
    engine::Color Pixel(int x, int y);
    /// Where the main camera shows that point of the world.
    engine::Color PixelAt(engine::Vector2 world);
    void SaveScreen(const std::filesystem::path& png);

    engine::Ref<engine::Camera> camera;
};

/// The same with the window open. Step, then look: EXPECT_THAT(PixelAt({1, 0}), IsColor(kRed)).
class RenderTest : public CameraTest {
protected:
    explicit RenderTest(engine::Vector2Int screenSize = {100, 100}) : CameraTest(screenSize) { OpenWindow(); }
};

/// Compares all four channels.
testing::Matcher<engine::Color> IsColor(engine::Color expected, float tolerance = 0.02f);

} // namespace test
