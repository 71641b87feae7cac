/*
 * Places lines, trails, meshes, lights and particles in a small world, steps it and checks single
 * pixels or particle values against results worked out by hand. Points just inside and just
 * outside an edge pin down its position. Settings have to be made before Step(), since the pixels
 * are read from the frame it draws.
 */
#include "engine/assets/Mesh.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PointLight2D.h"
#include "support/render/RenderTest.h"

namespace test {
namespace {

using namespace engine;

/// Red on the left and green on the right.
Ref<Texture2D> TwoColors()
{
    const Ref<Texture2D> texture = New<Texture2D>(2, 1);
    texture->SetPixels({kRed, kGreen});
    texture->filterMode = FilterMode::Point;
    // Tiling a line runs past the right edge of the texture, so it must repeat.
    texture->wrapMode = WrapMode::Repeat;
    return texture;
}

using Renderers = RenderTest;

TEST_F(Renderers, ALineChangesWidthAndColourByLength)
{
    LineRenderer& line = Spawn<LineRenderer>();
    // The doubled point adds no length, so x = 0 is halfway along 8 units. There the width is 2,
    // reaching from -1 to 1, and the colour is half red, half blue.
    line.SetPositions({{-4, 0, 0}, {-3, 0, 0}, {-3, 0, 0}, {4, 0, 0}});
    line.startWidth = 4;
    line.SetEndWidth(0);
    line.startColor = kRed;
    line.endColor = kBlue;
    Step();
    EXPECT_THAT(PixelAt({0, 0.85f}), IsColor({0.5f, 0, 0.5f}));
    EXPECT_THAT(PixelAt({0, 1.15f}), IsColor(kBlack));
    // Four points have the indices 0 to 3, so 4 is the first one refused.
    EXPECT_THAT([&] { line.SetPosition(4, {}); }, Raises("out of range"));
    EXPECT_THAT([&] { line.SetPositionCount(-1); }, Raises("points"));
}

TEST_F(Renderers, ALoopFillsEachCornerOnceAndFollowsItsObject)
{
    LineRenderer& line = Spawn<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}});
    line.loop = true;
    line.useWorldSpace = false;
    // Half-transparent white over black gives 0.5 where it is drawn once. A corner covered twice
    // would show 0.75.
    line.startColor = line.endColor = kWhite.WithAlpha(0.5f);
    line.GetTransform().SetPosition({-3, 0, 0});
    Step();
    for (const Vector2& corner : {Vector2(-3.35f, -0.35f), {-2.75f, 0.15f}, {0.35f, 3.35f}, {-0.15f, 2.75f}})
        EXPECT_THAT(PixelAt(corner), IsColor({0.5f, 0.5f, 0.5f})) << ToText(corner);
    EXPECT_THAT(PixelAt({-1.5f, 1.5f}), IsColor(kBlack));
    EXPECT_THAT(line.GetBounds().Max(), Near(Vector3(0.5f, 3.5f, 0.5f)));
}

TEST_F(Renderers, ALineStretchesOrTilesItsTexture)
{
    LineRenderer& line = Spawn<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {4, 0, 0}});
    line.GetMaterial()->SetTexture("_MainTex", TwoColors());
    Step();
    // Stretched over 4 units, 1.75 lies at 0.44 of the texture, in the red half. Tiled once per
    // unit it lies at 0.75, which is green, and 2.25 lies at 0.25, which is red again.
    EXPECT_THAT(PixelAt({1.75f, 0}), IsColor(kRed));
    line.textureMode = LineTextureMode::Tile;
    Step();
    EXPECT_THAT(PixelAt({1.75f, 0}), IsColor(kGreen));
    EXPECT_THAT(PixelAt({2.25f, 0}), IsColor(kRed));
}

TEST_F(Renderers, ATrailShowsTheRecentWayOnly)
{
    TrailRenderer& trail = Spawn<TrailRenderer>();
    // Four and a half frames, so that no point expires exactly on a frame. When the object reaches
    // 4, the points from 0 on are at most four frames old and remain, while the one at -1 is five
    // frames old and gone.
    trail.time = 4.5f / 60;
    for (int x = -4; x <= 4; ++x) {
        trail.GetTransform().SetPosition({x, 0, 0});
        Step();
    }
    EXPECT_THAT(PixelAt({0.5f, 0}), IsColor(kWhite));
    EXPECT_THAT(PixelAt({-0.5f, 0}), IsColor(kBlack));
    Step(5);
    EXPECT_THAT(PixelAt({3.5f, 0}), IsColor(kBlack));
}

TEST_F(Renderers, AMeshTakesItsTextureFromThePropertyBlock)
{
    MeshRenderer& renderer = Spawn<MeshRenderer>();
    renderer.mesh = Mesh::CreateQuad();
    // The quad then spans -2 to 2 across and -1 to 1 upwards, which leaves y = 1.2 outside.
    renderer.GetTransform().SetLocalScale({4, 2, 1});
    const Ref<PropertyBlock> block = New<PropertyBlock>();
    block->SetTexture("_MainTex", TwoColors());
    renderer.SetPropertyBlock(block);
    Step();
    EXPECT_THAT(PixelAt({-1.8f, 0.8f}), IsColor(kRed));
    EXPECT_THAT(PixelAt({1.8f, -0.8f}), IsColor(kGreen));
    EXPECT_THAT(PixelAt({0, 1.2f}), IsColor(kBlack));
}

