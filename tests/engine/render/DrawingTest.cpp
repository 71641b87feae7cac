/*
 * Checks the engine's drawing by putting sprites, masks, cameras and hand-written painters into a
 * small world, stepping frames and comparing the colours of single pixels. The tests share one
 * pattern: set the scene, call Step, then read with PixelAt in world units or Pixel in screen
 * pixels. The screen is 100 by 100 pixels, ten to a unit with the world's origin at its centre,
 * until a test resizes it. Faults during a frame land in log, and a test that provokes one takes
 * it out with TakeErrors. Lambdas given to Sketch run during Step, so what they capture by
 * reference is read then and not when they are assigned.
 */
#include "engine/core/WorkerPool.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Gpu.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Quads.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/Screen.h"
#include "support/render/RenderTest.h"

namespace test {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

// Passes the painter on to the function that a test stores in draw. Set draw before the next Step,
// since calling an empty std::function throws.
struct Sketch : Drawable {
    void Draw(Painter& painter) override { draw(painter); }
    bool IsOverlay() const override { return overlay; }

    std::function<void(Painter&)> draw;
    // When true, the painter's coordinates count screen pixels instead of world units, and the
    // drawing lies over what the cameras show.
    bool overlay = false;
};

// Lets a test supply one step of a camera's image effect chain as a function. It belongs on the
// camera's own object, and apply must be set before the next frame.
struct Effect : Component, ImageEffect {
    void ApplyImageEffect(RenderTexture& source, RenderTexture& destination) override { apply(source, destination); }

    std::function<void(RenderTexture&, RenderTexture&)> apply;
};

// Draws one quad of plain colour, with neither texture nor material given. The area is in the
// painter's current space, and toSpace moves or turns the quad within that space.
void Fill(Painter& painter, Rect area, Color color, const Matrix4& toSpace = Matrix4(1))
{
    painter.DrawQuads({}, MakeQuad(area, {0, 0, 1, 1}, ToColor32(color)), toSpace);
}

Ref<Material> MakeMaterial(std::string_view source)
{
    return New<Material>(*Shader::Parse("#pragma name Test\n" + std::string(source)));
}

/// Red and green below, blue and white above.
Ref<Texture2D> FourColors()
{
    const Ref<Texture2D> texture = New<Texture2D>(2, 2);
    texture->SetPixels({kRed, kGreen, kBlue, kWhite});
    // Without point filtering, samples near the border of two texels would mix their colours, and
    // the exact comparisons would fail.
    texture->filterMode = FilterMode::Point;
    return texture;
}

/// Holds its one pixel in the fill that writes it, and ends that fill before writing, as a texture's first writing
/// does.
struct PixelInItsFill : Texture {
    explicit PixelInItsFill(Color32 color) : Texture(1, 1), color(color) {}

    const std::shared_ptr<GpuTexture>& Upload() const override
    {
        // The local shared pointer keeps the texture alive while the fill runs. The exchange moves
        // the function out before calling it: the fill clears onGpu->fill itself, and were it
        // still stored there, that would destroy the closure, and the pixel inside it, before the
        // pixel is written.
        if (const std::shared_ptr<GpuTexture> onGpu = UploadForScreen(); onGpu->fill)
            std::exchange(onGpu->fill, nullptr)();
        return m_OnGpu;
    }

    const std::shared_ptr<GpuTexture>& UploadForScreen() const override
    {
        // A second request gets the same texture with its fill as it stands, pending or done,
        // which is what keeps fills at one.
        if (m_OnGpu)
            return m_OnGpu;
        m_OnGpu = Gpu::Get().CreateTexture(m_Size, TextureFormat::RGBA8, true);
        // The closure holds a plain pointer because the texture owns the closure; a shared pointer
        // here would be a cycle that never frees either. It also refers to this object, which must
        // therefore live until the fill has run or been dropped.
        m_OnGpu->fill = [onGpu = m_OnGpu.get(), pixel = std::vector<Color32>{color}, this] {
            onGpu->fill = nullptr;
            ++fills;
            Gpu::Get().WriteRows(*onGpu, 0, 1, &pixel[0].r);
        };
        return m_OnGpu;
    }

