/*
 * Runs the decorative components frame by frame and compares sizes, places, colours and texts with
 * values worked out from their settings. The board tests measure real text and expect the sprite
 * around it to follow, while the shake, blink and number tests sample an effect at chosen moments.
 * Time carries on between samples, so the order and length of the steps are part of what is
 * checked. The gradient is tested both on drawn pixels and on a bare mesh.
 */
#include "engine/assets/Types.h"
#include "engine/ui/text/WorldText.h"
#include "kits/tween/Tween.h"
#include "puzzle/decor/AlphaShine.h"
#include "puzzle/decor/ImageGradiant.h"
#include "puzzle/decor/RectMask3D.h"
#include "puzzle/decor/Shakes.h"
#include "puzzle/decor/StageTextBoard.h"
#include "puzzle/decor/TweenNum.h"
#include "puzzle/decor/Types.h"
#include "support/scene_text/SceneText.h"
#include "support/text/Fonts.h"
#include "support/ui/UITest.h"

namespace {

using namespace host;
using namespace test;

class DecorTest : public UITest {
protected:
    DecorTest()
    {
        RegisterAssetsTypes(registry);
        RegisterDecorTypes(registry);
        UseDefaultFont();
    }

    /// Two units wide at x = 3, with borders that add (0.4, 0.6) to a text.
    StageTextBoard& SpawnBoard()
    {
        SpriteRenderer& renderer = SpawnSprite(kWhite, {3, 1, 2});
        // At 100 pixels to the unit the side borders 10 and 30 make 0.4, and 20 and 40 make 0.6.
        // The pivot is at the middle of the lower edge, so a board grows upwards and to both
        // sides.
        renderer.sprite = Sprite::Create(*renderer.sprite->GetTexture(), {}, {0.5f, 0}, 100, {10, 20, 30, 40});
        renderer.drawMode = SpriteRenderer::DrawMode::Sliced;
        renderer.SetSize({2, 1});
        return AddBeside<StageTextBoard>(renderer);
    }

    WorldText& SpawnText(const Component& parent, std::string words)
    {
        WorldText& text = Spawn<WorldText>("Text", parent.GetTransform());
        text.SetText(std::move(words));
        return text;
    }

    static Vector2 SizeOf(const WorldText& text) { return Vector2(text.GetTextBounds().size); }
};

TEST_F(DecorTest, BoardFitsTheFirstVisibleTextOnceAndHidesWithoutOne)
{
    StageTextBoard& board = SpawnBoard();
    const Ref<SpriteRenderer> renderer = board.GetComponent<SpriteRenderer>();
    const SpriteRenderer& bar = SpawnSprite(kWhite);
    board.Bar = bar.GetTransform();
    board.ExLeft = 10;
    board.ExBottom = 30;
    // The borders give (0.4, 0.6), and ExLeft and ExBottom add 10 / 100 and 30 / 100.
    const Vector2 margins(0.5f, 0.9f);
    // The next three texts come before the late one, and each is passed over for a different
    // reason: inactive, on layer 9 or too faint. The late one is still empty, so there is nothing
    // to fit.
    WorldText& inactive = SpawnText(board, "Inactive");
    inactive.GetSceneObject().SetActive(false);
    SpawnText(board, "Hidden").GetSceneObject().SetLayer(9);
    SpawnText(board, "Faint").SetColor(kWhite.WithAlpha(0.1f));
    WorldText& late = SpawnText(board, "");
    Step();
    EXPECT_EQ(renderer->GetSize(), Vector2());
    EXPECT_EQ(bar.color.a, 0);

    late.SetText("Hi");
    const Vector2 size = SizeOf(late);
    Step();
    // The board has already fitted "Hi" and must not measure the same text again, so the size
    // taken above still holds.
    late.SetText("Other words");
    Step();
    EXPECT_THAT(renderer->GetSize(), Near(size + margins));
    // The text rests above the lower border of 0.2 and the 0.3 of ExBottom.
    EXPECT_THAT(late.GetTransform().GetLocalPosition(), Near(Vector3(0, size.y / 2 + 0.5f, 0)));
    EXPECT_EQ(bar.color.a, 1);

    // Once active, this text is the first visible one, ahead of the text fitted before, so the
    // board fits anew.
    inactive.GetSceneObject().SetActive(true);
    Step();
    EXPECT_THAT(renderer->GetSize(), Near(SizeOf(inactive) + margins));

    inactive.SetEnabled(false);
    Destroy(late);
    Step(2);
    EXPECT_EQ(renderer->GetSize(), Vector2());
    EXPECT_EQ(bar.color.a, 0);
}

TEST_F(DecorTest, BoardKeepsTheChosenEdgeOrItsMiddle)
{
    using enum StageTextBoard::PosType;
    using enum StageTextBoard::RefEdge;
    const struct {
        StageTextBoard::PosType type;
        StageTextBoard::RefEdge edge;
        float side;
    } cases[] = {{Absolute, Right, 1}, {Absolute, Left, -1}, {Relative, Right, 0}};
    for (const auto& [type, edge, side] : cases) {
        StageTextBoard& board = SpawnBoard();
        board.BarPosType = type;
        board.BarPosRefEdge = edge;
        const float width = SizeOf(SpawnText(board, "Rather many words")).x + 0.4f;
        Step();
        // The board starts 2 wide at x = 3. Keeping its right edge at 4 puts the middle at 4 -
        // width / 2, keeping the left edge at 2 gives 2 + width / 2, and a relative board stays at
        // 3.
        EXPECT_THAT(board.GetTransform().GetLocalPosition(), Near(Vector3(3 + side - side * width / 2, 1, 0)));
    }
}

TEST_F(DecorTest, ShakeGrowsWithTheSecondsAndDiesDownToItsOrigin)
{
    SceneObject& object = LoadObjectText(
        R"({"position": [1, 2, 3], "components": [{"type": "ObjectShake", "shakedegree": [0.1, 0.2, 0.3]}]})");
    // Steps the world and returns the largest offset seen on each axis, so every call continues
    // where the last one ended.
    const auto reach = [&](int frames) {
        Vector3 most;
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            most = glm::max(most, glm::abs(object.GetTransform().GetLocalPosition() - Vector3(1, 2, 3)));
        }
        return most;
    };
    // Thirty frames are half a second, and 0.3 * 0.5 = 0.15. Later the reach levels off at twice
    // the degree.
    EXPECT_LT(reach(30).z, 0.151f);
    EXPECT_THAT(reach(400), Near(Vector3(0.2f, 0.4f, 0.6f), 0.02f));
    object.GetComponent<ObjectShake>()->isEnable = false;
    // Switched off, the shake fades over about two seconds and then rests exactly on its origin.
    EXPECT_GT(reach(123).z, 0.3f);
    EXPECT_EQ(reach(5), Vector3());
}

