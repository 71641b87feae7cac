/*
 * Checks visual effects mostly by reading back pixels, and otherwise by the values they leave in
 * materials, renderers and bolt lists. The blur tests share one picture, a white corner with a
 * vertical and a horizontal edge, so that softening can be told apart by direction. The lightning
 * tests depend on counted frames, since growth, glow, fading and the light are sampled at moments
 * derived from the settings. Several effects act on enabling or on OnValidate, and those tests
 * call that step themselves.
 */
#include "engine/assets/Mesh.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Application.h"
#include "kits/lightning/LightningGenerator.h"
#include "kits/lightning/Types.h"
#include "puzzle/effects/BlurEffects.h"
#include "puzzle/effects/Lightning.h"
#include "puzzle/effects/MaterialEffects.h"
#include "puzzle/effects/PipelineSetting.h"
#include "puzzle/effects/Types.h"
#include "support/render/RenderTest.h"
#include "support/scene_text/SceneText.h"

#include <nlohmann/json.hpp>

namespace test {
namespace {

using namespace host;

class Effects : public CameraTest {
protected:
    Effects()
    {
        RegisterLightningTypes(registry);
        RegisterEffectsTypes(registry);
    }

    /// White in the top right quarter of the screen, so that an edge runs each way.
    void ShowCorner()
    {
        OpenWindow();
        // Ten units square about (5, 5), it reaches down to both axes, which become the two edges.
        SpawnSprite(kWhite, {5, 5, 0}, {10, 10});
    }
    // Samples a quarter of a unit on either side of the vertical edge, far from the horizontal
    // one. Sharp, these would read 0 and 1, so both must have moved towards grey.
    bool IsBlurredAcross() { return PixelAt({-0.25f, 4}).r > 0.1f && PixelAt({0.25f, 4}).r < 0.9f; }
    bool IsBlurredUpward() { return PixelAt({4, -0.25f}).r > 0.1f && PixelAt({4, 0.25f}).r < 0.9f; }

    // The text has no generator, although the tests fetch one, so the lightning component adds it.
    // Equal interval limits of 1 take the chance out of the timing.
    LoopLightning& SpawnStorm()
    {
        return *LoadObjectText(R"({
            "components": [{"type": "LightningRandom", "st": "From", "ed": "To", "width": 0.4},
                           {"type": "LoopLightning", "Light": "Light", "minTimeInterval": 1, "maxTimeInterval": 1}],
            "children": [{"name": "From", "position": [0, 4]}, {"name": "To", "position": [0, -4]}, {"name": "Light"}]
        })")
                    .GetComponent<LoopLightning>();
    }
};

TEST_F(Effects, AtlasPlaceGoesToTheInstanceInPlayAndToTheSharedMaterialAtEditTime)
{
    SpriteRenderer& renderer = Spawn<SpriteRenderer>();
    renderer.sprite = Sprite::Create(*New<Texture2D>(512, 256), {128, 64, 128, 128});
    const Ref<Material> shared = Material::GetDefault().Clone();
    renderer.SetSharedMaterial(shared);
    DealAtlas& atlas = renderer.GetSceneObject().AddComponent<DealAtlas>();
    Spawn<DealAtlas>("Without a renderer");
    Step();
    // After a frame in play the renderer holds its own copy of the material, which is why the
    // shared one stays free of the new property.
    const Ref<Material> own = renderer.GetSharedMaterial();
    EXPECT_EQ(own->GetVector("_AtlasPosition"), Vector4(128, 64, 128, 128));
    EXPECT_EQ(own->GetVector("_AtlasSize"), Vector4(512, 256, 0, 0));
    // Lower corner, then upper corner, as fractions of the texture: 128 / 512 and 64 / 256, then
    // 256 / 512 and 192 / 256.
    EXPECT_EQ(own->GetVector("_uvBounds"), Vector4(0.25f, 0.25f, 0.5f, 0.75f));
    EXPECT_FALSE(shared->HasProperty("_uvBounds"));

    renderer.SetSharedMaterial(shared);
    atlas.OnValidate();
    EXPECT_TRUE(shared->HasProperty("_uvBounds"));
}

TEST_F(Effects, TheFullScreenTriangleCoversItsSquare)
{
    OpenWindow();
    // The view now spans -1 to 1 both ways, so the corner pixels lie at the very limits of the
    // square.
    camera->orthographicSize = 1;
    Spawn<MeshRenderer>().mesh = MeshUtil::GetFullScreenMesh();
    Step();
    for (const Vector2Int& corner : {Vector2Int(0, 0), {99, 0}, {0, 99}, {99, 99}})
        EXPECT_THAT(Pixel(corner.x, corner.y), IsColor(kWhite));
}

TEST_F(Effects, MeshSettingActsOnlyAtEditTime)
{
    SceneObject& object = LoadObjectText(R"({"components": [{"type": "MeshRenderer"},
        {"type": "MeshSetting", "SortingLayerName": "UI", "SortingOrder": 7}]})");
    // A frame in play must leave the default draw level alone. The text's values take effect with
    // OnValidate.
    Step();
    EXPECT_EQ(object.GetComponent<MeshRenderer>()->GetDrawLevel(), DrawLevel());
    object.GetComponent<MeshSetting>()->OnValidate();
    EXPECT_EQ(object.GetComponent<MeshRenderer>()->GetDrawLevel(), (DrawLevel{SortingLayer::NameToID("UI"), 7}));
}