    Color32 color;
    // Mutable because the filling starts from const methods. It counts how often the pixel was
    // really written.
    mutable int fills = 0;
};

class Drawing : public RenderTest {
protected:
    // Makes a mask shaped like a solid white rectangle around the position. The reference is
    // returned so that a test can put in another sprite.
    SpriteMask& SpawnMask(Vector3 position, Vector2 size, const Ref<Transform>& parent = nullptr)
    {
        SpriteMask& mask = Spawn<SpriteMask>("Mask", parent);
        mask.sprite = SolidSprite(kWhite, size);
        mask.GetTransform().SetPosition(position);
        return mask;
    }
};

TEST_F(Drawing, SortsByLayerThenOrderThenDistanceThenEnabling)
{
    SpriteRenderer& red = SpawnSprite(kRed);
    SpriteRenderer& green = SpawnSprite(kGreen);
    const auto front = [&] {
        Step();
        return PixelAt({0, 0});
    };
    // With layer, order and distance equal, the sprite enabled last lies in front. Each step below
    // then lets a stronger rule overturn the result of the one before.
    EXPECT_THAT(front(), IsColor(kGreen));
    // The camera looks along positive z, so a lower z is nearer and wins over the later enabling.
    red.GetTransform().SetPosition({0, 0, -1});
    EXPECT_THAT(front(), IsColor(kRed));
    green.SetSortingOrder(1);
    EXPECT_THAT(front(), IsColor(kGreen));
    // The layer outranks the order: red still has order 0 against green's 1.
    red.SetSortingLayerName("GameStage");
    EXPECT_THAT(front(), IsColor(kRed));
    red.SetEnabled(false);
    EXPECT_THAT(front(), IsColor(kGreen));
}

TEST_F(Drawing, AGroupSortsAsOneThing)
{
    SortingGroup& outer = Spawn<SortingGroup>("Outer");
    SortingGroup& inner = Spawn<SortingGroup>("Inner", outer.GetTransform());
    // Order 100 counts only inside the inner group. Seen from the outer group, red has the inner
    // group's order of 0, which is below green's 1.
    SpawnSprite(kRed, {}, {6, 1}, 100).GetTransform().SetParent(inner.GetTransform());
    SpawnSprite(kGreen, {}, {4, 1}, 1).GetTransform().SetParent(outer.GetTransform());
    // The outer group has order 0 as a whole, so blue with order 1 covers it. The widths of 6, 4
    // and 2 leave a strip of each colour visible: blue up to x 1, green up to 2 and red up to 3.
    SpawnSprite(kBlue, {}, {2, 1}, 1);
    Step();
    EXPECT_THAT(PixelAt({0, 0}), IsColor(kBlue));
    EXPECT_THAT(PixelAt({1.5f, 0}), IsColor(kGreen));
    EXPECT_THAT(PixelAt({2.5f, 0}), IsColor(kRed));

    // Without the inner group, red takes part in the outer one with its own order of 100 and
    // passes green. The outer group's new order of 2 lifts both above blue.
    inner.SetEnabled(false);
    outer.SetSortingOrder(2);
    Step();
    EXPECT_THAT(PixelAt({0, 0}), IsColor(kRed));
}

TEST_F(Drawing, SpritesFollowPivotFlipAndBorders)
{
    SpriteRenderer& renderer = Spawn<SpriteRenderer>();
    // With the pivot in the lower left corner and one pixel per unit, the sprite covers 0 to 2 on
    // both axes, one unit for each texel.
    renderer.sprite = Sprite::Create(*FourColors(), {}, {0, 0}, 1);
    Step();
    EXPECT_THAT(PixelAt({1.5f, 0.5f}), IsColor(kGreen));
    EXPECT_THAT(PixelAt({0.5f, 1.5f}), IsColor(kBlue));

    // Flipping mirrors about the pivot and not about the middle, so the sprite moves to x -2 to 0
    // and its bounds move along with it.
    renderer.flipX = true;
    Step();
    EXPECT_THAT(PixelAt({-1.5f, 0.5f}), IsColor(kGreen));
    EXPECT_THAT(renderer.GetBounds().center, Near(Vector3(-1, 1, 0)));

    renderer.flipX = false;
    // The borders are left, bottom, right and top: one unit at the left and one at the top keep
    // their size. At size 4 by 4 the left column ends at x 1 and the top row begins at y 3, and
    // the rest stretches.
    renderer.sprite = Sprite::Create(*FourColors(), {}, {0, 0}, 1, {1, 0, 0, 1});
    renderer.drawMode = SpriteRenderer::DrawMode::Sliced;
    renderer.SetSize({4, 4});
    Step();
    EXPECT_THAT(PixelAt({0.9f, 2.9f}), IsColor(kRed));
    EXPECT_THAT(PixelAt({1.1f, 2.9f}), IsColor(kGreen));
    EXPECT_THAT(PixelAt({3.9f, 3.1f}), IsColor(kWhite));

    // Borders of 1 do not fit into 0.5, so they shrink to the size. The blue corner, which belongs
    // to both borders, then fills the whole sprite.
    renderer.SetSize({0.5f, 0.5f});
    Step();
    EXPECT_THAT(PixelAt({0.25f, 0.25f}), IsColor(kBlue));
    EXPECT_THAT(PixelAt({0.75f, 0.25f}), IsColor(kBlack));
}

TEST_F(Drawing, OneQuadIsDrawnAsTheSameQuadAmongOthersWouldBe)
{
    const Ref<Texture2D> texture = FourColors();
    Sketch& sketch = Spawn<Sketch>();
    const Rect area{-1.5f, -0.5f, 3, 2}, uv{0.25f, 0, 0.75f, 1};
    // The negative x scale mirrors the quad, and the turn and the uneven scale keep its edges off
    // the pixel grid, where two ways of computing the corners would be likeliest to differ.
    const Matrix4 toSpace =
        glm::scale(glm::rotate(glm::translate(Matrix4(1), {0.7f, -0.4f, 0}), 0.6f, {0, 0, 1}), {-1.3f, 0.8f, 1});
    const auto screen = [&](bool alone) {
        sketch.draw = [&](Painter& painter) {
            const Paint paint{.texture = texture.Get()};
            const Color32 color = ToColor32(kWhite.WithAlpha(0.8f));
            alone ? painter.DrawQuad(paint, area, uv, color, toSpace)
                  : painter.DrawQuads(paint, MakeQuad(area, uv, color), toSpace);
        };
        Step();
        const Ref<Texture2D> read = New<Texture2D>(100, 100);
        // With no active texture, ReadPixels reads the screen.
        RenderTexture::SetActive(nullptr);
        read->ReadPixels({0, 0, 100, 100}, 0, 0);
        return read->GetPixels();
    };
    const std::vector<Color> alone = screen(true);
    EXPECT_EQ(alone, screen(false));
    // Two empty screens would be equal too. Some black shows that the quad does not cover
    // everything, and the blue and white texels, 0.8 bright over black, must account for more than
    // 100 pixels. The scaled quad covers about 3.9 by 1.6 units, or 624 pixels, and they take its
    // upper half.
    EXPECT_GT(std::ranges::count(alone, kBlack), 0);
    EXPECT_GT(std::ranges::count_if(alone, [](Color pixel) { return pixel.b > 0.5f; }), 100);
}

TEST_F(Drawing, BlendsAsThePassSays)
{
    camera->backgroundColor = {0.4f, 0.4f, 0.4f, 1};
    SpriteRenderer& sprite = SpawnSprite(kWhite);
    sprite.color = {0.5f, 0, 0, 0.5f};
    // For red, with source 0.5, alpha 0.5 and background 0.4: alpha gives 0.25 + 0.2 = 0.45,
    // premultiplied 0.5 + 0.2 = 0.7, additive 0.25 + 0.4 = 0.65, and multiply 0.5 * 0.4 = 0.2.
    const std::pair<std::string, Color> cases[] = {{"alpha", {0.45f, 0.2f, 0.2f}},
                                                   {"off", {0.5f, 0, 0}},
                                                   {"premultiplied", {0.7f, 0.2f, 0.2f}},
                                                   {"additive", {0.65f, 0.4f, 0.4f}},
                                                   {"multiply", {0.2f, 0, 0}}};
    for (const auto& [mode, expected] : cases) {
        sprite.SetSharedMaterial(MakeMaterial("#pragma pass F blend=" + mode + "\nvec4 F() { return v_Color; }"));
        Step();
        EXPECT_THAT(PixelAt({0, 0}), IsColor(expected)) << mode;
    }
}

TEST_F(Drawing, SpriteMasksUniteAndStayInTheirGroup)
{
    SpawnSprite(kRed, {0, 3, 0}, {10, 1}).maskInteraction = MaskInteraction::VisibleInsideMask;
    SpawnSprite(kGreen, {0, 1, 0}, {10, 1}).maskInteraction = MaskInteraction::VisibleOutsideMask;
    // The two masks cover x -4 to -2 and -3 to -1. They overlap at -2.5, which must count as
    // inside just like the rest of the union.
    SpawnMask({-3, 0, 0}, {2, 10});
    SpawnMask({-2, 0, 0}, {2, 10});
    // An alpha of 0.1 is too faint to mask, so x 1 counts as outside.
    SpawnMask({1, 0, 0}, {1, 10}).sprite = SolidSprite(kWhite.WithAlpha(0.1f), {1, 10});
    Transform& group = Spawn<SortingGroup>().GetTransform();
    // This mask works on sprites of its group alone, and the masks outside do not reach into the
    // group. Hence blue shows at x 3 and nowhere at the left, while red and green ignore x 3.
    SpawnMask({3, 0, 0}, {2, 10}, group);
    SpriteRenderer& grouped = SpawnSprite(kBlue, {0, -1, 0}, {10, 1});
    grouped.maskInteraction = MaskInteraction::VisibleInsideMask;
    grouped.GetTransform().SetParent(group);
    SpawnSprite(kWhite, {0, -3, 0}, {10, 1});
    Step();

    for (const float x : {-3.5f, -2.5f, -1.5f, 0.0f, 1.0f, 3.0f}) {
        EXPECT_THAT(PixelAt({x, 3}), IsColor(x < 0 ? kRed : kBlack)) << x;
        EXPECT_THAT(PixelAt({x, 1}), IsColor(x < 0 ? kBlack : kGreen)) << x;
        EXPECT_THAT(PixelAt({x, -1}), IsColor(x == 3 ? kBlue : kBlack)) << x;
        EXPECT_THAT(PixelAt({x, -3}), IsColor(kWhite)) << x;
    }
}

TEST_F(Drawing, MasksNestAndRotateAndClipsFollowTheSpace)
{
    const Matrix4 turned = glm::mat4_cast(FromEuler({0, 0, 45}));
    Spawn<Sketch>().draw = [&](Painter& painter) {
        // The outer mask is the right half of the view. The inner one is a strip one unit wide
        // along the diagonal, and green needs both: (2, 2) passes, while (-2, -2) lies on the
        // strip but in the left half.
        painter.PushMask([&] { Fill(painter, {0, -5, 5, 10}, kWhite); });
        Fill(painter, {-5, -5, 10, 10}, kRed);
        painter.PushMask([&] { Fill(painter, {-9, -0.5f, 18, 1}, kWhite, turned); });
        Fill(painter, {-5, -5, 10, 10}, kGreen);
        painter.PopMask();
        // After the first pop the outer mask still holds, so blue shows at (4, 4) but not at (-4,
        // 4).
        Fill(painter, {-5, 3.5f, 10, 1}, kBlue);
        painter.PopMask();
        painter.SetSpace(turned);
        // The clip is given in the turned space. The point (-2, 2) is about (0, 2.83) there and
        // falls inside, whereas (-4, 4) is about (0, 5.66) and lies beyond the clip's end at y 4.
        painter.SetClip(Rect{-0.5f, 2, 1, 2});
        Fill(painter, {-9, -9, 18, 18}, kWhite);
    };
    Step();
    EXPECT_THAT(PixelAt({2, -2}), IsColor(kRed));
    EXPECT_THAT(PixelAt({2, 2}), IsColor(kGreen));
    EXPECT_THAT(PixelAt({-2, -2}), IsColor(kBlack));
    EXPECT_THAT(PixelAt({4, 4}), IsColor(kBlue));
    EXPECT_THAT(PixelAt({-4, 4}), IsColor(kBlack));
    EXPECT_THAT(PixelAt({-2, 2}), IsColor(kWhite));
}

TEST_F(Drawing, AFaultInsideAMaskSparesWhatFollows)
{
    Spawn<Sketch>().draw = [](Painter& painter) {
        painter.SetClip(Rect{0, 0, 1, 1});
        painter.PushMask([&] {
            Fill(painter, {0, 0, 1, 1}, kWhite);
            // A quad has corners 0 to 3, so index 4 throws while the mask is half drawn and the
            // clip is still set.
            painter.DrawTriangles({}, MakeQuad({}), std::array<std::uint32_t, 3>{0, 1, 4});
        });
    };
    // This sprite shows any leftovers: a remaining mask would cut a hole at (0.5, 0.5), and a
    // remaining clip would hide (-3, -3).
    SpawnSprite(kRed, {}, {10, 10}).maskInteraction = MaskInteraction::VisibleOutsideMask;
    Step();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("out of range")));
    EXPECT_THAT(PixelAt({0.5f, 0.5f}), IsColor(kRed));
    EXPECT_THAT(PixelAt({-3, -3}), IsColor(kRed));
}

