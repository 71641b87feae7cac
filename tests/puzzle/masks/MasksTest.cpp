/*
 * Checks the fog that opens cell by cell and the brush that paints on a board, first on single
 * components and then in sample scenes. The fog tests build an object from scene text, open cells
 * and read the mask texture back as rows of characters, so an expectation is a picture of the
 * mask. The brush and scene tests send pointer input and compare drawn pixels. Taking the errors
 * from the log empties it, so a check sees what came since the last one.
 */
#include "engine/render/Material.h"
#include "puzzle/masks/Brush2D.h"
#include "puzzle/masks/GridFog.h"
#include "support/sample/SampleSceneTest.h"
#include "support/scene_text/SceneText.h"

namespace test {
namespace {

using namespace host;

class GridFogTest : public SampleSceneTest {
protected:
    GridFog& MakeFog(int width, int height, int gridSize)
    {
        fog = LoadObjectText(fmt::format(R"({{"name": "Fog", "components": [
            {{"type": "SpriteRenderer", "sprite": "Games/fog.png"}},
            {{"type": "GridFog", "width": {}, "height": {}, "gridSize": {}}}]}})",
                                         width, height, gridSize))
                  .GetComponent<GridFog>();
        return *fog;
    }

    /// What the material has, top row first: '#' is fog, 'G' freshly opened and '.' opened before.
    std::vector<std::string> ReadMask() const
    {
        const Ref<Material> material = fog->GetComponent<SpriteRenderer>()->GetSharedMaterial();
        const Ref<Texture2D> mask = material->GetTexture("_MaskTex").As<Texture2D>();
        std::vector<std::string> rows;
        for (int y = mask->GetHeight() - 1; y >= 0; --y) {
            std::string& row = rows.emplace_back();
            // Green is tested before red, so a pixel with both at 1 counts as freshly opened; one
            // where neither is exactly 1 counts as fog.
            for (int x = 0; x < mask->GetWidth(); ++x)
                row += mask->GetPixel(x, y).g == 1 ? 'G' : mask->GetPixel(x, y).r == 1 ? '.' : '#';
        }
        return rows;
    }

    Ref<GridFog> fog;
};

TEST_F(GridFogTest, OpensACellWithABorderAndAgesTheBlockOfTheStepBefore)
{
    // With 3 pixels to a cell, cell (1, 1) covers columns 3 to 5 and rows 3 to 5 from the bottom.
    // The border is uneven: two pixels left, right and below, but one above.
    MakeFog(4, 3, 3).OpenArea3x3(1, 1);
    EXPECT_THAT(ReadMask(), ElementsAre("############", //
                                        "############", //
                                        "#GGGGGGG####", //
                                        "#GGGGGGG####", //
                                        "#GGGGGGG####", //
                                        "#GGGGGGG####", //
                                        "#GGGGGGG####", //
                                        "#GGGGGGG####", //
                                        "############"));
    // Index 2 is row 0, column 2, whose cell and border take columns 4 to 10. The nine cells round
    // the step before cover columns 0 to 8, and whatever is open in there reads '.' afterwards,
    // the new cell included. Just columns 9 and 10 stay fresh.
    fog->OpenArea3x3(2);
    EXPECT_THAT(ReadMask(), ElementsAre("############", //
                                        "############", //
                                        "#.......####", //
                                        "#.......####", //
                                        "#.......####", //
                                        "#........GG#", //
                                        "#........GG#", //
                                        "#........GG#", //
                                        "####.....GG#"));
    EXPECT_FALSE(Material::GetDefault().HasProperty("_MaskTex"));
}

TEST_F(GridFogTest, AStripsDepthComesFromTheSinglePrecisionProduct)
{
    // A row holds the open cell plus the strip to its right: 10 + 6 = 16 fresh pixels, or 20 + 11
    // = 31. The depth does not double with the cell, so rounding shows here.
    for (const auto& [gridSize, depth] : {std::pair(10, 6), {20, 11}}) {
        MakeFog(2, 1, gridSize).OpenArea3x3(0, 0);
        EXPECT_EQ(std::ranges::count(ReadMask()[0], 'G'), gridSize + depth);
    }
}