TEST_F(Effects, RadialFillCutsASectorAboutTheMiddleOfAnAtlasSprite)
{
    OpenWindow();
    SpriteRenderer& renderer = SpawnSprite(kWhite, {}, {8, 8});
    renderer.SetSharedMaterial(Material::GetShared("RadialFill"));
    renderer.GetSceneObject().AddComponent<DealAtlas>();
    RadialFillSprite& fill = renderer.GetSceneObject().AddComponent<RadialFillSprite>();
    // Samples eight directions, from 22.5 degrees in steps of 45, at a radius of 3 that lies
    // within the sprite. Each gives one character, '#' where the sprite still shows.
    const auto shown = [&] {
        Step();
        std::string eighths;
        for (float degrees = 22.5f; degrees < 360; degrees += 45)
            eighths += PixelAt(FromEuler({0, 0, degrees}) * Vector3(3, 0, 0)).r > 0.5f ? '#' : '.';
        return eighths;
    };
    EXPECT_EQ(shown(), "########");
    fill.angle = 45;
    fill.arc1 = 90;
    fill.arc2 = 45;
    // The cut runs from 45 - 90 = -45 to 45 + 45 = 90 degrees and takes the samples at 22.5, 67.5
    // and 337.5. With arc2 at 270 the arcs add up to 360 and nothing is left.
    EXPECT_EQ(shown(), "..#####.");
    fill.arc2 = 270;
    EXPECT_EQ(shown(), "........");
}

TEST_F(Effects, ScreenBlurSoftensBothWaysOnlyWhileItIsOn)
{
    ShowCorner();
    ScreenBlurEffect& blur = camera->GetSceneObject().AddComponent<ScreenBlurEffect>();
    blur.blur_mat = Material::GetShared("Blur").Clone();
    Step();
    EXPECT_FALSE(IsBlurredAcross() || IsBlurredUpward());

    blur.render_blur_effect = true;
    Step();
    EXPECT_TRUE(IsBlurredAcross() && IsBlurredUpward());
    // The sizes in these tests fit (1 + iterations) * blur_size: 5 * 1 with the defaults, and 2 *
    // 3 = 6 below.
    EXPECT_EQ(blur.blur_mat->GetFloat("_BlurSize"), 5);

    blur.blur_iteration = 1;
    blur.blur_size = 3;
    // Both extremes must still give a picture: 1000 is more than the window has pixels, and 0
    // cannot be divided by.
    for (const int divisor : {1000, 0}) {
        blur.blur_down_sample = divisor;
        Step();
    }
    EXPECT_EQ(blur.blur_mat->GetFloat("_BlurSize"), 6);
    EXPECT_TRUE(IsBlurredAcross());
    // Away from the edges the picture stays as it was, neither flipped nor lost.
    EXPECT_THAT(PixelAt({4, 4}), IsColor(kWhite));
    EXPECT_THAT(PixelAt({4, -4}), IsColor(kBlack));
}

TEST_F(Effects, ScreenBlurCountsItsIterationsAndSaysOnceWhenItStopsShort)
{
    ShowCorner();
    ScreenBlurEffect& blur = camera->GetSceneObject().AddComponent<ScreenBlurEffect>();
    blur.blur_mat = Material::GetShared("Blur").Clone();
    blur.render_blur_effect = true;
    const auto iteration = [&] { return blur.GetType().FindProperty("cur_iterate_num")->Get(&blur).AsInteger(); };
    Step();
    EXPECT_EQ(iteration(), 4);

    blur.blur_iteration = 70;
    // Two frames pass at the limit, yet one warning is expected.
    Step(2);
    EXPECT_EQ(iteration(), ScreenBlurEffect::kMostIterations);
    EXPECT_EQ(blur.blur_mat->GetFloat("_BlurSize"), 1 + ScreenBlurEffect::kMostIterations);
    EXPECT_THAT(log.TakeWarnings(), ElementsAre("blur_iteration 70 is more than 64: the blur stops there"));
}