TEST_F(Drawing, BatchesNeighboursThatLookAlike)
{
    // SpawnSprite gives each sprite a picture of its own, and different textures would break the
    // batch, so all five share this one.
    const Ref<Sprite> shared = SolidSprite();
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < 5; ++i) {
        sprites.push_back(&SpawnSprite(kWhite, {i - 2, 0, 0}));
        sprites.back()->sprite = shared;
    }
    // The batch is white until its last sprite, and then takes the colours from its start.
    sprites[4]->color = kBlue;
    Step();
    EXPECT_EQ(Graphics::GetDrawCallCount(), 1);
    EXPECT_THAT(PixelAt({2, 0}), IsColor(kBlue));
    EXPECT_THAT(PixelAt({-2, 0}), IsColor(kWhite));

    sprites[0]->color = kGreen;
    Step();
    EXPECT_EQ(Graphics::GetDrawCallCount(), 1);

    // GetMaterial gives the sprite a material of its own. The middle one now parts its neighbours,
    // which makes three draws: sprites 0 and 1, sprite 2, and sprites 3 and 4.
    sprites[2]->GetMaterial()->SetMainColor(kRed);
    Step();
    EXPECT_EQ(Graphics::GetDrawCallCount(), 3);
    EXPECT_THAT(PixelAt({-2, 0}), IsColor(kGreen));
    EXPECT_THAT(PixelAt({0, 0}), IsColor(kRed));
    EXPECT_THAT(PixelAt({1, 0}), IsColor(kWhite));
}