TEST_F(GridFogTest, OpensSingleCellsOrAllAndIsAllFogOnceEnabledAgain)
{
    // The arguments are the row from the bottom, then the column. A single index is row * width +
    // column, so (1, 2) is cell 5.
    MakeFog(3, 2, 1).OpenArea(1, 2);
    EXPECT_THAT(ReadMask(), ElementsAre("##G", "###"));
    fog->OpenArea(1);
    EXPECT_THAT(ReadMask(), ElementsAre("##.", "#G#"));
    fog->OpenArea(5);
    EXPECT_THAT(ReadMask(), ElementsAre("##G", "#.#"));
    fog->OpenArea(5);
    // Cells 1 and 5, opened by earlier steps, end as '.'; the four that were still fog come out
    // fresh.
    fog->OpenAllArea();
    EXPECT_THAT(ReadMask(), ElementsAre("GG.", "G.G"));

    fog->SetEnabled(false);
    fog->SetEnabled(true);
    fog->OpenArea(5);
    EXPECT_THAT(ReadMask(), ElementsAre("##G", "###"));
}

TEST_F(GridFogTest, RefusesACellOutsideTheGrid)
{
    // Opened first so that the last check can prove that a refused call neither opens a cell nor
    // ages this one.
    MakeFog(3, 2, 1).OpenArea(0);
    // Row and column need separate checks: (0, 3) would give index 3 and (1, -1) index 2, both
    // real cells. INT_MAX would overflow in the product.
    for (const auto& [i, j] : {std::pair(2, 0), {-1, 2}, {0, 3}, {1, -1}, {INT_MAX, INT_MAX}}) {
        fog->OpenArea(i, j);
        fog->OpenArea3x3(i, j);
        EXPECT_EQ(log.TakeErrors(), std::vector<std::string>(2, "grid fog试图访问不存在的位置，请检查"));
    }
    EXPECT_THAT(ReadMask(), ElementsAre("###", "G##"));
}

TEST_F(GridFogTest, RefusesAGridThatMakesNoMask)
{
    // A size that is still 0 is one yet to come, and no error until the fog is used.
    for (const auto& [width, gridSize, errors] : {std::tuple(0, 10, 0), {4, 0, 0}, {-1, 10, 1}, {65536, 65536, 1}}) {
        // 65536 cells of 65536 pixels make a width of 2^32, more than a 32-bit int holds. That and
        // the negative width log at once, while the zero sizes stay quiet until a cell is opened.
        MakeFog(width, 1, gridSize);
        EXPECT_THAT(log.TakeErrors(), testing::SizeIs(errors));
        EXPECT_THAT([&] { fog->OpenArea(0); }, Raises("no mask"));
    }
    MakeFog(2, 2, 2).SetEnabled(false);
    // A disabled fog keeps its old mask of 4 by 4 pixels, so opening raises until enabling makes
    // one 2 wide and 4 high.
    fog->SetWidth(1);
    EXPECT_THAT([&] { fog->OpenArea(0); }, Raises("does not fit its size"));
    fog->SetEnabled(true);
    fog->OpenArea(0);
    EXPECT_THAT(ReadMask(), ElementsAre("##", "##", "GG", "GG"));
}

TEST_F(GridFogTest, AFogThatAScriptAddsGetsItsMaskOnceItHasASize)
{
    RunScript(R"(
        local object = Engine.SceneObject("Fog")
        local fog = object:AddComponent(Host.GridFog)
        object:GetComponent(Engine.SpriteRenderer).sprite = Engine.Resources.Load("Games/fog.png", Engine.Sprite)
        assert(fog._maskTex == nil)
        fog.width, fog.height, fog.gridSize = 3, 2, 1
        assert(fog._maskTex.width == 3 and fog._maskTex.height == 2)
        fog:OpenArea(1, 2)
        fog.width = 2
        assert(fog._maskTex.width == 2 and fog.lastOpenArea == -1)
        fog:OpenArea(1, 1)
    )");
    fog = Find<GridFog>("Fog");
    EXPECT_THAT(ReadMask(), ElementsAre("#G", "##"));
}