TEST_F(Effects, SpriteGaussBlurCapturesAnewEachTimeItIsEnabled)
{
    OpenWindow();
    LoadObjectText(R"({"name": "Env", "children": [{}, {"name": "Second", "components": [{"type": "Camera"}]}]})");
    const Ref<Camera> second = SceneObject::Find("Second")->GetComponent<Camera>();
    second->targetTexture = New<RenderTexture>(20, 10);
    SpriteRenderer& renderer = Spawn<SpriteRenderer>();
    SpriteGaussBlur& capture = renderer.GetSceneObject().AddComponent<SpriteGaussBlur>();
    // Without a material, enabling the component makes no sprite.
    EXPECT_FALSE(renderer.sprite);

    capture.myMaterial = Material::GetDefault();
    for (const Color color : {kRed, kGreen}) {
        second->backgroundColor = color;
        capture.SetEnabled(false);
        Step();
        // Enabling takes the picture at once, as no frame passes before the pixel is read. The
        // second colour shows that the first picture is not reused.
        capture.SetEnabled(true);
        EXPECT_THAT(renderer.sprite->GetTexture()->GetPixel(19, 9), IsColor(color));
        EXPECT_THAT(log.TakeWarnings(), ElementsAre("texture 20 10", StartsWith("sprite (0.2")));
    }
    // The capture must leave no render texture active, or later drawing would go there.
    EXPECT_FALSE(RenderTexture::GetActive());
}

TEST_F(Effects, TheStoryChoosesARendererWhoseFeaturesTheVolumesSteer)
{
    ShowCorner();
    // The material itself blurs upwards, so choosing its renderer already shows, before a volume
    // takes part.
    WriteResource("Soft.json", R"({"type": "Material", "shaderName": "Blur", "floats": {"_VerticalBlur": 0.1}})");
    WriteResource("Pipeline.json", R"({"type": "RenderPipeline",
        "renderers": [{}, {"rendererFeatures": [{"name": "Soft", "material": "Soft.json"}]}]})");
    world.Get<Application>().SetGameSettings({{"renderPipeline", "Pipeline.json"}});
    SceneObject& env = LoadObjectText(R"({"name": "Env",
        "children": [{"name": "No camera"}, {"components": [{"type": "Camera", "enabled": false}]}]})");
    camera->GetTransform().SetParent(env.GetTransform());
    CameraPipelineData& data = camera->GetSceneObject().AddComponent<CameraPipelineData>();
    PipelineSetting& setting = Spawn<PipelineSetting>();
    const auto blurs = [&] {
        Step();
        return std::pair(IsBlurredAcross(), IsBlurredUpward());
    };
    EXPECT_THAT(blurs(), Pair(false, false));
    // Story 3 selects renderer 1, the one with the feature, and story 4 further down goes back to
    // 0. The disabled camera has no pipeline data, which is reported without keeping the other
    // camera from being set.
    setting.Init(3);
    EXPECT_THAT(log.TakeWarnings(), ElementsAre("设置相机管线时发现有相机没有管线数据 1"));
    EXPECT_THAT(blurs(), Pair(false, true));

    SceneObject& off = LoadObjectText(R"({"components": [{"type": "Volume", "priority": 1, "components": [
        {"type": "CustomVolumeComponent", "isActive": {"value": false, "overrideState": true}}]}]})");
    SceneObject& across = LoadObjectText(R"({"components": [{"type": "Volume", "components": [
        {"type": "CustomVolumeComponent", "isActive": {"overrideState": true},
         "horizontalBlur": {"value": 3, "overrideState": true}, "verticalBlur": {"value": 0}}]}]})");
    // The 3 from the text is held to the upper limit of 0.5.
    EXPECT_EQ(across.GetComponent<Volume>()->components[0].As<CustomVolumeComponent>()->horizontalBlur.GetValue(),
              0.5f);
    // The volume with the higher priority switches the effect off. Once it is inactive, the other
    // one adds the blur across, while its vertical 0 lacks the override flag and leaves the
    // material's 0.1 in force.
    EXPECT_THAT(blurs(), Pair(false, false));
    off.SetActive(false);
    EXPECT_THAT(blurs(), Pair(true, true));

    CustomRendererExtension::GetRendererFeature(*data.GetRenderer(), "Soft")->active = false;
    EXPECT_THAT(blurs(), Pair(false, false));
    setting.Init(4);
    EXPECT_EQ(data.rendererIndex, 0);
}