TEST_F(Drawing, ASpriteShowsItsTextureTimesItsColourTimesItsMaterialsColour)
{
    SpriteRenderer& sprite = SpawnSprite({1, 0.5f, 1, 1});
    sprite.color = {0.5f, 1, 1, 1};
    sprite.GetMaterial()->SetMainColor({1, 1, 0.5f, 1});
    Step();
    EXPECT_THAT(PixelAt({0, 0}), IsColor({0.5f, 0.5f, 0.5f}));
}

TEST_F(Drawing, ValuesComeFromBlockThenMaterialThenGlobalsThenDefaults)
{
    // The shader adds both values, so one pixel tells where each came from. The default _Mask is
    // black and leaves the tint as it is.
    const Ref<Material> material = MakeMaterial(R"(
        #pragma property _Tint 1 0 0 1
        #pragma texture _Mask 0 0 0 1
        #pragma pass F
        uniform vec4 _Tint;
        uniform sampler2D _Mask;
        vec4 F() { return _Tint + texture(_Mask, v_Uv); })");
    SpriteRenderer& sprite = SpawnSprite(kWhite);
    sprite.SetSharedMaterial(material);
    const auto shown = [&] {
        Step();
        return PixelAt({0, 0});
    };
    EXPECT_THAT(shown(), IsColor(kRed));
    // The sources are set from weakest to strongest, and none is taken back, so each new colour
    // proves that its source outranks those before it.
    Shader::GetGlobals().SetColor("_Tint", kGreen);
    EXPECT_THAT(shown(), IsColor(kGreen));
    material->SetColor("_Tint", kBlue);
    EXPECT_THAT(shown(), IsColor(kBlue));

    const Ref<PropertyBlock> block = New<PropertyBlock>();
    block->SetColor("_Tint", kRed);
    block->SetTexture("_Mask", SolidSprite(kGreen)->GetTexture());
    sprite.SetPropertyBlock(block);
    // Red from the block's tint plus green from the block's mask gives yellow.
    EXPECT_THAT(shown(), IsColor({1, 1, 0, 1}));
}