TEST_F(GridFogTest, WritingTheSizeThatItHasKeepsTheMask)
{
    MakeFog(3, 2, 1).OpenArea(1, 2);
    // A write that changes nothing must not count as a resize, which would forget the open cell
    // and the last step.
    RunScript(R"(
        local fog = Engine.SceneObject.Find("Fog"):GetComponent(Host.GridFog)
        fog.width, fog.height, fog.gridSize = fog.width, fog.height, fog.gridSize
        assert(fog.lastOpenArea == 5)
    )");
    EXPECT_THAT(ReadMask(), ElementsAre("##G", "###"));
}

TEST_F(GridFogTest, ScriptsRunTheStepsOnAListOfPixels)
{
    // The mask is 8 by 2 pixels, with columns 6 and 7 open before the script starts. The script
    // edits a list that reaches the texture through SetPixels. Even a share of 1e30 has to stay in
    // bounds: column 2 is still fog. A list without pixels must raise, hence the pcall.
    MakeFog(4, 1, 2).OpenArea(3);
    RunScript(R"(
        local fog = Engine.SceneObject.Find("Fog"):GetComponent(Host.GridFog)
        local pixels = fog._maskTex:GetPixels()
        fog:OpenAreaInternalAll(pixels, 0, 0)
        fog:ResetAreaInternal(pixels, 0, 0)
        fog:OpenInternalPecent(pixels, 0, 1, 6, 0.5)
        fog:OpenInternalPecent(pixels, 0, 2, 9, 0.5)
        fog:OpenInternalPecent(pixels, -1, 1, 5, 1e30)
        fog._maskTex:SetPixels(pixels)
        assert(not pcall(fog.OpenAreaInternalAll, fog, {}, 0, 0))
    )");
    EXPECT_THAT(ReadMask(), ElementsAre("..#GGGGG", "..##GGGG"));
}

class MaskSceneTest : public SampleSceneTest {
protected:
    MaskSceneTest() : SampleSceneTest({320, 200}) {}
};

TEST_F(MaskSceneTest, TheFogLiftsAlongTheWayToTheCross)
{
    const Vector2 cross(3.6f, 1.8f);
    const Vector2 start(-3.6f, -1.8f);
    const Color grass = ToColor({0x8f, 0xc0, 0x7a, 0xff});
    const auto isFog = IsColor(ToColor({0xb8, 0xc1, 0xd8, 0xff}), 0.06f);

    Open("Fog");
    for (int step = 0; step < 2; ++step)
        Tap(cross);
    OpenWindow();
    Step();
    EXPECT_THAT(PixelAt(start), IsColor(grass));
    EXPECT_THAT(PixelAt({-3.6f, 1.8f}), isFog);
    EXPECT_THAT(PixelAt(cross), isFog);
    EXPECT_THAT(PixelAt({-1.2f, 1.45f}), AllOf(Not(isFog), Not(IsColor(grass)))) << "a haze lingers on the latest step";

    // Six steps solve the level, two above and four here; the check before each tap proves that it
    // is not solved early.
    for (int step = 0; step < 4; ++step) {
        EXPECT_FALSE(IsSolved());
        pointer.Tap(ToScreen(cross));
    }
    EXPECT_TRUE(IsSolved());
    EXPECT_THAT(PixelAt({-3.6f, 1.8f}), Not(isFog));
}

class BrushTest : public MaskSceneTest {
protected:
    BrushTest()
    {
        OpenWindow();
        Open("BrushBoard");
        board = Find<Brush2D>("Board");
        board->OnPressed.AddListener([this] { events += "down "; });
        board->OnReleased.AddListener([this] { events += "up "; });
    }

    Ref<Brush2D> board;
    std::string events;
};

