/*
 * Turns a half-solid, half-clear image on its side and samples pixels frame by frame, so that the
 * shine must follow the graphic's own shape, light nothing in the clear half and stop once the
 * component is disabled.
 */
#include "kits/shine/UIShine.h"
#include "support/ui/UITest.h"

using namespace engine;
using namespace test;

namespace {

class Shine : public UITest {};

TEST_F(Shine, TheBandCrossesATurnedGraphicAndLightsNothingElse)
{
    OpenWindow();
    const Ref<Texture2D> texture = New<Texture2D>(1, 2);
    texture->SetPixels({kBlue, Color::Clear()});
    texture->filterMode = FilterMode::Point;
    Image& image = SpawnImage("Image", {10, 30, 80, 40});
    image.SetSprite(Sprite::Create(*texture));
    image.GetTransform().SetLocalEulerAngles({0, 0, 90}); // The solid half is now on the right.
    UIShine& shine = AddBeside<UIShine>(image);
    shine.rotation = 0;
    shine.softness = 0;
    shine.duration = 0.1f;
    shine.loopDelay = 0.05f;

    Step(2);
    EXPECT_THAT(Pixel(60, 33), IsColor(kWhite));
    EXPECT_THAT(Pixel(60, 66), IsColor(kBlue));
    EXPECT_THAT(Pixel(40, 33), IsColor(kBlack));
    Step(2);
    EXPECT_THAT(Pixel(60, 33), IsColor(kBlue));
    EXPECT_THAT(Pixel(60, 66), IsColor(kWhite));
    // Sweep and delay take 0.15 s together, nine frames at 60 a second, so frame 11 repeats the
    // phase of frame 2.
    Step(7);
    EXPECT_THAT(Pixel(60, 33), IsColor(kWhite)) << "again, after the delay";

    shine.SetEnabled(false);
    Step();
    EXPECT_THAT(Pixel(60, 33), IsColor(kBlue));
}

} // namespace