TEST_F(Drawing, CamerasStackAndSeeTheirOwnLayers)
{
    // Order 9 puts red above green within one camera. Green shows nonetheless, because another
    // camera draws it later.
    SpawnSprite(kRed, {}, {4, 4}, 9);
    SpawnSprite(kGreen).GetSceneObject().SetLayer(7);
    camera->cullingMask = 1;
    Camera& upper = Spawn<Camera>();
    upper.GetTransform().SetPosition({0, 0, -10});
    upper.cullingMask = 1 << 7;
    // Clearing depth alone keeps the picture of the lower camera underneath.
    upper.clearMode = Camera::ClearMode::Depth;
    upper.depth = 1;
    Sketch& overlay = Spawn<Sketch>();
    overlay.overlay = true;
    // The area ends at pixel 50, so (49, 49) is the last blue pixel on the diagonal and (50, 50)
    // already belongs to the cameras.
    overlay.draw = [](Painter& painter) { Fill(painter, {0, 0, 50, 50}, kBlue); };
    Step();
    EXPECT_THAT(Pixel(49, 49), IsColor(kBlue));
    EXPECT_THAT(Pixel(50, 50), IsColor(kGreen));
    EXPECT_THAT(Pixel(60, 60), IsColor(kRed));

    // The upper camera now draws first and the main camera clears its picture away, so green is
    // gone from the centre, which the new size moves to (100, 60).
    upper.depth = -1;
    world.Get<Screen>().size = {200, 120};
    Step();
    EXPECT_THAT(Pixel(100, 60), IsColor(kRed));
}