TEST_F(DecorTest, OverlappingTapShakesEndWhereTheyBegan)
{
    const Transform& transform = Spawn<ScreenShake>().GetTransform();
    // The second tap lands while the first shake still runs. A shake that took the shifted place
    // for its origin would leave the object displaced.
    for (int tap = 0; tap < 2; ++tap) {
        Pointer::Mouse().Tap({10, 10});
        Step(2);
        EXPECT_GT(glm::length(transform.GetPosition()), 0.001f);
    }
    StepSeconds(0.5);
    EXPECT_THAT(transform.GetPosition(), Near(Vector3()));
}

TEST_F(DecorTest, BlinkPausesInEveryCycle)
{
    const SpriteRenderer& sprite = SpawnSprite(kWhite);
    AddBeside<AlphaShine>(sprite).timeDelay = 0.5f;
    Spawn<AlphaShine>("Without a sprite");
    // A cycle lasts 2.5 seconds: 0.5 of pause, 1 of fading out and 1 of fading in. The second
    // round shows that the pause comes back.
    for (int cycle = 0; cycle < 2; ++cycle) {
        StepSeconds(0.45);
        EXPECT_EQ(sprite.color.a, 1);
        StepSeconds(1.05);
        EXPECT_NEAR(sprite.color.a, 0, 0.04f);
        StepSeconds(1);
    }
}

TEST_F(DecorTest, NumberCountsWhileItSwellsAndStopsWhereItIs)
{
    const WorldText& text = Spawn<WorldText>();
    TweenNum& number = AddBeside<TweenNum>(text);
    number.AnimateTo(100, 1);
    StepSeconds(0.5);
    // Halfway through, the eased count has covered three quarters of its way: 75 of 100 here, and
    // 100 - 150 = -50 in the second run.
    EXPECT_EQ(text.GetText(), "75");
    StepSeconds(0.5);
    EXPECT_THAT(text.GetTransform().GetLocalScale(), Near(Vector3(1.5f)));
    StepSeconds(1.1);
    EXPECT_EQ(text.GetText(), "100");
    EXPECT_THAT(text.GetTransform().GetLocalScale(), Near(Vector3(1)));

    number.AnimateTo(-100, 1);
    StepSeconds(0.5);
    // Stopping keeps the number reached but puts the scale back to 1.
    number.StopTween();
    Step(5);
    EXPECT_EQ(text.GetText(), "-50");
    EXPECT_EQ(text.GetTransform().GetLocalScale(), Vector3(1));
}

TEST_F(DecorTest, GradientHasItsTopColourAtTheBottomAndIsCutByTheMask)
{
    OpenWindow();
    UIRect& mask = SpawnRect("Mask", {0, 0, 50, 100});
    AddBeside<RectMask3D>(mask);
    ImageGradiant& gradient = AddBeside<ImageGradiant>(SpawnImage("Image", {0, 0, 100, 100}, kGreen, mask));
    Step();
    EXPECT_THAT(Pixel(25, 0), IsColor(kWhite));
    EXPECT_THAT(Pixel(75, 0), IsColor(kBlack));

    gradient.SetColorTop(ToColor32(kRed));
    gradient.SetColorBottom(ToColor32(kBlue));
    Step();
    // A quarter of the way up, three quarters of the colour set as top remain. The green of the
    // image itself does not show.
    EXPECT_THAT(Pixel(25, 25), IsColor({0.75f, 0, 0.25f, 1}));
    EXPECT_THAT(Pixel(25, 99), IsColor(kBlue));
}

TEST_F(DecorTest, FlatMeshTakesTheTopColour)
{
    const std::vector<Vertex> corners(3);
    UIMesh mesh;
    ImageGradiant& gradient = Spawn<ImageGradiant>();
    gradient.SetColorTop({1, 2, 3, 4});
    // An empty mesh has to pass without trouble. What it logs is discarded, so that the list below
    // covers the second call.
    gradient.ModifyMesh(mesh);
    log.TakeInfos();
    // All three corners lie at one point, so the mesh has no height to divide by, and t is 0
    // throughout.
    mesh.AddTriangles(corners);
    gradient.ModifyMesh(mesh);
    EXPECT_EQ(mesh.GetVertices()[2].color, (Color32{1, 2, 3, 4}));
    EXPECT_THAT(log.TakeInfos(),
                ElementsAre("=======ModifyMesh1111111111", "UIVertex Count = 3", "t = 0", "t = 0", "t = 0"));
}

} // namespace