TEST_F(Renderers, ALightFadesBetweenItsInnerAndOuterCone)
{
    PointLight2D& light = Spawn<PointLight2D>();
    // Turned by -90 degrees the light points to the right.
    light.GetTransform().SetEulerAngles({0, 0, -90});
    light.color = kRed;
    light.innerRadius = 2;
    light.outerRadius = 4;
    light.innerAngle = 60;
    light.outerAngle = 120;
    SpawnSprite(kBlue, {}, {10, 10}, -1);
    Step();
    // The cone is full up to 30 degrees off its axis and ends at 60, so (1, 1) at 45 degrees gets
    // half. By distance it fades from 2 to 4, so (3, 0) gets half as well. Red is added to the
    // blue sprite behind, whose own blue stays 1.
    const std::pair<Vector2, float> cases[] = {{{1.5f, 0.5f}, 1}, {{3, 0}, 0.5f}, {{1, 1}, 0.5f},
                                               {{4.2f, 0}, 0},    {{0.3f, 1}, 0}, {{-1, 0}, 0}};
    for (const auto& [point, lit] : cases)
        EXPECT_THAT(PixelAt(point), IsColor({lit, 0, 1}, 0.06f)) << ToText(point);

    light.innerAngle = light.outerAngle = 360;
    Step();
    EXPECT_THAT(PixelAt({-1, 0}), IsColor({1, 0, 1}));
}

class Particles : public CameraTest {
protected:
    // `system` is spawned by its initializer before this body runs. With no rate and no spread, a
    // test gets just the particles it asks for, flying straight.
    Particles()
    {
        system.emissionRate = 0;
        system.spreadAngle = 0;
    }

    ParticleSystem& system = Spawn<ParticleSystem>();
};

TEST_F(Particles, AreEmittedForTheDurationAndThenDieOut)
{
    system.emissionRate = 20;
    system.burstCount = 5;
    system.duration = 0.51f;
    system.loop = false;
    system.startLifetime = 1;
    StepSeconds(0.9);
    // 5 from the burst and 10 from 20 a second over 0.51 seconds. The last is emitted at about 0.5
    // and lives for 1, so by 1.6 seconds all are gone.
    EXPECT_EQ(system.GetParticleCount(), 15);
    EXPECT_FALSE(system.IsEmitting());
    StepSeconds(0.7);
    EXPECT_FALSE(system.IsPlaying());

    system.loop = true;
    system.emissionRate = 0;
    system.Play();
    StepSeconds(0.9);
    // With looping on, the burst comes at 0 and again at 0.51: twice 5, all still alive at 0.9.
    EXPECT_EQ(system.GetParticleCount(), 10);
}

TEST_F(Particles, NeverOutnumberTheLimitAndEmptyOnesDoNotComeAlive)
{
    system.SetMaxParticles(4);
    system.emissionRate = INFINITY;
    Step();
    EXPECT_EQ(system.GetParticleCount(), 4);
    // Of the three only the second has life left; the default one and the NaN one are dropped.
    system.SetParticles({{}, {.remainingLifetime = 1}, {.remainingLifetime = NAN}});
    EXPECT_EQ(system.GetParticleCount(), 1);
    EXPECT_THAT([&] { system.SetMaxParticles(1 << 30); }, Raises("particles"));
}

TEST_F(Particles, AreDrawnInOneCallWithTheirOwnColourAndAge)
{
    OpenWindow();
    system.startLifetime = 1;
    system.startSpeed = 6;
    system.endScale = 3;
    system.endTint = kBlack;
    system.Emit(2);
    std::vector<Particle> particles = system.GetParticles();
    particles[1].startColor = ToColor32(kRed);
    particles[1].velocity = {6, 0, 0};
    system.SetParticles(particles);
    system.GetTransform().SetPosition({-1, 0, 0});
    // Half of the lifetime: the first particle has risen 3 units, its scale is halfway from 1 to
    // 3, so its top edge is at 4, and its tint is halfway to black. The second has moved from -1
    // to 2.
    Step(30);
    EXPECT_EQ(Graphics::GetDrawCallCount(), 1);
    EXPECT_THAT(PixelAt({-1, 3.85f}), IsColor({0.5f, 0.5f, 0.5f}));
    EXPECT_THAT(PixelAt({-1, 4.15f}), IsColor(kBlack));
    EXPECT_THAT(PixelAt({2, 0}), IsColor({0.5f, 0, 0}));
}

TEST_F(Particles, ArePushedByTheFieldsThatReachThem)
{
    system.GetTransform().SetEulerAngles({0, 0, 90});
    // The system is turned by 90 degrees, so the second particle is at (0, 9) in the world, 7 away
    // from the field and beyond its radius of 3. The first is 2 away.
    system.SetParticles({{.remainingLifetime = 9}, {.position = {9, 0, 0}, .remainingLifetime = 9}});
    ParticleForceField& field = Spawn<ParticleForceField>();
    field.GetTransform().SetPosition({0, 2, 0});
    field.radius = 3;
    field.force = {60, 0, 0};
    field.attraction = 120;
    Step();
    field.SetEnabled(false);
    Step();
    // One frame of 1/60 second adds 60/60 to the right and 120/60 up towards the field. Turned
    // back by 90 degrees, (1, 2) reads (2, -1). The second step, with the field disabled, must add
    // nothing.
    EXPECT_THAT(system.GetParticles()[0].velocity, Near(Vector3(2, -1, 0))); // (1, 2) in the world.
    EXPECT_THAT(system.GetParticles()[1].velocity, Near(Vector3()));
}

} // namespace
} // namespace test