TEST_F(Drawing, SolidThingsHideWhatIsBehindThemInPerspective)
{
    camera->orthographic = false;
    camera->fieldOfView = 90;
    // The eye is 10 units from z 0 and 5 from red, so red's half width of 1 reaches to x 2 in the
    // plane of z 0. That puts 1.7 on red and 2.3 on green.
    SpawnSprite(kRed, {0, 0, -5}, {2, 2})
        .SetSharedMaterial(MakeMaterial("#pragma pass F depth=write cull=back\nvec4 F() { return vec4(1, 0, 0, 1); }"));
    SpawnSprite(kGreen, {}, {6, 6}, 1);
    // The lowest order would place blue behind the others, but at distance 4 it is nearer than red
    // at 5, whose written depth therefore does not hide it.
    SpawnSprite(kBlue, {0, 0, -6}, {0.5f, 0.5f}, -1);
    Step(2);
    EXPECT_THAT(PixelAt({1.7f, 0}), IsColor(kRed));
    EXPECT_THAT(PixelAt({2.3f, 0}), IsColor(kGreen));
    EXPECT_THAT(PixelAt({0, 0}), IsColor(kBlue));
}

TEST_F(Drawing, ATargetTextureShowsInTheSameFrame)
{
    Camera& filming = Spawn<Camera>();
    filming.GetTransform().SetPosition({100, 0, -10});
    filming.targetTexture = New<RenderTexture>(10, 10);
    // A depth of 5 would put this camera after the main one. Its texture must be ready all the
    // same when the main camera draws the sketch.
    filming.depth = 5;
    // Red fills the upper half of what the filming camera sees, so a picture drawn upside down
    // would swap the two colours checked below.
    SpawnSprite(kRed, {100, 2.5f, 0}, {10, 5});
    Spawn<Sketch>().draw = [&](Painter& painter) {
        painter.DrawQuads({.texture = filming.targetTexture.Get()}, MakeQuad({-2, -2, 4, 4}));
    };
    Step();
    EXPECT_THAT(PixelAt({0, 1}), IsColor(kRed));
    EXPECT_THAT(PixelAt({0, -1}), IsColor(kBlack));
}

TEST_F(Drawing, ImageEffectsChainThroughPassesAndSurviveAFault)
{
    const Ref<Material> material = MakeMaterial(R"(
        #pragma pass Shift blend=off
        #pragma pass Plain blend=off vertex=Mirror
        uniform sampler2D _MainTex;
        #ifdef VERTEX
        void Mirror() { v_Uv.x = 1.0 - v_Uv.x; }
        #endif
        vec4 Shift() { return texture(_MainTex, v_Uv).brga; }
        vec4 Plain() { return texture(_MainTex, v_Uv); })");
    SpawnSprite(kRed, {2, 2, 0});
    // The material has passes 0 and 1, so the second effect throws and its step is passed over.
    // Shift turns red into green through brga, and Plain mirrors x, moving the square from (2, 2)
    // to (-2, 2).
    for (const int pass : {0, 2, 1}) {
        // The pass is captured by value because the function runs in Step, after the loop variable
        // is gone.
        camera->GetSceneObject().AddComponent<Effect>().apply = [=](RenderTexture& from, RenderTexture& to) {
            Graphics::Blit(from, to, material, pass);
        };
    }
    Step();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("ApplyImageEffect")));
    EXPECT_THAT(PixelAt({-2, 2}), IsColor(kGreen));
    EXPECT_THAT(PixelAt({2, 2}), IsColor(kBlack));
}

TEST_F(Drawing, TheScreenKeepsWhatWasDrawnWhateverChangesBeforeItIsRead)
{
    const Ref<RenderTexture> painted = New<RenderTexture>(4, 4);
    const Ref<Texture2D> written = SolidSprite(kGreen)->GetTexture();
    Ref<Texture2D> fresh; // Drawn first in the frame, so not yet written to the graphics device.
    const Ref<Material> material = Material::GetDefault().Clone();
    Spawn<Sketch>().draw = [&](Painter& painter) {
        painter.DrawQuads({material.Get(), painted.Get()}, MakeQuad({-5, -5, 5, 10}));
        painter.DrawQuads({material.Get(), written.Get()}, MakeQuad({0, -5, 5, 10}));
        painter.DrawQuads({material.Get(), fresh.Get()}, MakeQuad({3, 3, 2, 2}));
    };
    // Each change comes after the frame is drawn but before its first pixel is read. The copies
    // with Blit make the device take in a new pixel or use the texture at that moment.
    const std::function<void()> changes[] = {
        [&] { painted->Clear(kBlue); },
        [&] { material->SetMainColor(kBlack); },
        [&] {
            written->SetPixel(0, 0, kBlue);
            Graphics::Blit(*written, New<RenderTexture>(1, 1));
        },
        [&] {
            painted->Resize({2, 2});
        },
        [&] { fresh->SetPixel(0, 0, kBlue); },
        [&] {
            fresh->SetBytes(0, 0, 1, 1, std::vector<std::uint8_t>{0, 0, 255, 255});
        },
        [&] { Graphics::Blit(*fresh, New<RenderTexture>(1, 1)); },
        [&] { fresh = nullptr; },
    };
    for (const auto& change : changes) {
        // Restores what the previous change altered. The fresh texture is made anew each time,
        // since its state before the first writing cannot be brought back.
        painted->Clear(kRed);
        written->SetPixel(0, 0, kGreen);
        fresh = SolidSprite(kWhite)->GetTexture();
        material->SetMainColor(kWhite);
        Step();
        change();
        EXPECT_THAT(PixelAt({-2, 0}), IsColor(kRed));
        EXPECT_THAT(PixelAt({2, 0}), IsColor(kGreen));
        EXPECT_THAT(PixelAt({4, 4}), IsColor(kWhite));
    }
}

