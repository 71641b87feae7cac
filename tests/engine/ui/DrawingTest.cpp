/*
 * Draws small scenes on a screen of 100 x 100 pixels and compares them with pictures made of
 * letters. Look() steps a frame and reads sixteen pixels, one from the middle of each 25-pixel
 * cell, so shapes are laid out on multiples of 25 and edges don't fall on a sample. Most tests
 * then change the same scene and look again, which also checks that a change reaches the next
 * frame.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Masks.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "support/ui/UITest.h"

using namespace engine;
using namespace test;

namespace {

constexpr Rect kScreen{0, 0, 100, 100};

/// From the top row down: red, green, blue, white, and clear for anything else.
Ref<Texture2D> MakeTexture(std::vector<std::string> rows)
{
    // Letters not listed here, such as the dot, become clear pixels.
    const std::map<char, Color> colors{{'R', kRed}, {'G', kGreen}, {'B', kBlue}, {'W', kWhite}};
    std::vector<Color> pixels;
    // Pixels are stored from the bottom row up, so the rows are read in reverse.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        for (const char letter : *row)
            pixels.push_back(colors.contains(letter) ? colors.at(letter) : Color::Clear());
    }
    // The width comes from the first row, so all rows must be equally long.
    const Ref<Texture2D> texture = New<Texture2D>(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    texture->SetPixels(pixels);
    // Without blending between pixels, every sample has one of the exact colours that Look() can
    // name.
    texture->filterMode = FilterMode::Point;
    return texture;
}

class UIDrawing : public UITest {
protected:
    UIDrawing() { OpenWindow(); }

    /// The next frame as 4 x 4 letters, from the top row down. Black is a dot.
    std::string Look()
    {
        Step();
        std::string picture;
        for (const int y : {87, 62, 37, 12}) {
            for (const int x : {12, 37, 62, 87})
                picture += ToLetter(Pixel(x, y));
            picture += y == 12 ? "" : " ";
        }
        return picture;
    }

private:
    // A colour that matches none of these becomes '?', so an unexpected blend shows up in the
    // picture.
    static char ToLetter(Color pixel)
    {
        for (const auto& [color, letter] :
             {std::pair(kRed, 'R'), {kGreen, 'G'}, {kBlue, 'B'}, {kWhite, 'W'}, {kBlack, '.'}}) {
            if (IsColor(color).Matches(pixel))
                return letter;
        }
        return '?';
    }
};

TEST_F(UIDrawing, CanvasesSortAmongSpritesAndOverlaysCoverAll)
{
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    Canvas& nested = AddBeside<Canvas>(SpawnImage("Nested", {25, 0, 50, 75}, kGreen));
    SpawnImage("Later", {0, 25, 100, 75}, kRed);
    // Ten world units span the screen, so this sprite covers the right half. Its order of 5 puts
    // it above the canvas.
    SpawnSprite(kBlue, {2.5f, 0, 0}, {5, 10}, 5);
    Canvas& overlay = SpawnCanvas("Overlay");
    // Even an order this low leaves an overlay above everything the camera draws.
    overlay.SetSortingOrder(-100);
    SpawnImage("Corner", {75, 75, 25, 25}, kWhite, overlay);
    EXPECT_EQ(Look(), "RRBW RRBB RRBB .GBB");

    // Order 6 lifts the nested canvas above the sprite and above "Later", which had covered it.
    nested.overrideSorting = true;
    nested.SetSortingOrder(6);
    // Moves the sprite 25 pixels to the right, into the last column, while the canvas stays with
    // the camera.
    camera->GetTransform().Translate({-2.5f, 0, 0});
    EXPECT_EQ(Look(), "RRRW RGGB RGGB .GGB");

    // The mask of 1 lets only layer 0 through, so the nested canvas on layer 9 vanishes.
    nested.GetSceneObject().SetLayer(9);
    camera->cullingMask = 1;
    overlay.SetEnabled(false);
    EXPECT_EQ(Look(), "RRRB RRRB RRRB ...B");
}

TEST_F(UIDrawing, AWorldCanvasLiesWhereItIsPut)
{
    canvas->SetRenderMode(Canvas::RenderMode::WorldSpace);
    // 100 units become 5 in the world, or 50 pixels. Centred on (2.5, 2.5), the canvas fills the
    // upper right quarter, and "Left" the left half of that.
    canvas->GetTransform().SetLocalScale(Vector3(0.05f));
    canvas->GetTransform().SetPosition({2.5f, 2.5f, 0});
    SpawnImage("Left", {0, 0, 50, 100}, kRed);
    EXPECT_EQ(Look(), "..R. ..R. .... ....");
    EXPECT_EQ(events->RaycastAll({62, 62}).size(), 1u);
    // On the canvas, but beside its only image.
    EXPECT_EQ(events->RaycastAll({87, 62}).size(), 0u);
}

TEST_F(UIDrawing, GroupsAndTintsMultiplyAndBlend)
{
    SpawnImage("Back", kScreen, kBlue);
    CanvasGroup& outer = AddBeside<CanvasGroup>(SpawnRect("Outer", kScreen));
    Image& image = SpawnImage("Front", kScreen, kRed, outer);
    // Sorting on its own must not free the image from the outer group's alpha.
    AddBeside<Canvas>(image).overrideSorting = true;
    outer.SetAlpha(0.5f);
    AddBeside<CanvasGroup>(image).SetAlpha(0.5f);
    Step();
    // Both alphas multiply to 0.25, so a quarter of red lies over three quarters of blue.
    EXPECT_THAT(Pixel(50, 50), IsColor({0.25f, 0, 0.75f, 1}));

    Button& button = AddBeside<Button>(image);
    button.targetGraphic = image;
    button.pressedColor = kBlack;
    Pointer finger = Pointer::Finger();
    finger.Press({50, 50});
    // The black tint takes away the red but not the alpha, so the blue behind stays at 0.75.
    EXPECT_THAT(Pixel(50, 50), IsColor({0, 0, 0.75f, 1}));
    finger.Release();
    EXPECT_THAT(Pixel(50, 50), IsColor({0.25f, 0, 0.75f, 1}));
}

TEST_F(UIDrawing, AFillShowsPartOfTheSprite)
{
    using enum Image::FillMethod;
    using enum Image::FillOrigin;
    // A radial fill starts at its origin's side: from the top, three quarters clockwise leave out
    // the upper left. From the left, a quarter against the clock fills the lower left. The amount
    // 7 acts as 1.
    const struct {
        Image::FillMethod method;
        Image::FillOrigin origin;
        bool clockwise;
        float amount;
        const char* picture;
    } cases[] = {
        {Horizontal, Left, true, 0.75f, "RRG. RRG. BBW. BBW."}, {Horizontal, Right, true, 0.25f, "...G ...G ...W ...W"},
        {Vertical, Bottom, true, 0.25f, ".... .... .... BBWW"}, {Vertical, Top, true, 0.75f, "RRGG RRGG BBWW ...."},
        {Radial, Top, true, 0.75f, "..GG ..GG BBWW BBWW"},      {Radial, Left, false, 0.25f, ".... .... BB.. BB.."},
        {Radial, Bottom, true, 7, "RRGG RRGG BBWW BBWW"},       {Radial, Right, true, 0, ".... .... .... ...."},
    };
    Image& image = SpawnImage("Image", kScreen);
    // The sprite is the right half of the texture. If the fill used the whole texture, its clear
    // left half would show as dots.
    image.SetSprite(Sprite::Create(*MakeTexture({"..RG", "..BW"}), {2, 0, 2, 2}));
    image.SetImageType(Image::ImageType::Filled);
    // All cases share one image, so a setter that left the old mesh in place would show the
    // picture before.
    for (const auto& fill : cases) {
        image.SetFillMethod(fill.method);
        image.SetFillOrigin(fill.origin);
        image.SetFillClockwise(fill.clockwise);
        image.SetFillAmount(fill.amount);
        EXPECT_EQ(Look(), fill.picture);
    }
}

TEST_F(UIDrawing, AnImageSlicesKeepsItsAspectAndTakesItsNativeSize)
{
    Image& image = SpawnImage("Image", kScreen);
    // At 4 pixels per unit a texture pixel covers 25 units here, so the borders keep one cell each
    // and the middle stretches over two.
    image.SetSprite(Sprite::Create(*MakeTexture({"RGR", "GBG", "RGR"}), {}, {}, 4, {1, 1, 1, 1}));
    image.SetImageType(Image::ImageType::Sliced);
    EXPECT_EQ(Look(), "RGGR GBBG GBBG RGGR");

    image.SetSprite(Sprite::Create(*MakeTexture({"RG"}), {}, {}, 4));
    image.SetImageType(Image::ImageType::Simple);
    // The sprite is twice as wide as high, so it gets 100 x 50 in the middle of the square.
    image.SetPreserveAspect(true);
    EXPECT_EQ(Look(), ".... RRGG RRGG ....");

    // With anchors that stretch, the size depends on the parent, and the native size of 2 x 1
    // pixels must still come out as 50 x 25.
    image.GetUIRect().SetAnchorMax({1, 1});
    image.SetNativeSize();
    EXPECT_THAT(image.GetUIRect().GetRect().Size(), Near(Vector2(50, 25)));
}

TEST_F(UIDrawing, OutlinesStackWithoutExhaustingMemory)
{
    Image& image = SpawnImage("Image", {0, 0, 1, 1});
    // If each outline turned its input into five copies, twenty would make 6 * 5^20 indices, so
    // the growth has to be limited.
    for (int added = 0; added < 20; ++added)
        AddBeside<Outline>(image);
    image.UpdateMesh();
    // More than a single outline's worth proves that they do stack up to the limit.
    EXPECT_THAT(image.GetMesh().GetIndices().size(), AllOf(testing::Gt(6u * 5), testing::Le(2'000'000u)));
}

TEST_F(UIDrawing, ARawImageShowsPartOfATextureAndAnOutlineSurroundsIt)
{
    RawImage& image = AddBeside<RawImage>(SpawnRect("Raw", {25, 25, 50, 50}));
    image.SetTexture(MakeTexture({"RGW"}));
    // Skips the first third of the texture, so green and white share the rectangle.
    image.SetUvRect({1 / 3.0f, 0, 2 / 3.0f, 1});
    EXPECT_EQ(Look(), ".... .GW. .GW. ....");

    // Without a texture the image is plain white.
    image.SetTexture(nullptr);
    Outline& outline = AddBeside<Outline>(image);
    outline.SetEffectColor(kRed);
    // Reaches from 5 to 95 across, which takes in the outer columns, but only from 20 to 80
    // upwards, which misses the rows at 12 and 87.
    outline.SetEffectDistance({20, 5});
    EXPECT_EQ(Look(), ".... RWWR RWWR ....");
    DestroyImmediate(outline);
    EXPECT_EQ(Look(), ".... .WW. .WW. ....");
}

TEST_F(UIDrawing, MasksNestTurnAndEndWithTheirChildren)
{
    Image& outer = SpawnImage("Outer", kScreen, kBlue);
    // The clear corners, upper right and lower left, cut the children as well as the image.
    outer.SetSprite(Sprite::Create(*MakeTexture({"WWW.", "WWWW", "WWWW", ".WWW"})));
    ImageMask& outerMask = AddBeside<ImageMask>(outer);
    // Its top edge is a diagonal of the screen, just above the samples on that.
    Image& fold = SpawnImage("Fold", {-50, -40, 200, 200}, kWhite.WithAlpha(1 / 255.0f), outer);
    // The mask works though its own graphic is hidden and nearly clear.
    AddBeside<ImageMask>(fold).showMaskGraphic = false;
    fold.GetUIRect().SetPivot({0.5f, 1});
    fold.GetTransform().SetLocalEulerAngles({0, 0, 45});
    Image& page = SpawnImage("Page", kScreen, kRed);
    // The new parent is turned, but the page stays upright and fills the screen as before, so that
    // only the mask cuts it along the diagonal.
    page.GetTransform().SetParent(fold.GetTransform());
    // A sibling that follows the fold: cut by the outer mask alone, and so visible above the
    // diagonal.
    SpawnImage("AfterFold", {0, 75, 25, 25}, kGreen, outer);
    // Lies in the outer mask's clear corner and shows there, because that mask ends with its
    // children.
    SpawnImage("AfterOuter", {0, 0, 25, 25}, kWhite);
    EXPECT_EQ(Look(), "GBB. BBRR BRRR WRRR");

    // Hiding the graphic removes the blue but keeps the cutting.
    outerMask.showMaskGraphic = false;
    AddBeside<CanvasGroup>(fold).SetAlpha(0.2f);
    // The fold's faint group must neither weaken its mask nor dim this page.
    AddBeside<CanvasGroup>(page).ignoreParentGroups = true;
    EXPECT_EQ(Look(), "G... ..RR .RRR WRRR");

    // A disabled mask cuts nothing, so the page fills all that the outer mask leaves.
    fold.SetEnabled(false);
    EXPECT_EQ(Look(), "GRR. RRRR RRRR WRRR");
}

TEST_F(UIDrawing, ARectMaskClipsAllButACanvasThatOverridesSorting)
{
    UIRect& window = SpawnRect("Window", {25, 0, 50, 100});
    AddBeside<RectMask>(window);
    // Placed 25 units left of the window, so the image would cover the whole screen if nothing
    // clipped it.
    Canvas& nested = AddBeside<Canvas>(SpawnImage("Content", {-25, 0, 100, 100}, kRed, window));
    EXPECT_EQ(Look(), ".RR. .RR. .RR. .RR.");
    // The clipping turns with the window, and the upright band becomes a level one.
    window.GetTransform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(Look(), ".... RRRR RRRR ....");
    nested.overrideSorting = true;
    EXPECT_EQ(Look(), "RRRR RRRR RRRR RRRR");
    // This point lies outside the band, so clicks escape the mask together with the drawing.
    EXPECT_EQ(events->RaycastAll({50, 90}).size(), 1u);
}

} // namespace