TEST_F(Effects, ARenderersFeaturesAreLookedAtOnce)
{
    const Ref<PipelineRenderer> empty = New<PipelineRenderer>(), twins = New<PipelineRenderer>();
    twins->rendererFeatures = {New<RendererFeature>(), nullptr, New<RendererFeature>()};
    // Both features go without a name, so they share a key: the later one wins, and the null
    // between them is skipped.
    EXPECT_EQ(CustomRendererExtension::GetRendererFeature(*twins, ""), twins->rendererFeatures[2]);
    EXPECT_FALSE(CustomRendererExtension::GetRendererFeature(*empty, ""));
    // The first lookup has fixed what this renderer offers, so features added afterwards are not
    // found.
    empty->rendererFeatures = twins->rendererFeatures;
    EXPECT_FALSE(CustomRendererExtension::GetRendererFeature(*empty, ""));
}

TEST_F(Effects, ABoltGrowsFromItsStartGlowsAndFades)
{
    OpenWindow();
    LightningGenerator& generator = Spawn<LightningGenerator>();
    // No chaos and no forks keep the bolt on a straight line from x = -4 to 4, so single pixels
    // can be predicted. The times below assume sixty frames a second.
    generator.CreateBolts({{.start = {-4, 0, 0},
                            .end = {4, 0, 0},
                            .chaosFactor = 0,
                            .forkedness = 0,
                            .trunkWidth = 1,
                            .delay = 0.1f,
                            .lifetime = 1,
                            .fadePercent = 0.4f,
                            .fadeInMultiplier = 0,
                            .growthMultiplier = 0.4f}});
    // Five frames are 0.083 seconds, still within the delay of 0.1.
    Step(5);
    EXPECT_THAT(PixelAt({-3.9f, 0}), IsColor(kBlack));
    // At 0.25 seconds the bolt has grown for 0.15 of its 0.4 seconds, so the near end is lit and
    // the far end is not.
    Step(10);
    EXPECT_THAT(PixelAt({-3, 0}), IsColor(kWhite));
    EXPECT_THAT(PixelAt({3, 0}), IsColor(kBlack));
    Step(20);
    EXPECT_THAT(PixelAt({3, 0}), IsColor(kWhite));
    const float glow = PixelAt({0, 1}).b;
    EXPECT_GT(glow, 0.1f);
    // Frame 54 is 0.9 seconds, or 0.8 into the life of the bolt. Fading takes the last 0.4, so
    // half of the glow is left.
    Step(19);
    EXPECT_NEAR(PixelAt({0, 1}).b, glow / 2, 0.03f);
    // Frame 67 lies just past delay plus lifetime, 1.1 seconds, and the bolt must be gone from the
    // list.
    Step(13);
    EXPECT_THAT(generator.GetBolts(), IsEmpty());
}

TEST_F(Effects, ShowFiresOneJaggedBoltBetweenTheTwoObjects)
{
    LightningRandom& lightning = *SpawnStorm().GetComponent<LightningRandom>();
    const auto& bolts = lightning.GetComponent<LightningGenerator>()->GetBolts();
    lightning.show = true;
    Step(3);
    ASSERT_EQ(bolts.size(), 1u);
    // Copied, because CallLightning below adds to the list that holds it. Its 65 points are the
    // ends of 64 segments, with the first and last exactly on the two objects.
    const BoltBranch trunk = bolts[0].branches.back();
    ASSERT_EQ(trunk.size(), 65u);
    EXPECT_EQ(trunk.front().position, Vector3(0, 4, 0));
    EXPECT_EQ(trunk.back().position, Vector3(0, -4, 0));

    lightning.duration = 0;
    lightning.CallLightning();
    // A duration of zero is replaced by a thirtieth of a second, give or take a fifth.
    EXPECT_NEAR(bolts[1].parameters.lifetime, 1 / 30.0f, 0.2f / 30);
    EXPECT_NE(bolts[1].branches.back()[32].position, trunk[32].position);
}

TEST_F(Effects, AStormFlashesItsLightWithEachBoltOnceStarted)
{
    LoopLightning& storm = SpawnStorm();
    const auto state = [&](double seconds) {
        StepSeconds(seconds);
        return std::pair(storm.GetComponent<LightningGenerator>()->GetBolts().size(), storm.Light->IsActiveSelf());
    };
    // The wait counts from the start and not from spawning, or the 1.5 idle seconds would bring a
    // bolt at once. Bolts then fall due about 1 and 2 seconds after it. The light goes out before
    // its bolt does, and the first bolt is still listed when the second comes.
    EXPECT_THAT(state(1.5), Pair(0, false));
    storm.start = true;
    EXPECT_THAT(state(0.9), Pair(0, false));
    EXPECT_THAT(state(0.2), Pair(1, true));
    EXPECT_THAT(state(0.5), Pair(1, false));
    EXPECT_THAT(state(0.6), Pair(2, true));
}

} // namespace
} // namespace test