TEST_F(Drawing, ATextureIsFilledOnceByTheFirstDrawingThatReadsIt)
{
    // The first round reads the screen before any copy, the second copies first. Whichever comes
    // first must run the fill, and the other must find the pixel already there.
    for (const bool screenFirst : {true, false}) {
        const Ref<PixelInItsFill> fresh = New<PixelInItsFill>(ToColor32(kBlue));
        const Ref<RenderTexture> copy = New<RenderTexture>(1, 1);
        Spawn<Sketch>().draw = [&](Painter& painter) {
            painter.DrawQuads({.texture = fresh.Get()}, MakeQuad({-5, -5, 10, 10}));
        };
        Step();
        if (!screenFirst)
            Graphics::Blit(*fresh, copy);
        EXPECT_THAT(PixelAt({0, 0}), IsColor(kBlue)) << screenFirst;
        Graphics::Blit(*fresh, copy);
        EXPECT_THAT(ReadPixel(copy, 0, 0), IsColor(kBlue)) << screenFirst;
        EXPECT_EQ(fresh->fills, 1);
    }
}

/// A world with a window that ends before the test does.
struct EndedWorld : RenderTest {
    // The test framework leaves TestBody abstract; this empty one lets a test create the fixture
    // as a plain local object.
    void TestBody() override {}

    /// One whose first writing waits for a drawing.
    Ref<Texture2D> AwaitTexture()
    {
        const Ref<Texture2D> texture = SolidSprite(kGreen)->GetTexture();
        texture->UploadForScreen();
        return texture;
    }
};

TEST(TextureOutsideAWorld, EndsQuietly)
{
    Ref<Texture2D> textures[2];
    // One texture is older than the world and never reached its device, while the other is left
    // with a fill still pending when the world ends.
    textures[0] = New<Texture2D>(2, 2);
    {
        EndedWorld ended;
        textures[1] = ended.AwaitTexture();
    }
    ASSERT_FALSE(World::Exists());
    const std::size_t live = Object::GetLiveCount();
    for (Ref<Texture2D>& texture : textures) {
        texture = nullptr;
        Object::FreeEnded();
    }
    // At least both textures must be gone; FreeEnded may release other objects as well, hence less
    // or equal.
    EXPECT_LE(Object::GetLiveCount(), live - std::size(textures));
}

TEST_F(Drawing, TexturesUpdateInPartAndAreReadBackInPart)
{
    const Ref<Texture2D> glyphs = New<Texture2D>(3, 3, TextureFormat::A8);
    const Ref<RenderTexture> copy = New<RenderTexture>(3, 3);
    // Puts the blank glyphs on the device first, so the edits below change a texture that already
    // exists there.
    Graphics::Blit(*glyphs, copy);
    glyphs->SetBytes(1, 2, 2, 1, std::array<std::uint8_t, 2>{255, 128});
    // An A8 texture keeps just the alpha and shows as white, so opaque black reads back as opaque
    // white.
    glyphs->SetPixel(2, 1, kBlack);
    Graphics::Blit(*glyphs, copy);
    EXPECT_THAT([&] { Graphics::Blit(*copy, copy); }, Raises("onto itself"));

    const Ref<Texture2D> read = New<Texture2D>(2, 3);
    RenderTexture::SetActive(copy);
    // Target column -1 drops the first source column, and the oversized area is cut to the
    // texture. Source (1, 1) lands at (0, 0) and (2, 2) at (1, 1); the third row stays clear, as
    // the source has no more rows.
    read->ReadPixels({0, 1, 1e30f, 50}, -1, 0);
    // An area that is not a number and targets at the integer limits must neither overflow nor
    // write a pixel.
    read->ReadPixels({-1e30f, NAN, 5, 5}, INT_MAX, INT_MIN);
    const Color unseen = kWhite.WithAlpha(0);
    EXPECT_THAT(read->GetPixels(),
                ElementsAre(unseen, kWhite, kWhite, IsColor(kWhite.WithAlpha(0.5f)), Color::Clear(), Color::Clear()));
}