TEST_F(BrushTest, PaintsRoundEndedStrokesInThePickedColourUntilWiped)
{
    // The matchers take their colours now, so isFirstInk still means the first ink after another
    // colour is picked.
    const auto isPaper = IsColor(board->initColor);
    const auto isFirstInk = IsColor(board->_brushColor);

    pointer.Press(ToScreen({-4, 2}));
    // The brush is 0.4 wide, whichever way it is measured.
    for (const Vector2& way : {Vector2(1, 0), Vector2(0, -1), Vector2(-0.7f, 0.7f)}) {
        EXPECT_THAT(PixelAt(Vector2(-4, 2) + way * 0.12f), isFirstInk);
        EXPECT_THAT(PixelAt(Vector2(-4, 2) + way * 0.28f), isPaper);
    }
    pointer.Move(ToScreen({0, 2}));
    pointer.Move(ToScreen({0, -2}));
    pointer.Release();
    EXPECT_EQ(events, "down up ");

    pointer.Tap(ToScreen(Where("Blue")));
    pointer.Drag(ToScreen({2, 0}), ToScreen({-1, 0}), 1);
    EXPECT_THAT(PixelAt({-2, 2}), isFirstInk);
    EXPECT_THAT(PixelAt({0, -1}), isFirstInk);
    EXPECT_THAT(PixelAt({0, 0}), IsColor(Find<SpriteRenderer>("Blue").color));
    EXPECT_THAT(PixelAt({-2, 0}), isPaper);
    EXPECT_THAT(PixelAt({3, -1}), isPaper) << "no line joins one stroke to the next";

    pointer.Tap(ToScreen(Where("Wipe")));
    pointer.Tap(ToScreen({3, 2}));
    EXPECT_THAT(PixelAt({0, 0}), isPaper);
}

TEST_F(BrushTest, HidingEndsAStrokeAndWithoutEnableOnlyTheEventsGoOn)
{
    pointer.Press(ToScreen({-4, 2}));
    // Changing the layer in mid-stroke ends the stroke by itself: "up" comes before the button is
    // released, and the release adds no second one.
    Find("Board").SetLayer(9);
    pointer.Move(ToScreen({0, 2}));
    EXPECT_EQ(events, "down up ");
    pointer.Release();
    Find("Board").SetLayer(5);

    board->Enable = false;
    board->_brushColor = kBlue;
    pointer.Tap(ToScreen({0, 2}));
    EXPECT_EQ(events, "down up down up ");
    EXPECT_THAT(PixelAt({0, 2}), IsColor(board->initColor));
    EXPECT_NE(board->_brushMaterial->GetColor("_BrushColor"), kBlue);
}

TEST_F(BrushTest, AClearBrushScratchesOffAPictureWhereverThePivotIs)
{
    Find("Board").SetActive(false);
    LoadObjectText(R"({"name": "Card", "components": [
        {"type": "UIRect", "pivot": [0, 0], "sizeDelta": [300, 200]},
        {"type": "Brush2D", "useOriImage": true, "oriImage": "Games/island.png", "_brushColor": [0, 0, 0, 0],
         "_brushSize": 0.3, "_brushMaterial": "Games/BrushMaterial.json",
         "_presentMaterial": "Games/BrushPresentMaterial.json"}]})")
        .GetTransform()
        .SetParent(Find("Canvas").GetTransform(), false);
    Step();
    const Vector2 cross(2.5f, 1.5f);
    const Color grass = ToColor({0x8f, 0xc0, 0x7a, 0xff});
    // Proves that the picture is drawn here before the tap; otherwise the background found later
    // could mean that nothing was ever shown.
    EXPECT_GT(PixelAt(cross).r, 0.7f);

    pointer.Tap(ToScreen(cross));
    EXPECT_THAT(PixelAt(cross), IsColor(camera->backgroundColor));
    EXPECT_THAT(PixelAt({0.5f, 0.5f}), IsColor(grass));
}

TEST_F(BrushTest, ABoardThatCannotStartLogsOneError)
{
    const char* materials =
        R"("_brushMaterial": "Games/BrushMaterial.json", "_presentMaterial": "Games/BrushPresentMaterial.json")";
    // In turn: no materials, a picture asked for but not given, and a rect without width. Boards
    // of earlier rounds stay in the scene, so one that repeated its error would spoil a later
    // count.
    for (const std::string& components :
         {std::string(R"({"type": "Brush2D"})"),
          fmt::format(R"({{"type": "Brush2D", "useOriImage": true, {}}})", materials),
          fmt::format(R"({{"type": "UIRect", "sizeDelta": [0, 9]}}, {{"type": "Brush2D", {}}})", materials)}) {
        LoadObjectText(R"({"name": "Broken", "components": [)" + components + "]}");
        pointer.Tap({10, 10});
        EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("Broken "))) << components;
    }
}

} // namespace
} // namespace test