TEST_F(Drawing, AShaderThatDoesNotCompileIsLoggedOnce)
{
    SpawnSprite(kRed).SetSharedMaterial(MakeMaterial("#pragma pass F\nvec4 F() { return missing; }"));
    SpawnSprite(kGreen, {2, 0, 0});
    // Three frames try the broken shader, yet one message is expected. Its 0:3 is the third line,
    // counting the name line that MakeMaterial adds.
    Step(3);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("shader \"Test\" does not compile: 0:3(")));
    EXPECT_THAT(PixelAt({0, 0}), IsColor(kBlack));
    EXPECT_THAT(PixelAt({2, 0}), IsColor(kGreen));
}

TEST_F(Drawing, NonsenseAndDestroyedAssetsDoNoHarm)
{
    // Position and scale are each finite, but their products overflow to infinity.
    SpawnSprite(kRed, Vector3(3e38f)).GetTransform().SetLocalScale(Vector3(3e38f));
    DestroyImmediate(SpawnSprite(kRed).sprite->GetTexture());
    DestroyImmediate(SpawnSprite(kRed).sprite);
    SpawnSprite(kRed).SetSharedMaterial(New<Material>());
    SpriteRenderer& sliced = SpawnSprite(kRed);
    sliced.drawMode = SpriteRenderer::DrawMode::Sliced;
    sliced.SetSize({NAN, -INFINITY});
    SpawnSprite(kGreen, {2, 0, 0}, {1, 1}, 1);
    Camera& blind = Spawn<Camera>();
    // A depth that is not a number has no place in an ordering, so sorting the cameras has to cope
    // with it. The clear mode below is likewise none that the enum names.
    blind.depth = blind.orthographicSize = NAN;
    blind.clearMode = static_cast<Camera::ClearMode>(7);
    DestroyImmediate(Material::GetDefault());
    DestroyImmediate(Texture2D::GetWhite());
    Step();
    EXPECT_THAT(PixelAt({2, 0}), IsColor(kGreen));
}

TEST_F(Drawing, EditAidsShowOnlyWhenTheyAreOn)
{
    struct Aid : Component {
        void OnDrawGizmos() override
        {
            Gizmos::SetColor(kGreen);
            // The offset of 0.05 is half a pixel. It puts the right edge at x 2.05, in the middle
            // of pixel 70, where rounding cannot move the line to a neighbour.
            Gizmos::DrawWireBox({0.05f, 0.05f, 0}, {4, 4, 0});
            Gizmos::SetMatrix(glm::translate(Matrix4(1), {-4, 0, 0}));
            Gizmos::DrawSphere({}, 0.5f);
        }
    };
    Spawn<Aid>();
    SpawnSprite(kRed, {}, {10, 10}, 100);
    Step();
    EXPECT_THAT(Pixel(70, 50), IsColor(kRed));
    world.SetEditAids(true);
    Step();
    // The aids lie above a sprite of order 100. The box is an outline, so its centre stays red,
    // while the sphere is filled and sits at x -4 through the matrix.
    EXPECT_THAT(Pixel(70, 50), IsColor(kGreen));
    EXPECT_THAT(Pixel(50, 50), IsColor(kRed));
    EXPECT_THAT(PixelAt({-4, 0.3f}), IsColor(kGreen));
}

/// The software rasterizer reads its number of threads once, at the first window of the process; these look at what
/// each window asks of it.
class SoftwareDrawing : public CameraTest {
protected:
    static constexpr const char* kThreads = "LP_NUM_THREADS";

    // Puts the variable back as it was, including its absence, so later tests in the process do
    // not inherit a thread count.
    ~SoftwareDrawing() override { m_Before ? setenv(kThreads, m_Before->c_str(), 1) : unsetenv(kThreads); }

private:
    // Read while the fixture is built, before a test changes the variable. The text is copied
    // because setenv may invalidate what getenv returned.
    std::optional<std::string> m_Before = std::getenv(kThreads) ? std::optional(std::getenv(kThreads)) : std::nullopt;
};

TEST_F(SoftwareDrawing, LeavesACoreToTheMainThread)
{
    unsetenv(kThreads);
    OpenWindow();
    ASSERT_TRUE(std::getenv(kThreads));
    // Compares text: with 8 usable cores the variable must read "7".
    EXPECT_EQ(std::getenv(kThreads), std::to_string(CountUsableCores() - 1));
}

TEST_F(SoftwareDrawing, KeepsTheThreadsThatTheUserAskedFor)
{
    setenv(kThreads, "3", 1);
    OpenWindow();
    EXPECT_STREQ(std::getenv(kThreads), "3");
}

} // namespace
} // namespace test
